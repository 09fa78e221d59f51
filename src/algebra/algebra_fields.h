#pragma once

#include "core/plot/dialog_fields.h"

namespace quillon {

// The fields and option buttons of the power, exponential and logarithm dialogs.
const DialogFields& powerDialog();
const DialogFields& exponentialDialog();
const DialogFields& logarithmDialog();

} // namespace quillon
