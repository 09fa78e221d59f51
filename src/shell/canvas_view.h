#pragma once

#include "core/canvas.h"

#include <QFrame>
#include <QPointF>

#include <optional>

namespace quillon {

// Shows a canvas's image inside the sunken 3-D border of a picture box.
class CanvasView : public QFrame {
    Q_OBJECT
public:
    CanvasView(QWidget* parent, const Canvas& canvas);

    // The trace point, in image pixels, shown over the image and never drawn into it.
    void setMarker(std::optional<QPointF> image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Canvas& canvas_;
    std::optional<QPointF> marker_;
};

} // namespace quillon
