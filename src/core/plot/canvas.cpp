/*
 * Draws lines given in world coordinates, keeping them both as pixels in an image and as strokes
 * that can be drawn again as vectors. Line tells the observers, clips the segment to the visible
 * box, maps it to image coordinates, then records it and, if the image is wanted, rasterises it.
 * The scale last asked for is kept apart from the view shown, so a view frame or a kept aspect can
 * change the mapping and be undone later. One painter stays open on the image between lines, and
 * has to be ended before the image is filled, replaced or handed out.
 */
#include "core/plot/canvas.h"

#include "core/plot/clip.h"
#include "core/plot/frame_limits.h"
#include "core/plot/image_memory.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

bool finite(float a, float b, float c, float d)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

} // namespace

// The image is counted in device pixels but the scale in logical ones: an interior of 400 × 300 at
// ratio 2 makes an image of 800 × 600 pixels, while the x axis still spans 400 × TwipsPerPixel.
Canvas::Canvas(QSize interior, qreal devicePixelRatio, QRgb foreColor)
    : image_(allocateImage(interior * devicePixelRatio, QImage::Format_RGB32)),
      fore_color_(foreColor),
      back_color_(qRgb(255, 255, 255))
{
    image_.setDevicePixelRatio(devicePixelRatio);
    image_.fill(back_color_);
    // The initial coordinate system: twips from the top-left corner, y down.
    asked_ = {0, 0, static_cast<float>(interior.width() * TwipsPerPixel),
              static_cast<float>(interior.height() * TwipsPerPixel)};
    applyScale();
}

void Canvas::applyScale()
{
    // A frame single precision cannot hold is never mapped: the plots' own scale shows.
    if (!view_frame_ || !isUsableFrame(*view_frame_)) {
        // Works on a copy, so that repeated calls do not widen the asked scale again and again.
        // The longer side of the image gets the extra world: at 800 × 400 pixels wide is 2, so x
        // from 0 to 10 gains 10 × 1 / 2 = 5 at each end and shows −5 to 15. On a reversed axis the
        // span and the extra are both negative, which still widens it.
        ScaleArgs shown = asked_;
        const double wide = static_cast<double>(image_.width()) / std::max(1, image_.height());
        if (aspect_kept_ && wide > 1) {
            const auto more = static_cast<float>((shown.x2 - shown.x1) * (wide - 1) / 2);
            shown.x1 -= more;
            shown.x2 += more;
        } else if (aspect_kept_ && wide < 1) {
            const auto more = static_cast<float>((shown.y2 - shown.y1) * (1 / wide - 1) / 2);
            shown.y1 -= more;
            shown.y2 += more;
        }
        setView(shown.x1, shown.y1, shown.x2, shown.y2);
        return;
    }
    const auto left = static_cast<float>(view_frame_->left);
    const auto right = static_cast<float>(view_frame_->right);
    const auto bottom = static_cast<float>(view_frame_->bottom);
    const auto top = static_cast<float>(view_frame_->top);
    // The frame gives only limits; the direction of each axis comes from the asked scale. After
    // Scale(0, 10, 10, 0), a frame with y from −1 to 1 is set as y1 = 1, y2 = −1, so y still grows
    // upwards.
    const bool mirroredX = asked_.x1 > asked_.x2;
    const bool upright = asked_.y1 > asked_.y2;
    setView(mirroredX ? right : left, upright ? top : bottom, mirroredX ? left : right,
            upright ? bottom : top);
}

void Canvas::setAspectKept(bool kept)
{
    aspect_kept_ = kept;
    applyScale();
}

void Canvas::setViewFrame(std::optional<WorldFrame> frame)
{
    view_frame_ = frame;
    applyScale();
}

void Canvas::setView(float x1, float y1, float x2, float y2)
{
    origin_x_ = x1;
    origin_y_ = y1;
    // Signed on purpose: a reversed axis gives a negative factor. The ends must differ, which
    // Scale checks. The clip box below needs its limits in ascending order instead.
    pixels_per_x_ = image_.width() / (static_cast<double>(x2) - x1);
    pixels_per_y_ = image_.height() / (static_cast<double>(y2) - y1);
    last_column_ = image_.width() - 1;
    last_row_ = image_.height() - 1;
    box_ = ClipBox{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

Canvas::~Canvas() = default;

void Canvas::Cls()
{
    endPainting();
    image_.fill(back_color_);
    clearStrokes();
    current_x_ = current_y_ = 0;
    for (CanvasObserver* observer : observers_)
        observer->cleared();
}

void Canvas::resize(QSize interior)
{
    endPainting();
    const qreal ratio = image_.devicePixelRatio();
    image_ = QImage(interior * ratio, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    Cls();
    applyScale();
}

void Canvas::Scale(float x1, float y1, float x2, float y2)
{
    for (CanvasObserver* observer : observers_)
        observer->scaled(x1, y1, x2, y2);
    // A scale with a non-finite or empty range leaves the previous one in force, though the
    // observers have already been told of it. While a usable view frame is set, a new scale
    // changes only the axis directions shown.
    if (finite(x1, y1, x2, y2) && x1 != x2 && y1 != y2) {
        asked_ = {x1, y1, x2, y2};
        applyScale();
    }
}

void Canvas::Line(float x1, float y1, float x2, float y2, std::optional<QRgb> color)
{
    const QRgb ink = color.value_or(fore_color_);
    for (CanvasObserver* observer : observers_)
        observer->lineDrawn(x1, y1, x2, y2, ink);
    if (!finite(x1, y1, x2, y2))
        return;
    // The current point moves even when the segment lies wholly outside the box, so that LineTo
    // goes on from the true end. A non-finite segment returned earlier and leaves it where it was.
    current_x_ = x2;
    current_y_ = y2;
    if (const auto visible = clipSegment(x1, y1, x2, y2, box_)) {
        const QPointF from = toImage(visible->first);
        const QPointF to = toImage(visible->second);
        record(from, to, ink);
        if (image_drawn_)
            rasterise(toPixel(from), toPixel(to), ink);
    }
}

void Canvas::record(const QPointF& from, const QPointF& to, QRgb color)
{
    if (!strokes_complete_)
        return;
    // Room for two points is asked for because a new stroke needs both its ends. Once the ceiling
    // is met, recording stops until clearStrokes, while the image goes on being drawn.
    if (stroke_points_ + 2 > stroke_ceiling_) {
        strokes_complete_ = false;
        return;
    }
    // A trace continues from the end of the previous segment, so most of a curve becomes
    // one stroke; exact equality, since both ends come from the same float point.
    const bool continues = !stroke_break_ && !strokes_.empty() &&
                           strokes_.back().color == color && stroke_end_.x() == from.x() &&
                           stroke_end_.y() == from.y();
    // Holds the true end of the segment even if that point is dropped below; comparing with the
    // last kept point instead would break the stroke at the next segment.
    stroke_end_ = to;
    stroke_break_ = false;
    if (!continues) {
        strokes_.push_back({color, QPolygonF{from, to}});
        stroke_points_ += 2;
        return;
    }
    // A long trace packs many segments into one pixel; points that close to the last one
    // kept change nothing that can be seen and would only fill memory.
    QPolygonF& points = strokes_.back().points;
    // Measured from the last point kept, so small steps add up: with steps of 0.4 of
    // StrokeResolution in one direction, the third reaches 1.2 and is kept.
    const QPointF step = to - points.constLast();
    if (std::fabs(step.x()) + std::fabs(step.y()) >= StrokeResolution) {
        points.append(to);
        ++stroke_points_;
    }
}

void Canvas::LineTo(float x2, float y2, QRgb color)
{
    Line(current_x_, current_y_, x2, y2, color);
}

void Canvas::rasterise(QPoint from, QPoint to, QRgb color)
{
    // A dot where the last line ended, in its colour, is already there: a long trace puts
    // many segments into one pixel, and each would cost a call into the painter.
    if (painter_ && from == to && from == last_end_ && color == painter_color_)
        return;
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        // Work in device pixels whatever the image's pixel ratio.
        painter_->scale(1.0 / image_.devicePixelRatio(), 1.0 / image_.devicePixelRatio());
        // Differs from color in every bit, which forces the pen to be set on a new painter.
        painter_color_ = ~color;
    }
    if (painter_color_ != color) {
        painter_->setPen(QPen(QColor::fromRgb(color), 0));
        painter_color_ = color;
    }
    painter_->drawLine(from, to);
    last_end_ = to;
}

void Canvas::takeDrawing(Canvas& other)
{
    endPainting();
    other.endPainting();
    // The observers belong to the canvas, not to its drawing: they are set aside before the move
    // overwrites them and put back after it. Those of the other canvas are dropped. Both painters
    // are ended first, since each paints on an image about to move or be replaced.
    std::vector<CanvasObserver*> observers = std::move(observers_);
    *this = std::move(other);
    observers_ = std::move(observers);
    other.observers_.clear();
}

void Canvas::endPainting() const
{
    painter_.reset();
}

void Canvas::setBackColor(QRgb color)
{
    back_color_ = color;
    endPainting();
    image_.fill(color);
    clearStrokes();
}

void Canvas::clearStrokes()
{
    strokes_.clear();
    graphs_.clear();
    graphs_left_out_ = 0;
    stroke_points_ = 0;
    strokes_complete_ = true;
}

void Canvas::beginGraph(GraphDescription description, bool axesDrawn)
{
    if (graphs_.size() == MaxGraphs) {
        ++graphs_left_out_;
        strokes_complete_ = false; // its strokes would be taken for the last graph kept
        return;
    }
    // The graph owns the strokes from this index on. The break set next keeps its first segment
    // from extending a stroke of the graph before it.
    graphs_.push_back({std::move(description), view(), axesDrawn, strokes_.size()});
    stroke_break_ = true;
}

std::pair<std::size_t, std::size_t> Canvas::strokesOf(std::size_t graph) const
{
    // The range is half open and runs to the next graph's first stroke: with first strokes 0 and 5
    // and 9 strokes in all, graph 0 has {0, 5} and graph 1 has {5, 9}.
    const std::size_t end =
        graph + 1 < graphs_.size() ? graphs_[graph + 1].firstStroke : strokes_.size();
    return {graphs_.at(graph).firstStroke, end};
}

WorldFrame Canvas::view() const
{
    const QPointF topLeft = worldAt({0, 0});
    const QPointF bottomRight =
        worldAt({static_cast<double>(image_.width()), static_cast<double>(image_.height())});
    // Either axis may run backwards, so the corners are sorted into a frame with left below right
    // and bottom below top.
    return {std::min(topLeft.x(), bottomRight.x()), std::max(topLeft.x(), bottomRight.x()),
            std::min(topLeft.y(), bottomRight.y()), std::max(topLeft.y(), bottomRight.y())};
}

const QImage& Canvas::Image() const
{
    endPainting();
    return image_;
}

void Canvas::addObserver(CanvasObserver* observer)
{
    observers_.push_back(observer);
}

void Canvas::removeObserver(CanvasObserver* observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

} // namespace quillon
