/*
 * Keeps one size in percent for the application font and the windows handed to add(), and stores
 * it in QSettings. The constructor reads the stored size and sets the font; add() scales a window
 * as it joins. A menu entry leads to setPercent(), which stores the size, resets the font,
 * rescales the windows still alive and emits changed() last.
 */
#include "shell/interface_scale.h"

#include "shell/fonts.h"
#include "shell/twips.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QSettings>

#include <algorithm>
#include <iterator>

namespace quillon {
namespace {

const QString SettingsKey = QStringLiteral("interface/scale");

bool offered(int percent)
{
    return std::find(std::begin(InterfaceScale::Percents), std::end(InterfaceScale::Percents),
                     percent) != std::end(InterfaceScale::Percents);
}

} // namespace

InterfaceScale::InterfaceScale(QObject* parent) : QObject(parent)
{
    const int remembered = QSettings().value(SettingsKey, 100).toInt();
    // A stored value that is not offered counts as 100: 125 does, and so does text that is no
    // number, which toInt() turns into 0.
    percent_ = offered(remembered) ? remembered : 100;
    applyApplicationFont();
}

void InterfaceScale::setPercent(int percent)
{
    if (!offered(percent))
        return;
    // Stored before the comparison below, so choosing 100 after a stored 125 fell back to 100
    // still replaces the 125.
    QSettings().setValue(SettingsKey, percent);
    if (percent == percent_)
        return;
    percent_ = percent;
    applyApplicationFont();
    // A QPointer turns null when its window is destroyed; those entries go first, so the loop
    // meets live windows only.
    windows_.erase(std::remove(windows_.begin(), windows_.end(), nullptr), windows_.end());
    for (const QPointer<QWidget>& window : windows_)
        apply(window);
    Q_EMIT changed(factor());
}

void InterfaceScale::add(QWidget* window)
{
    windows_.emplace_back(window);
    apply(window);
}

void InterfaceScale::apply(QWidget* window) const
{
    // At the designed size a window that was never scaled is left exactly as it was built.
    scaleWindow(window, factor());
}

void InterfaceScale::applyApplicationFont()
{
    // Every control without a font of its own, message boxes and menus included.
    if (percent_ == 100 && !font_scaled_)
        return;
    // Once set, a later return to 100 passes the check above and puts the font back.
    font_scaled_ = true;
    QApplication::setFont(scaledFont(defaultFormFont(), factor()));
}

void InterfaceScale::addMenu(QMenu* parent)
{
    auto* menu = parent->addMenu(QStringLiteral("界面大小"));
    menu->setObjectName(QStringLiteral("mnuInterfaceScale"));
    menu->setAccessibleName(QStringLiteral("界面大小"));
    auto* group = new QActionGroup(menu);
    for (const int percent : Percents) {
        auto* action = menu->addAction(QStringLiteral("%1 %").arg(percent));
        action->setObjectName(QStringLiteral("actScale%1").arg(percent));
        action->setCheckable(true);
        action->setChecked(percent == percent_);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, percent] { setPercent(percent); });
    }
}

} // namespace quillon
