#include "core/access/canvas_description.h"

#include "core/media/sheet.h"
#include "core/view/view_marks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillon {
namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A frame edge is told to three significant digits.
QString edge(double value)
{
    return formulaNumber(QString::number(value, 'g', 3).toDouble());
}

// The frame is told once, with the graph drawn last: an overlay shares it.
QString frameSentence(const WorldFrame& f)
{
    return text("横轴 ") + edge(f.left) + text(" 到 ") + edge(f.right) + text("，纵轴 ") +
           edge(f.bottom) + text(" 到 ") + edge(f.top);
}

// Axes are drawn by a press that draws them, before its curve: strokes in front of the
// first graph's.
bool axesOnCanvas(const Canvas& canvas)
{
    const std::vector<Graph>& graphs = canvas.graphs();
    if (graphs.empty())
        return !canvas.strokes().empty();
    for (const Graph& graph : graphs) {
        if (graph.axesDrawn)
            return true;
    }
    return graphs.front().firstStroke > 0;
}

// A press that drew no line of its own says so rather than pass for drawn: none at all,
// or one that lies on the axes drawn (a conic without a size collapses onto them). Past
// the canvas's ceiling of points the curve is drawn but not kept.
bool drewNothing(const Canvas& canvas, std::size_t graph)
{
    const auto [first, end] = canvas.strokesOf(graph);
    if (!canvas.strokesComplete())
        return false;
    if (first == end)
        return true;
    if (!axesOnCanvas(canvas))
        return false;
    const QPointF origin = canvas.imageAt({0, 0});
    const auto onAxis = [&origin](const QPointF& point) {
        return std::fabs(point.x() - origin.x()) < 1 || std::fabs(point.y() - origin.y()) < 1;
    };
    for (std::size_t i = first; i < end; ++i) {
        const QPolygonF& points = canvas.strokes()[i].points;
        if (!std::all_of(points.begin(), points.end(), onAxis))
            return false;
    }
    return true;
}

QString graphSentence(const Canvas& canvas, std::size_t index, bool withFrame)
{
    const Graph& graph = canvas.graphs()[index];
    const GraphDescription& d = graph.description;
    QString sentence = d.function + QLatin1Char(' ') + d.formula.linear();
    if (d.range) {
        sentence += text("，") + d.range->variable + text(" 从 ") + d.range->from + text(" 到 ") +
                    d.range->to;
    }
    for (const QString& reading : d.readings)
        sentence += text("，") + reading;
    for (const QString& words : d.said)
        sentence += text("，") + words;
    if (drewNothing(canvas, index))
        sentence += text("，没有画出曲线");
    if (withFrame)
        sentence += text("；") + frameSentence(graph.frame);
    return sentence + text("。");
}

QSizeF interiorOf(const Canvas& canvas)
{
    const QImage& image = canvas.Image();
    return QSizeF(image.size()) / image.devicePixelRatio();
}

// The scale every canvas starts in: twips from the top-left corner, y down.
bool inTwips(const Canvas& canvas)
{
    const QSizeF interior = interiorOf(canvas);
    const WorldFrame v = canvas.view();
    const QPointF topLeft = canvas.worldAt({0, 0});
    return topLeft == QPointF(0, 0) && v.right == interior.width() * TwipsPerPixel &&
           v.top == interior.height() * TwipsPerPixel;
}

} // namespace

QString formulasText(const Canvas& canvas)
{
    QStringList lines;
    for (const Formula& caption : captionsOf(canvas))
        lines << caption.linear();
    return lines.join(QStringLiteral("；"));
}

bool isBlank(const Canvas& canvas)
{
    return canvas.graphs().empty() && canvas.strokes().empty();
}

QString canvasNews(const Canvas& canvas)
{
    if (canvas.graphs().empty())
        return isBlank(canvas) ? text("画布是空白的。") : QString();
    return graphSentence(canvas, canvas.graphs().size() - 1, true);
}

QString describeCanvas(const Canvas& canvas, const QStringList& extra)
{
    QStringList sentences;
    const std::size_t graphs = canvas.graphs().size();
    sentences << canvasNews(canvas);
    // The newest first; the older ones past the first few only as a count.
    const std::size_t told = std::min(graphs, DescribedGraphs);
    for (std::size_t k = 1; k < told; ++k)
        sentences << graphSentence(canvas, graphs - 1 - k, false);
    if (const std::size_t untold = graphs - told + canvas.graphsLeftOut(); untold > 0)
        sentences << text("另有 %1 个图象未列出。").arg(untold);
    if (graphs > 0 || !canvas.strokes().empty())
        sentences << (axesOnCanvas(canvas) ? text("画有坐标轴。") : text("没有画坐标轴。"));
    sentences << extra;
    return sentences.join(QString());
}

double xResolution(const Canvas& canvas)
{
    const WorldFrame v = canvas.view();
    return (v.right - v.left) / canvas.Image().width();
}

QString coordinatesText(const Canvas& canvas, const QPointF& world)
{
    const WorldFrame v = canvas.view();
    return coordinatesText(canvas, world.x(),
                           resolvedNumber(world.y(), (v.top - v.bottom) / canvas.Image().height()));
}

QString coordinatesText(const Canvas& canvas, double x, const QString& y)
{
    return QStringLiteral("x = ") + spokenX(x, xUnitOf(canvas.graphs()), xResolution(canvas)) + text("，y = ") + y;
}

QString pointerReading(const Canvas& canvas, const QPointF& logical)
{
    const QSizeF interior = interiorOf(canvas);
    // A blank canvas, at the start or after it was cleared, has nothing to read.
    if (isBlank(canvas) || inTwips(canvas) || logical.x() < 0 || logical.y() < 0 ||
        logical.x() >= interior.width() || logical.y() >= interior.height())
        return {};
    const double ratio = canvas.Image().devicePixelRatio();
    const QPointF image = logical * ratio;
    // The nearest traced point of a curve within reach, in image pixels.
    double nearest = std::pow(SnapPixels * ratio, 2);
    std::optional<QPointF> snapped;
    for (std::size_t g = 0; g < canvas.graphs().size(); ++g) {
        const auto [first, end] = canvas.strokesOf(g);
        for (std::size_t s = first; s < end; ++s) {
            for (const QPointF& point : canvas.strokes()[s].points) {
                const QPointF d = point - image;
                const double distance = d.x() * d.x() + d.y() * d.y();
                if (distance <= nearest) {
                    nearest = distance;
                    snapped = point;
                }
            }
        }
    }
    const QString coordinates = coordinatesText(canvas, canvas.worldAt(snapped.value_or(image)));
    return snapped ? text("曲线上的点 ") + coordinates : coordinates;
}

} // namespace quillon
