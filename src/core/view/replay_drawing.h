#pragma once

#include "core/plot/canvas.h"
#include "core/media/stroke_painter.h"
#include "core/view/document_view.h"
#include "core/view/view_marks.h"

#include <QImage>
#include <QPen>
#include <QPolygonF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillon {

// What the canvas shows with the view options' marks: its image itself when all are off.
QImage markedPicture(const Canvas& canvas, const ViewOptions& options);

// The document as its view shows it, for every medium: `shown` is the screen's raster;
// the vectors are a fresh replay painted line by line as it is drawn, with the view
// options' marks, so they hold any number of graphs and keep no more than a canvas
// does. `live` is the canvas that shows the document.
Drawing replayDrawing(const DocumentView& view, const Canvas& live, const ViewOptions& options,
                      QImage shown);

// The pen for a line of a graph's curve (the axes: no graph) drawn in a colour; none
// leaves the line out.
using PenChoice = std::function<std::optional<QPen>(std::optional<std::size_t> graph, QRgb color)>;

// How many points a canvas replayed for one file keeps: many more than the window's
// canvas, which holds them for as long as it shows them; a curve beyond is refused.
inline constexpr std::size_t MediumStrokePoints = 4'000'000;

// The document replayed onto a fresh canvas like live that keeps the points of its
// strokes up to the ceiling, for a medium that reads them (sound, touch, LaTeX).
std::unique_ptr<Canvas> replayedCanvas(const DocumentView& view, const Canvas& live,
                                       std::size_t strokeCeiling = MediumStrokePoints);

// What the document's replay shows with the view options' marks, for the screen and the
// rasters (clipboard, PNG, BMP): live's image when no mark is on, else the marks over the
// replay's strokes, live's when it kept every one, else a fresh replay's, so that every
// curve keeps its look however many graphs are overlaid.
QImage replayedPicture(const DocumentView& view, const Canvas& live, const ViewOptions& options);

// The strokes such a medium reads: live itself when it kept every one, since it shows the
// document's replay, else that replay as replayedCanvas makes it.
class EveryStroke {
public:
    EveryStroke(const DocumentView& view, const Canvas& live);
    const Canvas& canvas() const { return replayed_ ? *replayed_ : live_; }

private:
    const Canvas& live_;
    std::unique_ptr<Canvas> replayed_;
};

// Paints every line a canvas draws from now on onto a painter, the canvas's image
// mapped onto target, each in the pen chosen for it; the curves' lines as painted go to
// curves when given. Joined lines go out as one polyline. A fill of the canvas paints
// nothing: it watches replays, which start at the last clear.
class LinePainter : public CanvasObserver {
public:
    LinePainter(QPainter& painter, const Canvas& canvas, const QRectF& target, PenChoice pens,
                std::vector<QPolygonF>* curves = nullptr);
    ~LinePainter() override;
    LinePainter(const LinePainter&) = delete;
    LinePainter& operator=(const LinePainter&) = delete;

    void cleared() override;
    void scaled(float, float, float, float) override { flush(); }
    void lineDrawn(float x1, float y1, float x2, float y2, QRgb color) override;
    // Paints the polyline in hand.
    void flush();

private:
    QPainter& painter_;
    const Canvas& canvas_;
    QRectF target_;
    PenChoice pens_;
    std::vector<QPolygonF>* curves_;
    QPolygonF line_;
    QPen pen_;
    bool curve_ = false; // the line in hand is a curve's
};

// The pens of the screen and paper pictures: the axes in their colour, each curve in its
// look when curves are told apart.
PenChoice strokePens(const StrokeStyle& style, bool distinct);

// Replays onto a fresh canvas like live, painting its lines onto target with the pens.
void paintReplay(QPainter& painter, const QRectF& target, const Canvas& live,
                 const std::function<void(Canvas&)>& replay, const PenChoice& pens,
                 std::vector<QPolygonF>* curves = nullptr);

} // namespace quillon
