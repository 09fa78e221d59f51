/*
 * Gives the entries of marked menus an accessible interface of their own, whose name carries
 * state, submenu and shortcut besides the caption. speakMenuEntries() installs the factory and
 * marks a menu and its submenus with a property. When Qt asks for the interface of an action, the
 * factory looks for a marked menu holding it and answers only if there is one. The interface
 * stores no texts or states: it reads the action and its menu at each call, so a toggle or a
 * changed shortcut shows at once.
 */
#include "shell/menu_entry_access.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWindow>

namespace quillon {
namespace {

// Marks the menus whose entries speak so.
constexpr const char* Speaks = "quillonSpeaksEntries";

// An action can sit in a toolbar or a window as well as in menus, so the other holders are passed
// over and the first marked menu is taken. Null means that no marked menu holds the action.
QMenu* ownerOf(const QAction* action)
{
    for (QObject* object : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object); menu && menu->property(Speaks).toBool())
            return menu;
    }
    return nullptr;
}

QString shortcutText(const QAction* action)
{
    return action->shortcut().toString(QKeySequence::NativeText);
}

// Callers must check isValid() first: text(), role() and the child methods use the action without
// a check of their own. It turns false when the action is destroyed, which clears the QPointer, or
// when it leaves its last marked menu.
class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuEntryAccessible(QAction* action) : action_(action) {}

    bool isValid() const override { return action_ && menu(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override
    {
        QMenu* owner = menu();
        return owner ? owner->windowHandle() : nullptr;
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(menu());
    }
    QAccessibleInterface* child(int index) const override
    {
        // The submenu is the entry's single child, at index 0, which keeps the tree connected from
        // an entry down to the entries below it.
        return index == 0 && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu())
                                             : nullptr;
    }
    int childCount() const override { return action_->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && action_->menu() && child->object() == action_->menu() ? 0 : -1;
    }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name: {
            // The mnemonic mark is dropped and the parts follow in a fixed order. A checked entry
            // "网格(&G)" with Ctrl+G is said as "网格(G)，已选中，Ctrl+G".
            QStringList said{QString(action_->text()).remove(QLatin1Char('&'))};
            if (action_->isCheckable())
                said << (action_->isChecked() ? QStringLiteral("已选中") : QStringLiteral("未选中"));
            if (action_->menu())
                said << QStringLiteral("子菜单");
            if (!action_->shortcut().isEmpty())
                said << shortcutText(action_);
            return said.join(QStringLiteral("，"));
        }
        case QAccessible::Accelerator:
            return shortcutText(action_);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        QMenu* owner = menu();
        if (!owner)
            return {};
        // actionGeometry() is relative to the menu, while accessibility rectangles are in screen
        // coordinates, so the corner is mapped and the size kept.
        const QRect inside = owner->actionGeometry(action_);
        return QRect(owner->mapToGlobal(inside.topLeft()), inside.size());
    }
    QAccessible::Role role() const override
    {
        // An entry that opens a submenu too: readers pass over a focused popup menu.
        return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        QMenu* owner = menu();
        // An entry of a closed menu reports invisible and nothing else, so it cannot claim the
        // focus while its menu is away.
        if (!owner || !owner->isVisible() || !action_->isVisible()) {
            state.invisible = true;
            return state;
        }
        state.disabled = !action_->isEnabled();
        state.focusable = !action_->isSeparator();
        // An action never has the keyboard focus itself; the menu's highlighted entry stands for
        // it.
        state.focused = owner->activeAction() == action_;
        state.hotTracked = state.focused;
        state.checkable = action_->isCheckable();
        state.checked = action_->isChecked();
        state.hasPopup = action_->menu() != nullptr;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters because the result is a void pointer: with two base classes the action
        // part lies at another address than the object's start, and the caller takes the pointer
        // as that part.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        if (action_->isSeparator() || !action_->isEnabled())
            return {};
        // One action for each kind of entry, and doAction() makes the same split: a press on an
        // entry with a submenu does nothing, nor does showing the menu of a plain entry.
        return {action_->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override
    {
        QMenu* owner = menu();
        if (!owner || !action_->isEnabled())
            return;
        if (name == pressAction() && !action_->menu())
            action_->trigger();
        else if (name == showMenuAction() && action_->menu())
            owner->setActiveAction(action_);
    }
    QStringList keyBindingsForAction(const QString&) const override
    {
        return action_->shortcut().isEmpty() ? QStringList() : QStringList{shortcutText(action_)};
    }

private:
    QMenu* menu() const { return action_ ? ownerOf(action_) : nullptr; }

    QPointer<QAction> action_;
};

// Null leaves the object to Qt's other factories, so actions outside marked menus are unaffected.
// Qt keeps the interface returned here and deletes it with its object.
QAccessibleInterface* menuEntryAccessible(const QString&, QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    if (action && ownerOf(action))
        return new MenuEntryAccessible(action);
    return nullptr;
}

} // namespace

void speakMenuEntries(QMenu* menu)
{
    // Qt ignores a factory it already has, so the recursion and repeated calls install it once. An
    // entry added later to a marked menu is found through the property; a submenu added later
    // needs another call to be marked.
    QAccessible::installFactory(menuEntryAccessible);
    menu->setProperty(Speaks, true);
    for (const QAction* entry : menu->actions()) {
        if (entry->menu())
            speakMenuEntries(entry->menu());
    }
}

} // namespace quillon
