#pragma once

#include "core/view/transform_step.h"

#include <vector>

namespace quillon {

// The steps from y = sin x (y = cos x) to the press's curve: a sine's or cosine's press,
// or a typed y = a sin(bx + c) + k (or cos) with its parameters or numbers; a step that
// changes nothing (φ = 0, ω = 1, A = 1, k = 0) is left out. None for any other press,
// nor for ω ≤ 0 or A = 0.
std::vector<TransformStep> transformSteps(const Press& press, StepOrder order);

} // namespace quillon
