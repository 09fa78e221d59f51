/*
 * Draws the document again, either as pixels or as lines sent to a painter. Pictures go through
 * markedPicture, which lays the grid and labels around a canvas's finished image and takes the
 * curves' points from its stored strokes. Line output goes through paintReplay: a fresh canvas
 * runs the replay while a LinePainter observes it, clips and maps each line and joins touching
 * ones into polylines. Both paths use the same grid, label and curve look functions. The drawing
 * that replayDrawing returns holds references to the view and the live canvas, so both must
 * outlive it.
 */
#include "core/view/replay_drawing.h"

#include "core/access/canvas_description.h"
#include "core/plot/clip.h"
#include "core/plot/image_memory.h"

#include <QPainter>
#include <QTransform>

#include <cmath>
#include <utility>

namespace quillon {
namespace {

// Past this many points a polyline goes out, so that a long trace needs no more memory.
constexpr qsizetype MaxPolylinePoints = 4096;

} // namespace

LinePainter::LinePainter(QPainter& painter, const Canvas& canvas, const QRectF& target,
                         PenChoice pens, std::vector<QPolygonF>* curves)
    : painter_(painter), canvas_(canvas), target_(target), pens_(std::move(pens)), curves_(curves)
{
}

LinePainter::~LinePainter()
{
    // A polyline goes out only when something breaks it, so the last one is still in hand here.
    // The painter and the curves list must therefore still exist when this object dies.
    flush();
}

// A replay starts at the last clear, so every fill comes before the first line: there is
// nothing painted to cover, and the grid under the curves stays.
void LinePainter::cleared()
{
    line_.clear();
}

PenChoice strokePens(const StrokeStyle& style, bool distinct)
{
    // The style is captured by value, so the choice stays usable after the caller's style is gone.
    return [style, distinct](std::optional<std::size_t> graph, QRgb color) -> std::optional<QPen> {
        // A colour set in the style replaces the line's own, for axes as well as curves.
        QPen pen(QColor::fromRgb(style.color.value_or(color)), style.width, Qt::SolidLine,
                 Qt::RoundCap, Qt::RoundJoin);
        // On a screen the look's colour wins over the one chosen above; other media keep that
        // colour and differ by dashes, or stay solid when the look has none.
        if (distinct && graph) {
            const CurveLook look = curveLook(*graph);
            if (style.medium == Medium::Screen)
                pen.setColor(QColor::fromRgb(look.color));
            else if (!look.dashes.isEmpty())
                pen.setDashPattern(look.dashes);
        }
        return pen;
    };
}

void LinePainter::lineDrawn(float x1, float y1, float x2, float y2, QRgb color)
{
    // NaN and infinity have no place on the target. The polyline in hand is kept, and a later line
    // joins it only if it starts at its last point.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    // The curves begin with their graph's record; the axes come before it.
    const std::size_t graphs = canvas_.graphs().size();
    // A line belongs to the newest graph: with three recorded, index 2. With none, graphs - 1
    // would wrap round, hence the separate case.
    const std::optional<std::size_t> graph =
        graphs > 0 ? std::optional<std::size_t>(graphs - 1) : std::nullopt;
    const std::optional<QPen> pen = pens_(graph, color);
    if (!pen)
        return;
    // Read again for each line, since the scale can change between two lines of one replay.
    const WorldFrame v = canvas_.view();
    const ClipBox box{static_cast<float>(v.left), static_cast<float>(v.right),
                      static_cast<float>(v.bottom), static_cast<float>(v.top)};
    const auto visible = clipSegment(x1, y1, x2, y2, box);
    if (!visible)
        return;
    const QSizeF image = canvas_.Image().size();
    // World to image pixels, then in proportion to the target: x = 100 in an image 400 wide, on a
    // target 200 wide starting at 10, gives 10 + 100 * 200 / 400 = 60.
    const auto toTarget = [&](const QPointF& world) {
        const QPointF p = canvas_.imageAt(world);
        return QPointF(target_.left() + p.x() * target_.width() / image.width(),
                       target_.top() + p.y() * target_.height() / image.height());
    };
    const QPointF from = toTarget(visible->first);
    const QPointF to = toTarget(visible->second);
    // Joining matters for dashes, whose pattern runs on along a polyline but starts afresh with
    // each new one. At 4096 points the polyline goes out and the next begins at the same point, so
    // no gap appears.
    const bool continues = !line_.isEmpty() && *pen == pen_ && curve_ == graph.has_value() &&
                           line_.constLast() == from && line_.size() < MaxPolylinePoints;
    if (!continues) {
        flush();
        pen_ = *pen;
        curve_ = graph.has_value();
        line_ << from;
    }
    line_ << to;
}

void LinePainter::flush()
{
    // The line is empty when a scale change or the destructor comes before anything was drawn.
    if (line_.size() >= 2) {
        painter_.setPen(pen_);
        painter_.drawPolyline(line_);
        // Axes are painted but not handed over, so the list holds curves alone.
        if (curve_ && curves_)
            curves_->push_back(line_);
    }
    line_.clear();
}

namespace {

std::unique_ptr<Canvas> blankLike(const Canvas& live)
{
    const QImage& image = live.Image();
    // The constructor is given the size in device-independent units with the ratio beside it: an
    // image of 800 by 600 pixels at ratio 2 is passed as 400 by 300.
    auto canvas = std::make_unique<Canvas>(image.deviceIndependentSize().toSize(),
                                           image.devicePixelRatio(), live.ForeColor());
    canvas->setBackColor(live.BackColor());
    canvas->setAspectKept(live.aspectKept());
    return canvas;
}

} // namespace

std::unique_ptr<Canvas> replayedCanvas(const DocumentView& view, const Canvas& live,
                                       std::size_t strokeCeiling)
{
    std::unique_ptr<Canvas> canvas = blankLike(live);
    // Set before the replay, because the replay is what produces the strokes the ceiling limits.
    canvas->setStrokeCeiling(strokeCeiling);
    view.replayOnto(*canvas);
    return canvas;
}

QImage replayedPicture(const DocumentView& view, const Canvas& live, const ViewOptions& options)
{
    if (!options.anyMark())
        return live.Image();
    // The temporary EveryStroke lives until the whole expression ends, so the canvas it may own
    // outlasts the call that reads it.
    return markedPicture(EveryStroke(view, live).canvas(), options);
}

EveryStroke::EveryStroke(const DocumentView& view, const Canvas& live)
    : live_(live), replayed_(live.strokesComplete() ? nullptr : replayedCanvas(view, live))
{
}

void paintReplay(QPainter& painter, const QRectF& target, const Canvas& live,
                 const std::function<void(Canvas&)>& replay, const PenChoice& pens,
                 std::vector<QPolygonF>* curves)
{
    const std::unique_ptr<Canvas> canvas = blankLike(live);
    // The lines go to the observer; this canvas's image serves only for its size in the mapping.
    canvas->setImageDrawn(false);
    // Declared after the canvas so that it is destroyed first. Its destructor paints the last
    // polyline, so curves is complete only once this function has returned.
    LinePainter lines(painter, *canvas, target, pens, curves);
    canvas->addObserver(&lines);
    replay(*canvas);
    canvas->removeObserver(&lines);
}

QImage markedPicture(const Canvas& canvas, const ViewOptions& asked)
{
    const QImage& image = canvas.Image();
    const ViewOptions options = shownOptions(asked, canvas);
    if (!options.anyMark())
        return image;
    QImage shown = allocateImage(image.size(), image.format());
    shown.setDevicePixelRatio(image.devicePixelRatio());
    shown.fill(canvas.BackColor());
    const QRectF target(QPointF(0, 0), image.deviceIndependentSize());
    const WorldFrame frame = canvas.view();
    const AxisUnit unit = xUnitOf(canvas.graphs());
    QPainter painter(&shown);
    paintGrid(painter, target, frame, unit, options, Medium::Screen);
    // The picture over the grid, so that the grid lies under its lines.
    painter.setCompositionMode(QPainter::CompositionMode_Darken);
    // Darken keeps the smaller value of each channel: a white background of 255 leaves a grid
    // value of 200 as it is, while a black line of 0 covers it.
    painter.drawImage(QPointF(0, 0), image);
    // Back to normal painting, or the curves and labels below would be mixed with what lies under
    // them.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The curves as the labels keep clear of them, in the target's units.
    const qreal ratio = image.devicePixelRatio();
    std::vector<QPolygonF> curves;
    for (std::size_t graph = 0; graph < canvas.graphs().size(); ++graph) {
        // A half-open range: end is one past the graph's last stroke.
        const auto [first, end] = canvas.strokesOf(graph);
        for (std::size_t i = first; i < end; ++i) {
            const QPolygonF& points = canvas.strokes()[i].points;
            if (options.distinct) {
                painter.save();
                // Stroke points are in image pixels: at ratio 2, x = 300 lands at 150. The pen's
                // width is the ratio, so that it comes out one unit wide after the scaling.
                painter.scale(1 / ratio, 1 / ratio);
                painter.setPen(QPen(QColor::fromRgb(curveLook(graph).color), ratio));
                painter.drawPolyline(points);
                painter.restore();
            }
            curves.push_back(QTransform::fromScale(1 / ratio, 1 / ratio).map(points));
        }
    }
    // Comes last because it needs the curves of every graph.
    paintLabels(painter, target, canvas, curves, options, Medium::Screen);
    return shown;
}

Drawing replayDrawing(const DocumentView& view, const Canvas& live, const ViewOptions& asked,
                      QImage shown)
{
    const QRgb background = live.BackColor();
    const ViewOptions options = shownOptions(asked, live);
    return {std::move(shown), background,
            [&view, &live, options](QPainter& painter, const QRectF& target,
                                                const StrokeStyle& style) {
                // The live canvas shows the same replay: its frame and graphs are the marks'.
                const WorldFrame frame = live.view();
                const AxisUnit unit = xUnitOf(live.graphs());
                painter.save();
                painter.setClipRect(target);
                if (style.background)
                    painter.fillRect(target, QColor::fromRgb(*style.background));
                paintGrid(painter, target, frame, unit, options, style.medium);
                // The labels keep clear of the curves, which are kept for them only when there are any.
                const bool labelled = options.ticks || options.keyPoints || options.distinct;
                std::vector<QPolygonF> curves;
                paintReplay(painter, target, live, [&view](Canvas& canvas) { view.replayOnto(canvas); },
                            strokePens(style, options.distinct), labelled ? &curves : nullptr);
                // Must follow paintReplay, which fills curves, and paints over the lines.
                paintLabels(painter, target, live, curves, options, style.medium);
                painter.restore();
            },
            true, formulasText(live), describeCanvas(live)};
}

} // namespace quillon
