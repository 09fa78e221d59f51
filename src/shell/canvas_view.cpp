/*
 * Paints a canvas's image in a framed widget and lays the guide, the marker and the focus border
 * over it. Setters store their state and call update(), leaving the drawing to paintEvent. The
 * marked picture is cached in marked_, which a redraw or new options empty, so that the next paint
 * makes it again. Spoken news is handed on to access_.
 */
#include "shell/canvas_view.h"

#include "shell/canvas_access.h"

#include <QAccessible>
#include <QPainter>

#include <utility>

namespace quillon {

// The canvas is held by reference and must outlive the view. CanvasAccess reads it through
// canvas() while being constructed, so canvas_ has to stay declared before access_.
CanvasView::CanvasView(QWidget* parent, const Canvas& canvas, Marking marked)
    : QFrame(parent), canvas_(canvas), marking_(std::move(marked)), access_(new CanvasAccess(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(PictureBorderPixels);
    setFocusPolicy(Qt::StrongFocus);
}

void CanvasView::canvasChanged()
{
    canvasRedrawn();
    // access_ compares the canvas with what it last saw, so an unchanged canvas is repainted but
    // not announced.
    access_->canvasChanged();
}

void CanvasView::canvasRedrawn()
{
    marked_ = QImage();
    guide_.reset();
    update();
}

void CanvasView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // A shift uncovers a strip, filled with the canvas's background: (10, 0) bares ten columns at
    // the left. The clip is set before translating, so it stays on the contents and keeps the
    // moved picture off the border.
    if (!shift_.isNull()) {
        painter.setClipRect(contentsRect());
        painter.fillRect(contentsRect(), QColor::fromRgb(canvas_.BackColor()));
        painter.translate(shift_);
    }
    // The image carries its device pixel ratio, so it maps pixel for pixel.
    painter.drawImage(contentsRect().topLeft(), shownPicture());
    if (guide_) {
        painter.save();
        painter.setClipRect(contentsRect());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
        // The guide is in image pixels, the painter in logical ones: at ratio 2, image point (200,
        // 100) lies (100, 50) from the corner.
        const qreal ratio = canvas_.Image().devicePixelRatio();
        const QPointF corner(contentsRect().topLeft());
        painter.drawLine(QLineF(corner + guide_->p1() / ratio, corner + guide_->p2() / ratio));
        painter.restore();
    }
    if (marker_) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::red, 1.5));
        const QPointF centre =
            QPointF(contentsRect().topLeft()) + *marker_ / canvas_.Image().devicePixelRatio();
        painter.drawEllipse(centre, 3.5, 3.5);
    }
    // The focus shows on the border, over the view and never in the picture.
    painter.resetTransform();
    painter.setClipping(false);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(palette().color(QPalette::Highlight), lineWidth()));
        painter.setBrush(Qt::NoBrush);
        // A pen straddles its line, so the rectangle is inset by half the width: a border of 2 is
        // inset by 1 and covers exactly the outer 2 pixels.
        const qreal half = lineWidth() / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
}

void CanvasView::setNote(const QString& note)
{
    if (note == note_)
        return;
    note_ = note;
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    access_->announce(note);
}

void CanvasView::announce(const QString& news)
{
    access_->announce(news);
}

void CanvasView::announceNow(const QString& news)
{
    access_->announceNow(news);
}

void CanvasView::setMarker(std::optional<QPointF> image)
{
    marker_ = image;
    update();
}

void CanvasView::setGuide(std::optional<QLineF> image)
{
    guide_ = image;
    update();
}

void CanvasView::setViewOptions(const ViewOptions& options)
{
    options_ = options;
    marked_ = QImage();
    update();
}

void CanvasView::setShift(QPoint shift)
{
    if (shift == shift_)
        return;
    shift_ = shift;
    update();
}

QImage CanvasView::shownPicture() const
{
    // Without marks the canvas's own image, never a copy held here that a later line
    // would make the canvas detach from.
    if (!options_.anyMark())
        return canvas_.Image();
    // A null image marks the cache as stale; marked_ is mutable so that this const method can fill
    // it.
    if (marked_.isNull())
        marked_ = marking_(options_);
    return marked_;
}

} // namespace quillon
