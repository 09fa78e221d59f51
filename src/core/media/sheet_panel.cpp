#include "core/media/sheet_panel.h"

#include "core/media/formula_painter.h"
#include "core/math/key_points.h"
#include "core/view/mark_style.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

// Key points to one line of the answer key, so that it stays legible in a narrow panel.
constexpr std::size_t PointsPerLine = 4;

// The graph whose curve holds the stroke, or graphs.size() for the axes.
std::size_t graphOfStroke(const Canvas& canvas, std::size_t stroke)
{
    for (std::size_t graph = 0; graph < canvas.graphs().size(); ++graph) {
        const auto [first, end] = canvas.strokesOf(graph);
        if (first <= stroke && stroke < end)
            return graph;
    }
    return canvas.graphs().size();
}

// A dot on every key point, a dashed line for an asymptote or a directrix.
void paintKeyPoints(QPainter& painter, const Canvas& canvas, const QRectF& target,
                    const MarkStyle& style)
{
    const FrameMap map(target, canvas.view());
    if (!map.valid())
        return;
    painter.save();
    for (std::size_t graph = 0; graph < canvas.graphs().size(); ++graph) {
        for (const KeyPoint& point : keyPointsOf(canvas, graph)) {
            const bool hasX = std::isfinite(point.x), hasY = std::isfinite(point.y);
            if (hasX && hasY) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(Qt::black);
                painter.drawEllipse(QPointF(map.x(point.x), map.y(point.y)), 0.7 * style.millimetre,
                                    0.7 * style.millimetre);
            } else if (hasX || hasY) {
                painter.setPen(QPen(Qt::black, style.line, Qt::DashLine, Qt::FlatCap));
                if (hasX)
                    painter.drawLine(QPointF(map.x(point.x), target.top()),
                                     QPointF(map.x(point.x), target.bottom()));
                else
                    painter.drawLine(QPointF(target.left(), map.y(point.y)),
                                     QPointF(target.right(), map.y(point.y)));
            }
        }
    }
    painter.restore();
}

} // namespace

void paintPanelPicture(QPainter& painter, const Canvas& canvas, const QRectF& target,
                       const ViewOptions& marks, PanelContent content, qreal curveWidth)
{
    if (target.isEmpty())
        return;
    const WorldFrame frame = canvas.view();
    const AxisUnit unit = xUnitOf(canvas.graphs());
    const MarkStyle style = markStyle(painter, Medium::Paper);
    painter.save();
    painter.setClipRect(target);
    paintGrid(painter, target, frame, unit, marks, Medium::Paper);
    std::vector<QPolygonF> curves;
    if (!canvas.strokesComplete()) {
        // Without all the lines, the picture stands in for them.
        painter.drawImage(target, canvas.Image());
    } else {
        const QSizeF image = canvas.Image().size();
        const QTransform toTarget(target.width() / image.width(), 0, 0,
                                  target.height() / image.height(), target.left(), target.top());
        const std::vector<Stroke>& strokes = canvas.strokes();
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            const std::size_t graph = graphOfStroke(canvas, i);
            const bool axis = graph == canvas.graphs().size();
            if (!axis && content == PanelContent::AxesOnly)
                continue;
            const QPolygonF line = toTarget.map(strokes[i].points);
            const qreal width = axis || curveWidth <= 0 ? style.line : curveWidth;
            painter.setPen(axis || !marks.distinct
                               ? QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                               : curvePen(graph, Medium::Paper, width));
            painter.drawPolyline(line);
            if (!axis)
                curves.push_back(line);
        }
    }
    paintTicks(painter, target, frame, unit, marks, Medium::Paper);
    // One curve needs no legend: its caption is under it.
    if (content != PanelContent::AxesOnly && canvas.graphs().size() > 1)
        paintLegend(painter, target, canvas.graphs(), curves, marks, Medium::Paper);
    if (content == PanelContent::Answers)
        paintKeyPoints(painter, canvas, target, style);
    painter.restore();
}

void paintCaptionLines(QPainter& painter, const std::vector<Formula>& lines, qreal centre,
                       qreal top, qreal width)
{
    painter.setPen(Qt::black);
    const QFont font = captionFont();
    qreal y = top;
    for (const Formula& line : lines) {
        FormulaBox box = measureFormula(line, font, painter.device());
        QFont fitted = font;
        if (box.width > width) {
            fitted.setPointSizeF(font.pointSizeF() * width / box.width);
            box = measureFormula(line, fitted, painter.device());
        }
        y += box.ascent;
        paintFormula(painter, line, fitted, QPointF(centre - box.width / 2, y));
        y += box.descent + (CaptionLeading - 1) * box.height();
    }
}

qreal captionLinesHeight(const std::vector<Formula>& lines, QPaintDevice* device)
{
    qreal height = 0;
    for (const Formula& line : lines)
        height += measureFormula(line, captionFont(), device).height() * CaptionLeading;
    return height;
}

QFont captionFont()
{
    return formulaFont(CaptionPoints);
}

std::vector<Formula> keyPointLines(const Canvas& canvas)
{
    std::vector<Formula> lines;
    const std::size_t graphs = canvas.graphs().size();
    for (std::size_t graph = 0; graph < graphs; ++graph) {
        const std::vector<KeyPoint> points = keyPointsOf(canvas, graph);
        for (std::size_t first = 0; first < points.size(); first += PointsPerLine) {
            QStringList exact;
            for (std::size_t i = first; i < std::min(points.size(), first + PointsPerLine); ++i)
                exact << points[i].exact;
            const QString lead = first > 0 ? QString()
                                 : graphs > 1 ? QStringLiteral("第 %1 条：").arg(graph + 1)
                                              : QStringLiteral("关键点：");
            lines.emplace_back(lead + exact.join(QStringLiteral("，")));
        }
    }
    return lines;
}

} // namespace quillon
