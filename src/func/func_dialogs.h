#pragma once

#include "shell/dialog_factory.h"

namespace quillon {

// The typed function's dialog, which the canvas's menu entry "actFunc" opens, and the
// relation's, which "actRelation" opens.
DialogEntries funcDialogs();

} // namespace quillon
