#pragma once

#include "core/math/graph_math.h"
#include "trig/trig_fields.h"

#include <memory>

namespace quillon {

// The key points and facts of y = A·f(W·x + Fi) over S..E (radians, Fi too): zeros,
// maxima and minima and the y-intercept of the sine and cosine with their amplitude,
// period and phase; the zeros, vertical asymptotes and period of the tangent and
// cotangent (whose A divides).
std::shared_ptr<const GraphMath> angleCurveMath(AngleCurve curve, double A, double W, double Fi,
                                                double S, double E);

} // namespace quillon
