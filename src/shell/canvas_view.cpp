#include "shell/canvas_view.h"

#include "shell/canvas_access.h"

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
    painter.drawImage(contentsRect().topLeft(), canvas_.Image());
}

} // namespace quillon
