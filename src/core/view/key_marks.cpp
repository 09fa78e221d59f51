#include "core/plot/canvas.h"
#include "core/math/key_points.h"
#include "core/view/mark_style.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quillon {
namespace {

// The rings and dashes stand apart from black curves on a screen; on paper all is black.
QColor keyColor(Medium medium)
{
    return medium == Medium::Screen ? QColor(200, 60, 0) : QColor(Qt::black);
}

// The label's box beside a ring at p: above right, else above left, below right, below
// left, the first that stays in the target and clear of the labels already placed.
std::optional<QRectF> labelBox(const QPointF& p, QSizeF size, qreal gap, const QRectF& target,
                               const std::vector<QRectF>& taken)
{
    for (const QPointF& corner : {QPointF(gap, -gap - size.height()), QPointF(-gap - size.width(), -gap - size.height()),
                                  QPointF(gap, gap), QPointF(-gap - size.width(), gap)}) {
        const QRectF box(p + corner, size);
        if (!target.contains(box))
            continue;
        if (std::none_of(taken.begin(), taken.end(), [&box](const QRectF& t) { return t.intersects(box); }))
            return box;
    }
    return std::nullopt;
}

// Where a line crosses the frame: x = c, y = c or y = slope·x, as two ends on the target.
std::optional<QLineF> lineOnFrame(const KeyPoint& line, const FrameMap& map, const WorldFrame& frame)
{
    if (!std::isnan(line.x))
        return QLineF(map.x(line.x), map.y(frame.bottom), map.x(line.x), map.y(frame.top));
    if (!std::isnan(line.y))
        return QLineF(map.x(frame.left), map.y(line.y), map.x(frame.right), map.y(line.y));
    if (!std::isfinite(line.slope))
        return std::nullopt;
    return QLineF(map.x(frame.left), map.y(line.slope * frame.left), map.x(frame.right),
                  map.y(line.slope * frame.right));
}

} // namespace

void paintKeyPoints(QPainter& painter, const QRectF& target, const Canvas& canvas,
                    const ViewOptions& options, Medium medium)
{
    const WorldFrame frame = canvas.view();
    const FrameMap map(target, frame);
    if (!options.keyPoints || !map.valid())
        return;
    const MarkStyle style = markStyle(painter, medium);
    const QFontMetricsF metrics(style.font, painter.device());
    const qreal radius = 0.9 * style.millimetre;
    painter.save();
    painter.setClipRect(target);
    painter.setFont(style.font);
    painter.setRenderHint(QPainter::Antialiasing);
    std::vector<QRectF> taken;
    std::vector<QPointF> ringed;
    for (std::size_t graph = 0; graph < canvas.graphs().size(); ++graph) {
        for (const KeyPoint& point : keyPointsOf(canvas, graph)) {
            if (point.isLine()) {
                if (const std::optional<QLineF> line = lineOnFrame(point, map, frame)) {
                    QPen dashed(keyColor(medium), 2 * style.line, Qt::CustomDashLine, Qt::FlatCap);
                    dashed.setDashPattern({4, 3});
                    painter.setPen(dashed);
                    painter.drawLine(*line);
                }
                continue;
            }
            const QPointF at(map.x(point.x), map.y(point.y));
            // Points at one place (a zero that is the y-intercept) share one ring and label.
            if (std::any_of(ringed.begin(), ringed.end(), [&](const QPointF& r) {
                    return std::fabs(r.x() - at.x()) < radius && std::fabs(r.y() - at.y()) < radius;
                }))
                continue;
            ringed.push_back(at);
            painter.setPen(QPen(keyColor(medium), 2 * style.line));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(at, radius, radius);
            const QSizeF size(metrics.horizontalAdvance(point.exact), metrics.height());
            if (const std::optional<QRectF> box = labelBox(at, size, radius, target, taken)) {
                taken.push_back(*box);
                painter.setPen(medium == Medium::Screen ? QColor(120, 40, 0) : QColor(Qt::black));
                painter.drawText(*box, Qt::AlignCenter, point.exact);
            }
        }
    }
    painter.restore();
}

} // namespace quillon
