#include "shell/canvas_access.h"

#include "core/access/canvas_description.h"
#include "core/access/spoken_text.h"
#include "core/math/key_words.h"
#include "core/access/trace_point.h"
#include "shell/accessibility.h"
#include "shell/canvas_view.h"
#include "shell/menu_entry_access.h"
#include "shell/spoken_news.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace quillon {
namespace {

// The view as screen readers see it: a canvas whose description is composed when it is
// read, so that a long run of overlaid plots costs nothing while nobody listens, in the
// words it is read aloud in. How to hear the graph is its help; the description says it
// too while there is nothing else.
class CanvasAccessible : public QAccessibleWidget {
public:
    explicit CanvasAccessible(CanvasView* view) : QAccessibleWidget(view, QAccessible::Canvas) {}

    QString text(QAccessible::Text kind) const override
    {
        const auto* view = static_cast<const CanvasView*>(widget());
        if (kind == QAccessible::Description) {
            QStringList extra;
            if (view->viewOptions().keyPoints)
                extra << keyPointNotes(view->canvas());
            extra << view->note();
            if (isBlank(view->canvas()))
                extra << hearingSentence();
            return spokenText(describeCanvas(view->canvas(), extra));
        }
        if (kind == QAccessible::Help)
            return hearingSentence();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* canvasAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(CanvasView::staticMetaObject.className())) {
        if (auto* view = qobject_cast<CanvasView*>(object))
            return new CanvasAccessible(view);
    }
    return nullptr;
}

// The pointer's reading at a place of the view, from the canvas's interior.
void showReading(CanvasView* view, const QPoint& pos, const QPoint& global)
{
    const QString reading =
        pointerReading(view->canvas(), QPointF(pos - view->contentsRect().topLeft()));
    if (reading.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(global, reading, view);
}

// The view's actions in its one menu, which a screen reader names and which opens on its
// first entry, so that the reader says where it is at once. The menu is kept for the
// view's life: a reader holds on to the entries it was told of, which a menu made anew at
// each opening would leave dead.
void showMenu(CanvasView* view, QMenu* menu, const QPoint& global)
{
    if (menu->actions() != view->actions()) {
        menu->clear();
        menu->addActions(view->actions());
    }
    speakMenuEntries(menu);
    const QList<QAction*> entries = menu->actions();
    if (entries.isEmpty())
        return;
    const auto first = std::find_if(entries.begin(), entries.end(), [](const QAction* entry) {
        return !entry->isSeparator() && entry->isEnabled() && entry->isVisible();
    });
    // Once it shows: an entry made active before is not told to readers.
    if (first != entries.end())
        QTimer::singleShot(0, menu, [menu, entry = *first] { menu->setActiveAction(entry); });
    menu->exec(global);
    // The window's activation while the menu opens leaves a reader silent when it closes.
    presentFocusAgain(view->window());
}

} // namespace

CanvasAccess::CanvasAccess(CanvasView* view)
    : QObject(view), view_(view), news_(new SpokenNews(view)), menu_(new QMenu(view))
{
    menu_->setObjectName(QStringLiteral("canvasMenu"));
    menu_->setTitle(QStringLiteral("画布菜单"));
    menu_->setAccessibleName(menu_->title());
    QAccessible::installFactory(canvasAccessible); // once: a factory installed is kept
    useProgramAccessibility();
    view->setAccessibleName(QStringLiteral("画布"));
    fingerprint_ = fingerprint();
    // Moves update a tooltip that is shown.
    view->setMouseTracking(true);
    view->installEventFilter(this);
}

QString CanvasAccess::fingerprint() const
{
    const Canvas& canvas = view_->canvas();
    // The frame too: a zoom or a pan changes what the description says.
    const WorldFrame frame = canvas.view();
    QString print = QString::number(canvas.graphs().size()) + QLatin1Char(' ') +
                    QString::number(canvas.strokes().size()) + QLatin1Char(' ') +
                    QString::number(frame.left) + QLatin1Char(' ') + QString::number(frame.right) +
                    QLatin1Char(' ') + QString::number(frame.bottom) + QLatin1Char(' ') +
                    QString::number(frame.top);
    if (!canvas.graphs().empty()) {
        const Graph& last = canvas.graphs().back();
        print += QLatin1Char(' ') + last.description.function + last.description.formula.linear();
        if (last.description.range)
            print += last.description.range->from + last.description.range->to;
    }
    return print;
}

void CanvasAccess::canvasChanged()
{
    QString print = fingerprint();
    if (print == fingerprint_)
        return;
    fingerprint_ = std::move(print);
    QAccessibleEvent changed(view_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
    announce(canvasNews(view_->canvas()));
}

void CanvasAccess::announce(const QString& news)
{
    if (!news.isEmpty())
        news_->say(news);
}

void CanvasAccess::announceNow(const QString& news)
{
    if (!news.isEmpty())
        news_->sayNow(news);
}

bool CanvasAccess::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        showReading(view_, help->pos(), help->globalPos());
        return true;
    }
    case QEvent::MouseMove:
        if (QToolTip::isVisible()) {
            const auto* move = static_cast<QMouseEvent*>(event);
            showReading(view_, move->position().toPoint(), move->globalPosition().toPoint());
        }
        break;
    case QEvent::ContextMenu:
        if (view_->contextMenuPolicy() == Qt::ActionsContextMenu) {
            showMenu(view_, menu_, static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            const QPoint centre = view_->rect().center();
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, view_->mapToGlobal(centre));
            QCoreApplication::sendEvent(view_, &menu);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quillon
