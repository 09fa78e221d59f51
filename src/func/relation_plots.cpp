/*
 * Carries one plotting request from typed fields to a finished drawing. The relation and its four
 * bounds are read and checked first, and the plot state changes only once they have passed. Then
 * the canvas is prepared, the relation is solved over the view the canvas reports, and the
 * description with its mathematical facts is handed over before any segment is drawn. Solver
 * results are joined into chains of points, which become the strokes.
 */
#include "func/relation_plots.h"

#include "core/plot/messages.h"
#include "core/plot/single.h"
#include "func/expression.h"
#include "func/expression_message.h"
#include "func/relation_drawing.h"
#include "func/relation_points.h"
#include "func/relation_reader.h"
#include "func/relation_solver.h"

#include <cmath>
#include <memory>
#include <optional>

namespace quillon {
namespace {

constexpr const char* NoRelationSign = "%1第 %2 个字符处的“%3”没有等号或不等号：请写成方程或不等式。";
constexpr const char* XMinNotBelowMax = "横轴的最小值不小于最大值！请检查";
constexpr const char* YMinNotBelowMax = "纵轴的最小值不小于最大值！请检查";

QString spoken(const char* field)
{
    return QString::fromUtf8(relationDialog().field(field).spoken);
}

// The detail is filled in last, so a %1 or %2 inside it is left as it stands.
QString messageOf(const RelationError& error)
{
    if (!error.noSign)
        return messageFor(error.expression, spoken("txtExpr"));
    return QString::fromUtf8(NoRelationSign)
        .replace(QLatin1String("%1"), spoken("txtExpr"))
        .replace(QLatin1String("%2"), QString::number(error.expression.position))
        .replace(QLatin1String("%3"), error.expression.detail);
}

// Keeps the number for computing together with the formula's linear text, which the description of
// the graph shows as the range.
struct Bound {
    double value;
    QString shown;
};

// An empty result tells the caller to stop. The text is read as a constant, so the argument 0
// passed to the expression is only a placeholder.
std::optional<Bound> bound(const PlotProcedure& plot, const QString& text, const char* field)
{
    auto read = Expression::constant(text);
    if (auto* error = std::get_if<ExpressionError>(&read)) {
        plot.refuse(messageFor(*error, spoken(field)));
        return std::nullopt;
    }
    const Expression& e = std::get<Expression>(read);
    const double value = e(0);
    if (!plot.valuesFit({value}))
        return std::nullopt;
    return Bound{value, e.formula().linear()};
}

// Joins neighbouring points of a chain, so a chain of n points gives n − 1 strokes and one with a
// single point gives none.
void draw(const PlotProcedure& plot, const std::vector<WorldSegment>& segments)
{
    for (const std::vector<QPointF>& chain : chains(segments)) {
        for (std::size_t i = 1; i < chain.size(); ++i)
            plot.segment(chain[i - 1].x(), chain[i - 1].y(), chain[i].x(), chain[i].y(), TraceBlack);
    }
}

} // namespace

bool plotRelation(const RelationFields& fields, const PlotContext& context)
{
    const PlotProcedure plot(context);
    auto read = readRelation(fields.txtExpr);
    if (auto* error = std::get_if<RelationError>(&read))
        return plot.refuse(messageOf(*error));
    auto relation = std::make_shared<const Relation>(std::move(std::get<Relation>(read)));

    std::optional<Bound> ends[4];
    const char* names[4] = {"txtXMin", "txtXMax", "txtYMin", "txtYMax"};
    const QString* texts[4] = {&fields.txtXMin, &fields.txtXMax, &fields.txtYMin, &fields.txtYMax};
    for (int i = 0; i < 4; ++i) {
        ends[i] = bound(plot, *texts[i], names[i]);
        if (!ends[i])
            return false;
    }
    // Written as a negated "less than" so that equal bounds are refused, and NaN would be too.
    if (!(ends[0]->value < ends[1]->value))
        return plot.refuse(QString::fromUtf8(XMinNotBelowMax));
    if (!(ends[2]->value < ends[3]->value))
        return plot.refuse(QString::fromUtf8(YMinNotBelowMax));
    // Two finite bounds can still be too far apart: from -1e308 to 1e308 the width overflows to
    // infinity.
    if (!std::isfinite(ends[1]->value - ends[0]->value) || !std::isfinite(ends[3]->value - ends[2]->value))
        return plot.refuse(QString::fromUtf8(messages::ValueOutOfRange));
    // The frame is built in a copy, so a refusal below leaves the plot state as it was.
    PlotState framed = plot.state();
    framed.FrameLeft = ends[0]->value;
    framed.FrameRight = ends[1]->value;
    framed.FrameBottom = ends[2]->value;
    framed.FrameTop = ends[3]->value;
    // Bounds that differ as doubles can become equal in single precision, as 1 and 1 + 1e-9 do,
    // and the frame would then have no width or height.
    if (!(*toSingle(framed.FrameLeft) < *toSingle(framed.FrameRight)) ||
        !(*toSingle(framed.FrameBottom) < *toSingle(framed.FrameTop)))
        return plot.refuse(QString::fromUtf8(messages::BadData));
    plot.state() = framed;

    plot.prepareCanvas();
    // The size passed for the axes is a thirtieth of the shorter side: a frame 10 wide and 6 high
    // gives 0.2.
    plot.drawAxes(std::min(framed.FrameRight - framed.FrameLeft, framed.FrameTop - framed.FrameBottom) / 30);
    Canvas& canvas = context.canvas;
    const WorldFrame view = canvas.view();
    // The view's edges may come in either order, while the solver's frame is given left below
    // right and bottom below top.
    const RelationFrame frame{std::min(view.left, view.right), std::max(view.left, view.right),
                              std::min(view.bottom, view.top), std::max(view.bottom, view.top),
                              canvas.Image().width(), canvas.Image().height()};
    const RelationPicture picture = solveRelation(*relation, frame, plot.budget());
    // A stopped solution ends here with the axes already drawn, but no description and no curve.
    if (picture.stopped)
        return false;

    GraphDescription description{QString::fromUtf8(relationDialog().caption), relation->formula,
                                 GraphRange{QStringLiteral("x"), ends[0]->shown, ends[1]->shown}};
    // The facts are computed before beginCurve because the description is moved into it.
    description.math = relationMath(relation, picture, frame);
    description.said = description.math->facts;
    plot.beginCurve(std::move(description));
    // The curves first, so that the trace point and the sound meet them before the hatching.
    for (std::size_t l = 0; l < relation->leaves.size(); ++l)
        draw(plot, relation->leaves[l].strict() ? dashed(picture.curves[l], frame) : picture.curves[l]);
    draw(plot, undecidedMarks(picture, frame));
    draw(plot, hatching(picture, frame));
    return true;
}

} // namespace quillon
