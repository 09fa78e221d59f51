#pragma once

// What the module quillon-exact's engines share: GiNaC's expressions compiled to plain
// double arithmetic, exact forms as GiNaC's numbers, and the checks to 40 digits.
#include "core/math/exact_form.h"

#include <ginac/ginac.h>

#include <functional>
#include <optional>

namespace quillon {

inline constexpr int CheckDigits = 40;

// An expression of GiNaC's turned into plain double arithmetic, so that the root finder
// may call it thousands of times without GiNaC (nor its lock).
using Compiled = std::function<double(double)>;
std::optional<Compiled> compiled(const GiNaC::ex& e, const GiNaC::realsymbol& x);

// The form as GiNaC's exact number.
GiNaC::ex formOf(const ExactForm& form);

// A real value to CheckDigits digits; nothing for a pole, a complex or no number.
std::optional<GiNaC::numeric> realValue(const GiNaC::ex& e, const GiNaC::realsymbol& x, const ExactForm& at);

// Whether a difference is below the checks' digits, relative to a scale of at least 1.
bool negligible(const GiNaC::numeric& difference, const GiNaC::numeric& scale);

} // namespace quillon
