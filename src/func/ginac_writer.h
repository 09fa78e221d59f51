#pragma once

#include <QString>

#include <ginac/ginac.h>

namespace quillon {

// An expression of x as the textbook writes it: terms by falling powers of x, constants
// last ("3x² − 3"), a coefficient in front ("2cos(2x + π/3)", "(√3/2)x"), a denominator
// after a bar ("−1/x²", "1/(x ln 10)"), powers raised ("eˣ", "2ˣln 2", "sin²(x)"), roots
// as √ and ∛, and the minus sign "−".
QString textbookText(const GiNaC::ex& e, const GiNaC::realsymbol& x);

// The expression in the language the module reads ("2*cos(2*x+1/3*pi)"); empty when it
// takes what that language has no name for.
std::string sourceText(const GiNaC::ex& e);

} // namespace quillon
