#pragma once

#include "core/math/curve_formula.h"
#include "core/math/exact_text.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace quillon {

class CalculusFunction;

// A line the derivative unit draws through a point of a curve: a tangent, a normal or
// a secant, with its equation as the textbook writes it ("y = 2x − 1",
// "y = (√3/2)(x − π/6) + 1/2", "x = 0" for a vertical one).
struct CurveLine {
    double x0;
    double y0;
    double slope; // infinite for a vertical line
    QString equation;
};

// What the tangent at x₀ comes to: a line, or none at a corner (where the slopes from
// the left and the right differ: they are said instead).
struct TangentAnswer {
    std::optional<CurveLine> tangent;
    std::optional<CurveLine> normal;
    double leftSlope;
    double rightSlope;
    // "切线 y = 2x − 1", or "x = 0 处没有切线：左侧斜率 −1，右侧斜率 1".
    QString said;
};

// The derivative unit's view of one curve y = f(x) over its range, read exactly by the
// module quillon-exact (loaded on the first use).
class CurveCalculus {
public:
    // Nothing, with the reason in the program's words, without the module or for a
    // formula it cannot take (floor, pieces).
    static std::optional<CurveCalculus> of(const CurveFormula& curve, ExactStyle xStyle, QString* reason);

    double from() const { return curve_.from; }
    double to() const { return curve_.to; }
    ExactStyle xStyle() const { return style_; }
    double value(double x) const;
    double slope(double x) const;
    // Whether f has a value at x: a finite one, and at an exact x one the exact module
    // confirms (none at tan's pole π/2, whose double is a little off it).
    bool definedAt(double x) const;
    const CalculusFunction& function() const { return *f_; }

    // "y′ = 2cos(2x + π/3)".
    QString derivativeEquation() const;
    // f′ as a curve of its own over the same range; nothing where the language cannot
    // write it.
    std::optional<CurveFormula> derivativeCurve() const;

    // Why there is no tangent at x₀, in the program's words; empty where there is one
    // (or a corner, which the answer says).
    QString tangentProblem(double x0) const;
    TangentAnswer tangentAt(double x0) const;
    // The x of every point of the range whose tangent passes through (px, py).
    std::vector<double> tangentPointsThrough(double px, double py) const;
    // The secant through x₀ and x₀ + h; nothing where f has no value at either.
    std::optional<CurveLine> secant(double x0, double h) const;

private:
    CurveCalculus(CurveFormula curve, ExactStyle style, std::shared_ptr<const CalculusFunction> f);
    CurveLine lineThrough(double x0, double y0, double slope) const;

    CurveFormula curve_;
    ExactStyle style_;
    std::shared_ptr<const CalculusFunction> f_;
};

// A line through (x0, y0) with that slope as the textbook writes it: "y = 2x − 1",
// "y = (√3/2)(x − π/6) + 1/2" for an x₀ in π, "x = 1" for an infinite slope, and "y ≈ …"
// with four digits where a number has no exact form.
QString lineEquation(double x0, double y0, double slope, ExactStyle xStyle);

// A value to ten significant digits after "≈": "≈ 0.6931471806".
QString tenDigits(double value);

} // namespace quillon
