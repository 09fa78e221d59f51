#pragma once

#include "core/view/field_slider.h"

#include <optional>

namespace quillon {

// The smallest h a secant's slider reaches: h = 0 is no secant, so the slider stops one
// step short of it, where the secant's slope is the tangent's within about a step.
inline constexpr double SmallestSecantStep = 0.001;

// The sliders of a secant press of the derivative unit: x₀, and h from its value down
// toward 0 (from max(1, |h|) to the smallest step, on h's side of 0), played toward 0 by
// default. None for any other press.
std::optional<PressSliderSet> secantSliders(const Press& press);

} // namespace quillon
