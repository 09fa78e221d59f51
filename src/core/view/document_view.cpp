#include "core/view/document_view.h"

#include "core/plot/robust_span.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace quillon {

DocumentView::DocumentView(Canvas& canvas, PlotState& state, PressRunner runner)
    : canvas_(canvas),
      state_(state),
      runner_(std::move(runner)),
      document_(pressStartOf(state, canvas)),
      clears_(canvas)
{
}

bool DocumentView::press(const Press& press, MessageSink& messages)
{
    const bool drawn = runner_(press, PlotContext{state_, canvas_, messages, press.options});
    pressed(press, drawn);
    return drawn;
}

void DocumentView::pressed(const Press& press, bool drawn)
{
    const bool cleared = clears_.seen();
    document_.record(press, drawn, cleared, pressStartOf(state_, canvas_));
    clears_.reset();
    // A new picture shows in its own frame; the live press drew in the old view's.
    if (cleared && view_)
        setViewFrame(std::nullopt);
}

void DocumentView::clear()
{
    canvas_.Cls();
    document_.record(std::nullopt, false, true, pressStartOf(state_, canvas_));
    clears_.reset();
}

void DocumentView::undo()
{
    document_.undo();
    show();
}

void DocumentView::redo()
{
    document_.redo();
    show();
}

void DocumentView::setViewFrame(std::optional<WorldFrame> frame)
{
    view_ = frame;
    canvas_.setViewFrame(frame);
    show();
}

void DocumentView::zoom(double factor, QPointF centre)
{
    const WorldFrame f = canvas_.view();
    const auto around = [factor](double edge, double c) { return c + (edge - c) * factor; };
    setViewFrame(WorldFrame{around(f.left, centre.x()), around(f.right, centre.x()),
                            around(f.bottom, centre.y()), around(f.top, centre.y())});
}

void DocumentView::pan(double right, double up)
{
    const WorldFrame f = canvas_.view();
    const double dx = (f.right - f.left) * right;
    const double dy = (f.top - f.bottom) * up;
    setViewFrame(WorldFrame{f.left + dx, f.right + dx, f.bottom + dy, f.top + dy});
}

void DocumentView::fit()
{
    if (const std::optional<WorldFrame> frame =
            fittedFrame(document_, runner_, canvas_.Image().size()))
        setViewFrame(frame);
}

void DocumentView::resizeCanvas(QSize interior)
{
    canvas_.resize(interior);
    show();
}

void DocumentView::replayOnto(Canvas& canvas) const
{
    SilentSink silent;
    PlotState state;
    canvas.setViewFrame(view_);
    document_.replay(runner_, canvas, state, silent);
}

void DocumentView::open(const std::vector<std::optional<Press>>& presses,
                        std::optional<WorldFrame> view, MessageSink& messages)
{
    document_ = documentOf(presses, runner_, canvas_.Image().deviceIndependentSize().toSize(),
                           messages);
    view_ = view;
    canvas_.setViewFrame(view);
    show();
}

void DocumentView::show()
{
    SilentSink silent;
    document_.replay(runner_, canvas_, state_, silent);
    clears_.reset();
}

namespace {

// The points of the curves (not the axes) as they are drawn, in world units.
class CurvePoints : public CanvasObserver {
public:
    explicit CurvePoints(const Canvas& canvas) : canvas_(canvas) {}
    void cleared() override { points.clear(); }
    void scaled(float, float, float, float) override {}
    void lineDrawn(float x1, float y1, float x2, float y2, QRgb) override
    {
        // The axes come before their press's curve begins.
        if (canvas_.graphs().empty())
            return;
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
                                      QSize size)
{
    Canvas canvas(size);
    CurvePoints curves(canvas);
    canvas.addObserver(&curves);
    PlotState state;
    SilentSink silent;
    document.replay(runner, canvas, state, silent);
    canvas.removeObserver(&curves);
    if (curves.points.empty())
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
    const double mx = width > 0 ? width / 20 : 1;
    const double my = height > 0 ? height / 20 : std::max(1.0, width / 4);
    return WorldFrame{left - mx, right + mx, bottom - my, top + my};
}

} // namespace quillon
