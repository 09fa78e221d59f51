#include "trig/trig_math.h"

#include "core/math/extremes.h"

#include "core/plot/pi.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillon {
namespace {

struct Curve {
    AngleCurve curve;
    double A, W, Fi;

    double operator()(double x) const
    {
        const double argument = W * x + Fi;
        switch (curve) {
        case AngleCurve::Sine:
            return A * std::sin(argument);
        case AngleCurve::Cosine:
            return A * std::cos(argument);
        case AngleCurve::Tangent:
            return A * std::tan(argument);
        case AngleCurve::Cotangent:
            break;
        }
        const double product = A * std::tan(argument);
        return product == 0 ? std::numeric_limits<double>::quiet_NaN() : 1 / product;
    }
};

// Every x in S..E where W·x + Fi = base + k·period, in order of x.
std::vector<double> solutions(const Curve& c, double base, double period, double S, double E)
{
    const double low = std::min(c.W * S, c.W * E) + c.Fi;
    const double high = std::max(c.W * S, c.W * E) + c.Fi;
    const double slack = 1e-9 * std::max(1.0, high - low);
    const double first = std::ceil((low - base) / period - slack);
    const double last = std::floor((high - base) / period + slack);
    std::vector<double> xs;
    // Counted in whole steps: far out, k + 1 may round back to k.
    if (!(last - first < 400) || !(std::fabs(first) < 1e12))
        return xs;
    const auto count = static_cast<int>(last - first);
    for (int i = 0; i <= count; ++i)
        xs.push_back((base + (first + i) * period - c.Fi) / c.W);
    if (c.W < 0)
        std::reverse(xs.begin(), xs.end());
    return xs;
}

bool isTangentLike(AngleCurve curve)
{
    return curve == AngleCurve::Tangent || curve == AngleCurve::Cotangent;
}

// The tangent and cotangent are monotone between their poles: the greatest and least
// value are at the range's ends, unless the curve runs off towards a pole inside the
// range or at an end, with the sign it has beside the pole.
void nameBetweenPoles(GraphMath& m, const Curve& c, const std::vector<double>& poles, double period,
                      double S, double E)
{
    // A whole period holds a pole, even where there are too many to list.
    if (E - S >= period)
        return;
    const auto at = [](double x, double pole) { return std::fabs(x - pole) <= 1e-9 * std::max(1.0, std::fabs(pole)); };
    std::vector<KeyPoint> ends;
    for (double end : {S, E}) {
        if (std::none_of(poles.begin(), poles.end(), [&](double pole) { return at(end, pole); }))
            ends.push_back(m.pointAt(KeyKind::Maximum, end, c(end)));
    }
    SeenValues seen;
    const double infinity = std::numeric_limits<double>::infinity();
    for (double pole : poles) {
        // Within half a period of a pole the curve keeps the sign it has beside it.
        for (double side : {-1.0, 1.0}) {
            const double beside = side < 0 ? std::max(S, pole - period / 2) : std::min(E, pole + period / 2);
            if (side * (beside - pole) <= 0 || at(beside, pole))
                continue; // the range ends at the pole on this side
            if (c((pole + beside) / 2) > 0)
                seen.high = infinity;
            else
                seen.low = -infinity;
        }
    }
    nameGreatestAndLeast(m, ends, seen);
}

} // namespace

std::shared_ptr<const GraphMath> angleCurveMath(AngleCurve curve, double A, double W, double Fi,
                                                double S, double E)
{
    auto math = std::make_shared<GraphMath>();
    GraphMath& m = *math;
    m.xStyle = ExactStyle::Angle;
    const Curve c{curve, A, W, Fi};
    m.setFunctionOfX(c, S, E);
    const std::string argument = formulaCoefficient(W) + "*x+" + formulaCoefficient(Fi, ExactStyle::Angle);
    const char* names[] = {"sin", "cos", "tan"};
    const std::string coefficient = formulaCoefficient(A);
    m.branches.push_back({curve == AngleCurve::Cotangent
                              ? "cos(" + argument + ")/(" + coefficient + "*sin(" + argument + "))"
                              : coefficient + "*" + names[static_cast<int>(curve)] + "(" + argument + ")",
                          S, E});
    const auto pointAt = [c](double x) { return QPointF(x, c(x)); };
    const double halfTurn = Pi;
    // The poles of the tangent (W·x + Fi = π/2 + kπ) and of the cotangent (kπ).
    const double poleBase = curve == AngleCurve::Tangent ? halfTurn / 2 : 0;
    std::vector<double> poles;
    if (isTangentLike(curve) && W != 0)
        poles = solutions(c, poleBase, halfTurn, S, E);
    double from = S;
    for (double pole : poles) {
        const double gap = 1e-9 * std::max(1.0, std::fabs(pole));
        if (pole - gap > from)
            m.pieces.push_back({from, pole - gap, pointAt});
        from = pole + gap;
    }
    if (E > from)
        m.pieces.push_back({from, E, pointAt});
    // At a pole the table says there is no value, not the huge one rounding gives.
    if (!poles.empty()) {
        m.valuesAt = [c, poles](double x) {
            const bool atPole = std::any_of(poles.begin(), poles.end(), [x](double pole) {
                return std::fabs(x - pole) <= 1e-12 * std::max(1.0, std::fabs(pole));
            });
            const double y = c(x);
            return atPole || !std::isfinite(y) ? std::vector<double>{} : std::vector<double>{y};
        };
    }

    if (A == 0 || W == 0) {
        // A line: y = 0 is all zeros and meets the y axis at the origin, a constant meets
        // it only.
        if (S <= 0 && 0 <= E && std::isfinite(c(0)))
            m.addPoint(KeyKind::YIntercept, 0, c(0));
        return math;
    }
    const double turn = 2 * Pi;
    const double period = (isTangentLike(curve) ? halfTurn : turn) / std::fabs(W);
    if (isTangentLike(curve)) {
        const double zeroBase = curve == AngleCurve::Tangent ? 0 : halfTurn / 2;
        for (double x : solutions(c, zeroBase, halfTurn, S, E))
            m.addPoint(KeyKind::Zero, x, 0);
        for (double x : poles)
            m.addVertical(KeyKind::Asymptote, x);
        nameBetweenPoles(m, c, poles, period, S, E);
        m.facts << QStringLiteral("周期 ") + exactNumber(period, ExactStyle::Angle);
        return math;
    }
    const bool sine = curve == AngleCurve::Sine;
    const double amplitude = std::fabs(A);
    // Where A·f is at its highest: sin at π/2, cos at 0; a negative A turns it over.
    const double top = (sine ? halfTurn / 2 : 0) + (A < 0 ? halfTurn : 0);
    for (double x : solutions(c, sine ? 0 : halfTurn / 2, halfTurn, S, E))
        m.addPoint(KeyKind::Zero, x, 0);
    for (double x : solutions(c, top, turn, S, E))
        m.addPoint(KeyKind::LocalMaximum, x, amplitude);
    for (double x : solutions(c, top + halfTurn, turn, S, E))
        m.addPoint(KeyKind::LocalMinimum, x, -amplitude);
    nameGreatestAndLeast(m, {m.pointAt(KeyKind::Maximum, S, c(S)), m.pointAt(KeyKind::Maximum, E, c(E))});
    if (S <= 0 && 0 <= E)
        m.addPoint(KeyKind::YIntercept, 0, c(0));
    m.facts << QStringLiteral("振幅 ") + exactNumber(amplitude)
            << QStringLiteral("周期 ") + exactNumber(period, ExactStyle::Angle)
            << QStringLiteral("初相 ") + exactAngleWithDegrees(Fi);
    // The five points of one period, where W·x + Fi is a multiple of π/2, from the first
    // of them inside the range; none when a whole period does not fit in it.
    const double quarterPeriod = period / 4;
    const double slack = 1e-9 * std::max(1.0, std::fabs(E - S));
    const double phaseZero = -Fi / W;
    const double quarters = std::ceil((S - phaseZero) / quarterPeriod - 1e-9);
    const double first = phaseZero + quarters * quarterPeriod;
    if (!(std::fabs(quarters) < 1e9) || first + 4 * quarterPeriod > E + slack)
        return math;
    for (int quarter = 0; quarter <= 4; ++quarter)
        m.tableX.push_back(first + quarter * quarterPeriod);
    return math;
}

} // namespace quillon
