#pragma once

#include "catalog/plot_catalog.h"
#include "core/plot/canvas.h"
#include "core/plot/plot_procedure.h"
#include "core/plot/plot_state.h"

#include <QString>
#include <QStringList>

namespace quillon::test {

// Every text a press of OK may answer with: the shared messages but the main window's
// own, and each dialog's, read from the sources that define them (sourceDir is the
// repository's top folder). Empty when the sources cannot be read.
QStringList plotMessages(const QString& sourceDir);

// The allowed text a message is: itself, or the one with places (%1, %2, …) that it
// fills in, such as the typed function's "%1第 %2 个字符处缺少右括号。"; empty when none.
QString allowedMessage(const QString& shown, const QStringList& allowed);

// Watches a canvas for what no press may hand it: a coordinate that is not finite.
class CanvasWatch : public CanvasObserver {
public:
    explicit CanvasWatch(Canvas& canvas);
    ~CanvasWatch() override;
    CanvasWatch(const CanvasWatch&) = delete;
    CanvasWatch& operator=(const CanvasWatch&) = delete;

    void cleared() override;
    void scaled(float x1, float y1, float x2, float y2) override;
    void lineDrawn(float x1, float y1, float x2, float y2, QRgb color) override;

    Canvas& canvas() const { return canvas_; }
    // Forgets what it has seen, for the next press.
    void reset();
    long operations() const { return operations_; }
    long lines() const { return lines_; }
    // The first operation with a coordinate that is not finite, or empty.
    const QString& fault() const { return fault_; }

private:
    void see(const char* operation, std::initializer_list<float> coordinates);

    Canvas& canvas_;
    long operations_ = 0;
    long lines_ = 0;
    QString fault_;
};

// One press of OK and what it answered.
struct PressOutcome {
    bool drawn = false;
    QString message; // the one message of a refusal
    QString fault;   // the broken rule, empty when the press kept every rule
};

// Runs one press on the state and the watched canvas and checks its rules: it draws
// with no message, or refuses with exactly one of the allowed messages and hands the
// canvas nothing; no coordinate that reaches the canvas is not finite; the trace stays
// within MaxSegmentsPerPress; a refusal leaves the plot state as it was, but for the
// entered range that the algebraic dialogs and the parabola keep.
PressOutcome pressChecked(const PlotKind& kind, const PlotInput& input, PlotState& state,
                          CanvasWatch& watch, PlotOptions options, const QStringList& allowed);

// A short account of a press for a failure message: the kind, its option, the check
// boxes and each text given, long texts by their length.
QString describePress(const PlotKind& kind, const PlotInput& input, PlotOptions options);

} // namespace quillon::test
