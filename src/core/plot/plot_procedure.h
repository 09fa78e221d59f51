#pragma once

#include "core/plot/canvas.h"
#include "core/plot/plot_state.h"
#include "core/plot/work_budget.h"

#include <QRgb>
#include <QString>

#include <initializer_list>
#include <optional>

namespace quillon {

// The main window's two check boxes, as a plot reads them when OK is pressed.
struct PlotOptions {
    bool overlay = false; // several graphs in one coordinate system
    bool noAxes = false;
};

// Where a plot's messages go: a message box in the program, a list in the tests.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void showMessage(const QString& text) = 0;
};

// Everything one press of OK works on.
struct PlotContext {
    PlotState& state;
    Canvas& canvas;
    MessageSink& messages;
    PlotOptions options;
    // What the document's work may still take; none for a press made by hand.
    WorkBudget* budget = nullptr;
};

// The colour of palette index 0, in which most curves are traced.
inline constexpr QRgb TraceBlack = qRgb(0, 0, 0);

// No press draws more segments than this; longer traces are refused before drawing.
inline constexpr long MaxSegmentsPerPress = 1'000'000;

// The passes of `for (t = from; t <= to; t += step)` counted in the counter's own
// precision, or nothing when they exceed MaxSegmentsPerPress (which includes a counter
// that stops advancing because the step is lost in its rounding).
template <typename Counter>
std::optional<long> countPasses(Counter from, Counter to, Counter step)
{
    long passes = 0;
    for (Counter t = from; t <= to; t += step) {
        if (++passes > MaxSegmentsPerPress)
            return std::nullopt;
    }
    return passes;
}

// The segments of several chains together, or nothing when any is too long.
std::optional<long> totalSegments(std::initializer_list<std::optional<long>> chains);

// The steps that every dialog's OK follows: checks and guards, the canvas prepared to
// the frame in PlotState, the axes, and the segments of the trace.
class PlotProcedure {
public:
    explicit PlotProcedure(const PlotContext& context) : context_(context) {}

    PlotState& state() const { return context_.state; }
    const PlotOptions& options() const { return context_.options; }

    // A failed check: shows the message and returns false, for `return refuse(...)`.
    bool refuse(const QString& message) const;
    // Guard: every value is finite and has a single-precision form; else refuses.
    bool valuesFit(std::initializer_list<double> values) const;
    // Guard: the four frame edges can be handed to the canvas.
    bool frameFits() const;
    // Guard: the trace stays within MaxSegmentsPerPress; else refuses. The segments are
    // spent from the budget: past it the press stops without a message of its own.
    bool traceFits(std::optional<long> segments) const;
    // The budget of the press's document, or nullptr.
    WorkBudget* budget() const { return context_.budget; }

    // Unless overlay is on: clear, then scale to the frame.
    void prepareCanvas() const;
    // Unless overlay is on: clear, then scale to the centred square on the larger
    // half-extent, FrameRight's when onWidth, else FrameTop's.
    void prepareSquareCanvas(bool onWidth) const;
    // One thirtieth of the smaller of FrameRight and FrameTop.
    double arrowLen() const;
    // Unless no-axes or overlay is on: both axes and their arrowheads, in ForeColor.
    void drawAxes(double arrowLen) const;

    // After the axes, before the trace: what this press draws, recorded with the canvas.
    void beginCurve(GraphDescription description) const;

    // A segment with both ends given, in the colour given or else in ForeColor. A
    // segment with an end that has no single-precision form is left out.
    void segment(double x1, double y1, double x2, double y2,
                 std::optional<QRgb> color = std::nullopt) const;
    // A segment from the canvas's current point; left out likewise, so the chain goes
    // on from the last point drawn.
    void segmentTo(double x, double y, QRgb color) const;

private:
    PlotContext context_;
};

} // namespace quillon
