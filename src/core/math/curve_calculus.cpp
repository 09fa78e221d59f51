/*
 * Answers questions about tangents, normals and secants of one curve, and writes the lines as
 * text. CurveCalculus::of gets the engine and has it read the formula; values and slopes then come
 * from the function it returned. Callers ask tangentProblem before tangentAt, which does not check
 * the range or whether f has a value. Slopes and points found numerically are snapped to exact
 * forms before they are written.
 */
#include "core/math/curve_calculus.h"

#include "core/math/curve_meeting.h"
#include "core/math/exact_form.h"
#include "core/modules/calculus_engine.h"
#include "core/modules/program_module.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillon {
namespace {

constexpr char16_t Minus = u'\u2212';
constexpr int Samples = 400; // steps over the range when looking for roots
constexpr double Infinity = std::numeric_limits<double>::infinity();

const CalculusEngine* calculusEngine(QString* reason)
{
    static QString unloaded;
    // Both statics are set up once, on the first call. A failed load is therefore not tried again,
    // and later calls give the same stored reason; unloaded must stand first because this
    // initialiser writes to it.
    static const CalculusEngine* const engine = moduleEngine<const CalculusEngine>(
        QStringLiteral("quillon-exact"), QStringLiteral("精确计算"), "quillonCalculusEngine", &unloaded);
    if (!engine && reason)
        *reason = unloaded;
    return engine;
}

// A number that multiplies x: "" for 1, "−" for −1, "(√3/2)" for a fraction or root.
QString coefficient(double k, bool& approximate)
{
    // The flag is only ever raised here, not cleared, so one variable can gather the state of
    // slope and intercept together.
    if (!isExact(k)) {
        approximate = true;
        return fourDigits(k);
    }
    const double exact = snapped(k);
    if (exact == 1)
        return {};
    if (exact == -1)
        return QString(QChar(Minus));
    const QString text = exactNumber(std::fabs(exact));
    // A fraction, a root or a sum needs brackets before x: 1/2 becomes (1/2), while 2 stays bare.
    const bool plain = !text.contains(QLatin1Char('/')) && !text.contains(QChar(u'\u221a')) && !text.contains(QLatin1Char(' '));
    return (exact < 0 ? QString(QChar(Minus)) : QString()) + (plain ? text : QLatin1Char('(') + text + QLatin1Char(')'));
}

// " + 1/2", " − 1", "" for 0.
QString added(double b, bool& approximate)
{
    if (!isExact(b))
        approximate = true;
    const double exact = snapped(b);
    if (exact == 0)
        return {};
    const QString text = isExact(b) ? exactNumber(std::fabs(exact)) : fourDigits(std::fabs(b));
    // The sign becomes the operator, which is why the number itself is written from its absolute
    // value.
    return (exact < 0 ? QStringLiteral(" − ") : QStringLiteral(" + ")) + text;
}

} // namespace

QString tenDigits(double value)
{
    return QStringLiteral("≈ ") + QString::number(value, 'g', 10).replace(QLatin1Char('-'), QChar(Minus));
}

QString lineEquation(double x0, double y0, double slope, ExactStyle xStyle)
{
    // A vertical line has no y = form, and the intercept below would not be finite.
    if (!std::isfinite(slope))
        return stated(QStringLiteral("x"), exactNumber(x0, xStyle));
    bool approximate = false;
    const QString k = snapped(slope) == 0 ? QString() : coefficient(slope, approximate);
    QString right;
    // An x₀ in π keeps the point and the slope apart: its intercept has no exact form.
    const bool inPi = xStyle == ExactStyle::Angle && isExact(x0, xStyle) && !isExact(x0) && snapped(slope) != 0;
    if (inPi) {
        const QString shift = QStringLiteral("(x − ") + exactNumber(x0, xStyle) + QLatin1Char(')');
        right = k + shift + added(y0, approximate);
    } else if (snapped(slope) == 0) {
        right = isExact(y0) ? exactNumber(y0) : fourDigits(y0);
        approximate = !isExact(y0);
    } else {
        // For the point (1, 1) with slope 2 the intercept is 1 − 2·1 = −1, giving y = 2x − 1.
        const double b = y0 - slope * x0;
        right = k + QLatin1Char('x') + added(b, approximate);
    }
    return (approximate ? QStringLiteral("y ≈ ") : QStringLiteral("y = ")) + right;
}

CurveCalculus::CurveCalculus(CurveFormula curve, ExactStyle style, std::shared_ptr<const CalculusFunction> f)
    : curve_(std::move(curve)), style_(style), f_(std::move(f))
{
}

std::optional<CurveCalculus> CurveCalculus::of(const CurveFormula& curve, ExactStyle xStyle, QString* reason)
{
    const CalculusEngine* engine = calculusEngine(reason);
    if (!engine)
        return std::nullopt;
    std::shared_ptr<const CalculusFunction> f = engine->readCurve(curve.source, "x", curve.constants);
    // With this check and the private constructor, an object made here starts with a function that
    // is not null; the methods below use f_ without testing it.
    if (!f) {
        if (reason)
            *reason = QStringLiteral("这个函数没有可以求出的导数。");
        return std::nullopt;
    }
    return CurveCalculus(curve, xStyle, std::move(f));
}

double CurveCalculus::value(double x) const
{
    return f_->value(x);
}

bool CurveCalculus::definedAt(double x) const
{
    if (!std::isfinite(value(x)))
        return false;
    // The double nearest π/2 is not π/2, so tan looks finite there. Matching x to its exact form
    // lets the function be asked about the true point; an x without a form needs only the finite
    // value.
    const std::optional<ExactForm> form = exactFormOf(x, style_);
    return !form || f_->hasValueAt(*form);
}

double CurveCalculus::slope(double x) const
{
    return f_->slope(x);
}

QString CurveCalculus::derivativeEquation() const
{
    return QStringLiteral("y′ = ") + f_->derivativeText();
}

std::optional<CurveFormula> CurveCalculus::derivativeCurve() const
{
    const std::string source = f_->derivativeSource();
    if (source.empty())
        return std::nullopt;
    // The constants go along because the derivative's source may still name them.
    return CurveFormula{source, curve_.from, curve_.to, curve_.constants};
}

CurveLine CurveCalculus::lineThrough(double x0, double y0, double slope) const
{
    return {x0, y0, slope, lineEquation(x0, y0, slope, style_)};
}

QString CurveCalculus::tangentProblem(double x0) const
{
    // The slack lets in an end of the range that rounding has put slightly outside, in proportion
    // to the size of the ends.
    const double span = 1e-9 * std::max({1.0, std::fabs(curve_.from), std::fabs(curve_.to)});
    if (!std::isfinite(x0) || x0 < curve_.from - span || x0 > curve_.to + span)
        return QStringLiteral("%1 不在函数的取值范围内！请检查。").arg(stated(QStringLiteral("x₀"), exactNumber(x0, style_)));
    if (!definedAt(x0))
        return QStringLiteral("函数在 %1 处没有定义！请检查。").arg(stated(QStringLiteral("x₀"), exactNumber(x0, style_)));
    return {};
}

TangentAnswer CurveCalculus::tangentAt(double x0) const
{
    const double y0 = value(x0);
    const double step = 1e-6 * std::max(1.0, std::fabs(x0));
    // Each side's slope carried to x₀ from two points beside it, so that a corner's
    // slopes come out to the last digits (|x| at 0: −1 and 1).
    const auto side = [this, x0, step](double direction) {
        // The line through the slopes at one and two steps is extended back to x₀. For x² at 1,
        // from the right, the slopes 2.000002 and 2.000004 give 2·2.000002 − 2.000004 = 2. If the
        // farther slope is not finite, the nearer one is used as it is.
        const double near = slope(x0 + direction * step), far = slope(x0 + 2 * direction * step);
        return std::isfinite(near) && std::isfinite(far) ? 2 * near - far : near;
    };
    TangentAnswer answer{std::nullopt, std::nullopt, side(-1), side(1), {}};
    const double here = slope(x0);
    const auto agree = [](double a, double b) {
        return std::fabs(a - b) <= 1e-5 * std::max({1.0, std::fabs(a), std::fabs(b)});
    };
    // A side counts only when its step stays within the range, so an end of the curve is not taken
    // for a corner.
    const bool leftThere = std::isfinite(answer.leftSlope) && x0 - step >= curve_.from;
    const bool rightThere = std::isfinite(answer.rightSlope) && x0 + step <= curve_.to;
    const bool corner = leftThere && rightThere && !agree(answer.leftSlope, answer.rightSlope);
    const QString at = stated(QStringLiteral("x"), exactNumber(x0, style_));
    // Corners are settled before the slope at x₀ is used, so a value that f′ may report there
    // cannot hide two differing sides.
    if (corner) {
        answer.said = QStringLiteral("%1 处没有切线：左侧斜率 %2，右侧斜率 %3")
                          .arg(at, exactNumber(snapped(answer.leftSlope)), exactNumber(snapped(answer.rightSlope)));
        return answer;
    }
    // Where f′ has no value: vertical where the slope beside grows without bound as x₀
    // nears (√x at 0, a circle's end, ∛x at 0), else the slope the sides agree on.
    double k = here;
    if (!std::isfinite(k)) {
        // The left side is preferred; the right one is taken when the left is not there and the
        // step to the right stays in range.
        const double direction = leftThere || !(x0 + step <= curve_.to) ? -1 : 1;
        const double near = slope(x0 + direction * step / 100), far = slope(x0 + direction * step);
        // Coming 100 times closer multiplies the slope of √x at 0 by 10 and that of ∛x by about
        // 21, both above 5, so the tangent is vertical. Where the slope merely has a gap the ratio
        // stays near 1 and the side's slope is taken.
        k = std::fabs(near) > 5 * std::fabs(far) ? Infinity : direction < 0 ? answer.leftSlope : answer.rightSlope;
    }
    if (std::isnan(k)) {
        answer.said = at + QStringLiteral(" 处没有切线");
        return answer;
    }
    answer.tangent = lineThrough(x0, y0, k);
    // The perpendicular to a vertical line is flat and to a flat one vertical; these two cases are
    // split off because −1/k does not serve for them. A tangent of slope 2 has a normal of slope
    // −1/2.
    const double normalSlope = !std::isfinite(k) ? 0 : snapped(k) == 0 ? Infinity : -1 / k;
    answer.normal = lineThrough(x0, y0, normalSlope);
    answer.said = QStringLiteral("切线 ") + answer.tangent->equation + QStringLiteral("，斜率 ") +
                  (std::isfinite(k) ? exactNumber(snapped(k)) : QStringLiteral("不存在"));
    return answer;
}

std::vector<double> CurveCalculus::tangentPointsThrough(double px, double py) const
{
    // This is the height of the tangent at t, taken at px, less py, so its zeros are the points
    // wanted. For x² and the point (0, −1) it is 1 − t², with zeros at −1 and 1.
    const auto g = [this, px, py](double t) { return value(t) + slope(t) * (px - t) - py; };
    std::vector<double> found;
    const double width = curve_.to - curve_.from;
    double a = curve_.from, ga = g(a);
    const auto keep = [&found, this](double t) {
        const double exact = snapped(t, style_);
        // Points are found in ascending order, so comparing with the last one is enough to drop a
        // repeat.
        if (found.empty() || std::fabs(found.back() - exact) > 1e-9 * std::max(1.0, std::fabs(exact)))
            found.push_back(exact);
    };
    if (ga == 0)
        keep(a);
    for (int i = 1; i <= Samples; ++i) {
        const double b = curve_.from + width * i / Samples;
        const double gb = g(b);
        if (gb == 0) {
            // A zero right on a sample is kept here; the next step then starts from ga = 0, and
            // the test on ga below stops it from being searched for again.
            keep(b);
        } else if (std::isfinite(ga) && std::isfinite(gb) && (ga < 0) != (gb < 0) && ga != 0) {
            const double t = signChangeBetween(g, a, b, ga);
            // A pole between samples changes the sign too: a root has a small value.
            if (std::isfinite(value(t)) && std::fabs(g(t)) <= 1e-6 * std::max({1.0, std::fabs(ga), std::fabs(gb)}))
                keep(t);
        }
        a = b;
        ga = gb;
    }
    return found;
}

std::optional<CurveLine> CurveCalculus::secant(double x0, double h) const
{
    const double y0 = value(x0), y1 = value(x0 + h);
    // A negative h is fine and puts the second point on the left; zero leaves no second point to
    // draw through.
    if (!std::isfinite(y0) || !std::isfinite(y1) || h == 0)
        return std::nullopt;
    return lineThrough(x0, y0, (y1 - y0) / h);
}

} // namespace quillon
