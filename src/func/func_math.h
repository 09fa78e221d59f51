#pragma once

#include "core/math/graph_math.h"
#include "func/expression.h"

#include <QPointF>

#include <memory>
#include <vector>

namespace quillon {

// A typed curve y = f(x) over from..to as the sampler traced it (its chains stop at poles,
// jumps and gaps): its pieces, its level and values, and the key points found on the
// formula itself — zeros, maxima and minima, the y-intercept. A formula that turns too
// often has that kind left out, with a fact that says so.
std::shared_ptr<const GraphMath> functionOfXMath(std::shared_ptr<const Expression> f, double from, double to,
                                                 const std::vector<std::vector<QPointF>>& chains);

// A typed curve x = f(y) over from..to: its pieces and level alone, so that it meets
// other curves; it names no key points of its own and has no table of y by x.
std::shared_ptr<const GraphMath> functionOfYMath(std::shared_ptr<const Expression> f, double from, double to,
                                                 const std::vector<std::vector<QPointF>>& chains);

} // namespace quillon
