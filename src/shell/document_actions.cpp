/*
 * Puts the undo, view and session commands on the canvas and turns wheel and mouse events into
 * zooming and panning. Undo, redo, fit, zoom and pan run through change(), which lets one run at a
 * time, gives the document a budget for it and afterwards refreshes the actions and calls
 * changed_. View options take another way: their check marks are the state, which is given to the
 * view and written to QSettings. The actions must exist before documentChanged() or setOptions()
 * runs, as both use them without a test.
 */
#include "shell/document_actions.h"

#include "core/plot/frame_limits.h"
#include "core/view/view_option_names.h"
#include "shell/canvas_view.h"
#include "shell/replay_progress.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace quillon {
namespace {

// One notch of the wheel or one zoom key: 5/4 nearer or further.
constexpr double ZoomStep = 0.8;
// A wheel's notch, in eighths of a degree.
constexpr int WheelNotch = 120;
// A Ctrl+arrow moves the frame by a tenth of its size.
constexpr double PanStep = 0.1;

// Where the view goes no further: said and shown at the canvas, not in a box that a
// turning wheel would meet at every notch.
constexpr const char* ZoomInLimit = "已放大到极限，不能再放大。";
constexpr const char* ZoomOutLimit = "已缩小到极限，不能再缩小。";
constexpr const char* PanLimit = "视图已移到极限，不能再移动。";

// The one view option with a key of its own.
constexpr struct {
    const char* option;
    QKeyCombination key;
} KeyPointsShortcut = {"key-points", Qt::CTRL | Qt::Key_K};

QString settingsKey(const ViewOptionName& option)
{
    return QStringLiteral("view/") + QLatin1String(option.key);
}

QAction* separator(QObject* parent)
{
    auto* line = new QAction(parent);
    line->setSeparator(true);
    return line;
}

} // namespace

DocumentActions::DocumentActions(CanvasView* view, DocumentView& document, Changed changed,
                                 Messages messages, PressCheck check)
    : QObject(view),
      view_(view),
      document_(document),
      changed_(std::move(changed)),
      messages_(std::move(messages)),
      check_(std::move(check)),
      session_path_(QDir::home().filePath(QStringLiteral("quillon.quillon")))
{
    view_->addAction(separator(view_));
    undo_ = addAction(nullptr, "actUndo", "撤销", {QKeySequence::Undo},
                      [this] { change([this] { document_.undo(); }); });
    redo_ = addAction(nullptr, "actRedo", "重做",
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                      [this] { change([this] { document_.redo(); }); });
    view_->addAction(separator(view_));
    addViewMenu();
    addSessionMenu();
    view_->addAction(separator(view_));
    view_->installEventFilter(this);
    // Comes after the actions are made because it needs undo_ and redo_, and sets whether they are
    // enabled from the start.
    documentChanged();
}

QAction* DocumentActions::addAction(QMenu* menu, const char* name, const char* caption,
                                    const QList<QKeySequence>& keys,
                                    const std::function<void()>& run)
{
    auto* action = new QAction(QString::fromUtf8(caption), view_);
    action->setObjectName(QString::fromLatin1(name));
    // A key listed twice (a platform's standard key may be the one given beside it) would
    // be two shortcuts of one key, which Qt takes as ambiguous and runs neither.
    QList<QKeySequence> unique;
    for (const QKeySequence& key : keys) {
        if (!key.isEmpty() && !unique.contains(key))
            unique << key;
    }
    action->setShortcuts(unique);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, run);
    if (menu)
        menu->addAction(action);
    else
        view_->addAction(action);
    return action;
}

void DocumentActions::addViewMenu()
{
    auto* menu = new QMenu(QStringLiteral("视图"), view_);
    menu->setObjectName(QStringLiteral("mnuView"));
    menu->setAccessibleName(QStringLiteral("视图"));
    const auto zoomAtCentre = [this](int notches) {
        // Takes the frame the document has of its own, or else the one the canvas shows; a frame
        // from 0 to 8 gives the centre 4.
        const WorldFrame f = document_.viewFrame().value_or(view_->canvas().view());
        zoom(notches, {(f.left + f.right) / 2, (f.bottom + f.top) / 2});
    };
    addAction(menu, "actZoomIn", "放大",
              {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(QKeySequence::ZoomIn)},
              [zoomAtCentre] { zoomAtCentre(1); });
    addAction(menu, "actZoomOut", "缩小",
              {QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence(QKeySequence::ZoomOut)},
              [zoomAtCentre] { zoomAtCentre(-1); });
    addAction(menu, "actFit", "适合范围", {}, [this] {
        // Captured by reference, which holds because change() runs the function before it returns.
        bool free = true;
        if (change([this, &free] { free = document_.fit(); }) && !free)
            sayLimit(QString::fromUtf8(messages::FitBeyondLimits));
    });
    addAction(menu, "actOriginalView", "原始视图", {QKeySequence(Qt::CTRL | Qt::Key_0)},
              [this] { change([this] { document_.setViewFrame(std::nullopt); }); });
    // Ctrl+arrows move the frame; the plain arrows walk the trace point.
    const struct {
        const char* name;
        const char* caption;
        Qt::Key key;
        double right, up;
    } pans[] = {{"actPanLeft", "视图左移", Qt::Key_Left, -PanStep, 0},
                {"actPanRight", "视图右移", Qt::Key_Right, PanStep, 0},
                {"actPanUp", "视图上移", Qt::Key_Up, 0, PanStep},
                {"actPanDown", "视图下移", Qt::Key_Down, 0, -PanStep}};
    for (const auto& pan : pans) {
        // The distances are copied, since pans is gone when the key is pressed, and this-> is
        // needed because the loop variable hides the method.
        QAction* action = addAction(nullptr, pan.name, pan.caption, {QKeySequence(Qt::CTRL | pan.key)},
                                    [this, right = pan.right, up = pan.up] { this->pan(right, up); });
        // Keys only: not an entry of the menu.
        view_->removeAction(action);
        // A shortcut works through the widgets its action is added to, so after the removal the
        // window must hold it. window() is asked now: the canvas has to be in its window before
        // this object is made, or the action returns to the canvas.
        view_->window()->addAction(action);
    }
    menu->addSeparator();
    QSettings settings;
    ViewOptions remembered;
    for (std::size_t i = 0; i < ViewOptionNames.size(); ++i) {
        const ViewOptionName& option = ViewOptionNames[i];
        QList<QKeySequence> keys;
        if (qstrcmp(option.key, KeyPointsShortcut.option) == 0)
            keys << KeyPointsShortcut.key;
        QAction* action = addAction(menu, option.key, option.caption, keys, [this] {
            view_->setViewOptions(checkedOptions());
            rememberOptions();
            optionsChanged();
        });
        action->setObjectName(QStringLiteral("act") + QLatin1String(option.key));
        action->setCheckable(true);
        remembered.*option.member = settings.value(settingsKey(option), false).toBool();
        checks_[i] = action;
    }
    view_->addAction(menu->menuAction());
    // Has to follow the loop, since setOptions() uses every entry of checks_.
    setOptions(remembered);
}

ViewOptions DocumentActions::checkedOptions() const
{
    ViewOptions options;
    for (std::size_t i = 0; i < ViewOptionNames.size(); ++i)
        options.*ViewOptionNames[i].member = checks_[i]->isChecked();
    return options;
}

void DocumentActions::setOptions(const ViewOptions& options)
{
    // setChecked() does not emit triggered, so setting the options from code neither writes the
    // settings nor calls optionsChanged().
    for (std::size_t i = 0; i < ViewOptionNames.size(); ++i)
        checks_[i]->setChecked(options.*ViewOptionNames[i].member);
    view_->setViewOptions(options);
}

void DocumentActions::rememberOptions() const
{
    QSettings settings;
    for (std::size_t i = 0; i < ViewOptionNames.size(); ++i)
        settings.setValue(settingsKey(ViewOptionNames[i]), checks_[i]->isChecked());
}

void DocumentActions::zoom(int notches, QPointF centre)
{
    bool free = true;
    // One notch in gives the factor 0.8, two give 0.64, and one notch out gives 1.25.
    const bool done = change([this, &free, notches, centre] {
        free = document_.zoom(std::pow(ZoomStep, notches), centre);
    });
    // Nothing is said when the change was cancelled or refused: the limit is reported only for one
    // that ran to its end.
    if (done && !free)
        sayLimit(QString::fromUtf8(notches > 0 ? ZoomInLimit : ZoomOutLimit));
}

void DocumentActions::pan(double right, double up)
{
    bool free = true;
    if (change([this, &free, right, up] { free = document_.pan(right, up); }) && !free)
        sayLimit(QString::fromUtf8(PanLimit));
}

void DocumentActions::sayLimit(const QString& said)
{
    view_->announce(said);
    QToolTip::showText(view_->mapToGlobal(view_->rect().center()), said, view_);
}

bool DocumentActions::change(const std::function<void()>& what)
{
    // A call that arrives while another change is running is dropped, not queued.
    if (changing_)
        return false;
    changing_ = true;
    bool done = false;
    {
        // The block ends the progress before the actions are refreshed. The budget comes from it,
        // so the document's pointer is reset first and stopped() is read while the progress still
        // exists.
        ReplayProgress progress(view_->window());
        document_.setBudget(progress.budget());
        what();
        document_.setBudget(nullptr);
        done = !progress.budget()->stopped();
    }
    changing_ = false;
    // Runs after a cancelled change too, so the menu entries and whoever is behind changed_ follow
    // the document as it now is.
    documentChanged();
    changed_();
    return done;
}

void DocumentActions::documentChanged()
{
    undo_->setEnabled(document_.document().canUndo());
    redo_->setEnabled(document_.document().canRedo());
    keepLater();
}

void DocumentActions::endDrag()
{
    if (!drag_)
        return;
    // Cleared before pan(), so that a second call while that runs finds no drag and returns. The
    // shift is read before it is reset.
    drag_.reset();
    const QPoint step = view_->shift();
    view_->setShift({});
    const QSize size = view_->contentsRect().size();
    // A click without movement moves nothing, and an empty canvas would make the divisions below
    // divide by zero.
    if (step.isNull() || size.isEmpty())
        return;
    // The picture follows the pointer: the frame moves the other way.
    const double right = -static_cast<double>(step.x()) / size.width();
    // Widget y grows downwards and world y upwards: on a canvas of 800 by 600, a drag of 80 right
    // and 60 down gives right −0.1 and up 0.1.
    const double up = static_cast<double>(step.y()) / size.height();
    pan(right, up);
}

QPointF DocumentActions::worldAt(QPoint widget) const
{
    // The image is measured in device pixels: with the contents starting at 10, 10 and a ratio of
    // 2, the widget point 110, 60 becomes 200, 100.
    const QPointF image = QPointF(widget - view_->contentsRect().topLeft()) *
                          view_->canvas().Image().devicePixelRatio();
    return view_->canvas().worldAt(image);
}

bool DocumentActions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int angle = wheel->angleDelta().y();
        if (angle == 0)
            return false;
        // A drag under way is settled first, so that the point under the pointer is looked up in
        // the frame after the move.
        endDrag();
        // A turn back starts afresh rather than undoing part of a notch.
        if ((angle > 0) != (wheel_angle_ > 0))
            wheel_angle_ = 0;
        wheel_angle_ += angle;
        // The division cuts toward zero, so both directions work alike: two turns of 80 make 160,
        // which is one notch with 40 left for the next event.
        const int notches = wheel_angle_ / WheelNotch;
        if (notches == 0)
            return true;
        wheel_angle_ -= notches * WheelNotch;
        const QPointF centre = worldAt(wheel->position().toPoint());
        zoom(notches, centre);
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            drag_ = mouse->position().toPoint();
        // The press is left to the canvas too, whereas moves during a drag are consumed below.
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!drag_)
            return false;
        // The release went elsewhere (a menu, another window): the drag is over.
        if (!(mouse->buttons() & Qt::LeftButton)) {
            endDrag();
            return false;
        }
        // The picture follows the pointer as it is; the document is replayed once, at the end.
        view_->setShift(mouse->position().toPoint() - *drag_);
        return true;
    }
    // Losing the focus ends a drag as the release does, and what was moved until then is applied.
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
        endDrag();
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace quillon
