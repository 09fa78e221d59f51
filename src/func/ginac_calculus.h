#pragma once

#include "core/modules/calculus_engine.h"

#include <ginac/ginac.h>

#include <memory>
#include <mutex>

namespace quillon {

// The derivative unit's reading of f, made under `lock` (which it holds again to let go
// of its expressions); nothing when f or f′ cannot be compiled.
std::unique_ptr<CalculusFunction> calculusFunctionOf(std::mutex& lock, const GiNaC::realsymbol& x,
                                                     const GiNaC::ex& f);

} // namespace quillon
