#include "core/media/stroke_painter.h"

#include "core/access/canvas_description.h"
#include "core/plot/image_memory.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace quillon {

void paintStrokes(QPainter& painter, const Canvas& canvas, const QRectF& target,
                  const StrokeStyle& style)
{
    // Nothing fits in it, and the picture's scale onto it would be zero.
    if (target.isEmpty())
        return;
    if (style.background)
        painter.fillRect(target, QColor::fromRgb(*style.background));
    if (!canvas.strokesComplete()) {
        // Without all the lines, the picture stands in for them.
        painter.drawImage(target, canvas.Image());
        return;
    }
    const QSizeF image = canvas.Image().size();
    const qreal sx = target.width() / image.width();
    const qreal sy = target.height() / image.height();
    painter.save();
    painter.setTransform(QTransform(sx, 0, 0, sy, target.left(), target.top()), true);
    // The width is in the painter's units, so undo the scale for it.
    const qreal width = style.width / std::max(sx, sy);
    for (const Stroke& stroke : canvas.strokes()) {
        painter.setPen(QPen(QColor::fromRgb(style.color.value_or(stroke.color)), width,
                            Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(stroke.points);
    }
    painter.restore();
}

Drawing canvasDrawing(const Canvas& canvas)
{
    return {canvas.Image(), canvas.BackColor(),
            [&canvas](QPainter& painter, const QRectF& target, const StrokeStyle& style) {
                paintStrokes(painter, canvas, target, style);
            },
            canvas.strokesComplete(), formulasText(canvas), describeCanvas(canvas)};
}

StrokeStyle screenStyle(const Drawing& drawing, const QRectF& target)
{
    // One image pixel wide unless asked otherwise, as the raster line is.
    return StrokeStyle{drawing.background, std::nullopt,
                       drawing.lineWidth * target.width() / drawing.image.width()};
}

QImage scaledImage(const Drawing& drawing, int scale)
{
    QImage image = allocateImage(drawing.image.size() * scale, QImage::Format_RGB32);
    image.fill(drawing.background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF target(QPointF(0, 0), QSizeF(image.size()));
    drawing.paint(painter, target, screenStyle(drawing, target));
    return image;
}

StrokeStyle paperStyle(qreal unitsPerMillimetre)
{
    return StrokeStyle{std::nullopt, qRgb(0, 0, 0), 0.2 * unitsPerMillimetre, Medium::Paper};
}

} // namespace quillon
