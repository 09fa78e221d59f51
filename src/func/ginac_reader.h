#pragma once

#include <ginac/ginac.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillon {

// The formula module's text read into GiNaC: + − * / ^ (right to left, above a sign in
// front), the functions that have an exact derivative, pi and e, the variable x and the
// named constants, each the fraction its shortest decimal writes (0.1 is 1/10). Nothing
// for anything else (floor, if, comparisons), which the exact answers leave alone.
// The real cube root, negative for a negative (∛−8 = −2), as GiNaC's own powers are not.
inline constexpr char RealCubeRootName[] = "realcbrt";
GiNaC::ex realCubeRoot(const GiNaC::ex& u);

std::optional<GiNaC::ex> exactFormula(const std::string& source, const std::string& variable,
                                      const std::vector<std::pair<std::string, double>>& constants,
                                      const GiNaC::realsymbol& x);

} // namespace quillon
