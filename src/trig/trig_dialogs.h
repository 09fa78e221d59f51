#pragma once

#include "shell/dialog_factory.h"

namespace quillon {

// The dialogs that the main window's buttons of this group open.
DialogEntries trigDialogs();

} // namespace quillon
