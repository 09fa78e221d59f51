#include "algebra/algebra_math.h"

#include "core/math/extremes.h"

#include <cmath>
#include <limits>
#include <vector>

namespace quillon {
namespace {

bool isEven(double value)
{
    return value / 2 == std::floor(value / 2);
}

// A function of x over its range, in pieces that stop short of a pole at 0.
template <typename F>
void asFunction(GraphMath& m, F f, double xmin, double xmax, bool poleAtZero)
{
    m.setFunctionOfX(f, xmin, xmax);
    const auto pointAt = [f](double x) { return QPointF(x, f(x)); };
    const double gap = 1e-9;
    if (poleAtZero && xmin < 0 && xmax > 0) {
        m.pieces.push_back({xmin, -gap, pointAt});
        m.pieces.push_back({gap, xmax, pointAt});
    } else if (xmax >= xmin) {
        m.pieces.push_back({poleAtZero && xmin == 0 ? gap : xmin, poleAtZero && xmax == 0 ? -gap : xmax, pointAt});
    }
}

bool within(double x, double xmin, double xmax)
{
    return xmin <= x && x <= xmax;
}

// The greatest and least value among f at these x, where each piece of the curve between
// them is monotone: a value past every finite one (a base to a power too large to hold)
// is seen beyond them, and where f has no value there is nothing to name.
template <typename F>
void nameAmong(GraphMath& m, F f, const std::vector<double>& xs, SeenValues seen = {})
{
    std::vector<KeyPoint> ends;
    for (double x : xs) {
        const double y = f(x);
        if (y == std::numeric_limits<double>::infinity())
            seen.high = y;
        else if (y == -std::numeric_limits<double>::infinity())
            seen.low = y;
        else if (std::isfinite(y))
            ends.push_back(m.pointAt(KeyKind::Maximum, x, y));
    }
    nameGreatestAndLeast(m, ends, seen);
}

} // namespace

std::shared_ptr<const GraphMath> powerMath(double n, double m, double xmin, double xmax)
{
    auto math = std::make_shared<GraphMath>();
    const double e = n / m;
    // Left of 0 an odd root gives x^(n/m) the sign of x^n; an even root has no value there.
    const bool oddRoot = !isEven(m);
    const bool oddPower = !isEven(n);
    const auto f = [e, oddRoot, oddPower](double x) {
        // x⁰ is 1 except at 0, where 0⁰ has no value.
        if (e == 0 && x == 0)
            return std::numeric_limits<double>::quiet_NaN();
        if (x >= 0)
            return std::pow(x, e);
        if (!oddRoot)
            return std::numeric_limits<double>::quiet_NaN();
        const double magnitude = std::pow(-x, e);
        return oddPower ? -magnitude : magnitude;
    };
    asFunction(*math, f, xmin, xmax, e < 0);
    // An odd root reaches left of 0 as the real cube root does; another root starts at 0.
    const std::string exponent = formulaCoefficient(m == 3 ? n : e);
    if (m == 1 || m == 3)
        math->branches.push_back({(m == 3 ? "cbrt(x)^" : "x^") + exponent, xmin, xmax});
    else if (xmax > 0)
        math->branches.push_back({"x^" + exponent, std::max(xmin, 0.0), xmax});
    if (within(0, xmin, xmax) && e > 0) {
        math->addPoint(KeyKind::Zero, 0, 0);
        math->addPoint(KeyKind::YIntercept, 0, 0);
    }
    if (e < 0) {
        math->addVertical(KeyKind::Asymptote, 0);
        math->addHorizontal(KeyKind::Asymptote, 0);
    }
    if (within(1, xmin, xmax))
        math->facts << QStringLiteral("过点 (1, 1)");
    // Monotone on either side of 0, where the halves meet (an even power turns there) or
    // run off towards the pole: past every value on the right, and on the left with the
    // sign the left half has.
    std::vector<double> xs;
    for (double end : {xmin, xmax}) {
        if (end != 0 || e > 0) // a pole is no end with a value
            xs.push_back(end);
    }
    if (xmin < 0 && 0 < xmax && e > 0)
        xs.push_back(0);
    SeenValues seen;
    if (within(0, xmin, xmax) && e < 0) {
        const double infinity = std::numeric_limits<double>::infinity();
        if (xmax > 0)
            seen.high = infinity;
        if (xmin < 0 && f(xmin / 2) > 0)
            seen.high = infinity;
        else if (xmin < 0)
            seen.low = -infinity;
    }
    nameAmong(*math, f, xs, seen);
    return math;
}

std::shared_ptr<const GraphMath> exponentialMath(double base, double xmin, double xmax)
{
    auto math = std::make_shared<GraphMath>();
    const auto f = [base](double x) { return std::pow(base, x); };
    asFunction(*math, f, xmin, xmax, false);
    math->branches.push_back({formulaCoefficient(base) + "^x", xmin, xmax});
    nameAmong(*math, f, {xmin, xmax});
    if (within(0, xmin, xmax))
        math->addPoint(KeyKind::YIntercept, 0, 1);
    math->addHorizontal(KeyKind::Asymptote, 0);
    math->facts << (base > 1 ? QStringLiteral("单调递增") : QStringLiteral("单调递减"));
    return math;
}

std::shared_ptr<const GraphMath> logarithmMath(double base, double xmin, double xmax)
{
    auto math = std::make_shared<GraphMath>();
    const double lnBase = std::log(base);
    const auto f = [lnBase](double x) { return std::log(x) / lnBase; };
    asFunction(*math, f, xmin, xmax, false);
    math->branches.push_back({"ln(x)/ln(" + formulaCoefficient(base) + ")", xmin, xmax});
    nameAmong(*math, f, {xmin, xmax});
    if (within(1, xmin, xmax))
        math->addPoint(KeyKind::Zero, 1, 0);
    math->addVertical(KeyKind::Asymptote, 0);
    math->facts << (base > 1 ? QStringLiteral("单调递增") : QStringLiteral("单调递减"));
    return math;
}

} // namespace quillon
