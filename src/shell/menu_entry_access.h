#pragma once

class QMenu;

namespace quillon {

// The entries of a menu as screen readers hear them: each by its caption, then its state
// when it is a toggle (已选中 or 未选中), 子菜单 when it opens one, and its shortcut, which
// readers otherwise leave out. Applies to this menu and the submenus it holds; the
// entries keep their captions on screen. Called again after entries are added.
void speakMenuEntries(QMenu* menu);

} // namespace quillon
