#pragma once

#include <utility>
#include <vector>

namespace quillon {

// The span of the values, less the far ones: those beyond three times the spread of the
// middle 80 % from it, which is what a pole adds. The values must not be empty.
std::pair<double, double> robustSpan(std::vector<double> values);

} // namespace quillon
