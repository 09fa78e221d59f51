/*
 * Integrates a curve piece by piece between its sign changes, so that one pass gives both the
 * signed and the unsigned area. areaOf takes its interval as given and repeats none of
 * areaProblem's checks, so areaProblem has to come first. Each piece is tried through the
 * antiderivative, and Simpson's rule steps in where that gives no confirmed form.
 */
#include "core/math/curve_area.h"

#include "core/math/curve_calculus.h"
#include "core/math/curve_meeting.h"
#include "core/math/exact_form.h"
#include "core/modules/calculus_engine.h"

#include <cmath>
#include <functional>

namespace quillon {
namespace {

constexpr int Samples = 400;

double simpson(double a, double b, double fa, double fm, double fb)
{
    return (b - a) / 6 * (fa + 4 * fm + fb);
}

// Adaptive Simpson's rule to a relative 1e−13, deep enough for ten digits.
double adaptive(const std::function<double(double)>& f, double a, double b, double fa, double fm, double fb,
                double whole, double tolerance, int depth)
{
    // The ends and the middle come down from the caller, so each level evaluates f at just two new
    // points.
    const double m = a + (b - a) / 2;
    const double lm = f(a + (m - a) / 2), rm = f(m + (b - m) / 2);
    const double left = simpson(a, m, fa, lm, fm), right = simpson(m, b, fm, rm, fb);
    // Halving the step cuts Simpson's error about sixteenfold, so the two estimates differ by some
    // 15 times the error left; adding a fifteenth of the difference takes out its leading term.
    if (depth <= 0 || std::fabs(left + right - whole) <= 15 * tolerance)
        return left + right + (left + right - whole) / 15;
    return adaptive(f, a, m, fa, lm, fm, left, tolerance / 2, depth - 1) +
           adaptive(f, m, b, fm, rm, fb, right, tolerance / 2, depth - 1);
}

double numeric(const CurveCalculus& curve, double a, double b)
{
    const auto f = [&curve](double x) { return curve.value(x); };
    const double fa = f(a), fm = f(a + (b - a) / 2), fb = f(b);
    const double rough = simpson(a, b, fa, fm, fb);
    double scale = 0;
    for (int i = 0; i <= 16; ++i)
        scale = std::max(scale, std::fabs(f(a + (b - a) * i / 16)));
    // The tolerance is relative to the largest |f| seen times the width; the 1e-300 keeps it above
    // zero where f is zero at all 17 points.
    return adaptive(f, a, b, fa, fm, fb, rough, 1e-13 * std::max(1e-300, scale * (b - a)), 40);
}

// ∫ from a to b through the antiderivative, as an exact form it confirms; nothing where
// an end or the value has none.
std::optional<double> exactIntegral(const CurveCalculus& curve, double a, double b)
{
    const CalculusFunction& f = curve.function();
    // An end may be in π whatever the curve's axis counts in: ∫₀^π sin x dx.
    const std::optional<ExactForm> from = exactFormOf(a, ExactStyle::Angle), to = exactFormOf(b, ExactStyle::Angle);
    if (!f.integrable() || !from || !to)
        return std::nullopt;
    const std::optional<double> value = f.integral(*from, *to);
    if (!value)
        return std::nullopt;
    // The double is only matched to a form here, which could be chance; integralIs below has to
    // confirm it before it counts as exact.
    const std::optional<ExactForm> form = exactFormOf(*value, ExactStyle::Plain);
    if (!form || !f.integralIs(*from, *to, *form))
        return std::nullopt;
    return form->value();
}

} // namespace

QString areaProblem(const CurveCalculus& curve, double a, double b)
{
    const ExactStyle style = curve.xStyle();
    if (!(a < b))
        return QStringLiteral("积分下限 %1 不小于上限 %2！请检查。")
            .arg(stated(QStringLiteral("a"), exactNumber(a, style)), stated(QStringLiteral("b"), exactNumber(b, style)));
    const double span = 1e-9 * std::max({1.0, std::fabs(curve.from()), std::fabs(curve.to())});
    if (a < curve.from() - span || b > curve.to() + span)
        return QStringLiteral("积分区间超出函数的取值范围！请检查。");
    for (int i = 0; i <= Samples; ++i) {
        const double x = i == Samples ? b : a + (b - a) * i / Samples;
        // The ends get the stricter test because they may be exact poles: tan at the double
        // nearest π/2 is finite, yet has no value there.
        if (!(i == 0 || i == Samples ? curve.definedAt(x) : std::isfinite(curve.value(x))))
            return QStringLiteral("函数在 %1 附近没有定义，面积不存在！请检查。")
                .arg(stated(QStringLiteral("x"), exactNumber(snapped(x, style), style)));
    }
    return {};
}

CurveArea areaOf(const CurveCalculus& curve, double a, double b)
{
    const ExactStyle style = curve.xStyle();
    CurveArea area{a, b, 0, 0, {}, {}, {}};
    std::vector<double> cuts{a};
    double previous = curve.value(a), last = a;
    for (int i = 1; i <= Samples; ++i) {
        const double x = i == Samples ? b : a + (b - a) * i / Samples;
        const double y = curve.value(x);
        if ((previous < 0 && y > 0) || (previous > 0 && y < 0)) {
            const double zero =
                snapped(signChangeBetween([&curve](double t) { return curve.value(t); }, last, x, previous), style);
            area.crossings.push_back(zero);
            cuts.push_back(zero);
        }
        // A zero sample leaves previous and last alone, so the next sample is compared with the
        // last sign seen. For x³ − x from −1 to 1 the sample at 0 is skipped and the change is
        // found between about −0.005 and 0.005.
        if (y != 0) {
            previous = y;
            last = x;
        }
    }
    cuts.push_back(b);
    bool allExact = true;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const std::optional<double> exact = exactIntegral(curve, cuts[i], cuts[i + 1]);
        allExact = allExact && exact.has_value();
        const double piece = exact ? *exact : numeric(curve, cuts[i], cuts[i + 1]);
        area.signedValue += piece;
        area.value += std::fabs(piece);
    }
    // The whole may be exact where its pieces are not: x³ + x − 1 from 0 to 1 crosses near 0.6823,
    // which has no exact form, but its signed area is −1/4.
    const std::optional<double> whole = exactIntegral(curve, a, b);
    if (whole)
        area.signedValue = *whole;
    area.signedText = whole ? exactNumber(*whole) : tenDigits(area.signedValue);
    area.text = allExact && isExact(area.value) ? exactNumber(area.value) : tenDigits(area.value);
    return area;
}

QString CurveArea::stated() const
{
    return (text.startsWith(QStringLiteral("≈")) ? QStringLiteral("S ") : QStringLiteral("S = ")) + text +
           QStringLiteral("，有向面积 ") + signedText;
}

} // namespace quillon
