/*
 * Turns a graph's drawn strokes into stops for a trace point and puts a place on the curve into
 * words. traceStops yields image pixels; tracePointSentence maps one to world coordinates and,
 * where x can be said exactly, takes y from the graph's mathematics through curveYAt.
 * heldPointSentence instead words an x and y it is given. Both open with overlaidCurveWords, so a
 * listener knows which curve is meant.
 */
#include "core/access/trace_point.h"

#include "core/access/canvas_description.h"
#include "core/math/exact_text.h"
#include "core/view/view_marks.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

constexpr double StopsAcross = 40;

} // namespace

std::vector<QPointF> traceStops(const Canvas& canvas, std::size_t graph)
{
    // On a canvas 800 pixels wide this is one stop for about every 20 pixels travelled.
    const double spacing = canvas.Image().width() / StopsAcross;
    std::vector<QPointF> stops;
    const auto [first, end] = canvas.strokesOf(graph);
    for (std::size_t i = first; i < end; ++i) {
        const QPolygonF& points = canvas.strokes()[i].points;
        // A stroke needs at least one point here, since constFirst may not be called on an empty
        // polygon.
        stops.push_back(points.constFirst());
        double travelled = 0;
        for (qsizetype k = 1; k < points.size(); ++k) {
            const QPointF step = points[k] - points[k - 1];
            // The larger of the two steps counts, so a steep piece gets stops for its height: 3
            // across and 12 up adds 12.
            travelled += std::max(std::fabs(step.x()), std::fabs(step.y()));
            if (travelled >= spacing) {
                stops.push_back(points[k]);
                // The excess is dropped, not carried over, because stops are placed only on drawn
                // points.
                travelled = 0;
            }
        }
        // Compared by place, so a stroke of a single point gives one stop, not two.
        if (stops.back() != points.constLast())
            stops.push_back(points.constLast());
    }
    return stops;
}

std::optional<double> curveYAt(const Canvas& canvas, std::size_t graph, double x, double near)
{
    if (graph >= canvas.graphs().size())
        return std::nullopt;
    const std::shared_ptr<const GraphMath>& math = canvas.graphs()[graph].description.math;
    if (!math || !math->valuesAt)
        return std::nullopt;
    std::optional<double> nearest;
    for (const double y : math->valuesAt(x)) {
        // With values 3 and -3 and near at -2.5, -3 is chosen; on a tie the earlier value stays.
        if (std::isfinite(y) && math->holds(x, y) && (!nearest || std::fabs(y - near) < std::fabs(*nearest - near)))
            nearest = y;
    }
    return nearest;
}

QString tracePointSentence(const Canvas& canvas, std::size_t graph, const QPointF& image)
{
    const QPointF world = canvas.worldAt(image);
    const std::optional<double> x = exactSpokenX(world.x(), xUnitOf(canvas.graphs()), xResolution(canvas));
    // Where x is said exactly, so is y: the curve's own value there, not the drawn line's.
    const std::optional<double> y = x ? curveYAt(canvas, graph, *x, world.y()) : std::nullopt;
    // An exact y is written as such; an inexact one still replaces the drawn y; without one the
    // drawn place is said.
    const QString coordinates = y && isExact(*y) ? coordinatesText(canvas, world.x(), exactNumber(*y))
                                                 : coordinatesText(canvas, y ? QPointF(world.x(), *y) : world);
    return overlaidCurveWords(canvas, graph) + QStringLiteral("描点 ") + coordinates;
}

QString heldPointSentence(const Canvas& canvas, std::size_t graph, double x, double y)
{
    // The graph must be a valid index: unlike curveYAt, this does not check it.
    const QString written = canvas.graphs()[graph].description.xInRadians ? exactAngleWithDegrees(x) : exactNumber(x);
    return overlaidCurveWords(canvas, graph) + QStringLiteral("描点 ") + stated(QStringLiteral("x"), written) +
           QStringLiteral("，") + stated(QStringLiteral("y"), exactNumber(y));
}

QString overlaidCurveWords(const Canvas& canvas, std::size_t graph)
{
    // In an overlay the point says which curve it is on.
    if (canvas.graphs().size() <= 1)
        return {};
    const QString& function = canvas.graphs()[graph].description.function;
    return QStringLiteral("第 %1 条曲线，%2，").arg(graph + 1).arg(function);
}

QString hearingSentence()
{
    return QStringLiteral("图象可以听：按 %1 或在右键菜单中选“%2”播放，再选一次或按 %3 停止。"
                          "左右方向键沿最后画的曲线描点，Home、End 到两端，上下方向键换曲线，"
                          "Page Down、Page Up 到下一个、上一个关键点。")
        .arg(QLatin1String(ListenShortcut), QString::fromUtf8(ListenEntry),
             QLatin1String(StopListeningKey));
}

} // namespace quillon
