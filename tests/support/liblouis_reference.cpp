/*
 * Runs a text straight through liblouis with the program's own table, giving tests a second source
 * for the expected cells.
 */
#include "support/liblouis_reference.h"

#include "core/access/braille.h"

#include <liblouis.h>

#include <vector>

namespace quillon::test {

QString louis(const QString& text)
{
    std::vector<widechar> input;
    // By code point, so a character outside the BMP is one input unit, not two surrogates.
    for (const char32_t c : text.toUcs4())
        input.push_back(static_cast<widechar>(c));
    // Ten characters get room for 96 cells, and an empty text still has a buffer.
    std::vector<widechar> output(input.size() * 8 + 16);
    int inLength = static_cast<int>(input.size());
    int outLength = static_cast<int>(output.size());
    if (!lou_translateString(BrailleTable, input.data(), &inLength, output.data(), &outLength,
                             nullptr, nullptr, dotsIO | ucBrl))
        return QStringLiteral("(liblouis failed)"); // never the program's braille
    QString cells;
    // liblouis has set outLength to the cells it wrote.
    for (int i = 0; i < outLength; ++i)
        cells += QChar(static_cast<char16_t>(output[static_cast<std::size_t>(i)]));
    return cells;
}

} // namespace quillon::test
