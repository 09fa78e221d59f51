#pragma once

#include "core/canvas.h"

#include <QFrame>

namespace quillon {

class CanvasAccess;

// Shows a canvas's image inside the sunken 3-D border of a picture box.
class CanvasView : public QFrame {
    Q_OBJECT
public:
    CanvasView(QWidget* parent, const Canvas& canvas);

    const Canvas& canvas() const { return canvas_; }
    // The canvas was drawn on or cleared: show it, and tell screen readers.
    void canvasChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Canvas& canvas_;
    CanvasAccess* access_;
};

} // namespace quillon
