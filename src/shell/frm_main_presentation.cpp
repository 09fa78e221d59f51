/*
 * Opens a second window onto the document this window draws and carries changes between the two.
 * showPresentation makes that window when there is none yet, handing it the shared objects, the
 * actions gathered by presentationEntries and a callback. The callback brings changes back through
 * the event loop to a replay here, while linkSliders passes newly kept sliders on to the other
 * window.
 */
#include "shell/frm_main.h"

#include "shell/canvas_view.h"
#include "shell/interface_scale.h"
#include "shell/presentation_window.h"
#include "shell/document_actions.h"
#include "shell/slider_panel.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

// The main window's side of 演示窗口: the window is made with the entries it shares, and
// each window shows what the other changed in the document.
namespace quillon {

// Each call makes new actions owned by this window, so it is called just when the presentation
// window is created.
std::vector<std::pair<QString, QList<QAction*>>> frmMain::presentationEntries()
{
    const auto named = [this](std::initializer_list<const char*> names) {
        QList<QAction*> found;
        for (const char* name : names) {
            if (auto* action = findChild<QAction*>(QLatin1String(name)))
                found << action;
        }
        return found;
    };
    // The eleven functions' dialogs, as their buttons open them, then the canvas's own.
    QList<QAction*> plots;
    for (const DialogEntry& entry : dialogs_) {
        if (findChild<QAction*>(QLatin1String(entry.button)))
            continue;
        auto* action = new QAction(QString::fromUtf8(entry.caption) + QStringLiteral("…"), this);
        action->setObjectName(QStringLiteral("act_") + QLatin1String(entry.button));
        // The action refers to the element of dialogs_ itself, which must stay in place as long as
        // the action lives.
        connect(action, &QAction::triggered, this, [this, &entry] { showDialog(entry); });
        plots << action;
    }
    plots << named({"actFunc", "actValueTable"});
    auto* cls = new QAction(QStringLiteral("清屏"), this);
    cls->setObjectName(QStringLiteral("actCls"));
    connect(cls, &QAction::triggered, this, &frmMain::cmdClsClicked);
    plots << cls;
    return {{QStringLiteral("文件"), named({"actSaveAs", "actPrint", "actPrintPreview", "actAddToSheet", "actSheet",
                                         "actRestoreSession"})},
            {QStringLiteral("编辑"), named({"actCopy"})},
            {QStringLiteral("图形"), plots},
            {QStringLiteral("帮助"), named({"actHelp"})}};
}

void frmMain::linkSliders()
{
    // The setter stores the sliders before it tells the presentation window, which may not have
    // been made yet.
    document_actions_->linkSliders({[this] { return kept_sliders_; },
                                    [this](const std::vector<SliderSetting>& sliders) {
                                        kept_sliders_ = sliders;
                                        if (presentation_)
                                            presentation_->sliders()->keptChanged();
                                    }});
}

PresentationWindow* frmMain::showPresentation()
{
    if (!presentation_) {
        // A change there shows here once the events in hand are done: a dragged slider
        // replays the large window first.
        auto pending = std::make_shared<bool>(false);
        // Changes that come before the event loop runs again share one replay: of three slider
        // moves, the first sets the timer and the other two return at the flag. The flag is shared
        // because the callback gets copied.
        const auto changed = [this, pending] {
            if (*pending)
                return;
            *pending = true;
            // The flag drops before the replay, so a change made during it sets a new timer.
            QTimer::singleShot(0, this, [this, pending] {
                *pending = false;
                // Up just while the replay and canvasChanged run, to mark a change that came from
                // the other window.
                presentation_changing_ = true;
                document_.replay();
                canvasChanged();
                presentation_changing_ = false;
            });
        };
        presentation_ = new PresentationWindow(this, {document_, changed, [this]() -> MessageSink& { return messages(); },
                                                      press_check_, sliders_, steps_, kept_sliders_, presentationEntries(),
                                                      picture_->actions()});
        scale_->add(presentation_);
    }
    presentation_->show();
    presentation_->raise();
    presentation_->activateWindow();
    return presentation_;
}

} // namespace quillon
