#pragma once

#include "core/plot/canvas.h"
#include "core/view/view_marks.h"

#include <QImage>
#include <QRectF>
#include <QRgb>

#include <functional>
#include <optional>

class QPainter;

namespace quillon {

// How the canvas's strokes are drawn on a medium.
struct StrokeStyle {
    std::optional<QRgb> background; // filled over the target first, else left as it is
    std::optional<QRgb> color;      // every stroke in this colour, else in its own
    qreal width = 1;                // the lines' width in the painter's units
    Medium medium = Medium::Screen; // how the view's marks tell curves apart
};

// The canvas's picture as vectors: the strokes it kept since its last Cls, with the image
// mapped onto target; nothing when target is empty.
void paintStrokes(QPainter& painter, const Canvas& canvas, const QRectF& target,
                  const StrokeStyle& style);

// A picture as every medium takes it: its raster as the screen shows it, and its
// vectors painted onto a target (the raster mapped onto it) in a medium's style.
struct Drawing {
    QImage image;
    QRgb background;
    std::function<void(QPainter& painter, const QRectF& target, const StrokeStyle& style)> paint;
    bool vectorsComplete = true; // else the vectors lack lines and no vector file is written
    QString title;       // the graphs' formulas, a document's title
    QString description; // what it shows in words, a document's alternative text
    qreal lineWidth = 1; // of its vectors, in pixels of the image
};

// The canvas's image and the strokes it kept; a replay (replayDrawing) holds them all.
Drawing canvasDrawing(const Canvas& canvas);

// The style of the screen picture: the drawing's background and colours, its lines' width
// in image pixels, drawn at the image's size.
StrokeStyle screenStyle(const Drawing& drawing, const QRectF& target);

// The picture at scale times its size, its vectors drawn anti-aliased: the same layout
// as at its own size, magnified.
QImage scaledImage(const Drawing& drawing, int scale);

// The style on paper: thin black lines on the paper's own white, for a device with the
// given units to the millimetre.
StrokeStyle paperStyle(qreal unitsPerMillimetre);

} // namespace quillon
