#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace quillon {

// The liblouis table that every braille text is translated with: Chinese current braille
// with tones (mainland China), whose rules for letters, digits and signs take in the
// formulas' mathematics.
inline constexpr const char* BrailleTable = "zhcn-g1.ctb";

// A text as Unicode braille cells (U+2800 to U+28FF), translated with BrailleTable.
// Superscripts and subscripts are spelled with ^ and _ first, as that table writes them.
// Nothing when liblouis cannot load its table or fails, and reason says why.
std::optional<QString> toBraille(const QString& text, QString* reason = nullptr);

// The cell without dots, which braille puts between words.
inline constexpr char16_t BrailleBlank = 0x2800;

// Braille text in lines of at most `cells` cells, each broken after a blank cell where one
// lies in the second half of the line.
QStringList brailleLines(const QString& braille, int cells);

// The dots of one braille cell as bits, dot 1 the lowest (U+2800 + bits); 0 for a
// character that is not a braille cell.
inline std::uint8_t brailleDots(QChar cell)
{
    const char16_t code = cell.unicode();
    return code >= 0x2800 && code <= 0x28ff ? static_cast<std::uint8_t>(code - 0x2800) : 0;
}

} // namespace quillon
