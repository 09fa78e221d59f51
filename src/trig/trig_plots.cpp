#include "trig/trig_plots.h"

#include "core/plot/messages.h"
#include "core/plot/pi.h"
#include "core/plot/field_reading.h"
#include "core/plot/single.h"
#include "trig/trig_math.h"

#include <cmath>
#include <optional>
#include <utility>

namespace quillon {
namespace {

constexpr const char* StartAboveEnd = "起始角度大于终止角度！请检查";

// The counter's step, as the single-precision counter adds it.
constexpr float CounterStep = 0.01f;

struct Coefficients {
    double A;
    double W;
    double Fi;
};

// The dialog's numbers as read, angles in degrees.
struct AngleNumbers {
    double start;
    double end;
    Coefficients c;
};

// The curve's value at x; nothing where the cotangent has none (a zero product).
std::optional<double> valueAt(AngleCurve curve, const Coefficients& c, double x)
{
    const double argument = c.W * x + c.Fi;
    switch (curve) {
    case AngleCurve::Sine:
        return c.A * std::sin(argument);
    case AngleCurve::Cosine:
        return c.A * std::cos(argument);
    case AngleCurve::Tangent:
        return c.A * std::tan(argument);
    case AngleCurve::Cotangent:
        break;
    }
    const double product = c.A * std::tan(argument);
    if (product == 0)
        return std::nullopt;
    return 1 / product;
}

// The traced points joined in order. The first point kept starts the chain with a
// segment whose start is given; every later one continues from the canvas's current
// point. A point that has no value or no single-precision form is left out, so the
// chain goes on from the last point drawn and never from wherever the canvas's current
// point was before the trace.
class Chain {
public:
    explicit Chain(const PlotProcedure& plot) : plot_(plot) {}

    void add(double x, std::optional<double> y)
    {
        if (!y || !fitsSingle(x) || !fitsSingle(*y))
            return;
        if (!started_) {
            start_ = Point{x, *y};
            started_ = true;
        } else if (!drawing_) {
            plot_.segment(start_.x, start_.y, x, *y, TraceBlack);
            drawing_ = true;
        } else {
            plot_.segmentTo(x, *y, TraceBlack);
        }
    }

private:
    struct Point {
        double x;
        double y;
    };

    const PlotProcedure& plot_;
    // A plain value, not an optional: GCC's optimiser takes an optional's fields here
    // for uninitialised.
    Point start_{};
    bool started_ = false;
    bool drawing_ = false;
};

bool isTangentLike(AngleCurve curve)
{
    return curve == AngleCurve::Tangent || curve == AngleCurve::Cotangent;
}

// The curve as its dialog's numbers make it, angles in degrees, in its simplest true
// form: y = 2sin(2x + 30°); sin(30°) for W = 0; y = 0 for A = 0.
GraphDescription describe(AngleCurve curve, const AngleNumbers& numbers)
{
    const double A = numbers.c.A;
    const double W = numbers.c.W;
    const double Fi = numbers.c.Fi;
    const QString degree = QStringLiteral("\u00b0");
    const Formula argument =
        W == 0 ? Formula(QLatin1Char('(') + formulaNumber(Fi) + degree + QLatin1Char(')'))
               : Formula(QStringLiteral("("))
                     .add(coefficient(W, Formula(QStringLiteral("x"))))
                     .add(addedTerm(Fi, degree) + QLatin1Char(')'));
    static const char* const names[] = {"sin", "cos", "tan", "cot"};
    const Formula function =
        Formula(QLatin1String(names[static_cast<int>(curve)])).add(argument);
    Formula formula(QStringLiteral("y = "));
    // The cotangent's A divides: its curve is cot(W·x + Fi) / A, the sign in front.
    if (curve == AngleCurve::Cotangent && std::fabs(A) != 1) {
        if (A < 0)
            formula.add(QStringLiteral("\u2212"));
        formula.fraction(function, Formula(formulaNumber(std::fabs(A))));
    } else {
        formula.add(coefficient(A, function));
    }
    return {QString::fromUtf8(angleDialog(curve).caption), formula,
            GraphRange{QStringLiteral("x"), formulaNumber(numbers.start) + degree,
                       formulaNumber(numbers.end) + degree},
            /*xInRadians=*/true};
}

} // namespace

AngleFields defaultFields(AngleCurve curve)
{
    const DialogFields& dialog = angleDialog(curve);
    return {dialog.defaultText("txtStartAngle"), dialog.defaultText("txtEndAngle"),
            dialog.defaultText("txtA"), dialog.defaultText("txtW"), dialog.defaultText("txtFi")};
}

double radiansOf(double degrees)
{
    return degrees * Pi / 180;
}

void FitAngleFrame(PlotState& state, double S, double E, double A)
{
    // Later tests overwrite earlier ones; with S = E = 0 none applies and SpanX stays.
    if (E >= 0 && S < 0)
        state.SpanX = E - S;
    if (E > 0 && S >= 0)
        state.SpanX = E;
    if (S < 0 && E <= 0)
        state.SpanX = std::fabs(S);
    state.SpanY = std::fabs(A);

    state.FrameRight = std::fabs(state.SpanX) > std::fabs(state.SpanY) ? E : state.SpanY;
    state.FrameLeft = S;
    if (state.FrameRight <= 0)
        state.FrameRight = 0;
    if (state.FrameLeft >= 0)
        state.FrameLeft = 0;

    const double m = marginFor(std::fabs(state.FrameRight - state.FrameLeft));
    state.FrameRight = state.FrameRight + m;
    state.FrameLeft = state.FrameLeft - m;
    state.FrameTop = (state.FrameRight - state.FrameLeft) / 2 + m;
    state.FrameBottom = -(state.FrameRight - state.FrameLeft) / 2 - m;
}

bool plotAngleCurve(AngleCurve curve, const AngleFields& fields, const PlotContext& context)
{
    const PlotProcedure plot(context);
    FieldReader read(angleDialog(curve));
    const AngleNumbers numbers{read("txtStartAngle", fields.txtStartAngle), read("txtEndAngle", fields.txtEndAngle),
                               {read("txtA", fields.txtA), read("txtW", fields.txtW), read("txtFi", fields.txtFi)}};
    const double S = radiansOf(numbers.start);
    const double E = radiansOf(numbers.end);
    const double A = numbers.c.A;
    const double W = numbers.c.W;
    const double Fi = radiansOf(numbers.c.Fi);

    if (S > E)
        return plot.refuse(QString::fromUtf8(StartAboveEnd));
    // A cotangent without a single point.
    if (curve == AngleCurve::Cotangent && (A == 0 || (W == 0 && std::tan(Fi) == 0)))
        return plot.refuse(QString::fromUtf8(messages::BadData));

    // Every guard comes before the plot state is written, so a refusal leaves it alone.
    const double first = isTangentLike(curve) ? S + 0.0001 : S;
    const double second = S + 0.01;
    const double counterFrom = isTangentLike(curve) ? second : S;
    if (!plot.valuesFit({counterFrom, E}))
        return false;
    if (!std::isfinite(W) || !std::isfinite(Fi))
        return plot.refuse(QString::fromUtf8(messages::ValueOutOfRange));
    PlotState fitted = plot.state();
    FitAngleFrame(fitted, S, E, A);
    if (!plot.valuesFit({fitted.FrameLeft, fitted.FrameRight, fitted.FrameBottom, fitted.FrameTop}))
        return false;
    const float from = *toSingle(counterFrom);
    const float to = *toSingle(E);
    if (!plot.traceFits(totalSegments({1L, countPasses(from, to, CounterStep)})))
        return false;
    plot.state() = fitted;

    plot.prepareCanvas();
    const double arrowLen = plot.arrowLen();
    plot.drawAxes(arrowLen);
    GraphDescription description = describe(curve, numbers);
    description.math = angleCurveMath(curve, A, W, Fi, S, E);
    description.readings = read.notes();
    plot.beginCurve(std::move(description));

    const Coefficients c{A, W, Fi};
    Chain chain(plot);
    chain.add(first, valueAt(curve, c, first));
    chain.add(second, valueAt(curve, c, second));
    for (float t = from; t <= to; t += CounterStep) {
        const double x = t;
        chain.add(x, valueAt(curve, c, x));
    }
    return true;
}

} // namespace quillon
