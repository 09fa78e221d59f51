#pragma once

#include "func/textbook.h"

namespace quillon {

// The text's tokens as they were typed, each at its place: full-width and symbol
// characters as their ASCII forms, numbers read as the dialogs read them, a run of
// superscripts as a power (x⁻¹ is x^(-1)); the textbook forms are rewritten after.
std::variant<std::vector<Token>, ExpressionError> typedTokens(const QString& text);

} // namespace quillon
