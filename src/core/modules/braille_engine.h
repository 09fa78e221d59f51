#pragma once

#include <QString>

#include <optional>

namespace quillon {

// The braille translator of the module quillon-braille (liblouis), which the module's
// quillonBrailleEngine() hands out.
class BrailleEngine {
public:
    virtual ~BrailleEngine() = default;
    // The text as Unicode braille cells, translated with `table`; nothing, with the reason,
    // when the table cannot be loaded or does not translate all of it.
    virtual std::optional<QString> translate(const QString& text, const char* table,
                                             QString& reason) = 0;
};

} // namespace quillon
