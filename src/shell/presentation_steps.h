#pragma once

#include "core/view/document_view.h"
#include "core/view/transform_step.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QMainWindow;

namespace quillon {

class CanvasView;

// 变换步骤 in the presentation window: the steps from y = sin x to a press's curve, one
// after another, each added over the ones before with its caption and its five points.
// The steps are a document of their own, run on the window's canvas: ending them shows
// the shared document again, whose presses and undo they never touched.
class PresentationSteps : public QObject {
    Q_OBJECT
public:
    struct Links {
        QMainWindow* window;
        CanvasView* view;
        DocumentView& shared; // the window's view of the shared document
        PressSteps steps;
        std::function<MessageSink&()> messages;
        // The press whose steps are shown: the one chosen in the 参数 panel, else the last.
        std::function<std::optional<Press>()> press;
        // The canvas shows another document now: the window's other parts follow.
        std::function<void()> shown;
    };
    PresentationSteps(Canvas& canvas, PlotState& state, Links links);

    // 视图 ▸ 变换步骤, with its two orders.
    QMenu* menu() const { return menu_; }
    bool running() const { return !steps_.empty(); }
    // The document shown while the steps run.
    const DocumentView& document() const { return own_; }
    // The canvas was replayed from the shared document (a change, a resize, a zoom):
    // the step shown is put back on it.
    void reshow();
    // The caption of the step shown.
    QString caption() const;

private:
    void start(StepOrder order);
    void go(std::size_t step);
    void end();

    DocumentView own_;
    Links links_;
    std::vector<TransformStep> steps_;
    std::size_t at_ = 0;
    bool keyPointsWere_ = false;
    QMenu* menu_;
    QToolBar* bar_;
    QLabel* label_;
    QAction* next_;
    QAction* back_;
    QAction* end_;
};

} // namespace quillon
