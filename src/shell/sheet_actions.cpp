/*
 * Holds the sheet in progress and offers two menu entries for it: one copies the canvas's presses
 * into a new panel, the other opens the sheet's window, which is handed the same sheet_.
 */
#include "shell/sheet_actions.h"

#include "shell/canvas_view.h"
#include "shell/sheet_window.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace quillon {

SheetActions::SheetActions(CanvasView* view, QMenu* menu, const char* before,
                           const DocumentView& document, PressRunner runner, PressCheck check,
                           Messages messages)
    : QObject(view), view_(view), document_(document), runner_(std::move(runner)), check_(std::move(check)),
      messages_(std::move(messages))
{
    sheet_.options = handoutOptions(false);
    sheet_.grid = {2, 3};
    auto* add = new QAction(QStringLiteral("加入作业"), menu);
    add->setObjectName(QStringLiteral("actAddToSheet"));
    auto* open = new QAction(QStringLiteral("作业…"), menu);
    open->setObjectName(QStringLiteral("actSheet"));
    connect(add, &QAction::triggered, this, [this] { addCanvas(); });
    connect(open, &QAction::triggered, this, [this] { showWindow(); });
    const QList<QAction*> entries = menu->actions();
    const auto next = std::find_if(entries.begin(), entries.end(), [before](const QAction* entry) {
        return entry->objectName() == QLatin1String(before);
    });
    // When no entry has the name before, the null pointer makes insertActions() append both at the
    // end.
    menu->insertActions(next == entries.end() ? nullptr : *next, {add, open});
}

bool SheetActions::addCanvas()
{
    // Entries in the document do not prove that a graph was drawn, so the canvas is asked as well.
    if (document_.document().size() == 0 || view_->canvas().graphs().empty()) {
        messages_().showMessage(QStringLiteral("画布上没有图形，没有加入作业。"));
        return false;
    }
    SheetPanelPresses panel{{}, document_.viewFrame()};
    // Copies each entry in order, those without a press included.
    for (std::size_t i = 0; i < document_.document().size(); ++i)
        panel.presses.push_back(document_.document().entry(i).press);
    sheet_.panels.push_back(std::move(panel));
    view_->announceNow(QStringLiteral("已加入作业，第 %1 题。").arg(sheet_.panels.size()));
    if (window_)
        window_->panelsChanged();
    return true;
}

SheetWindow* SheetActions::showWindow()
{
    // window_ is a QPointer: null before the first call, and again should the window be destroyed,
    // when a new one is made. windowMade goes out before show(), so its receiver can size the
    // window first.
    if (!window_) {
        window_ = new SheetWindow(view_->window(), sheet_, runner_, check_, messages_);
        Q_EMIT windowMade(window_);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    return window_;
}

} // namespace quillon
