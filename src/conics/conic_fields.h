#pragma once

#include "core/plot/dialog_fields.h"

namespace quillon {

// The fields and option buttons of the circle, ellipse, hyperbola and parabola dialogs.
const DialogFields& circleDialog();
const DialogFields& ellipseDialog();
const DialogFields& hyperbolaDialog();
const DialogFields& parabolaDialog();

} // namespace quillon
