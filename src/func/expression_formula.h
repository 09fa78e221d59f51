#pragma once

#include "core/plot/formula.h"
#include "func/textbook.h"

#include <vector>

namespace quillon {

// The rewritten tokens of a formula as a textbook sets it: powers raised, a quotient of
// two terms stacked over its bar, the products the user left out left out again (2x)
// and the others as a dot, true minus signs, π and θ, |x| for abs(x), √ for sqrt and
// log₂(x) for log(2, x).
Formula typeset(const std::vector<Token>& tokens);

} // namespace quillon
