#pragma once

#include "shell/dialog_factory.h"

namespace quillon {

// The dialogs of the three groups, for the main window's eleven function buttons, and
// the typed function's, for its menu entry. The main window is given them, so that it
// knows none of the plots it hosts.
DialogEntries programDialogs();

} // namespace quillon
