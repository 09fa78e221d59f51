#pragma once

#include <cfloat>
#include <cmath>
#include <optional>

namespace quillon {

// True when the value has a single-precision form: finite and within the float range.
inline bool fitsSingle(double value)
{
    return std::fabs(value) <= static_cast<double>(FLT_MAX); // false for NaN too
}

// The one way from double to single precision in the program. Converting a double
// beyond the float range is undefined behaviour, so such a value has no result.
inline std::optional<float> toSingle(double value)
{
    if (!fitsSingle(value))
        return std::nullopt;
    return static_cast<float>(value);
}

} // namespace quillon
