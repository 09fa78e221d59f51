#pragma once

#include "shell/dialog_factory.h"

namespace quillon {

// The typed function's dialog, which the canvas's menu entry "actFunc" opens.
DialogEntries funcDialogs();

} // namespace quillon
