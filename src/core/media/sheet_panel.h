#pragma once

#include "core/plot/canvas.h"
#include "core/plot/formula.h"
#include "core/view/view_marks.h"

#include <QFont>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace quillon {

// What a sheet's panel shows of its canvas: everything, the frame to sketch on (the axes
// with the marks, no curve), or everything with the key points marked as the view's
// 关键点 marks them (the answer key); only the answer key marks them.
enum class PanelContent { Whole, AxesOnly, Answers };

// A panel's plots: the canvas they were drawn on, and a way to draw them again onto a
// fresh canvas, line by line, for the vectors; without it the canvas's kept strokes are
// the vectors, which must then be complete.
struct PanelDrawing {
    PanelDrawing(std::unique_ptr<Canvas> drawn = nullptr, std::function<void(Canvas&)> again = {})
        : canvas(std::move(drawn)), replay(std::move(again))
    {
    }
    std::unique_ptr<Canvas> canvas; // nullptr when a plot refused
    std::function<void(Canvas&)> replay;
    // Draws the sheet's reference curve onto a fresh canvas in the panel's frame; none
    // when the sheet has no reference.
    std::function<void(Canvas&)> reference;

    // Whether its vectors hold every line the canvas shows.
    bool vectorsComplete() const { return replay || canvas->strokesComplete(); }
};

// Paints the panel's lines onto target on paper, thin and black, with the marks the
// options add; curves told apart by dashes, beside a legend placed where it covers least
// when there are several.
// The curves are curveWidth wide (the painter's units), as thin as the axes for 0. The
// sheet's reference curve lies under them, on the students' blank panels too.
void paintPanelPicture(QPainter& painter, const PanelDrawing& panel, const QRectF& target,
                       const ViewOptions& marks, PanelContent content, qreal curveWidth = 0);

// The caption's size in points, and the room one of its lines takes in units of its
// font's height.
inline constexpr qreal CaptionPoints = 10;
inline constexpr qreal CaptionLeading = 1.25;
QFont captionFont();

// Sets caption lines centred on centre from top down, each made smaller when it is wider
// than width rather than cut off.
void paintCaptionLines(QPainter& painter, const std::vector<Formula>& lines, qreal centre,
                       qreal top, qreal width);
// The height they take, on the device.
qreal captionLinesHeight(const std::vector<Formula>& lines, QPaintDevice* device);

// The answer key's lines under a panel: the key points of each graph in exact form, each
// with its kind and a point of several kinds once ("零点、与 y 轴的交点 (0, 0)"), a few to a
// line; nothing when no graph has any.
std::vector<Formula> keyPointLines(const Canvas& canvas);

} // namespace quillon
