#pragma once

#include "core/math/graph_math.h"

#include <memory>

namespace quillon {

// The key points and facts of the power, exponential and logarithm over xmin..xmax.
// The power y = x^(n/m) (or x^k, m = 1) meets the origin for a positive exponent and
// has the axes for asymptotes for a negative one; an odd m reaches left of 0.
std::shared_ptr<const GraphMath> powerMath(double n, double m, double xmin, double xmax);
// y = base^x: the y-intercept (0, 1) and the asymptote y = 0.
std::shared_ptr<const GraphMath> exponentialMath(double base, double xmin, double xmax);
// y = log_base x: the zero (1, 0) and the asymptote x = 0.
std::shared_ptr<const GraphMath> logarithmMath(double base, double xmin, double xmax);

} // namespace quillon
