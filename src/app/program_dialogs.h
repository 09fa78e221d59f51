#pragma once

#include "shell/dialog_factory.h"

namespace quillon {

// The dialogs of the three groups, for the main window's eleven function buttons, the
// typed function's for its menu entry, and the runner of their presses. The main window is given them, so that it knows none of
// the plots it hosts.
ProgramPlots programDialogs();

} // namespace quillon
