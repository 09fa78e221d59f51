#pragma once

#include "core/math/exact_form.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillon {

// A typed formula y = f(x) read exactly by the module quillon-exact (GiNaC), with its
// derivative taken exactly. Its checks work to 40 digits, so that a form found to double
// precision is verified, not guessed.
class ExactFunction {
public:
    virtual ~ExactFunction() = default;
    // f′(x) in double precision, from the exact derivative; NaN where it has no value.
    virtual double slope(double x) const = 0;
    // f at an exact x, to 40 digits and then rounded; nothing where f has no real value
    // (a pole such as tan at π/2, √ of a negative).
    virtual std::optional<double> valueAt(const ExactForm& x) const = 0;
    // Whether f(x) is y to 40 digits.
    virtual bool valueIs(const ExactForm& x, const ExactForm& y) const = 0;
    // Whether f′(x) is 0 to 40 digits (a smooth turn) or has no value there (a corner).
    virtual bool turnsAt(const ExactForm& x) const = 0;
};

// The exact language of the module quillon-exact, which its quillonExactEngine() hands
// out. Loading it brings GiNaC and CLN, which only typed formulas need.
class ExactEngine {
public:
    virtual ~ExactEngine() = default;
    // The formula in the formula module's form (its numbers the named constants); nothing
    // when it uses what has no exact derivative (floor, pieces, comparisons).
    virtual std::unique_ptr<ExactFunction>
    read(const std::string& source, const std::string& variable,
         const std::vector<std::pair<std::string, double>>& constants) const = 0;
};

} // namespace quillon
