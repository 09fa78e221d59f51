/*
 * Turns a GiNaC expression into nested closures over doubles, and works out expressions at exact
 * points to many digits. compiled() goes down the tree through compiledOperands, which calls it
 * back for the operands, and one part it cannot translate makes the whole fail. realValue
 * evaluates at two precisions to tell a large value from a pole, and negligible sets the tolerance
 * by which such values are compared.
 */
#include "func/ginac_compiled.h"

#include "func/ginac_reader.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace quillon {

using GiNaC::ex;

namespace {

// Zero gives 0, and so does NaN, for which both comparisons fail.
double csgn(double v)
{
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// The names are GiNaC's own, so log is the natural logarithm here. The lookup happens while
// compiling; the closure keeps just the function pointer.
std::optional<double (*)(double)> unaryNamed(const std::string& name)
{
    static const std::vector<std::pair<std::string, double (*)(double)>> functions = {
        {"sin", [](double v) { return std::sin(v); }},   {"cos", [](double v) { return std::cos(v); }},
        {"tan", [](double v) { return std::tan(v); }},   {"asin", [](double v) { return std::asin(v); }},
        {"acos", [](double v) { return std::acos(v); }}, {"atan", [](double v) { return std::atan(v); }},
        {"sinh", [](double v) { return std::sinh(v); }}, {"cosh", [](double v) { return std::cosh(v); }},
        {"tanh", [](double v) { return std::tanh(v); }}, {"exp", [](double v) { return std::exp(v); }},
        {"log", [](double v) { return std::log(v); }},   {"abs", [](double v) { return std::fabs(v); }},
        {"csgn", csgn},                                  {RealCubeRootName, [](double v) { return std::cbrt(v); }},
    };
    for (const auto& [known, f] : functions) {
        if (known == name)
            return f;
    }
    return std::nullopt;
}

std::optional<std::vector<Compiled>> compiledOperands(const ex& e, const GiNaC::realsymbol& x)
{
    std::vector<Compiled> operands;
    for (std::size_t i = 0; i < e.nops(); ++i) {
        std::optional<Compiled> operand = compiled(e.op(i), x);
        if (!operand)
            return std::nullopt;
        operands.push_back(std::move(*operand));
    }
    return operands;
}

} // namespace

std::optional<Compiled> compiled(const ex& e, const GiNaC::realsymbol& x)
{
    if (GiNaC::is_a<GiNaC::numeric>(e)) {
        const GiNaC::numeric n = GiNaC::ex_to<GiNaC::numeric>(e);
        // A complex coefficient has no counterpart in double arithmetic.
        if (!n.is_real())
            return std::nullopt;
        const double value = n.to_double();
        return Compiled([value](double) { return value; });
    }
    if (e.is_equal(x))
        return Compiled([](double v) { return v; });
    if (GiNaC::is_a<GiNaC::constant>(e)) {
        const double value = GiNaC::ex_to<GiNaC::numeric>(e.evalf()).to_double();
        return Compiled([value](double) { return value; });
    }
    std::optional<std::vector<Compiled>> operands = compiledOperands(e, x);
    // No operands here means a leaf that is neither a number, x nor a constant, for instance
    // another symbol.
    if (!operands || operands->empty())
        return std::nullopt;
    std::vector<Compiled> a = std::move(*operands);
    // Differences and quotients need no case of their own: GiNaC keeps x − 1 as x + (−1) and 6/x
    // as 6·x^(−1), which at 2 gives 6 · 0.5 = 3. The closures copy their operands and hold no
    // GiNaC object, so they can run without the lock.
    if (GiNaC::is_a<GiNaC::add>(e)) {
        return Compiled([a](double v) {
            double total = 0;
            for (const Compiled& term : a)
                total += term(v);
            return total;
        });
    }
    if (GiNaC::is_a<GiNaC::mul>(e)) {
        return Compiled([a](double v) {
            double total = 1;
            for (const Compiled& factor : a)
                total *= factor(v);
            return total;
        });
    }
    if (GiNaC::is_a<GiNaC::power>(e) && a.size() == 2) {
        // std::pow gives NaN for a negative base with a fractional exponent: (−8)^(1/3) has no
        // value here, whereas the cube root function gives −2.
        return Compiled([base = a[0], exponent = a[1]](double v) { return std::pow(base(v), exponent(v)); });
    }
    if (GiNaC::is_a<GiNaC::function>(e) && a.size() == 1) {
        const std::string name = GiNaC::ex_to<GiNaC::function>(e).get_name();
        if (name == "conjugate" || name == "real_part")
            return a[0]; // x is real
        const std::optional<double (*)(double)> f = unaryNamed(name);
        if (!f)
            return std::nullopt;
        return Compiled([f = *f, u = a[0]](double v) { return f(u(v)); });
    }
    return std::nullopt;
}

// Works out (whole + root·√radicand)/denominator, times π if asked: 1, 1, 5 and 2 make (1 + √5)/2.
// The denominator must not be zero.
ex formOf(const ExactForm& form)
{
    const ex top = GiNaC::numeric(form.whole) + GiNaC::numeric(form.root) * GiNaC::sqrt(ex(form.radicand));
    return (form.timesPi ? top * GiNaC::Pi : top) / GiNaC::numeric(form.denominator);
}

namespace {

// The value at x to `digits` digits. x goes in as a number of that precision, so that
// nothing is worked out exactly that could grow without bound (2^(2^(2^x)) at 5).
std::optional<GiNaC::numeric> valueTo(long digits, const ex& e, const GiNaC::realsymbol& x, const ExactForm& at)
{
    // Digits is global to GiNaC, so it is put back below, after the catch, and a failed evaluation
    // restores it too.
    const long kept = GiNaC::Digits;
    GiNaC::Digits = digits;
    std::optional<GiNaC::numeric> result;
    try {
        const ex value = e.subs(x == formOf(at).evalf()).evalf();
        if (GiNaC::is_a<GiNaC::numeric>(value) && GiNaC::ex_to<GiNaC::numeric>(value).is_real())
            result = GiNaC::ex_to<GiNaC::numeric>(value);
    } catch (const std::exception&) {
        // a division by zero: 1/x at 0, ln 0
    }
    GiNaC::Digits = kept;
    return result;
}

} // namespace

// A real value to CheckDigits digits; nothing for a pole, a complex or no number. Near a
// pole the value grows with the digits x is given in (tan at π/2: 1e30, then 1e50), where
// a true value (2^1000) stays.
std::optional<GiNaC::numeric> realValue(const ex& e, const GiNaC::realsymbol& x, const ExactForm& at)
{
    // Worked out to 50 digits; a value below 10^12 is taken at once, and a larger one must agree
    // with a second run at 30 digits. For tan at π/2 the two differ by about 1e50, far over the
    // allowed 1e50 · 1e−15 = 1e35, so it is refused.
    const std::optional<GiNaC::numeric> value = valueTo(CheckDigits + 10, e, x, at);
    if (!value || GiNaC::abs(*value) < GiNaC::numeric(1'000'000'000'000))
        return value;
    const std::optional<GiNaC::numeric> coarser = valueTo(CheckDigits - 10, e, x, at);
    if (!coarser || GiNaC::abs(*value - *coarser) > GiNaC::abs(*value) * GiNaC::pow(GiNaC::numeric(10), -15))
        return std::nullopt;
    return value;
}

bool negligible(const GiNaC::numeric& difference, const GiNaC::numeric& scale)
{
    // The bound is 10^(10 − 40) = 1e−30 for scales up to 1 and grows with larger ones: 1e−27 at
    // 1000. The floor of 1 keeps a comparison with zero possible.
    const GiNaC::numeric bound = GiNaC::pow(GiNaC::numeric(10), GiNaC::numeric(10 - CheckDigits)) *
                                 (GiNaC::abs(scale) > 1 ? GiNaC::abs(scale) : GiNaC::numeric(1));
    return GiNaC::abs(difference) <= bound;
}

} // namespace quillon
