#include "core/view/mark_style.h"

#include "core/media/formula_painter.h"
#include "core/view/label_placer.h"
#include "core/view/stepped_ticks.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quillon {
namespace {

constexpr qreal MarkPoints = 8;
// A screen's marks are sized for its pixels at this resolution, whatever the device says.
constexpr qreal ScreenDpi = 96;
// Ticks come no closer than this many digits' widths.
constexpr qreal TickSpacingDigits = 3.5;

QPen markPen(const MarkStyle& style)
{
    return QPen(Qt::black, style.line, Qt::SolidLine, Qt::FlatCap);
}

// Where an axis runs across the target: on it when the frame holds it, else along the
// frame's edge nearest to it.
struct AxisPlace {
    qreal at;    // device units across the target
    bool inside; // the axis itself is in the frame
};

AxisPlace axisPlace(double low, double high, qreal (FrameMap::*map)(double) const,
                    const FrameMap& frameMap)
{
    const double a = std::min(low, high);
    const double b = std::max(low, high);
    if (a <= 0 && 0 <= b)
        return {(frameMap.*map)(0), true};
    return {(frameMap.*map)(0 < a ? a : b), false};
}

// Draws text in the first of the boxes that the placement leaves free of curves and other
// labels, else in the first free of other labels; nowhere when every box is taken.
void placeText(QPainter& painter, LabelPlacer& labels, const std::vector<QRectF>& boxes,
               const QString& text, const QFont& font)
{
    std::optional<QRectF> box = labels.place(boxes);
    if (!box)
        box = labels.place(boxes, false);
    if (!box)
        return;
    painter.setFont(font);
    painter.drawText(*box, Qt::AlignCenter, text);
}

// The box, then moved across by a little more than half its width either way: a number
// beside its tick rather than under it, where a curve runs through it.
std::vector<QRectF> withSideSteps(const QRectF& box)
{
    const qreal step = box.width() / 2 + box.height() / 4;
    return {box, box.translated(step, 0), box.translated(-step, 0)};
}

QRectF textRect(const QFontMetricsF& metrics, const QString& text, QPointF anchor,
                Qt::Alignment align)
{
    const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
    QPointF topLeft = anchor;
    if (align & Qt::AlignRight)
        topLeft.rx() -= size.width();
    else if (align & Qt::AlignHCenter)
        topLeft.rx() -= size.width() / 2;
    if (align & Qt::AlignBottom)
        topLeft.ry() -= size.height();
    else if (align & Qt::AlignVCenter)
        topLeft.ry() -= size.height() / 2;
    return QRectF(topLeft, size);
}

// Where lines of that width may run and stay within the target: on a raster a line on
// the right or bottom edge would fall on the pixels beyond it.
QRectF insideEdges(const QRectF& target, qreal width)
{
    const qreal half = std::max<qreal>(width, 1) / 2;
    return target.adjusted(half, half, -half, -half);
}

} // namespace

MarkStyle markStyle(const QPainter& painter, Medium medium)
{
    const QPaintDevice* device = painter.device();
    const qreal dpi = device ? device->logicalDpiY() : ScreenDpi;
    if (medium == Medium::Screen) {
        // Points as a 96-dpi screen shows them, in pixels of the canvas.
        return {formulaFont(MarkPoints * ScreenDpi / dpi), ScreenDpi / 25.4, 1};
    }
    const qreal millimetre = dpi / 25.4;
    return {formulaFont(MarkPoints), millimetre, 0.2 * millimetre};
}

bool FrameMap::valid() const
{
    const double width = frame_.right - frame_.left;
    const double height = frame_.top - frame_.bottom;
    return width != 0 && height != 0 && std::isfinite(width) && std::isfinite(height) &&
           target_.width() > 0 && target_.height() > 0;
}

qreal FrameMap::x(double world) const
{
    return target_.left() + (world - frame_.left) / (frame_.right - frame_.left) * target_.width();
}

qreal FrameMap::y(double world) const
{
    return target_.top() + (frame_.top - world) / (frame_.top - frame_.bottom) * target_.height();
}

FrameTicks frameTicks(const QPainter& painter, const MarkStyle& style, const QRectF& target,
                      const WorldFrame& frame, AxisUnit xUnit, const TickSteps& steps)
{
    const QFontMetricsF metrics(style.font, painter.device());
    const qreal spacing = TickSpacingDigits * metrics.horizontalAdvance(QLatin1Char('0'));
    const auto width = [&metrics](const QString& label) { return metrics.horizontalAdvance(label); };
    // Along the y axis a label takes its line's height.
    const qreal lineHeight = metrics.height();
    const auto height = [lineHeight](const QString&) { return lineHeight; };
    return {axisTicks(frame.left, frame.right, target.width(), xUnit, steps.x, width, spacing),
            axisTicks(frame.bottom, frame.top, target.height(), AxisUnit::Plain, steps.y, height, spacing)};
}

void paintGrid(QPainter& painter, const QRectF& target, const WorldFrame& frame, AxisUnit xUnit,
               const ViewOptions& options, Medium medium)
{
    const FrameMap map(target, frame);
    if (!options.grid || !map.valid())
        return;
    const MarkStyle style = markStyle(painter, medium);
    const FrameTicks ticks = frameTicks(painter, style, target, frame, xUnit, options.steps);
    painter.save();
    const bool screen = medium == Medium::Screen;
    painter.setPen(QPen(screen ? QColor(222, 222, 222) : QColor(190, 190, 190),
                        screen ? style.line : style.line / 2, Qt::SolidLine, Qt::FlatCap));
    const QRectF inside = insideEdges(target, painter.pen().widthF());
    for (const AxisTick& tick : ticks.x) {
        const qreal x = std::clamp(map.x(tick.value), inside.left(), inside.right());
        painter.drawLine(QPointF(x, inside.top()), QPointF(x, inside.bottom()));
    }
    for (const AxisTick& tick : ticks.y) {
        const qreal y = std::clamp(map.y(tick.value), inside.top(), inside.bottom());
        painter.drawLine(QPointF(inside.left(), y), QPointF(inside.right(), y));
    }
    painter.restore();
}

void paintTicks(QPainter& painter, const QRectF& target, const WorldFrame& frame, AxisUnit xUnit,
                const ViewOptions& options, Medium medium, LabelPlacer* placer)
{
    const FrameMap map(target, frame);
    if (!options.ticks || !map.valid())
        return;
    LabelPlacer own(target, {}, 0);
    LabelPlacer& labels = placer ? *placer : own;
    const QRectF room = labels.bounds();
    const MarkStyle style = markStyle(painter, medium);
    const FrameTicks ticks = frameTicks(painter, style, target, frame, xUnit, options.steps);
    const QFontMetricsF metrics(style.font, painter.device());
    const qreal digit = metrics.horizontalAdvance(QLatin1Char('0'));
    const qreal tick = 0.6 * digit; // a tick's reach from its axis
    // The numbers keep clear of the ticks, so that a tick never reads as a minus sign.
    const qreal clear = tick + digit / 2;
    const QRectF inside = insideEdges(target, style.line);

    // The x axis runs across at height xAxis.at, the y axis down at yAxis.at.
    AxisPlace xAxis = axisPlace(frame.bottom, frame.top, &FrameMap::y, map);
    AxisPlace yAxis = axisPlace(frame.left, frame.right, &FrameMap::x, map);
    xAxis.at = std::clamp(xAxis.at, inside.top(), inside.bottom());
    yAxis.at = std::clamp(yAxis.at, inside.left(), inside.right());
    const bool origin = xAxis.inside && yAxis.inside;

    // Numbers go below the x axis and left of the y axis where there is room, else on
    // the other side; on an edge they go inward, unless the placement has room beyond
    // it. Where a curve runs through a number it goes to the other side, or beside its
    // tick; never above an axis along the bottom edge that has room below.
    const bool below = xAxis.at + tick + metrics.height() <= room.bottom();
    const bool bottomEdge = xAxis.at + tick + metrics.height() > target.bottom();
    const qreal widest = std::accumulate(ticks.y.begin(), ticks.y.end(), qreal(0),
                                         [&metrics](qreal w, const AxisTick& t) {
                                             return std::max(w, metrics.horizontalAdvance(t.label));
                                         });
    const bool left = yAxis.at - clear - widest >= room.left();
    const qreal down = below ? 1 : -1;
    const qreal across = left ? -1 : 1;

    painter.save();
    painter.setPen(markPen(style));

    QFont letters = style.font;
    letters.setItalic(true);
    const QFontMetricsF letterMetrics(letters, painter.device());
    if (origin) {
        const QPointF corner(yAxis.at + across * tick / 2, xAxis.at + down * tick / 2);
        const QRectF first = textRect(metrics, QStringLiteral("O"), corner,
                                      (left ? Qt::AlignRight : Qt::AlignLeft) |
                                          (below ? Qt::AlignTop : Qt::AlignBottom));
        const QRectF other = textRect(metrics, QStringLiteral("O"), QPointF(yAxis.at - across * tick / 2, corner.y()),
                                      (left ? Qt::AlignLeft : Qt::AlignRight) |
                                          (below ? Qt::AlignTop : Qt::AlignBottom));
        placeText(painter, labels, {first, other}, QStringLiteral("O"), style.font);
    }
    if (xAxis.inside) {
        // Beside the axis's far end, on the side the numbers leave free.
        const QPointF end(target.right() - digit / 2, xAxis.at - down * tick);
        const QRectF first = textRect(letterMetrics, QStringLiteral("x"), end,
                                      Qt::AlignRight | (below ? Qt::AlignBottom : Qt::AlignTop));
        const QRectF other = textRect(letterMetrics, QStringLiteral("x"), QPointF(end.x(), xAxis.at + down * tick),
                                      Qt::AlignRight | (below ? Qt::AlignTop : Qt::AlignBottom));
        placeText(painter, labels, {first, other}, QStringLiteral("x"), letters);
    }
    if (yAxis.inside) {
        const QPointF end(yAxis.at - across * tick, target.top() + digit / 4);
        const QRectF first = textRect(letterMetrics, QStringLiteral("y"), end,
                                      (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
        const QRectF other = textRect(letterMetrics, QStringLiteral("y"), QPointF(yAxis.at + across * tick, end.y()),
                                      (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        placeText(painter, labels, {first, other}, QStringLiteral("y"), letters);
    }

    for (const AxisTick& t : ticks.x) {
        const qreal x = std::clamp(map.x(t.value), inside.left(), inside.right());
        if (origin && t.value == 0)
            continue; // the y axis and the O are there
        painter.drawLine(QPointF(x, xAxis.at - (xAxis.inside ? tick : tick * -down)),
                         QPointF(x, xAxis.at + (xAxis.inside ? tick : 0)));
        if (t.label.isEmpty())
            continue;
        std::vector<QRectF> boxes = withSideSteps(textRect(metrics, t.label, QPointF(x, xAxis.at + down * tick),
                                                           Qt::AlignHCenter | (below ? Qt::AlignTop : Qt::AlignBottom)));
        if (!(below && bottomEdge)) {
            const std::vector<QRectF> other = withSideSteps(textRect(
                metrics, t.label, QPointF(x, xAxis.at - down * tick),
                Qt::AlignHCenter | (below ? Qt::AlignBottom : Qt::AlignTop)));
            boxes.insert(boxes.begin() + 1, other.front());
            boxes.insert(boxes.end(), other.begin() + 1, other.end());
        }
        placeText(painter, labels, boxes, t.label, style.font);
    }
    for (const AxisTick& t : ticks.y) {
        const qreal y = std::clamp(map.y(t.value), inside.top(), inside.bottom());
        if (origin && t.value == 0)
            continue;
        painter.drawLine(QPointF(yAxis.at - (yAxis.inside ? tick : tick * -across), y),
                         QPointF(yAxis.at + (yAxis.inside ? tick : 0), y));
        if (t.label.isEmpty())
            continue;
        const QRectF first = textRect(metrics, t.label, QPointF(yAxis.at + across * clear, y),
                                      (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        const QRectF other = textRect(metrics, t.label, QPointF(yAxis.at - across * clear, y),
                                      (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        placeText(painter, labels, {first, other}, t.label, style.font);
    }
    painter.restore();
}

} // namespace quillon
