#pragma once

#include "core/math/graph_math.h"

#include <functional>
#include <vector>

namespace quillon {

// Where the curve `own` meets `other`, as key points of kind Intersection: found along
// own's pieces where other's level changes sign, then halved to the last bit of own's
// parameter (far finer than 1e−9), and kept where other's level is zero to rounding (not a
// pole) and the point lies on other's drawn part. Curves that coincide meet nowhere.
// x is written as both curves write it: in π when both are angles.
std::vector<KeyPoint> curveMeetings(const GraphMath& own, const GraphMath& other);

// The t between a and b where g changes sign (g(a) = ga, g(b) of the other sign), halved
// until the interval stops shrinking.
double signChangeBetween(const std::function<double(double)>& g, double a, double b, double ga);

} // namespace quillon
