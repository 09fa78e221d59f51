#pragma once

#include <ginac/ginac.h>

#include <optional>

namespace quillon {

// An antiderivative of f in x from the textbook's table — sums, constant factors, powers
// of a linear u (ln u for 1/u), aᵘ, eᵘ, sin, cos, tan, 1/cos², 1/sin², ln u — checked by
// taking its derivative back; nothing when f is beyond the table.
// Whether multiplying e out stays small: no power of a sum above MostExpandedPower, so
// that (x + 1)^10000 is left as it is.
inline constexpr int MostExpandedPower = 12;
bool expandable(const GiNaC::ex& e);

std::optional<GiNaC::ex> antiderivative(const GiNaC::ex& f, const GiNaC::realsymbol& x);

} // namespace quillon
