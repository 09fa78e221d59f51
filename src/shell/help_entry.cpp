/*
 * Adds a help entry to a widget's actions and, when it is chosen, shows a guide to using the
 * program by keyboard, with hearingSentence supplying the middle part.
 */
#include "shell/help_entry.h"

#include "core/access/trace_point.h"

#include <QAction>
#include <QWidget>

namespace quillon {

QString helpGuide()
{
    return QStringLiteral("画图：按 Tab 走到一个函数按钮，如“正弦函数”，按 Enter 打开它的对话框；"
                          "Ctrl+Tab 在各栏之间移动，填好后按 Enter 画图。") +
           hearingSentence() +
           QStringLiteral("Ctrl+Z 撤销，Ctrl+Shift+Z 重做。Shift+F10 打开画布菜单，F1 再听这份说明。");
}

void addHelpEntry(QWidget* view, std::function<MessageSink&()> messages)
{
    auto* help = new QAction(QStringLiteral("帮助"), view);
    help->setObjectName(QStringLiteral("actHelp"));
    help->setShortcut(QKeySequence::HelpContents);
    help->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(help, &QAction::triggered, view,
                     [messages = std::move(messages)] { messages().showMessage(helpGuide()); });
    auto* line = new QAction(view);
    line->setSeparator(true);
    // The separator goes first, to set help apart from the actions added before it.
    view->addActions({line, help});
}

} // namespace quillon
