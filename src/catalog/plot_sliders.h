#pragma once

#include "core/view/field_slider.h"

namespace quillon {

// The sliders of a press, with its plot's caption: each numeric field of its dialog, then each parameter of its
// formula, those the press gives a value for and those `used` names; nothing for a plot
// the catalog does not know.
PressSliderSet pressSliders(const Press& press, const ParameterLetters& used = {});

} // namespace quillon
