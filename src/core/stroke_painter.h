#pragma once

#include "core/canvas.h"

#include <QRectF>
#include <QRgb>

#include <optional>

class QPainter;

namespace quillon {

// How the canvas's strokes are drawn on a medium.
struct StrokeStyle {
    std::optional<QRgb> background; // filled over the target first, else left as it is
    std::optional<QRgb> color;      // every stroke in this colour, else in its own
    qreal width = 1;                // the lines' width in the painter's units
};

// The canvas's picture as vectors: the strokes drawn since its last Cls, with the image
// mapped onto target; the image itself when the canvas has not kept all its strokes;
// nothing when target is empty. The one draw that SVG, PDF, print and sheet panels share.
void paintStrokes(QPainter& painter, const Canvas& canvas, const QRectF& target,
                  const StrokeStyle& style);

// The style of the screen picture: the canvas's background and colours, one image pixel
// wide, drawn at the image's size.
StrokeStyle canvasStyle(const Canvas& canvas, const QRectF& target);

// The style on paper: thin black lines on the paper's own white, for a device with the
// given units to the millimetre.
StrokeStyle paperStyle(qreal unitsPerMillimetre);

} // namespace quillon
