/*
 * Keeps a document of presses and the canvas that shows it in step. A live press draws straight
 * onto the canvas and is recorded afterwards; undo, redo, revising, opening and a new view frame
 * instead alter the document or frame and replay the whole document. Those go through one function
 * that puts document and frame back when the budget stops the replay. Zooming, panning and fitting
 * only work out a frame, then take that same path.
 */
#include "core/view/document_view.h"

#include "core/plot/frame_limits.h"
#include "core/plot/robust_span.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace quillon {

DocumentView::DocumentView(Canvas& canvas, PlotState& state, PressRunner runner)
    : canvas_(canvas),
      state_(state),
      runner_(std::move(runner)),
      document_(std::make_shared<PressDocument>(pressStartOf(state, canvas))),
      clears_(canvas)
{
}

// The document may already hold presses, so it is replayed onto this canvas at once. Changes made
// here reach the other owners of the document, but their canvases aren't redrawn from here.
DocumentView::DocumentView(Canvas& canvas, PlotState& state, PressRunner runner,
                           std::shared_ptr<PressDocument> shared)
    : canvas_(canvas), state_(state), runner_(std::move(runner)), document_(std::move(shared)), clears_(canvas)
{
    show();
}

bool DocumentView::revise(std::size_t index, const Press& press)
{
    return change([this, index, &press] { document_->replacePress(index, press, runner_); });
}

// The press runs before it is recorded, and is recorded even when it drew nothing.
bool DocumentView::press(const Press& press, MessageSink& messages)
{
    const bool drawn = runner_(press, PlotContext{state_, canvas_, messages, press.options, budget_});
    pressed(press, drawn);
    return drawn;
}

// Records a press that has already run on this canvas, so state and canvas are read as the press
// left them. The clear flag is read first and reset after recording, so that the next press
// answers only for its own clears.
void DocumentView::pressed(const Press& press, bool drawn)
{
    const bool cleared = clears_.seen();
    document_->record(press, drawn, cleared, pressStartOf(state_, canvas_), readingsOfPress(drawn, canvas_));
    clears_.reset();
    // A new picture shows in its own frame; the live press drew in the old view's.
    if (cleared && view_)
        setViewFrame(std::nullopt);
}

// A clear is recorded as an entry without a press. The reset keeps it from being counted towards
// the next press.
void DocumentView::clear()
{
    canvas_.Cls();
    document_->record(std::nullopt, false, true, pressStartOf(state_, canvas_));
    clears_.reset();
}

// The result tells whether the replay finished, not whether there was a press to take back.
bool DocumentView::undo()
{
    return change([this] { document_->undo(); });
}

bool DocumentView::redo()
{
    return change([this] { document_->redo(); });
}

// Without a frame the pictures show in their own. The canvas gets the frame before the replay,
// which draws with it.
bool DocumentView::setViewFrame(std::optional<WorldFrame> frame)
{
    return change([this, frame] {
        view_ = frame;
        canvas_.setViewFrame(frame);
    });
}

bool DocumentView::zoom(double factor, QPointF centre)
{
    const WorldFrame f = view_.value_or(canvas_.view());
    return step([f, factor, centre](double part) {
        // A power makes partial steps even: half of a zoom by 4 is a zoom by 2, and part 0 gives
        // the present frame. The centre stays put: with centre 4 and factor 0.5, an edge at 10
        // moves to 7.
        const double by = std::pow(factor, part);
        const auto around = [by](double edge, double c) { return c + (edge - c) * by; };
        return WorldFrame{around(f.left, centre.x()), around(f.right, centre.x()),
                          around(f.bottom, centre.y()), around(f.top, centre.y())};
    });
}

bool DocumentView::pan(double right, double up)
{
    // The distances are shares of the frame: 0.25 to the right moves a frame from 0 to 8 on to 2
    // to 10.
    const WorldFrame f = view_.value_or(canvas_.view());
    const double dx = (f.right - f.left) * right;
    const double dy = (f.top - f.bottom) * up;
    return step([f, dx, dy](double part) {
        return WorldFrame{f.left + dx * part, f.right + dx * part, f.bottom + dy * part,
                          f.top + dy * part};
    });
}

bool DocumentView::fit()
{
    // No frame can mean a stopped replay or no curve points, so the budget is asked first. With no
    // points there is nothing to fit, which counts as success.
    const std::optional<WorldFrame> frame = fittedFrame(*document_, runner_, canvas_.Image().size(), budget_);
    // Stopped by the budget: nothing changed, which the budget tells.
    if (budget_ && budget_->stopped())
        return false;
    if (!frame)
        return true;
    if (isUsableFrame(*frame))
        return setViewFrame(frame);
    // The nearest frame is shown, yet the result is false because the curves' own frame wasn't
    // reached.
    if (const std::optional<WorldFrame> nearest = nearestUsableFrame(*frame))
        setViewFrame(nearest);
    return false;
}

// Takes framePart(0) as the frame before the step and framePart(1) as the whole step. True means
// that the whole step is shown; a shortened one gives false.
bool DocumentView::step(const std::function<WorldFrame(double)>& framePart)
{
    const WorldFrame whole = framePart(1);
    if (isUsableFrame(whole))
        return setViewFrame(whole);
    if (!isUsableFrame(framePart(0))) {
        // A plots' own frame can lie past the limits: the view goes to the nearest one.
        if (const std::optional<WorldFrame> nearest = nearestUsableFrame(whole))
            setViewFrame(nearest);
        return false;
    }
    // The farthest part of the step that can be shown; nothing when that is no way at all.
    double reached = 0, beyond = 1;
    // Halving keeps reached usable and beyond unusable, as the checks above ensure at 0 and 1.
    // With a limit at 0.3 it tries 0.5, 0.25, then 0.375; thirty rounds narrow the gap to about a
    // billionth.
    for (int i = 0; i < 30; ++i) {
        const double part = (reached + beyond) / 2;
        (isUsableFrame(framePart(part)) ? reached : beyond) = part;
    }
    // At the limit already, a tiny remainder isn't worth a full replay.
    constexpr double NoWay = 1e-6;
    if (reached > NoWay)
        setViewFrame(framePart(reached));
    return false;
}

void DocumentView::resizeCanvas(QSize interior)
{
    // Resizing comes first, since show takes the size of its spare canvas from this one.
    canvas_.resize(interior);
    show();
}

void DocumentView::replayOnto(Canvas& canvas) const
{
    // A state of its own keeps this replay from disturbing the one that live presses use.
    SilentSink silent;
    PlotState state;
    canvas.setViewFrame(view_);
    document_->replay(runner_, canvas, state, silent);
}

bool DocumentView::open(const std::vector<std::optional<Press>>& presses,
                        std::optional<WorldFrame> view, MessageSink& messages)
{
    // The new document is built apart, so a failure here leaves the present one as it was.
    std::optional<PressDocument> opened =
        documentOf(presses, runner_, canvas_.Image().deviceIndependentSize().toSize(), messages, budget_);
    if (!opened)
        return false;
    return change([this, &opened, view] {
        *document_ = std::move(*opened);
        // The frame changes together with the document, so a stopped replay puts both back.
        view_ = view;
        canvas_.setViewFrame(view);
    });
}

bool DocumentView::change(const std::function<void()>& what)
{
    // Only a budget can stop the replay, and only then is there anything to put back.
    std::optional<PressDocument> document;
    // Copied before the edit, because undoing the edit itself could not restore every kind of
    // change.
    if (budget_)
        document = *document_;
    const std::optional<WorldFrame> view = view_;
    what();
    if (show())
        return true;
    *document_ = std::move(*document);
    view_ = view;
    canvas_.setViewFrame(view);
    return false;
}

bool DocumentView::show()
{
    SilentSink silent;
    if (!budget_ || !budget_->cancellable()) {
        const bool done = document_->replay(runner_, canvas_, state_, silent, budget_);
        clears_.reset();
        return done;
    }
    // A replay that can be cancelled draws on a spare canvas, so stopping halfway leaves the
    // visible drawing and state alone. Size, pixel ratio, colours, aspect and frame must match, or
    // the drawing taken over would differ. The size is in logical units: 800 pixels at ratio 2 are
    // passed as 400.
    const QImage& image = canvas_.Image();
    Canvas drawn(image.deviceIndependentSize().toSize(), image.devicePixelRatio(), canvas_.ForeColor());
    drawn.setBackColor(canvas_.BackColor());
    drawn.setAspectKept(canvas_.aspectKept());
    drawn.setViewFrame(view_);
    PlotState state;
    if (!document_->replay(runner_, drawn, state, silent, budget_))
        return false;
    canvas_.takeDrawing(drawn);
    state_ = state;
    // Clears seen during the replay belong to old presses and mustn't count for the next live one.
    clears_.reset();
    return true;
}

namespace {

// The points of the curves (not the axes) as they are drawn, in world units.
class CurvePoints : public CanvasObserver {
public:
    explicit CurvePoints(const Canvas& canvas) : canvas_(canvas) {}
    // Only the points since the last clear remain, so earlier pictures don't affect the fit.
    void cleared() override { points.clear(); }
    void scaled(float, float, float, float) override {}
    void lineDrawn(float x1, float y1, float x2, float y2, QRgb) override
    {
        // The axes come before their press's curve begins.
        if (canvas_.graphs().empty())
            return;
        // Points that aren't finite would spoil the span, so each end is tested alone and a good
        // one is kept.
        for (const QPointF p : {QPointF(x1, y1), QPointF(x2, y2)}) {
            if (std::isfinite(p.x()) && std::isfinite(p.y()))
                points.push_back(p);
        }
    }
    std::vector<QPointF> points;

private:
    const Canvas& canvas_;
};

} // namespace

std::optional<WorldFrame> fittedFrame(const PressDocument& document, const PressRunner& runner,
                                      QSize size, WorkBudget* budget)
{
    // This canvas gets no view frame, so the present zoom has no part in the fit.
    Canvas canvas(size);
    canvas.setImageDrawn(false);
    CurvePoints curves(canvas);
    canvas.addObserver(&curves);
    PlotState state;
    SilentSink silent;
    const bool done = document.replay(runner, canvas, state, silent, budget);
    // The observer is destroyed before the canvas, so it is taken off while both exist.
    canvas.removeObserver(&curves);
    if (!done || curves.points.empty())
        return std::nullopt;
    std::vector<double> xs, ys;
    for (const QPointF& p : curves.points) {
        xs.push_back(p.x());
        ys.push_back(p.y());
    }
    const auto [left, right] = robustSpan(std::move(xs));
    const auto [bottom, top] = robustSpan(std::move(ys));
    // A little room round the curves, and some height for a flat line.
    const double width = right - left, height = top - bottom;
    // A twentieth on each side: 0 to 10 becomes -0.5 to 10.5. A flat line at 3 across a width of
    // 20 gets 5 above and below, so -2 to 8; across a width of 2 it gets the minimum of 1.
    const double mx = width > 0 ? width / 20 : 1;
    const double my = height > 0 ? height / 20 : std::max(1.0, width / 4);
    return WorldFrame{left - mx, right + mx, bottom - my, top + my};
}

} // namespace quillon
