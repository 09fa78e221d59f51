#include "shell/canvas_view.h"

#include "core/view/document_view.h"
#include "shell/canvas_access.h"

#include <QAccessible>
#include <QPainter>

namespace quillon {

CanvasView::CanvasView(QWidget* parent, const Canvas& canvas)
    : QFrame(parent), canvas_(canvas), access_(new CanvasAccess(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(PictureBorderPixels);
    setFocusPolicy(Qt::StrongFocus);
}

void CanvasView::canvasChanged()
{
    update();
    access_->canvasChanged();
}

void CanvasView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The image carries its device pixel ratio, so it maps pixel for pixel.
    painter.drawImage(contentsRect().topLeft(), shownPicture());
    if (marker_) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::red, 1.5));
        const QPointF centre =
            QPointF(contentsRect().topLeft()) + *marker_ / canvas_.Image().devicePixelRatio();
        painter.drawEllipse(centre, 3.5, 3.5);
    }
}

void CanvasView::setNote(const QString& note)
{
    if (note == note_)
        return;
    note_ = note;
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void CanvasView::setMarker(std::optional<QPointF> image)
{
    marker_ = image;
    update();
}

} // namespace quillon

namespace quillon {

void CanvasView::setViewOptions(const ViewOptions& options)
{
    options_ = options;
    update();
}

QImage CanvasView::shownPicture() const
{
    const QImage& image = canvas_.Image();
    if (!options_.ticks && !options_.grid && !options_.distinct)
        return image;
    QImage shown(image.size(), image.format());
    shown.setDevicePixelRatio(image.devicePixelRatio());
    shown.fill(canvas_.BackColor());
    const QRectF target(QPointF(0, 0), image.deviceIndependentSize());
    const WorldFrame frame = canvas_.view();
    const AxisUnit unit = xUnitOf(canvas_);
    QPainter painter(&shown);
    paintGrid(painter, target, frame, unit, options_, Medium::Screen);
    // The picture over the grid, so that the grid lies under its lines.
    painter.setCompositionMode(QPainter::CompositionMode_Darken);
    painter.drawImage(QPointF(0, 0), image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (options_.distinct) {
        const qreal ratio = image.devicePixelRatio();
        painter.save();
        painter.scale(1 / ratio, 1 / ratio);
        for (std::size_t graph = 0; graph < canvas_.graphs().size(); ++graph) {
            painter.setPen(QPen(QColor::fromRgb(curveLook(graph).color), ratio));
            const auto [first, end] = canvas_.strokesOf(graph);
            for (std::size_t i = first; i < end; ++i)
                painter.drawPolyline(canvas_.strokes()[i].points);
        }
        painter.restore();
    }
    paintTicks(painter, target, frame, unit, options_, Medium::Screen);
    paintLegend(painter, target, canvas_.graphs(), options_, Medium::Screen);
    return shown;
}

} // namespace quillon
