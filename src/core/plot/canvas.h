#pragma once

#include "core/plot/clip.h"
#include "core/plot/graph.h"
#include "core/plot/place.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRgb>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace quillon {

// Sees every operation of a canvas in the order it happens, with the coordinates as
// they were passed (a line from the current point arrives with its start resolved).
class CanvasObserver {
public:
    virtual ~CanvasObserver() = default;
    virtual void cleared() = 0;
    virtual void scaled(float x1, float y1, float x2, float y2) = 0;
    virtual void lineDrawn(float x1, float y1, float x2, float y2, QRgb color) = 0;
};

// A chain of connected segments of one colour as it was drawn: the visible part of
// each line in image pixels, (0, 0) being the image's top-left corner, not rounded.
struct Stroke {
    QRgb color;
    QPolygonF points;
};

// The arguments of the last Scale the canvas took, as the plots gave them.
struct ScaleArgs {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The drawing surface of every graph: a persistent image of the interior with a
// user coordinate system, a current point and two colours. Until the first Scale the
// unit is the twip (see TwipsPerPixel), origin top-left, y down. Lines are clipped
// to the interior in world coordinates before they are rasterised, so ends anywhere in
// the single range are drawn correctly; a line with an end that is not finite is left
// out.
class Canvas {
public:
    // interior: the size in logical pixels; the image holds devicePixelRatio times as
    // many pixels on each axis so that it stays crisp on a high-density screen.
    // foreColor: the initial ForeColor; a window passes its system's button-text colour.
    explicit Canvas(QSize interior, qreal devicePixelRatio = 1.0,
                    QRgb foreColor = qRgb(0, 0, 0));
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Fills the image with BackColor; the current point becomes (0, 0); the scale stays.
    void Cls();
    // A new, blank image of this interior at the same pixel ratio, as after Cls; the
    // plots' scale now spans it.
    void resize(QSize interior);
    // (x1, y1) becomes the interior's top-left corner, (x2, y2) its bottom-right one.
    // Either axis may be mirrored; a scale of zero width or height is ignored.
    void Scale(float x1, float y1, float x2, float y2);
    // A line from (x1, y1) to (x2, y2), in the colour given or else in ForeColor.
    void Line(float x1, float y1, float x2, float y2, std::optional<QRgb> color = std::nullopt);
    // The same from the current point.
    void LineTo(float x2, float y2, QRgb color);

    QPointF currentPoint() const { return {current_x_, current_y_}; }
    // Where a line from the current point starts; a replay puts back what a press found.
    void setCurrentPoint(QPointF point)
    {
        current_x_ = static_cast<float>(point.x());
        current_y_ = static_cast<float>(point.y());
    }
    // The scale the plots asked for last (or the initial twips), whatever the view shows.
    ScaleArgs scaleAsked() const { return asked_; }
    // While set, every scale the plots ask for shows this frame instead, in the asked
    // orientation: the view of a replay. Takes effect at once. A frame that is not usable
    // (see frame_limits.h) is ignored like a scale of zero width.
    void setViewFrame(std::optional<WorldFrame> frame);
    // While set, the plots' own scale, made for a square picture, is widened along the
    // longer side of a picture that is not square, so that a unit keeps its shape: a
    // wide window shows more of the plane, never a stretched curve.
    void setAspectKept(bool kept);
    bool aspectKept() const { return aspect_kept_; }
    QRgb ForeColor() const { return fore_color_; }
    void setForeColor(QRgb color) { fore_color_ = color; }
    QRgb BackColor() const { return back_color_; }
    // Like the picture box it stands for, changing the background repaints the image.
    void setBackColor(QRgb color);

    // The persistent image, with everything drawn so far.
    const QImage& Image() const;
    // What the image shows since it was last filled, for drawing it again as vectors.
    const std::vector<Stroke>& strokes() const { return strokes_; }
    // Past this many points since the image was last filled the canvas keeps no more:
    // a long session of overlaid plots must not fill memory.
    static constexpr std::size_t MaxStrokePoints = 250'000;
    // A canvas made for one medium's replay, let go after it, may keep more (or fewer).
    void setStrokeCeiling(std::size_t points) { stroke_ceiling_ = points; }
    // Whether strokes() holds all that the image shows. Once the points reach the
    // ceiling the strokes stop where they were and later graphs get none, until the
    // image is filled again; what needs every line draws the image instead.
    bool strokesComplete() const { return strokes_complete_; }

    // Starts the record of a graph: the strokes drawn from now on are its curve. The
    // records go with the strokes: filling the image ends them.
    void beginGraph(GraphDescription description, bool axesDrawn);
    // The graphs drawn since the image was last filled, in the order they were drawn.
    const std::vector<Graph>& graphs() const { return graphs_; }
    // Past this many graphs since the image was last filled the canvas only counts them:
    // their records and their strokes are not kept, so overlays cannot fill memory.
    static constexpr std::size_t MaxGraphs = 1'000;
    std::size_t graphsLeftOut() const { return graphs_left_out_; }
    // The strokes of one graph's curve: [first, second) of strokes().
    std::pair<std::size_t, std::size_t> strokesOf(std::size_t graph) const;

    // The world rectangle the interior shows now.
    WorldFrame view() const;
    // The world point at a place on the image, in image pixels as strokes have them.
    QPointF worldAt(const QPointF& image) const
    {
        return {origin_x_ + image.x() / pixels_per_x_, origin_y_ + image.y() / pixels_per_y_};
    }
    // The image place of a world point, in image pixels, not clipped.
    QPointF imageAt(const QPointF& world) const { return toImage(world); }

    void addObserver(CanvasObserver* observer);
    void removeObserver(CanvasObserver* observer);
    // A canvas whose lines only its observers want (a replay painted as vectors, the
    // points a frame is fitted to) leaves its image blank: rasterising them is wasted.
    void setImageDrawn(bool drawn) { image_drawn_ = drawn; }

    // Shows what another canvas of the same size has drawn, with its scale and current
    // point, as if drawn here; this canvas's observers stay and are not told. The other
    // is left empty, only to be destroyed.
    void takeDrawing(Canvas& other);

private:
    Canvas& operator=(Canvas&&) = default; // for takeDrawing: the observers are put back
    void setView(float x1, float y1, float x2, float y2);
    void applyScale();
    // Both are on the path of every segment, so they stay visible to the optimiser.
    QPointF toImage(const QPointF& world) const
    {
        return {(world.x() - origin_x_) * pixels_per_x_, (world.y() - origin_y_) * pixels_per_y_};
    }
    // Clamped first, so truncation rounds down.
    QPoint toPixel(const QPointF& image) const
    {
        return {static_cast<int>(std::clamp(image.x(), 0.0, last_column_)),
                static_cast<int>(std::clamp(image.y(), 0.0, last_row_))};
    }
    void record(const QPointF& from, const QPointF& to, QRgb color);
    void clearStrokes();
    void rasterise(QPoint from, QPoint to, QRgb color);
    void endPainting() const;

    QImage image_;
    mutable std::unique_ptr<QPainter> painter_;
    QRgb painter_color_ = 0;
    QPoint last_end_; // where the painter's last line ended
    // The world coordinates of the top-left corner, pixels per unit, and the interior.
    double origin_x_ = 0, origin_y_ = 0, pixels_per_x_ = 1, pixels_per_y_ = 1;
    ClipBox box_{};
    double last_column_ = 0, last_row_ = 0; // of the image, for clamping to its pixels
    float current_x_ = 0, current_y_ = 0;
    QRgb fore_color_;
    QRgb back_color_;
    ScaleArgs asked_;
    std::optional<WorldFrame> view_frame_;
    bool aspect_kept_ = false;
    std::vector<CanvasObserver*> observers_;
    std::vector<Stroke> strokes_;
    std::vector<Graph> graphs_;
    QPointF stroke_end_; // where the last recorded line ended, kept or not
    std::size_t stroke_points_ = 0;
    std::size_t stroke_ceiling_ = MaxStrokePoints;
    std::size_t graphs_left_out_ = 0;
    bool strokes_complete_ = true;
    bool stroke_break_ = false; // the next line starts a stroke of its own
    bool image_drawn_ = true;
    static constexpr double StrokeResolution = 0.05; // image pixels
};

// The main window's canvas: a picture box of 3000 × 3000 twips less the two-pixel sunken
// border on each side, so 196 × 196 pixels inside.
inline constexpr int PictureBoxTwips = 3000;
inline constexpr int PictureBorderPixels = 2;
inline constexpr int PictureInteriorPixels =
    PictureBoxTwips / TwipsPerPixel - 2 * PictureBorderPixels;

// Writes the image as a Windows bitmap file, replacing a file of that name only once
// the new one is complete. On failure returns false and sets reason. Defined with the
// other picture formats in picture_export.cpp.
bool SavePicture(const QImage& image, const QString& path, QString* reason);
// Whether path names what SavePicture writes of an image of that size: a file of its own
// (no link, folder or device) holding a Windows bitmap of that size.
bool isSavedPicture(const QString& path, QSize size);

} // namespace quillon
