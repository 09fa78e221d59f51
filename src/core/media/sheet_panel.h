#pragma once

#include "core/plot/canvas.h"
#include "core/plot/formula.h"
#include "core/view/view_marks.h"

#include <QFont>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>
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
    // A line under the caption that says what the panel shows ("向左平移 π/3 个单位");
    // empty for none.
    QString note;

    // Whether its vectors hold every line the canvas shows.
    bool vectorsComplete() const { return replay || canvas->strokesComplete(); }
};

// Paints the panel's lines onto target on paper, thin and black, with the axes across it
// and the marks the options add; curves told apart by dashes, beside a legend where one
// fits clear of them when there are several. The labels may take roomBelow under the
// panel. The curves are curveWidth wide (the painter's units), as thin as the axes for 0.
// The sheet's reference curve lies under them, on the students' blank panels too.
// Only the points in numberable, when given, may be shown by their numbers. Returns what
// placing the labels came to: the key points shown by their numbers, and whether the
// legend found room (else the caption carries it).
PlacedLabels paintPanelPicture(QPainter& painter, const PanelDrawing& panel, const QRectF& target,
                               const ViewOptions& marks, PanelContent content, qreal curveWidth,
                               qreal roomBelow, const std::vector<KeyPoint>* numberable = nullptr);

// The caption's size in points, and the room one of its lines takes in units of its
// font's height.
inline constexpr qreal CaptionPoints = 10;
inline constexpr qreal CaptionLeading = 1.25;
QFont captionFont();

// Sets caption lines centred on centre from top down, each made smaller when it is wider
// than width rather than cut off; a line with a curve's look (looks[i], as curvePen
// gives it) has a sample of that curve after it.
void paintCaptionLines(QPainter& painter, const std::vector<Formula>& lines, qreal centre,
                       qreal top, qreal width,
                       const std::vector<std::optional<std::size_t>>& looks = {});
// The height they take, on the device.
qreal captionLinesHeight(const std::vector<Formula>& lines, QPaintDevice* device);

// The answer key's lines under a panel: the key points of each graph in exact form, each
// with its kind and a point of several kinds once ("零点、与 y 轴的交点 (0, 0)"), as many to
// a line as width holds on the device; a point the panel shows by its number (numbered,
// as paintPanelPicture returns them) has it in front. Nothing when no graph has any.
struct KeyLine {
    QString text;
    std::vector<KeyPoint> points; // the points and lines it names
};
std::vector<KeyLine> keyPointLines(const Canvas& canvas, const std::vector<KeyPoint>& numbered,
                                   qreal width, QPaintDevice* device);

} // namespace quillon
