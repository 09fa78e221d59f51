#pragma once

#include "core/plot/dialog_fields.h"

namespace quillon {

// The four curves over an angle range.
enum class AngleCurve { Sine, Cosine, Tangent, Cotangent };

// The fields of that curve's dialog: start and end angle, A, W and Fi.
const DialogFields& angleDialog(AngleCurve curve);

// How far right of the sine's places (twips) every control of that dialog stands but
// the OK button.
int angleShift(AngleCurve curve);

} // namespace quillon
