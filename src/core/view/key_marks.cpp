#include "core/plot/canvas.h"
#include "core/math/key_points.h"
#include "core/view/label_placer.h"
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

QString keyNumber(std::size_t number)
{
    // ① to ⑳ are one character each; past them the number in brackets.
    if (number >= 1 && number <= 20)
        return QString(QChar(0x2460 + static_cast<int>(number) - 1));
    return QStringLiteral("(%1)").arg(number);
}

std::vector<KeyPoint> paintKeyPoints(QPainter& painter, const QRectF& target, const Canvas& canvas,
                                     const ViewOptions& options, Medium medium, LabelPlacer* placer,
                                     const std::vector<KeyPoint>* numberable)
{
    const WorldFrame frame = canvas.view();
    const FrameMap map(target, frame);
    if (!options.keyPoints || !map.valid())
        return {};
    LabelPlacer own(target, {}, 0);
    LabelPlacer& labels = placer ? *placer : own;
    const MarkStyle style = markStyle(painter, medium);
    const QFontMetricsF metrics(style.font, painter.device());
    const qreal radius = 0.9 * style.millimetre;
    painter.save();
    painter.setClipRect(labels.bounds(), Qt::IntersectClip);
    painter.setFont(style.font);
    painter.setRenderHint(QPainter::Antialiasing);
    std::vector<KeyPoint> numbered;
    std::vector<QPointF> ringed;
    for (std::size_t graph = 0; graph < canvas.graphs().size(); ++graph) {
        for (const KeyPoint& point : keyPointsOf(canvas, graph)) {
            if (point.isLine()) {
                if (const std::optional<QLineF> line = lineOnFrame(point, map, frame)) {
                    QPen dashed(keyColor(medium), 2 * style.line, Qt::CustomDashLine, Qt::FlatCap);
                    dashed.setDashPattern({4, 3});
                    painter.setPen(dashed);
                    painter.save();
                    painter.setClipRect(target, Qt::IntersectClip);
                    painter.drawLine(*line);
                    painter.restore();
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
            if (!target.contains(at))
                continue;
            painter.setPen(QPen(keyColor(medium), 2 * style.line));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(at, radius, radius);
            // The whole label where it stays clear of the curves and the other labels, else
            // the point's number, whose full text the key or the description gives.
            // Within the picture itself, whatever room the placement has beyond it.
            const auto around = [&](const QString& label) {
                std::vector<QRectF> boxes =
                    boxesAround(at, QSizeF(metrics.horizontalAdvance(label), metrics.height()), radius);
                boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                                           [&](const QRectF& box) { return !target.contains(box); }),
                            boxes.end());
                return boxes;
            };
            QString text = point.exact;
            std::optional<QRectF> box = labels.place(around(text));
            const bool mayNumber = !numberable || std::any_of(numberable->begin(), numberable->end(),
                                                              [&point](const KeyPoint& p) { return samePlace(p, point); });
            if (!box && mayNumber) {
                text = keyNumber(numbered.size() + 1);
                const std::vector<QRectF> boxes = around(text);
                box = labels.place(boxes);
                if (!box)
                    box = labels.place(boxes, false);
                if (box)
                    numbered.push_back(point);
            }
            if (box) {
                painter.setPen(medium == Medium::Screen ? QColor(120, 40, 0) : QColor(Qt::black));
                painter.drawText(*box, Qt::AlignCenter, text);
            }
        }
    }
    painter.restore();
    return numbered;
}

} // namespace quillon
