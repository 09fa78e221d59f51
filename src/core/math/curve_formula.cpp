/*
 * Writes a number as bracketed formula text, so that its sign and any division stay together when
 * it is put into a larger formula.
 */
#include "core/math/curve_formula.h"

#include "core/math/exact_form.h"

#include <charconv>

namespace quillon {

std::string formulaCoefficient(double value, ExactStyle style)
{
    if (const std::optional<ExactForm> form = exactFormOf(value, style)) {
        // The root case writes its whole part even when it is zero: √3/2 becomes
        // ((0+1*sqrt(3))/2).
        const std::string top = form->timesPi ? std::to_string(form->whole) + "*pi"
                                : form->root  ? "(" + std::to_string(form->whole) + "+" + std::to_string(form->root) +
                                                   "*sqrt(" + std::to_string(form->radicand) + "))"
                                              : std::to_string(form->whole);
        return "(" + top + "/" + std::to_string(form->denominator) + ")";
    }
    // Without a precision, to_chars writes the shortest decimal that reads back as the same
    // double.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? "(" + std::string(buffer, end) + ")" : std::string("(0/0)");
}

} // namespace quillon
