/*
 * Gives the canvas view its sound menu and its braille copy action. The menu's actions hold the
 * current sound options: soundOptions reads them from there, and each change, from the menu or
 * from setSoundOptions, ends in optionsChanged, which saves them, passes them to the listener and
 * then emits the signal. The menu has to be built before the options can be read.
 */
#include "shell/access_actions.h"

#include "core/access/braille_view.h"
#include "shell/canvas_view.h"
#include "shell/graph_listener.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QSettings>
#include <QSignalBlocker>

#include <cmath>
#include <utility>

namespace quillon {
namespace {

QString settingsKey(const char* key)
{
    return QStringLiteral("sound/") + QLatin1String(key);
}

} // namespace

AccessActions::AccessActions(CanvasView* view, std::function<std::unique_ptr<Canvas>()> replayed,
                             GraphListener* listener,
                             std::function<MessageSink&()> messages)
    : QObject(view), view_(view), replayed_(std::move(replayed)), listener_(listener), messages_(std::move(messages))
{
    addSoundMenu();
    auto* copy = new QAction(QStringLiteral("复制盲文图"), view);
    copy->setObjectName(QStringLiteral("actCopyBraille"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, &AccessActions::copyBraille);
    view->addAction(copy);
    // The remembered options reach the listener here, as restoring them in the menu does not call
    // optionsChanged.
    listener_->setSoundOptions(soundOptions());
}

void AccessActions::addSoundMenu()
{
    auto* menu = new QMenu(QStringLiteral("声音"), view_);
    menu->setObjectName(QStringLiteral("mnuSound"));
    menu->setAccessibleName(QStringLiteral("声音"));
    const QSettings settings;
    const auto addCheck = [&](const SoundOptionName& option) {
        auto* action = menu->addAction(QString::fromUtf8(option.caption));
        action->setObjectName(QStringLiteral("act") + QLatin1String(option.key));
        action->setCheckable(true);
        action->setChecked(settings.value(settingsKey(option.key), false).toBool());
        // Connected only after the remembered state is set. Otherwise a restored tick would call
        // optionsChanged while checks_ and speeds_ still hold null pointers, which soundOptions
        // follows.
        connect(action, &QAction::toggled, this, &AccessActions::optionsChanged);
        return action;
    };
    // The first option stands above the speed submenu and the loop below adds the rest after it,
    // so the order of SoundOptionNames is also the order in the menu.
    checks_[0] = addCheck(SoundOptionNames[0]);
    // The paces, one of them chosen.
    auto* speed = menu->addMenu(QString::fromUtf8(SoundSpeedCaption));
    speed->setObjectName(QStringLiteral("mnuSoundSpeed"));
    speed->setAccessibleName(QString::fromUtf8(SoundSpeedCaption));
    speeds_ = new QActionGroup(speed);
    const double remembered = settings.value(settingsKey(SoundSpeedKey), DefaultSoundSeconds).toDouble();
    for (const int seconds : SoundSpeedChoices) {
        auto* action = speed->addAction(QStringLiteral("%1 秒").arg(seconds));
        action->setObjectName(QStringLiteral("actSoundSpeed%1").arg(seconds));
        action->setCheckable(true);
        action->setData(seconds);
        action->setChecked(seconds == remembered);
        speeds_->addAction(action);
    }
    // A remembered pace that is not among the choices ticks nothing above. One has to be ticked,
    // because soundOptions uses checkedAction() without a test.
    if (!speeds_->checkedAction())
        speeds_->actions().at(2)->setChecked(true); // the usual 3 s
    // The group's triggered comes from the user's choice, not from setChecked, so code that sets a
    // pace has to call optionsChanged itself.
    connect(speeds_, &QActionGroup::triggered, this, &AccessActions::optionsChanged);
    for (std::size_t i = 1; i < SoundOptionNames.size(); ++i)
        checks_[i] = addCheck(SoundOptionNames[i]);
    view_->addAction(menu->menuAction());
}

SoundOptions AccessActions::soundOptions() const
{
    SoundOptions options;
    for (std::size_t i = 0; i < SoundOptionNames.size(); ++i)
        options.*SoundOptionNames[i].member = checks_[i]->isChecked();
    options.secondsAcross = speeds_->checkedAction()->data().toDouble();
    return options;
}

void AccessActions::setSoundOptions(const SoundOptions& options)
{
    for (std::size_t i = 0; i < SoundOptionNames.size(); ++i) {
        // Without the blocker each changed tick would run optionsChanged at once, and a mix of old
        // and new options would be saved and passed on. The one call at the end covers them all.
        const QSignalBlocker quiet(checks_[i]);
        checks_[i]->setChecked(options.*SoundOptionNames[i].member);
    }
    QAction* nearest = speeds_->actions().constFirst();
    for (QAction* speed : speeds_->actions()) {
        // Strictly less, so a pace midway between two choices goes to the one listed first: if 3
        // and 5 are the closest, 4 is 1 away from both.
        if (std::fabs(speed->data().toDouble() - options.secondsAcross) <
            std::fabs(nearest->data().toDouble() - options.secondsAcross))
            nearest = speed;
    }
    // The group is exclusive, so this also unticks the pace chosen before.
    nearest->setChecked(true);
    optionsChanged();
}

void AccessActions::optionsChanged()
{
    const SoundOptions options = soundOptions();
    QSettings settings;
    for (const SoundOptionName& option : SoundOptionNames)
        settings.setValue(settingsKey(option.key), options.*option.member);
    settings.setValue(settingsKey(SoundSpeedKey), options.secondsAcross);
    listener_->setSoundOptions(options);
    Q_EMIT soundOptionsChanged();
}

void AccessActions::copyBraille()
{
    QString reason;
    // The canvas is made anew for each copy and is gone when this statement ends; only the text,
    // or the reason there is none, is kept.
    const std::optional<QString> text = brailleView(*replayed_(), DefaultBrailleCells, view_->viewOptions(), &reason);
    if (!text) {
        // On failure the clipboard keeps what it had, and the message sink is asked for only now.
        messages_().showMessage(QStringLiteral("无法生成盲文图：") + reason);
        return;
    }
    QGuiApplication::clipboard()->setText(*text);
    view_->announce(QStringLiteral("已复制盲文图。"));
}

} // namespace quillon
