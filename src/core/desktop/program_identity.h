#pragma once

#include <QString>

namespace quillon {

// The reverse-DNS id by which the desktop knows the program: its desktop entry, icon and
// metainfo are named after it.
QString applicationId();
QString programVersion();
// The name people see and hear, where the settings' and data's folders use "quillon".
QString programName();

// Names the window program once, before anything reads QSettings or QStandardPaths: the
// settings go to ~/.config/quillon/quillon.conf and the data to ~/.local/share/quillon/quillon,
// and the desktop matches its windows to the entry named after the id.
void setProgramIdentity();

// Earlier builds named no organisation, so Qt kept their settings in
// ~/.config/Unknown Organization/Quillon.conf. Brings those over once, while the program's
// own settings are still empty; the old file is left as it is.
void carryOverEarlierSettings();

} // namespace quillon
