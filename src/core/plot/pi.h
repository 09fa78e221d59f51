#pragma once

namespace quillon {

// π as the program computes every angle with it: 3.14159265358979, short of the true
// value in the fifteenth decimal place; where an angle range or a trace ends depends on it.
inline constexpr double Pi = 3.14159265358979;

} // namespace quillon
