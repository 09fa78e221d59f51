/*
 * Checks a double's magnitude against FLT_MAX before narrowing it, so infinities and NaN give
 * nullopt instead of a float.
 */
#include "core/single.h"

#include <cfloat>
#include <cmath>

namespace quillon {

bool fitsSingle(double value)
{
    return std::fabs(value) <= static_cast<double>(FLT_MAX); // false for NaN too
}

std::optional<float> toSingle(double value)
{
    if (!fitsSingle(value))
        return std::nullopt;
    return static_cast<float>(value);
}

} // namespace quillon
