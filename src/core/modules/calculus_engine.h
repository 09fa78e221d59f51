#pragma once

#include "core/math/exact_form.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillon {

// A curve y = f(x) read exactly by the module quillon-exact (GiNaC) for the derivative
// unit: f and f′ compiled to plain arithmetic, f′ as the textbook writes it, and the area
// under f through an exact antiderivative where one is found.
class CalculusFunction {
public:
    virtual ~CalculusFunction() = default;
    // f and f′ in double precision; NaN where they have no value.
    virtual double value(double x) const = 0;
    virtual double slope(double x) const = 0;
    // Whether f has a value at an exact x, to 40 digits: none at a pole (tan at π/2),
    // which double precision hides.
    virtual bool hasValueAt(const ExactForm& x) const = 0;
    // f′ as the textbook writes it: "2cos(2x + π/3)", "3x² − 3", "1/x".
    virtual QString derivativeText() const = 0;
    // f′ in the language the module reads, so that it may be read again as a curve.
    virtual std::string derivativeSource() const = 0;
    // Whether the module found an antiderivative (checked by taking its derivative).
    virtual bool integrable() const = 0;
    // ∫ f from a to b to 40 digits, rounded; nothing without an antiderivative or where
    // it has no value at an end.
    virtual std::optional<double> integral(const ExactForm& a, const ExactForm& b) const = 0;
    // Whether that integral is `value` to 40 digits.
    virtual bool integralIs(const ExactForm& a, const ExactForm& b, const ExactForm& value) const = 0;
};

// The calculus of the module quillon-exact, which its quillonCalculusEngine() hands out.
class CalculusEngine {
public:
    virtual ~CalculusEngine() = default;
    // Nothing for a formula with what has no exact derivative (floor, pieces, comparisons).
    virtual std::unique_ptr<CalculusFunction>
    readCurve(const std::string& source, const std::string& variable,
              const std::vector<std::pair<std::string, double>>& constants) const = 0;
};

} // namespace quillon
