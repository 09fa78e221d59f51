#pragma once

#include "core/canvas.h"
#include "core/plot_procedure.h"
#include "core/plot_state.h"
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

} // namespace quillon::test
