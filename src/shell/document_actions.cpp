#include "shell/document_actions.h"

#include "core/media/unsaved_messages.h"
#include "core/view/session_file.h"
#include "core/view/view_option_names.h"
#include "shell/canvas_view.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QWheelEvent>

#include <cmath>

namespace quillon {
namespace {

// One notch of the wheel or one zoom key: 5/4 nearer or further.
constexpr double ZoomStep = 0.8;
// A Ctrl+arrow moves the frame by a tenth of its size.
constexpr double PanStep = 0.1;

const QString SessionFilter = QStringLiteral("Quillon 图集 (*.quillon)");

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
    documentChanged();
}

QAction* DocumentActions::addAction(QMenu* menu, const char* name, const char* caption,
                                    const QList<QKeySequence>& keys,
                                    const std::function<void()>& run)
{
    auto* action = new QAction(QString::fromUtf8(caption), view_);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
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
    const auto zoomAtCentre = [this](double factor) {
        const WorldFrame f = document_.viewFrame().value_or(view_->canvas().view());
        change([this, factor, f] {
            document_.zoom(factor, {(f.left + f.right) / 2, (f.bottom + f.top) / 2});
        });
    };
    addAction(menu, "actZoomIn", "放大",
              {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(QKeySequence::ZoomIn)},
              [zoomAtCentre] { zoomAtCentre(ZoomStep); });
    addAction(menu, "actZoomOut", "缩小",
              {QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence(QKeySequence::ZoomOut)},
              [zoomAtCentre] { zoomAtCentre(1 / ZoomStep); });
    addAction(menu, "actFit", "适合范围", {}, [this] { change([this] { document_.fit(); }); });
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
        QAction* action = addAction(nullptr, pan.name, pan.caption, {QKeySequence(Qt::CTRL | pan.key)},
                                    [this, right = pan.right, up = pan.up] {
                                        change([this, right, up] { document_.pan(right, up); });
                                    });
        // Keys only: not an entry of the menu.
        view_->removeAction(action);
        view_->window()->addAction(action);
    }
    menu->addSeparator();
    QSettings settings;
    ViewOptions remembered;
    for (std::size_t i = 0; i < ViewOptionNames.size(); ++i) {
        const ViewOptionName& option = ViewOptionNames[i];
        QAction* action = addAction(menu, option.key, option.caption, {}, [this] {
            view_->setViewOptions(checkedOptions());
            rememberOptions();
        });
        action->setObjectName(QStringLiteral("act") + QLatin1String(option.key));
        action->setCheckable(true);
        remembered.*option.member = settings.value(settingsKey(option), false).toBool();
        checks_[i] = action;
    }
    view_->addAction(menu->menuAction());
    setOptions(remembered);
}

void DocumentActions::addSessionMenu()
{
    auto* menu = new QMenu(QStringLiteral("图集"), view_);
    menu->setObjectName(QStringLiteral("mnuSession"));
    menu->setAccessibleName(QStringLiteral("图集"));
    addAction(menu, "actSaveSession", "保存图集…", {}, [this] {
        const QString path = QFileDialog::getSaveFileName(view_->window(), QStringLiteral("保存图集"),
                                                          session_path_, SessionFilter);
        if (path.isEmpty())
            return;
        saveSession(path.endsWith(QLatin1String(".quillon"), Qt::CaseInsensitive)
                        ? path
                        : path + QStringLiteral(".quillon"));
    });
    addAction(menu, "actOpenSession", "打开图集…", {}, [this] {
        const QString path = QFileDialog::getOpenFileName(view_->window(), QStringLiteral("打开图集"),
                                                          session_path_, SessionFilter);
        if (!path.isEmpty())
            openSession(path);
    });
    view_->addAction(menu->menuAction());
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

bool DocumentActions::saveSession(const QString& path)
{
    session_path_ = path;
    QString reason;
    const SoundOptions sound = sound_.current ? sound_.current() : SoundOptions{};
    if (SaveSession(sessionOf(document_.document(), document_.viewFrame(), checkedOptions(), sound),
                    path, &reason))
        return true;
    messages_().showMessage(QString::fromUtf8(messages::SessionNotSaved) + QLatin1Char('\n') +
                            QDir::toNativeSeparators(path) +
                            QStringLiteral(": ") + reason);
    return false;
}

bool DocumentActions::openSession(const QString& path)
{
    session_path_ = path;
    QString problem;
    const std::optional<Session> session = LoadSession(path, check_, &problem);
    if (!session) {
        messages_().showMessage(QStringLiteral("图集未能打开：") + QDir::toNativeSeparators(path) +
                                QLatin1Char('\n') + problem);
        return false;
    }
    change([this, &session] {
        document_.open(session->presses, session->view, messages_());
        setOptions(session->options);
        rememberOptions();
        if (sound_.apply)
            sound_.apply(session->sound);
    });
    return true;
}

void DocumentActions::change(const std::function<void()>& what)
{
    what();
    documentChanged();
    changed_();
}

void DocumentActions::documentChanged()
{
    undo_->setEnabled(document_.document().canUndo());
    redo_->setEnabled(document_.document().canRedo());
}

QPointF DocumentActions::worldAt(QPoint widget) const
{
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
        const int notches = wheel->angleDelta().y() / 120;
        if (notches == 0)
            return false;
        const QPointF centre = worldAt(wheel->position().toPoint());
        change([this, notches, centre] { document_.zoom(std::pow(ZoomStep, notches), centre); });
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            drag_ = mouse->position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!drag_ || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPoint to = mouse->position().toPoint();
        const QSize size = view_->contentsRect().size();
        const QPoint step = to - *drag_;
        drag_ = to;
        if (step.isNull() || size.isEmpty())
            return true;
        // The picture follows the pointer: the frame moves the other way.
        const double right = -static_cast<double>(step.x()) / size.width();
        const double up = static_cast<double>(step.y()) / size.height();
        change([this, right, up] { document_.pan(right, up); });
        return true;
    }
    case QEvent::MouseButtonRelease:
        drag_.reset();
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace quillon
