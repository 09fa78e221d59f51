#pragma once

#include "core/plot/canvas.h"
#include "core/media/stroke_painter.h"
#include "core/view/document_view.h"
#include "core/view/view_marks.h"

#include <QImage>
#include <QPen>
#include <QPolygonF>

namespace quillon {

// What the canvas shows with the view options' marks: its image itself when all are off.
QImage markedPicture(const Canvas& canvas, const ViewOptions& options);

// The document as its view shows it, for every medium: `shown` is the screen's raster;
// the vectors are a fresh replay painted line by line as it is drawn, with the view
// options' marks, so they hold any number of graphs and keep no more than a canvas
// does. `live` is the canvas that shows the document.
Drawing replayDrawing(const DocumentView& view, const Canvas& live, const ViewOptions& options,
                      QImage shown);

// Paints every line a canvas draws from now on onto a painter, the canvas's image
// mapped onto target: the axes in their colour, each curve in its look when curves are
// told apart. Joined lines go out as one polyline. A fill of the canvas paints nothing:
// it watches replays, which start at the last clear.
class LinePainter : public CanvasObserver {
public:
    LinePainter(QPainter& painter, const Canvas& canvas, const QRectF& target,
                const StrokeStyle& style, bool distinct);
    ~LinePainter() override;
    LinePainter(const LinePainter&) = delete;
    LinePainter& operator=(const LinePainter&) = delete;

    void cleared() override;
    void scaled(float, float, float, float) override { flush(); }
    void lineDrawn(float x1, float y1, float x2, float y2, QRgb color) override;
    // Paints the polyline in hand.
    void flush();

private:
    QPen penFor(QRgb color) const;

    QPainter& painter_;
    const Canvas& canvas_;
    QRectF target_;
    StrokeStyle style_;
    bool distinct_;
    QPolygonF line_;
    QPen pen_;
};

} // namespace quillon
