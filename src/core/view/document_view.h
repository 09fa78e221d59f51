#pragma once

#include "core/plot/canvas.h"
#include "core/plot/graph.h"
#include "core/plot/plot_state.h"
#include "core/view/press_document.h"
#include "core/view/view_marks.h"

#include <QPointF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillon {

// The window's document and what it is shown through: the presses recorded as they run
// on the live canvas and state, undo and redo, and the view frame the replay maps the
// plots' scales to. Every change replays the document onto the live canvas.
class DocumentView {
public:
    DocumentView(Canvas& canvas, PlotState& state, PressRunner runner);
    // Another view of that document, such as a second window's: each shows it on its own
    // canvas in its own frame. A view changing the document replays only its own canvas;
    // the other is told to replay().
    DocumentView(Canvas& canvas, PlotState& state, PressRunner runner,
                 std::shared_ptr<PressDocument> shared);

    const PressDocument& document() const { return *document_; }
    const std::shared_ptr<PressDocument>& sharedDocument() const { return document_; }
    // What runs the document's presses.
    const PressRunner& runner() const { return runner_; }

    // What the document's replays spend from until it is set again, or nullptr: all of
    // them together, and each press's work. A replay that can be cancelled runs on a
    // canvas of its own that is shown only once it is done. A change whose replay the
    // budget stops returns false and leaves the document and its view as they were; the
    // canvas too when it could be cancelled (else it is left part drawn: the command
    // line refuses then).
    void setBudget(WorkBudget* budget) { budget_ = budget; }

    // Runs a press on the live canvas and state through the runner that replays the
    // document, its messages sent to messages and its work spent from the budget, and
    // records it; returns whether it drew.
    bool press(const Press& press, MessageSink& messages);
    // A press has just run on the live canvas and state. A press that cleared the canvas
    // starts a new picture in its own frame.
    void pressed(const Press& press, bool drawn);
    // 清屏.
    void clear();
    bool undo();
    bool redo();

    // The frame shown, when it is not the plots' own.
    const std::optional<WorldFrame>& viewFrame() const { return view_; }
    bool setViewFrame(std::optional<WorldFrame> frame);
    // Each of the three returns whether it showed the frame it was asked for: past what
    // can be shown (see frame_limits.h) a zoom or a pan goes as far as it can, and the fit
    // shows the nearest frame that can be. One the budget stopped returns false too and
    // leaves the view as it was; the budget tells which.
    // The frame shown scaled by factor around a world point (factor < 1 zooms in).
    bool zoom(double factor, QPointF centre);
    // The frame shown moved by fractions of its width and height (right and up).
    bool pan(double right, double up);
    // 适合范围: every graph's stated range and the values its curve takes there. Nothing
    // drawn leaves the view as it is, which is as asked.
    bool fit();

    // The live canvas at a new size, the document replayed onto it.
    void resizeCanvas(QSize interior);
    // Replays the document onto the live canvas, as another view of it changed it.
    bool replay() { return show(); }

    // A change of the index'th entry's press that undo takes back in one step however
    // often the press is replaced between its begin and its end (see PressDocument).
    void beginRevision() { document_->beginRevision(); }
    bool revise(std::size_t index, const Press& press);
    void endRevision() { document_->endRevision(); }

    // The document as it is shown, replayed onto another canvas in the same view.
    void replayOnto(Canvas& canvas) const;
    // Replaces the document with these presses run from the program's start (an empty
    // one is 清屏) and shows them in the view, as opening a session does; what the
    // presses say goes to messages.
    bool open(const std::vector<std::optional<Press>>& presses, std::optional<WorldFrame> view,
              MessageSink& messages);

private:
    // Shows the frame a step of the view makes, framePart(1), from framePart(0), the frame
    // shown; past the limits, as far along as can be shown. Whether the whole step was.
    bool step(const std::function<WorldFrame(double)>& framePart);
    // Runs a change of the document or its view and shows it; undoes it when the
    // budget stops its replay.
    bool change(const std::function<void()>& what);
    bool show();

    Canvas& canvas_;
    PlotState& state_;
    PressRunner runner_;
    std::shared_ptr<PressDocument> document_;
    ClearWatch clears_;
    std::optional<WorldFrame> view_;
    WorkBudget* budget_ = nullptr;
};

// The frame that shows every graph the document shows over its stated range with the
// values its curve takes there, poles left out: the points of the curves as a replay
// on a canvas of that size draws them, robust to the few far values near a pole. Nothing
// too when the budget stopped the replay.
std::optional<WorldFrame> fittedFrame(const PressDocument& document, const PressRunner& runner,
                                      QSize size, WorkBudget* budget = nullptr);

} // namespace quillon
