#include "core/access/trace_point.h"

#include "core/access/canvas_description.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

constexpr double StopsAcross = 40;

} // namespace

std::vector<QPointF> traceStops(const Canvas& canvas, std::size_t graph)
{
    const double spacing = canvas.Image().width() / StopsAcross;
    std::vector<QPointF> stops;
    const auto [first, end] = canvas.strokesOf(graph);
    for (std::size_t i = first; i < end; ++i) {
        const QPolygonF& points = canvas.strokes()[i].points;
        stops.push_back(points.constFirst());
        double travelled = 0;
        for (qsizetype k = 1; k < points.size(); ++k) {
            const QPointF step = points[k] - points[k - 1];
            travelled += std::max(std::fabs(step.x()), std::fabs(step.y()));
            if (travelled >= spacing) {
                stops.push_back(points[k]);
                travelled = 0;
            }
        }
        if (stops.back() != points.constLast())
            stops.push_back(points.constLast());
    }
    return stops;
}

QString tracePointSentence(const Canvas& canvas, std::size_t graph, const QPointF& image)
{
    return overlaidCurveWords(canvas, graph) + QStringLiteral("描点 ") +
           coordinatesText(canvas, canvas.worldAt(image));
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
