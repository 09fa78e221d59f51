#pragma once

#include "core/math/exact_text.h"

#include <string>
#include <utility>
#include <vector>

namespace quillon {

// A curve y = f(x) in the formula language ("2*sin(2*x+(1*pi/3))"), its numbers exact
// where they have a form, for the derivative unit to read exactly; the named constants
// are those of a typed formula.
struct CurveFormula {
    std::string source;
    double from; // the x it spans
    double to;
    std::vector<std::pair<std::string, double>> constants = {};
};

// A coefficient in the formula language: its exact form where it has one ("(1*pi/3)",
// "((1+1*sqrt(3))/2)", "(1/4)"), else its shortest decimal.
std::string formulaCoefficient(double value, ExactStyle style = ExactStyle::Plain);

} // namespace quillon
