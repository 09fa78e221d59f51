/*
 * Finds the lowest and highest value left once far outliers are dropped, working on its own sorted
 * copy.
 */
#include "core/plot/robust_span.h"

#include <algorithm>

namespace quillon {

std::pair<double, double> robustSpan(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const auto at = [&values](double q) {
        // The index is rounded down: eleven values give places 1 and 9.
        return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
    };
    const double low = at(0.1), high = at(0.9);
    const double reach = 3 * (high - low);
    const auto first = std::lower_bound(values.begin(), values.end(), low - reach);
    const auto last = std::upper_bound(values.begin(), values.end(), high + reach);
    return {*first, *(last - 1)};
}

} // namespace quillon
