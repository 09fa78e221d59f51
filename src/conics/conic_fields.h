#pragma once

#include "core/plot/dialog_fields.h"

#include <vector>

namespace quillon {

// The fields and option buttons of the circle, ellipse, hyperbola and parabola dialogs.
const DialogFields& circleDialog();
const DialogFields& ellipseDialog();
const DialogFields& hyperbolaDialog();
const DialogFields& parabolaDialog();

// The range that typing one of the parabola's parameters puts into its fields, the one
// that suits the parameter's sign.
struct SignedRanges {
    std::vector<FieldPreset> negative;
    std::vector<FieldPreset> otherwise; // zero or positive
};
const SignedRanges& parabolaRanges();

} // namespace quillon
