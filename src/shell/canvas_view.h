#pragma once

#include "core/canvas.h"

#include <QFrame>

namespace quillon {

// Shows a canvas's image inside the sunken 3-D border of a picture box.
class CanvasView : public QFrame {
    Q_OBJECT
public:
    CanvasView(QWidget* parent, const Canvas& canvas);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Canvas& canvas_;
};

} // namespace quillon
