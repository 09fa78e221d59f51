#include "conics/conic_plots.h"

#include "conics/conic_math.h"
#include "core/plot/messages.h"
#include "core/plot/pi.h"
#include "core/plot/field_reading.h"

#include <cmath>

namespace quillon {
namespace {

constexpr const char* WrongRange = "x(y)的取值范围有误！请检查。";

constexpr double Step = 0.01;
constexpr double FullTurn = 2 * Pi;
constexpr double HalfTurn = Pi;

struct Point {
    double x;
    double y;
};

// Which drawn coordinate a pass negates; the points it stores keep their own signs.
enum class Drawn { AsComputed, NegatedX, NegatedY };

// One pass of a conic's trace: (PrevX, PrevY) starts at `start`; then, while the counter
// running from `from` in steps of 0.01 is at most `to`, the point at the counter becomes
// (CurX, CurY), one black segment joins the two points and the current point becomes
// the previous one.
template <typename PointAt>
void tracePass(const PlotProcedure& plot, double& counter, Point start, double from, double to,
               PointAt pointAt, Drawn drawn = Drawn::AsComputed)
{
    PlotState& s = plot.state();
    s.PrevX = start.x;
    s.PrevY = start.y;
    for (counter = from; counter <= to; counter += Step) {
        const Point current = pointAt(counter);
        s.CurX = current.x;
        s.CurY = current.y;
        switch (drawn) {
        case Drawn::AsComputed:
            plot.segment(s.PrevX, s.PrevY, s.CurX, s.CurY, TraceBlack);
            break;
        case Drawn::NegatedX:
            plot.segment(-s.PrevX, s.PrevY, -s.CurX, s.CurY, TraceBlack);
            break;
        case Drawn::NegatedY:
            plot.segment(s.PrevX, -s.PrevY, s.CurX, -s.CurY, TraceBlack);
            break;
        }
        s.PrevX = s.CurX;
        s.PrevY = s.CurY;
    }
}

// Every edge moves outward by the margin.
void widenByMargin(PlotState& s)
{
    s.FrameRight = s.FrameRight + s.Margin;
    s.FrameLeft = s.FrameLeft - s.Margin;
    s.FrameTop = s.FrameTop + s.Margin;
    s.FrameBottom = s.FrameBottom - s.Margin;
}

// Guard for a frame fitted aside, so that a refusal leaves the plot state as it was.
bool edgesFit(const PlotProcedure& plot, const PlotState& fitted)
{
    return plot.valuesFit({fitted.FrameLeft, fitted.FrameRight, fitted.FrameBottom, fitted.FrameTop});
}

struct ParameterBounds {
    double min;
    double max;
};

// The parameter t for which p·t² runs over the range; after the checks both quotients
// are zero or positive.
ParameterBounds boundsOf(double rangeMin, double rangeMax, double p)
{
    const double s1 = std::sqrt(rangeMin / p);
    const double s2 = std::sqrt(rangeMax / p);
    return {MinOf(std::fabs(s1), std::fabs(s2)), MaxOf(std::fabs(s1), std::fabs(s2))};
}

Formula squared(const Formula& base)
{
    return Formula(base).raised(Formula(QStringLiteral("2")));
}

Formula squared(const char* letter)
{
    return squared(Formula(QLatin1String(letter)));
}

Formula squared(double value)
{
    return squared(powerBase(value));
}

// x²/a² − y²/b² = 1 and its kin, as the dialogs stack them.
Formula conicEquation(const char* first, double a, const char* sign, const char* second, double b)
{
    return Formula()
        .fraction(squared(first), squared(a))
        .add(QString::fromUtf8(sign))
        .fraction(squared(second), squared(b))
        .add(QStringLiteral(" = 1"));
}

} // namespace

bool plotCircle(const CircleFields& fields, const PlotContext& context)
{
    const PlotProcedure plot(context);
    FieldReader read(circleDialog());
    const double r = read("txtR", fields.txtR);
    if (!(r > 0))
        return plot.refuse(QString::fromUtf8(messages::BadData));

    PlotState fitted = plot.state();
    fitted.FrameLeft = -r;
    fitted.FrameRight = r;
    fitted.FrameBottom = -r;
    fitted.FrameTop = r;
    fitted.Margin = marginFor(2 * r);
    widenByMargin(fitted);
    if (!edgesFit(plot, fitted))
        return false;
    PlotState& s = plot.state();
    s = fitted;

    plot.prepareCanvas();
    s.Margin = plot.arrowLen();
    plot.drawAxes(s.Margin);
    plot.beginCurve({QString::fromUtf8(circleDialog().caption),
                     squared("x").add(QStringLiteral(" + ")).add(squared("y")).add(QStringLiteral(" = ")).add(squared(r)),
                     std::nullopt, false, circleMath(r), read.notes()});

    const auto pointAt = [r](double t) { return Point{r * std::cos(t), r * std::sin(t)}; };
    tracePass(plot, s.LoopX, pointAt(0), 0, FullTurn, pointAt);
    return true;
}

bool plotEllipse(const EllipseFields& fields, const PlotContext& context)
{
    const PlotProcedure plot(context);
    FieldReader read(ellipseDialog());
    const double a = read("txtA", fields.txtA);
    const double b = read("txtB", fields.txtB);
    if (a <= 0 || b <= 0)
        return plot.refuse(QString::fromUtf8(messages::BadData));

    PlotState fitted = plot.state();
    fitted.FrameLeft = -a;
    fitted.FrameRight = a;
    fitted.FrameBottom = -b;
    fitted.FrameTop = b;
    fitted.SpanX = fitted.FrameRight - fitted.FrameLeft;
    fitted.SpanY = fitted.FrameTop - fitted.FrameBottom;
    fitted.Margin = marginFor(MaxOf(fitted.SpanX, fitted.SpanY));
    widenByMargin(fitted);
    if (!edgesFit(plot, fitted))
        return false;
    PlotState& s = plot.state();
    s = fitted;

    const bool onWidth = s.SpanX > s.SpanY;
    plot.prepareSquareCanvas(onWidth);
    // Taken from the frame before it is squared, so it follows the shorter semi-axis.
    s.Margin = plot.arrowLen();
    if (!plot.options().noAxes) {
        // Both axes then run from edge to edge of the square canvas.
        if (onWidth) {
            s.FrameTop = s.FrameRight;
            s.FrameBottom = s.FrameLeft;
        } else {
            s.FrameRight = s.FrameTop;
            s.FrameLeft = s.FrameBottom;
        }
    }
    plot.drawAxes(s.Margin);
    plot.beginCurve({QString::fromUtf8(ellipseDialog().caption), conicEquation("x", a, " + ", "y", b), std::nullopt,
                     false, ellipseMath(a, b), read.notes()});

    // The ellipse counts its angle on its own and leaves LoopX as it was.
    double angle = 0;
    const auto pointAt = [a, b](double t) { return Point{a * std::cos(t), b * std::sin(t)}; };
    tracePass(plot, angle, pointAt(0), 0, FullTurn, pointAt);
    return true;
}

bool plotHyperbola(const HyperbolaFields& fields, const PlotContext& context)
{
    const PlotProcedure plot(context);
    const double t1 = 15.70796326794895 / 12;
    const double t2 = 21.99114857512853 / 12;

    PlotState fitted = plot.state();
    FieldReader read(hyperbolaDialog());
    double a = 0;
    double b = 0;
    if (fields.Option1) {
        a = read("txtA1", fields.txtA1);
        b = read("txtB1", fields.txtB1);
        fitted.FrameRight = a / std::cos(t1);
        fitted.FrameTop = b * std::tan(t1);
    } else {
        a = read("txtA2", fields.txtA2);
        b = read("txtB2", fields.txtB2);
        fitted.FrameRight = b * std::tan(t1);
        fitted.FrameTop = a / std::cos(t1);
    }
    fitted.FrameLeft = -fitted.FrameRight;
    fitted.FrameBottom = -fitted.FrameTop;
    fitted.SpanX = fitted.FrameRight - fitted.FrameLeft;
    fitted.SpanY = fitted.FrameTop - fitted.FrameBottom;
    fitted.Margin = marginFor(MaxOf(fitted.SpanX, fitted.SpanY));
    widenByMargin(fitted);
    if (!edgesFit(plot, fitted))
        return false;
    PlotState& s = plot.state();
    s = fitted;

    plot.prepareSquareCanvas(s.FrameRight > s.FrameTop);
    s.Margin = plot.arrowLen();
    // On the frame as fitted: the axis along the shorter extent stops short of the edge.
    plot.drawAxes(s.Margin);
    plot.beginCurve({QString::fromUtf8(hyperbolaDialog().caption),
                     fields.Option1 ? conicEquation("x", a, " − ", "y", b)
                                    : conicEquation("y", a, " − ", "x", b),
                     std::nullopt, false, hyperbolaMath(a, b, fields.Option1, t1), read.notes()});

    // a / cos t runs along the axis through the vertices, b · tan t across it.
    const bool alongX = fields.Option1;
    const auto place = [alongX](double along, double across) {
        return alongX ? Point{along, across} : Point{across, along};
    };
    const auto pointAt = [&](double t) { return place(a / std::cos(t), b * std::tan(t)); };
    // The far branch's second half takes the absolute value in place of a mirror.
    const auto foldedAt = [&](double t) {
        return place(a / std::cos(t), std::fabs(b * std::tan(t)));
    };
    const Drawn mirrored = alongX ? Drawn::NegatedY : Drawn::NegatedX;
    tracePass(plot, s.LoopX, place(a, 0), 0, t1, pointAt);
    tracePass(plot, s.LoopX, place(a, 0), 0, t1, pointAt, mirrored);
    tracePass(plot, s.LoopX, pointAt(t2), t2, HalfTurn, pointAt);
    tracePass(plot, s.LoopX, foldedAt(t2), t2, HalfTurn, foldedAt);
    return true;
}

bool plotParabola(const ParabolaFields& fields, const PlotContext& context)
{
    const PlotProcedure plot(context);
    PlotState& s = plot.state();
    // The range is in the plot state before any check, and stays there after a refusal.
    FieldReader read(parabolaDialog());
    const double rangeMin = read("txtMin", fields.txtMin);
    const double rangeMax = read("txtMax", fields.txtMax);
    s.FrameLeft = rangeMin;
    s.FrameRight = rangeMax;
    const double p = fields.Option1 ? read("txtP1", fields.txtP1) : read("txtP2", fields.txtP2);

    if (s.FrameLeft > s.FrameRight)
        return plot.refuse(QString::fromUtf8(messages::MinAboveMax));
    if (p == 0)
        return plot.refuse(QString::fromUtf8(messages::BadData));
    if (p > 0 && s.FrameLeft < 0)
        return plot.refuse(QString::fromUtf8(WrongRange));
    if (p < 0 && s.FrameRight > 0)
        return plot.refuse(QString::fromUtf8(WrongRange));

    const ParameterBounds t = boundsOf(s.FrameLeft, s.FrameRight, p);
    PlotState fitted = s;
    fitted.SpanX = fitted.FrameRight - fitted.FrameLeft;
    fitted.SpanY = 2 * std::fabs(p) * t.max;
    const double E = MaxOf(fitted.SpanX, fitted.SpanY);
    fitted.Margin = marginFor(E);
    // Square, centred across the axis, Margin behind the vertex and E + Margin into the
    // opening.
    if (fields.Option1) {
        if (p < 0) {
            fitted.FrameLeft = -E - fitted.Margin;
            fitted.FrameRight = fitted.Margin;
        } else {
            fitted.FrameRight = E + fitted.Margin;
            fitted.FrameLeft = -fitted.Margin;
        }
        fitted.FrameBottom = -(fitted.FrameRight - fitted.FrameLeft) / 2;
        fitted.FrameTop = -fitted.FrameBottom;
    } else {
        if (p < 0) {
            fitted.FrameBottom = -E - fitted.Margin;
            fitted.FrameTop = fitted.Margin;
        } else {
            fitted.FrameTop = E + fitted.Margin;
            fitted.FrameBottom = -fitted.Margin;
        }
        fitted.FrameLeft = -(fitted.FrameTop - fitted.FrameBottom) / 2;
        fitted.FrameRight = -fitted.FrameLeft;
    }
    if (!edgesFit(plot, fitted))
        return false;
    // A wide range over a small parameter, or a counter too large to advance by 0.01.
    const std::optional<long> pass = countPasses<double>(t.min, t.max, Step);
    if (!plot.traceFits(totalSegments({pass, pass})))
        return false;
    s = fitted;

    plot.prepareCanvas();
    s.Margin = plot.arrowLen();
    plot.drawAxes(s.Margin);

    // The range goes back into the frame's left and right fields for the trace.
    s.FrameLeft = rangeMin;
    s.FrameRight = rangeMax;
    const char* along = fields.Option1 ? "x" : "y";
    plot.beginCurve({QString::fromUtf8(parabolaDialog().caption),
                     squared(fields.Option1 ? "y" : "x")
                         .add(QStringLiteral(" = "))
                         .add(coefficient(p, Formula(QLatin1String(along)))),
                     GraphRange{QLatin1String(along), formulaNumber(s.FrameLeft),
                                formulaNumber(s.FrameRight)},
                     false, parabolaMath(p, fields.Option1, s.FrameLeft, s.FrameRight), read.notes()});
    const ParameterBounds traced = boundsOf(s.FrameLeft, s.FrameRight, p);
    const bool alongX = fields.Option1;
    const auto pointAt = [p, alongX](double u) {
        return alongX ? Point{p * u * u, p * u} : Point{p * u, p * u * u};
    };
    const Drawn mirrored = alongX ? Drawn::NegatedY : Drawn::NegatedX;
    tracePass(plot, s.LoopX, pointAt(traced.min), traced.min, traced.max, pointAt);
    tracePass(plot, s.LoopX, pointAt(traced.min), traced.min, traced.max, pointAt, mirrored);
    return true;
}

} // namespace quillon
