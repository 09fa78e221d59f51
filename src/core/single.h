#pragma once

#include <optional>

namespace quillon {

// True when the value has a single-precision form: finite and within the float range.
bool fitsSingle(double value);

// The one way from double to single precision in the program. Converting a double
// beyond the float range is undefined behaviour, so such a value has no result.
std::optional<float> toSingle(double value);

} // namespace quillon
