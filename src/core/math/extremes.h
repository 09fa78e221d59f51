#pragma once

#include "core/math/graph_math.h"

#include <limits>
#include <vector>

namespace quillon {

// The lowest and highest value a curve was seen to take, e.g. at its traced points;
// empty by default.
struct SeenValues {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
};

// Names the greatest and least value of a function of x over its range. Its turns are
// listed as LocalMaximum and LocalMinimum; `ends` are where the range or the formula's
// domain ends, with their values. A turn that reaches the greatest (least) value becomes
// the Maximum (Minimum); an end that reaches it is added as one. Where the curve was seen
// beyond every candidate (towards a pole), there is no such value and none is named; nor
// on a constant.
// An end is given as a point of its own (GraphMath::pointAt), its kind what it is named.
void nameGreatestAndLeast(GraphMath& math, const std::vector<KeyPoint>& ends, SeenValues seen = {});

} // namespace quillon
