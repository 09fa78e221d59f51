#pragma once

#include "func/textbook.h"

namespace quillon {

// A full-width or symbol character as the ASCII one it stands for ("ｘ" x, "−" -, "×" *,
// "，" ","); any other character unchanged.
QChar plainCharacter(QChar c);

// The text's tokens as they were typed, each at its place: full-width and symbol
// characters as their ASCII forms, numbers read as the dialogs read them, a run of
// superscripts as a power (x⁻¹ is x^(-1), 2ˣ is 2^(x)), a run of subscript digits as a
// base after "_" (log₂ is log _ 2), the input method's caret "……" as "^", and the
// textbook's signs "°", "[", "]", "{", "}" and ";" as themselves; the textbook forms are
// rewritten after.
std::variant<std::vector<Token>, ExpressionError> typedTokens(const QString& text);

} // namespace quillon
