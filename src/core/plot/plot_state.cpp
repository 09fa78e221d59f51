/*
 * Computes a frame's margin from its width: 25 gives 2.5.
 */
#include "core/plot/plot_state.h"

#include <cmath>

namespace quillon {

double marginFor(double width)
{
    return std::floor(width / 10) + 0.5;
}

} // namespace quillon
