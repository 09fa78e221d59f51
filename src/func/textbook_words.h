#pragma once

#include "func/expression.h"
#include "func/token.h"

#include <QStringList>

#include <variant>
#include <vector>

namespace quillon {

// The names of a formula as the textbook runs them together, apart: "sinx" is sin x,
// "xsinx" x sin x, "xe" x e, "sin2x" sin 2x, "cost" cos t, "log2x" log _ 2 x (a base).
// Each run of letters takes the longest name of the language or of the variable
// (names) that starts it; digits after a function are its argument's number. A run that
// no name starts, or digits after a variable or constant (x2), is an unknown name: the
// rest of the run from that place, or the whole run for the digits.
std::variant<std::vector<Token>, ExpressionError> separatedWords(std::vector<Token> tokens,
                                                                 const QStringList& names);

} // namespace quillon
