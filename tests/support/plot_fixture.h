#pragma once

#include "core/plot/canvas.h"
#include "core/plot/plot_procedure.h"
#include "core/plot/plot_state.h"
#include "support/canvas_recorder.h"

#include <QStringList>

namespace quillon::test {

// Collects the messages a plot would show.
class MessageLog : public MessageSink {
public:
    void showMessage(const QString& text) override { shown.push_back(text); }
    QStringList shown;
};

// A fresh plot state, a canvas of the window's size with a recorder, and a message log:
// all that one press of OK works on, without a window.
struct PlotFixture {
    PlotFixture();

    PlotContext context() { return PlotContext{state, canvas, messages, options}; }

    PlotState state;
    Canvas canvas;
    CanvasRecorder recorder;
    MessageLog messages;
    PlotOptions options;
};

// A plot state whose every field holds a value that no plot leaves, to see what a
// press changes.
PlotState markedState();

// Field by field; without the frame, the four frame edges are not compared.
bool sameState(const PlotState& a, const PlotState& b, bool withFrame = true);

// Equal within the tolerance, taken relative to the expected value beyond 1.
bool near(double actual, double expected, double tolerance = 1e-12);

} // namespace quillon::test
