#pragma once

#include "core/plot/canvas.h"
#include "core/plot/graph.h"
#include "core/plot/plot_state.h"
#include "core/view/press_document.h"
#include "core/view/view_marks.h"

#include <QPointF>

#include <optional>
#include <vector>

namespace quillon {

// The window's document and what it is shown through: the presses recorded as they run
// on the live canvas and state, undo and redo, and the view frame the replay maps the
// plots' scales to. Every change replays the document onto the live canvas.
class DocumentView {
public:
    DocumentView(Canvas& canvas, PlotState& state, PressRunner runner);

    const PressDocument& document() const { return document_; }

    // Runs a press on the live canvas and state through the runner that replays the
    // document, its messages sent to messages, and records it; returns whether it drew.
    bool press(const Press& press, MessageSink& messages);
    // A press has just run on the live canvas and state. A press that cleared the canvas
    // starts a new picture in its own frame.
    void pressed(const Press& press, bool drawn);
    // 清屏.
    void clear();
    void undo();
    void redo();

    // The frame shown, when it is not the plots' own.
    const std::optional<WorldFrame>& viewFrame() const { return view_; }
    void setViewFrame(std::optional<WorldFrame> frame);
    // The frame shown scaled by factor around a world point (factor < 1 zooms in).
    void zoom(double factor, QPointF centre);
    // The frame shown moved by fractions of its width and height (right and up).
    void pan(double right, double up);
    // 适合范围: every graph's stated range and the values its curve takes there.
    void fit();

    // The live canvas at a new size, the document replayed onto it.
    void resizeCanvas(QSize interior);

    // The document as it is shown, replayed onto another canvas in the same view.
    void replayOnto(Canvas& canvas) const;
    // Replaces the document with these presses run from the program's start (an empty
    // one is 清屏) and shows them in the view, as opening a session does; what the
    // presses say goes to messages.
    void open(const std::vector<std::optional<Press>>& presses, std::optional<WorldFrame> view,
              MessageSink& messages);

private:
    void show();

    Canvas& canvas_;
    PlotState& state_;
    PressRunner runner_;
    PressDocument document_;
    ClearWatch clears_;
    std::optional<WorldFrame> view_;
};

// The frame that shows every graph the document shows over its stated range with the
// values its curve takes there, poles left out: the points of the curves as a replay
// on a canvas of that size draws them, robust to the few far values near a pole.
std::optional<WorldFrame> fittedFrame(const PressDocument& document, const PressRunner& runner,
                                      QSize size);

} // namespace quillon
