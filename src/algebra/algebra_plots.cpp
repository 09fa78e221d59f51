#include "algebra/algebra_plots.h"

#include "algebra/algebra_math.h"
#include "core/plot/messages.h"
#include "core/plot/field_reading.h"
#include "core/plot/single.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace quillon {
namespace {

constexpr const char* ExponentNotWhole = "指数必须为整数！请检查。";
constexpr const char* NegativeRadicand = "被开方数必须为非负数！请检查。";
constexpr const char* ZeroDenominator = "分母不能为零！请检查。";
constexpr const char* LogOfNonPositive = "对数的真数必须为正实数！请检查。";

// Every curve of this group is traced in steps of this width, counted in double precision.
constexpr double Step = 0.01;

QString text(const char* message)
{
    return QString::fromUtf8(message);
}

// Exponents and bases are held in single precision once formed; a value without that
// form is refused.
std::optional<float> heldSingle(const PlotProcedure& plot, double value)
{
    if (!plot.valuesFit({value}))
        return std::nullopt;
    return toSingle(value);
}

// Half the value is whole. A value that is not whole counts as odd.
bool isEven(double value)
{
    return value / 2 == std::floor(value / 2);
}

// After the checks: guard the frame and the trace, then fit the frame, prepare the canvas
// and draw the axes, keeping ArrowLen in Margin. The guards come before the frame is
// written, so a refused press leaves the entered range in FrameLeft and FrameRight just
// as a failed check does.
bool drawFrame(const PlotProcedure& plot, double xmin, double xmax, std::optional<long> segments,
               GraphDescription description)
{
    PlotState framed = plot.state();
    FitRangeFrame(framed, xmin, xmax);
    if (!plot.valuesFit({framed.FrameLeft, framed.FrameRight, framed.FrameBottom, framed.FrameTop}) ||
        !plot.traceFits(segments))
        return false;
    plot.state() = framed;
    plot.prepareCanvas();
    plot.state().Margin = plot.arrowLen();
    plot.drawAxes(plot.state().Margin);
    plot.beginCurve(std::move(description));
    return true;
}

Formula number(double value)
{
    return Formula(formulaNumber(value));
}

Formula over(double numerator, double denominator)
{
    return Formula().fraction(number(numerator), number(denominator));
}

GraphRange rangeOf(double xmin, double xmax)
{
    return {QStringLiteral("x"), formulaNumber(xmin), formulaNumber(xmax)};
}

// The exponential's and the logarithm's numbers as one press reads them, in their
// dialog's order, each field only where its form uses it: the base d, or the numerator
// rounded as it is held over m; the range; and how texts that were not numbers read.
struct BaseNumbers {
    bool fractional = false;
    double d = 0;
    std::optional<std::int16_t> n;
    double m = 0;
    double xmin = 0;
    double xmax = 0;
    QStringList readings;

    // The base to full precision, for the mathematics; the trace holds it in single.
    double base() const { return fractional ? static_cast<double>(*n) / m : d; }
    Formula fraction() const { return over(n.value_or(0), m); }
};

template <typename Fields>
BaseNumbers readBaseNumbers(const DialogFields& dialog, const Fields& fields)
{
    FieldReader read(dialog);
    BaseNumbers numbers;
    numbers.fractional = fields.Option2;
    if (fields.Option2) {
        numbers.n = toWhole16(read("txtN", fields.txtN));
        numbers.m = read("txtM", fields.txtM);
    } else {
        numbers.d = read("txtD", fields.txtD);
    }
    numbers.xmin = read("txtMin", fields.txtMin);
    numbers.xmax = read("txtMax", fields.txtMax);
    numbers.readings = read.notes();
    return numbers;
}

Formula exponentialFormula(const BaseNumbers& numbers)
{
    Formula formula(QStringLiteral("y = "));
    if (numbers.fractional)
        formula.add(QStringLiteral("(")).add(numbers.fraction()).add(QStringLiteral(")"));
    else
        formula.add(powerBase(numbers.d));
    return formula.raised(Formula(QStringLiteral("x")));
}

// The base stands lowered on its own, so it needs no brackets: log₂x, log_(1e20)x.
Formula logarithmFormula(const BaseNumbers& numbers)
{
    const Formula base = numbers.fractional ? numbers.fraction() : number(numbers.d);
    return Formula(QStringLiteral("y = log")).lowered(base).add(QStringLiteral("x"));
}

// How a chain of the power curve draws the points it computes.
enum class Reflection { None, ThroughOrigin, InYAxis };

struct Chain {
    double a;
    double b;
    Reflection reflection;
};

// y = x^e for x from a to b as one chain; the bounds stay in FrameLeft and FrameRight.
void TraceRange(const PlotProcedure& plot, float e, double a, double b, Reflection reflection)
{
    PlotState& s = plot.state();
    const double power = static_cast<double>(e);
    s.FrameLeft = a;
    s.FrameRight = b;
    s.PrevX = s.FrameLeft;
    s.PrevY = std::pow(s.PrevX, power);
    for (s.LoopX = a; s.LoopX <= b; s.LoopX += Step) {
        s.CurX = s.LoopX;
        s.CurY = std::pow(s.CurX, power);
        switch (reflection) {
        case Reflection::None:
            plot.segment(s.PrevX, s.PrevY, s.CurX, s.CurY);
            break;
        case Reflection::ThroughOrigin:
            plot.segment(-s.PrevX, -s.PrevY, -s.CurX, -s.CurY);
            break;
        case Reflection::InYAxis:
            plot.segment(-s.PrevX, s.PrevY, -s.CurX, s.CurY);
            break;
        }
        s.PrevX = s.CurX;
        s.PrevY = s.CurY;
    }
}

// The chains that draw the power curve over xmin..xmax without ever raising a negative x
// to a fractional power or evaluating a negative power at 0.
std::vector<Chain> powerChains(bool fractional, double k, double n, double m, double xmin,
                               double xmax)
{
    if (!fractional) {
        if (k >= 0)
            return {{xmin, xmax, Reflection::None}};
        // A pole at 0: branches that stop short of it, or where |y| of 1/x reaches |xmin|
        // or xmax.
        std::vector<Chain> branches;
        if (-1 <= xmin && xmin < 0)
            branches.push_back({xmin, -0.001, Reflection::None});
        if (0 < xmax && xmax <= 1)
            branches.push_back({0.001, xmax, Reflection::None});
        if (xmin < -1)
            branches.push_back({xmin, 1 / xmin, Reflection::None});
        if (xmax > 1)
            branches.push_back({1 / xmax, xmax, Reflection::None});
        return branches;
    }
    // An even m has been refused left of 0, so an even root, and an even n over an even
    // m alike, sees only x >= 0.
    if (isEven(m) || xmin >= 0)
        return {{xmin, xmax, Reflection::None}};
    // Left of 0 an odd root draws the curve of |x|: odd in x for an odd n, even for an
    // even one.
    const Reflection left = isEven(n) ? Reflection::InYAxis : Reflection::ThroughOrigin;
    return {{0, std::fabs(xmin), left}, {0, xmax, Reflection::None}};
}

std::optional<long> segmentsOf(const std::vector<Chain>& chains)
{
    std::optional<long> total = 0;
    for (const Chain& chain : chains)
        total = totalSegments({total, countPasses(chain.a, chain.b, Step)});
    return total;
}

// The base of the exponential and logarithm, held in single precision: d, or n / m.
std::optional<float> formBase(const PlotProcedure& plot, const BaseNumbers& numbers)
{
    if (!numbers.fractional)
        return heldSingle(plot, numbers.d);
    if (!numbers.n) {
        plot.refuse(text(messages::ValueOutOfRange));
        return std::nullopt;
    }
    if (numbers.m == 0) {
        plot.refuse(text(messages::InvalidBase));
        return std::nullopt;
    }
    return heldSingle(plot, numbers.base());
}

// The chain of the exponential and the logarithm over FrameLeft..FrameRight: from
// xmin + 0.001, then from xmin + 0.01 on in steps; the bound is fixed as the loop starts.
template <typename Curve>
void traceFromXmin(const PlotProcedure& plot, Curve y)
{
    PlotState& s = plot.state();
    const double bound = s.FrameRight;
    s.PrevX = s.FrameLeft + 0.001;
    s.PrevY = y(s.PrevX);
    for (s.LoopX = s.FrameLeft + Step; s.LoopX <= bound; s.LoopX += Step) {
        s.CurX = s.LoopX;
        s.CurY = y(s.CurX);
        plot.segment(s.PrevX, s.PrevY, s.CurX, s.CurY);
        s.PrevX = s.CurX;
        s.PrevY = s.CurY;
    }
}

// The exponential's and the logarithm's range into FrameLeft and FrameRight, then their
// base formed and checked.
std::optional<float> formCheckedBase(const PlotProcedure& plot, const BaseNumbers& numbers)
{
    PlotState& s = plot.state();
    s.FrameLeft = numbers.xmin;
    s.FrameRight = numbers.xmax;
    const std::optional<float> b = formBase(plot, numbers);
    if (b && (*b <= 0 || *b == 1)) {
        plot.refuse(text(messages::InvalidBase));
        return std::nullopt;
    }
    return b;
}

// The rest of the exponential's and the logarithm's press: the range check, the frame
// and axes, the range put back, and the chain from xmin.
template <typename Curve>
bool plotFromXmin(const PlotProcedure& plot, const BaseNumbers& numbers, Curve y, GraphDescription description)
{
    PlotState& s = plot.state();
    const double xmin = numbers.xmin;
    const double xmax = numbers.xmax;
    if (xmin > xmax)
        return plot.refuse(text(messages::MinAboveMax));
    description.readings = numbers.readings;
    if (!drawFrame(plot, xmin, xmax, countPasses(xmin + Step, xmax, Step), std::move(description)))
        return false;
    s.FrameLeft = xmin;
    s.FrameRight = xmax;
    traceFromXmin(plot, y);
    return true;
}

} // namespace

void FitRangeFrame(PlotState& state, double xmin, double xmax)
{
    PlotState& s = state;
    if (xmin >= 0)
        s.SpanX = xmax;
    else if (xmax >= 0)
        s.SpanX = xmax - xmin;
    else
        s.SpanX = std::fabs(xmin);
    s.FrameRight = xmax < 0 ? -s.SpanX : s.SpanX;
    s.FrameRight = MaxOf(0, s.FrameRight);
    s.FrameLeft = MinOf(0, xmin);
    s.Margin = marginFor(std::fabs(s.FrameRight - s.FrameLeft));
    s.FrameRight = s.FrameRight + s.Margin;
    s.FrameLeft = s.FrameLeft - s.Margin;
    s.FrameTop = (s.FrameRight - s.FrameLeft) / 2;
    s.FrameBottom = -(s.FrameRight - s.FrameLeft) / 2;
}

std::optional<std::int16_t> toWhole16(double value)
{
    const double whole = std::nearbyint(value); // the default rounding mode: halves to even
    if (!(whole >= std::numeric_limits<std::int16_t>::min() &&
          whole <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

bool plotPower(const PowerFields& fields, const PlotContext& context)
{
    const PlotProcedure plot(context);
    PlotState& s = plot.state();
    // Each form reads only its own exponent's fields.
    FieldReader read(powerDialog());
    const double k = fields.Option2 ? 0 : read("txtK", fields.txtK);
    const double n = fields.Option2 ? read("txtN", fields.txtN) : 0;
    const double m = fields.Option2 ? read("txtM", fields.txtM) : 0;
    s.FrameLeft = read("txtMin", fields.txtMin);
    s.FrameRight = read("txtMax", fields.txtMax);
    const double xmin = s.FrameLeft;
    const double xmax = s.FrameRight;

    if (fields.Option2 && m == 0)
        return plot.refuse(text(ZeroDenominator));
    const std::optional<float> e = heldSingle(plot, fields.Option2 ? n / m : k);
    if (!e)
        return false;

    if (!fields.Option2 && k != std::floor(k))
        return plot.refuse(text(ExponentNotWhole));
    if (fields.Option2 && isEven(m) && xmin < 0)
        return plot.refuse(text(NegativeRadicand));
    if (xmin > xmax)
        return plot.refuse(text(messages::MinAboveMax));

    const std::vector<Chain> chains = powerChains(fields.Option2, k, n, m, xmin, xmax);
    const Formula exponent = fields.Option2 ? over(n, m) : number(k);
    const Formula formula = Formula(QStringLiteral("y = x")).raised(exponent);
    GraphDescription description{QString::fromUtf8(powerDialog().caption), formula, rangeOf(xmin, xmax)};
    description.math = fields.Option2 ? powerMath(n, m, xmin, xmax) : powerMath(k, 1, xmin, xmax);
    description.readings = read.notes();
    if (!drawFrame(plot, xmin, xmax, segmentsOf(chains), std::move(description)))
        return false;
    s.FrameLeft = xmin;
    s.FrameRight = xmax;
    for (const Chain& chain : chains)
        TraceRange(plot, *e, chain.a, chain.b, chain.reflection);
    return true;
}

bool plotExponential(const ExponentialFields& fields, const PlotContext& context)
{
    const PlotProcedure plot(context);
    const BaseNumbers numbers = readBaseNumbers(exponentialDialog(), fields);
    const std::optional<float> b = formCheckedBase(plot, numbers);
    if (!b)
        return false;
    const double held = static_cast<double>(*b);
    GraphDescription description{QString::fromUtf8(exponentialDialog().caption), exponentialFormula(numbers),
                                 rangeOf(numbers.xmin, numbers.xmax)};
    description.math = exponentialMath(numbers.base(), numbers.xmin, numbers.xmax);
    return plotFromXmin(plot, numbers, [held](double x) { return std::pow(held, x); }, std::move(description));
}

bool plotLogarithm(const LogarithmFields& fields, const PlotContext& context)
{
    const PlotProcedure plot(context);
    const BaseNumbers numbers = readBaseNumbers(logarithmDialog(), fields);
    const std::optional<float> b = formCheckedBase(plot, numbers);
    if (!b)
        return false;
    if (plot.state().FrameLeft <= 0)
        return plot.refuse(text(LogOfNonPositive));
    const double lnHeld = std::log(static_cast<double>(*b));
    GraphDescription description{QString::fromUtf8(logarithmDialog().caption), logarithmFormula(numbers),
                                 rangeOf(numbers.xmin, numbers.xmax)};
    description.math = logarithmMath(numbers.base(), numbers.xmin, numbers.xmax);
    return plotFromXmin(plot, numbers, [lnHeld](double x) { return std::log(x) / lnHeld; }, std::move(description));
}

} // namespace quillon
