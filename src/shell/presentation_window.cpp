/*
 * Builds a second top-level window that shows the main window's document on a canvas of its own
 * size. A change made here goes through shown(), which brings the steps, the view, the listener
 * and the panel up to date, and then through changed_ to the main window; a change made there
 * comes in through documentChanged(), which replays first. The view and the listener draw from
 * shownDocument(), so the transformation steps can take over the canvas while they run. The
 * constructor's order matters: menus and tool bar find their entries by object name, so each
 * action must exist and be named before buildMenus().
 */
#include "shell/presentation_window.h"

#include "core/view/replay_drawing.h"
#include "shell/access_actions.h"
#include "shell/app_icon.h"
#include "shell/canvas_view.h"
#include "shell/document_actions.h"
#include "shell/graph_listener.h"
#include "shell/presentation_steps.h"
#include "shell/slider_panel.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QToolBar>

namespace quillon {
namespace {

// A window for a projector opens at a size a laptop's screen holds too.
constexpr QSize OpeningSize(1024, 720);

// The tool bar: the entries a lesson uses most, by name.
constexpr const char* ToolEntries[] = {"actUndo", "actRedo", "actZoomIn", "actZoomOut", "actFit",
                                       "actOriginalView", "actListen", "actFullScreen", "actSliders"};

} // namespace

// canvas_ and state_ are declared ahead of document_ in the class, so they exist when it is given
// them. Only links.changed is moved from; the body still reads the rest of links, and has to call
// the callback as changed_.
PresentationWindow::PresentationWindow(QWidget* parent, PresentationLinks links)
    : QMainWindow(parent, Qt::Window),
      canvas_(OpeningSize, devicePixelRatioF(), QGuiApplication::palette().color(QPalette::ButtonText).rgb()),
      document_(canvas_, state_, links.shared.runner(), links.shared.sharedDocument()),
      changed_(std::move(links.changed))
{
    setObjectName(QStringLiteral("frmPresentation"));
    setWindowTitle(QStringLiteral("演示窗口 — Quillon"));
    setWindowIcon(appIcon());
    canvas_.setAspectKept(true);
    // Asks shownDocument() at each replay instead of holding on to document_, so the picture
    // switches to the steps and back by itself. steps_ is still null at this point, which
    // shownDocument() tests for.
    view_ = new CanvasView(this, canvas_, [this](const ViewOptions& options) {
        return replayedPicture(shownDocument(), canvas_, options);
    });
    view_->setObjectName(QStringLiteral("picPresentation"));
    view_->setAccessibleName(QStringLiteral("画布"));
    view_->setMinimumSize(160, 120);
    setCentralWidget(view_);
    // This window is brought up to date before the main window hears of the change.
    actions_ = new DocumentActions(view_, document_, [this] {
        shown();
        changed_();
    }, links.messages, links.check);
    listener_ = new GraphListener(view_, canvas_, links.messages, [this] { return EveryStroke(shownDocument(), canvas_); });
    auto* sound = new AccessActions(view_, [this] { return replayedCanvas(shownDocument(), canvas_); }, listener_, links.messages);
    actions_->linkSound({[sound] { return sound->soundOptions(); },
                         [sound](const SoundOptions& options) { sound->setSoundOptions(options); }});
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);

    sliders_ = new SliderPanel(this, document_, links.sliders, links.kept, [this](bool settled) {
        // The same curves with a coefficient changed: the trace point stays at its x, and
        // a screen reader hears of it once the step is over, not at every frame.
        if (settled) {
            view_->canvasChanged();
            sliders_->documentChanged();
        } else {
            view_->canvasRedrawn();
        }
        // The listener and the main window are told of unsettled steps too: the document is
        // shared, so both have to follow the slider while it moves.
        listener_->curvesMoved(settled);
        changed_();
    }, [this](const QString& news) { view_->announce(news); });
    // A session saved or opened here keeps the sliders as the main window's does.
    actions_->linkSliders({[&kept = links.kept] { return kept; },
                           [this, &kept = links.kept](const std::vector<SliderSetting>& sliders) {
                               // kept is bound to the main window's vector itself, not to links,
                               // which is gone when the constructor returns. Assigning through it
                               // changes the list both windows use, and the panel is then told to
                               // read it again.
                               kept = sliders;
                               sliders_->keptChanged();
                           }});
    auto* dock = new QDockWidget(QStringLiteral("参数"), this);
    dock->setObjectName(QStringLiteral("dckSliders"));
    dock->setWidget(sliders_);
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    // The dock makes this action and keeps its check mark in step with the panel being open or
    // closed. It gets its name here so that own("actSliders") finds it for the menu and the tool
    // bar.
    QAction* panel = dock->toggleViewAction();
    panel->setObjectName(QStringLiteral("actSliders"));
    panel->setText(QStringLiteral("参数"));

    auto* fullScreen = new QAction(QStringLiteral("全屏"), this);
    fullScreen->setObjectName(QStringLiteral("actFullScreen"));
    fullScreen->setCheckable(true);
    fullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    fullScreen->setShortcutContext(Qt::WindowShortcut);
    // toggled fires for a click, for F11 and for a setChecked() in code, so each of them changes
    // the window's state.
    connect(fullScreen, &QAction::toggled, this, [this](bool on) { on ? showFullScreen() : showNormal(); });
    addAction(fullScreen);
    auto* leave = new QAction(QStringLiteral("退出演示"), this);
    leave->setObjectName(QStringLiteral("actLeavePresentation"));
    leave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    leave->setShortcutContext(Qt::WindowShortcut);
    connect(leave, &QAction::triggered, this, &QWidget::close);
    addAction(leave);

    // Made before buildMenus(), which puts steps_->menu() under 视图.
    steps_ = new PresentationSteps(canvas_, state_, {this, view_, document_, links.steps, links.messages,
                                                     [this] { return stepsPress(); }, [this] { refreshed(); }});
    buildMenus(links);
    // Installed only now that steps_ and sliders_ exist: a resize of the view ends in shown(),
    // which uses both without a test.
    view_->installEventFilter(this);
    // The keys of the canvas work as the window opens.
    view_->setFocus();
    // The canvas's opening size plus 360 by 80 for what stands round it: 1384 by 800.
    resize(OpeningSize + QSize(360, 80));
}

// C++ destroys the members before the base class, and QObject would delete the children only after
// that, hence the deletes by hand. Deleting a child also takes it off its parent's list, so it is
// not deleted twice.
PresentationWindow::~PresentationWindow()
{
    // The steps, the panel and the view show this window's document and canvas: they go while these
    // are still here, and before the window's own layout and menus.
    delete steps_;
    delete sliders_;
    delete view_;
}

QMenu* PresentationWindow::menu(const QString& caption, const char* name)
{
    QMenu* added = menuBar()->addMenu(caption);
    added->setObjectName(QLatin1String(name));
    added->setAccessibleName(caption);
    return added;
}

// The search goes down through all children, so an action held by a child, such as the dock's
// actSliders, is found too. Null when none has the name.
QAction* PresentationWindow::own(const char* name) const
{
    return findChild<QAction*>(QLatin1String(name));
}

// Puts existing QAction objects into the menus, not copies, so an entry's enabled state, check
// mark and effect are the same wherever it appears.
void PresentationWindow::buildMenus(const PresentationLinks& links)
{
    // The first pair with the menu's name counts; a name that is not among them gives an empty
    // list, which adds nothing.
    const auto given = [&links](const QString& menu) {
        for (const auto& [name, entries] : links.entries) {
            if (name == menu)
                return entries;
        }
        return QList<QAction*>();
    };
    // Takes the entries out of a submenu of the canvas's own menu, so that they stand directly in
    // a menu of the bar. Empty when the view has no such submenu.
    const auto submenuEntries = [this](const char* name) {
        const auto* sub = view_->findChild<QMenu*>(QLatin1String(name));
        return sub ? sub->actions() : QList<QAction*>();
    };
    QMenu* file = menu(QStringLiteral("文件"), "mnuFile");
    file->addActions({own("actOpenSession"), own("actSaveSession")});
    file->addActions(given(QStringLiteral("文件")));
    file->addSeparator();
    file->addAction(own("actLeavePresentation"));

    QMenu* edit = menu(QStringLiteral("编辑"), "mnuEdit");
    edit->addActions({own("actUndo"), own("actRedo")});
    edit->addSeparator();
    edit->addActions(given(QStringLiteral("编辑")));
    edit->addAction(own("actCopyBraille"));

    QMenu* view = menu(QStringLiteral("视图"), "mnuPresentationView");
    view->addActions(submenuEntries("mnuView"));
    view->addSeparator();
    view->addActions({own("actFullScreen"), own("actSliders")});
    view->addSeparator();
    view->addMenu(steps_->menu());

    QMenu* plots = menu(QStringLiteral("图形"), "mnuPlots");
    plots->addActions(given(QStringLiteral("图形")));

    QMenu* sound = menu(QStringLiteral("声音"), "mnuPresentationSound");
    sound->addAction(own("actListen"));
    sound->addSeparator();
    sound->addActions(submenuEntries("mnuSound"));

    QMenu* help = menu(QStringLiteral("帮助"), "mnuHelp");
    help->addActions(given(QStringLiteral("帮助")));

    // The canvas's other entries (those added to its menu later on) under 图形, unless
    // placed already or this window has one of its own by that name.
    QList<QAction*> placed;
    // Each action on the bar came from menu(), so bar->menu() is not null. Only the first level is
    // gathered: a submenu counts as one entry, and what is inside it is not looked at.
    for (QAction* bar : menuBar()->actions())
        placed << bar->menu()->actions();
    // An entry that opens a submenu is compared by the submenu's name, any other by its own. One
    // without a name has no twin and is placed.
    const auto twin = [this](const QAction* entry) {
        const QString name = entry->menu() ? entry->menu()->objectName() : entry->objectName();
        return !name.isEmpty() && (own(qPrintable(name)) || view_->findChild<QMenu*>(name));
    };
    for (QAction* entry : links.canvasMenu) {
        // Goes in before the last entry, which therefore stays last: x and y put into [A, Z] give
        // [A, x, y, Z]. In an empty menu value(-1) is null, and insertAction() then appends.
        if (!entry->isSeparator() && !placed.contains(entry) && !twin(entry))
            plots->insertAction(plots->actions().value(plots->actions().size() - 1), entry);
    }

    QToolBar* tools = addToolBar(QStringLiteral("常用"));
    tools->setObjectName(QStringLiteral("tlbPresentation"));
    for (const char* name : ToolEntries) {
        if (QAction* entry = own(name))
            tools->addAction(entry);
    }
}

// steps_ is null until the constructor has made it, and document_ is the answer until then.
const DocumentView& PresentationWindow::shownDocument() const
{
    return steps_ && steps_->running() ? steps_->document() : document_;
}

std::optional<Press> PresentationWindow::stepsPress() const
{
    const PressDocument& document = document_.document();
    // The panel's choice is an index into the document, checked against its present size before
    // use; without a choice, or with one past the end, the last entry counts.
    if (const std::optional<std::size_t>& chosen = sliders_->chosen(); chosen && *chosen < document.size())
        return document.entry(*chosen).press;
    // After 清屏 there is none.
    return document.size() > 0 ? document.entry(document.size() - 1).press : std::nullopt;
}

void PresentationWindow::shown()
{
    // The steps go first, so that the view and the listener find them up to date when refreshed()
    // makes them look.
    steps_->reshow();
    refreshed();
}

// Does not call changed_: the steps have this as their callback, and what they draw concerns this
// window's canvas only.
void PresentationWindow::refreshed()
{
    view_->canvasChanged();
    listener_->canvasChanged();
    sliders_->documentChanged();
}

// The document is shared but the canvas is not, so it must be replayed here before anything shows
// it. changed_ is left out, since the news came from the main window and would only go back to it.
void PresentationWindow::documentChanged()
{
    document_.replay();
    actions_->documentChanged();
    shown();
}

bool PresentationWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The canvas fills the window: replayed at its new size, never a scaled picture.
    if (watched == view_ && event->type() == QEvent::Resize) {
        // Both sizes are in device-independent pixels: at a ratio of 2 an image of 2048 by 1440
        // counts as 1024 by 720, and a view with that interior causes no replay. An empty interior
        // is passed over, as no canvas could have that size.
        const QSize interior = view_->contentsRect().size();
        if (!interior.isEmpty() && interior != canvas_.Image().deviceIndependentSize().toSize()) {
            document_.resizeCanvas(interior);
            shown();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace quillon
