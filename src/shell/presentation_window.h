#pragma once

#include "core/plot/canvas.h"
#include "core/plot/plot_state.h"
#include "core/view/document_view.h"
#include "core/view/field_slider.h"
#include "core/view/session_file.h"
#include "core/view/transform_step.h"

#include <QList>
#include <QMainWindow>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;

namespace quillon {

class CanvasView;
class DocumentActions;
class GraphListener;
class PresentationSteps;
class SliderPanel;

// What the presentation window takes from the main window.
struct PresentationLinks {
    // The main window's document view: its document is shared, undo with it.
    const DocumentView& shared;
    // The document changed here: the main window shows it again.
    std::function<void()> changed;
    std::function<MessageSink&()> messages;
    PressCheck check;
    PressSliders sliders;
    PressSteps steps;
    // The sliders a session keeps: the main window's, which outlive this window.
    std::vector<SliderSetting>& kept;
    // The main window's entries this window's menus offer as they are, by the name of the
    // menu they go under (文件, 编辑, 图形, 帮助), in order.
    std::vector<std::pair<QString, QList<QAction*>>> entries;
    // Every entry of the canvas's menu: those placed nowhere above, and that this window
    // has no twin of, go under 图形 too.
    QList<QAction*> canvasMenu;
};

// 演示窗口: the document at the size of a large window or a projector (F11 full screen),
// replayed at that size in a view of its own (zoom, pan, fit and the view options),
// with the document and its undo shared with the main window; a menu bar with every
// entry of the canvas's menu, a tool bar of the common ones, the same keys, and the
// 参数 panel of sliders at its side.
class PresentationWindow : public QMainWindow {
    Q_OBJECT
public:
    PresentationWindow(QWidget* parent, PresentationLinks links);
    ~PresentationWindow() override;

    // The document changed in the main window: shown again here.
    void documentChanged();

    const Canvas& canvas() const { return canvas_; }
    CanvasView* view() const { return view_; }
    SliderPanel* sliders() const { return sliders_; }
    DocumentView& documentView() { return document_; }
    PresentationSteps* steps() const { return steps_; }
    // What the canvas shows: the shared document, or the transformation steps while they run.
    const DocumentView& shownDocument() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus(const PresentationLinks& links);
    QMenu* menu(const QString& caption, const char* name);
    QAction* own(const char* name) const;
    // The document or this view changed here.
    void shown();
    // The canvas changed: the view, the listener and the panel follow.
    void refreshed();
    // The press whose steps 变换步骤 shows: the one chosen in the 参数 panel, else the last.
    std::optional<Press> stepsPress() const;

    Canvas canvas_;
    PlotState state_;
    DocumentView document_;
    std::function<void()> changed_;
    CanvasView* view_ = nullptr;
    DocumentActions* actions_ = nullptr;
    GraphListener* listener_ = nullptr;
    SliderPanel* sliders_ = nullptr;
    PresentationSteps* steps_ = nullptr;
};

} // namespace quillon
