#pragma once

#include "core/plot/plot_procedure.h"
#include "core/view/document_view.h"
#include "core/view/session_file.h"
#include "core/view/sheet_document.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QMenu;

namespace quillon {

class CanvasView;
class SheetWindow;

// The window's sheet in progress, in the 图集 menu: 加入作业 adds the canvas's document as
// a panel, 作业… opens the sheet's window (SheetWindow) with its choices and preview.
class SheetActions : public QObject {
    Q_OBJECT
public:
    using Messages = std::function<MessageSink&()>;
    // The entries go into menu before its entry named before.
    // check: why no dialog could have made a press of a sheet session.
    SheetActions(CanvasView* view, QMenu* menu, const char* before, const DocumentView& document,
                 PressRunner runner, PressCheck check, Messages messages);

    // 加入作业: the document in force, in the view shown (or fitted, when it is the plots'
    // own), as the sheet's next panel; whether there was a graph to add.
    bool addCanvas();
    // 作业…: the sheet's window, made when first asked for.
    SheetWindow* showWindow();
    const SheetDocument& sheet() const { return sheet_; }

Q_SIGNALS:
    // The sheet's window was made, for the window to show it at its 界面大小.
    void windowMade(QWidget* window);

private:
    CanvasView* view_;
    const DocumentView& document_;
    PressRunner runner_;
    PressCheck check_;
    Messages messages_;
    SheetDocument sheet_;
    QPointer<SheetWindow> window_;
};

} // namespace quillon
