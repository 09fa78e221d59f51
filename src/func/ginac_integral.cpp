/*
 * Looks for an antiderivative by rule and accepts it only if its derivative gives f back. found
 * splits sums and constant factors and hands what is left to tableEntry, which knows single powers
 * and functions of a linear u. If the table fails, the expression is multiplied out once and tried
 * again, provided expandable allows it.
 */
#include "func/ginac_integral.h"

namespace quillon {
namespace {

using GiNaC::ex;

// u's slope when u is a linear αx + β of x with α ≠ 0.
std::optional<ex> linearSlope(const ex& u, const GiNaC::realsymbol& x)
{
    if (!u.has(x))
        return std::nullopt;
    const ex slope = u.diff(x);
    // A slope that still has x in it means u is not linear: x² gives 2x.
    if (slope.has(x) || slope.is_zero())
        return std::nullopt;
    return slope;
}

std::optional<ex> tableEntry(const ex& f, const GiNaC::realsymbol& x);

// One term without an antiderivative fails the whole sum. expanded is true once f has been
// multiplied out, which stops a second expansion.
std::optional<ex> found(const ex& f, const GiNaC::realsymbol& x, bool expanded)
{
    if (!f.has(x))
        return f * x;
    if (GiNaC::is_a<GiNaC::add>(f)) {
        ex total = 0;
        for (std::size_t i = 0; i < f.nops(); ++i) {
            const std::optional<ex> term = found(f.op(i), x, expanded);
            if (!term)
                return std::nullopt;
            total += *term;
        }
        return total;
    }
    if (GiNaC::is_a<GiNaC::mul>(f)) {
        ex constant = 1, rest = 1;
        for (std::size_t i = 0; i < f.nops(); ++i)
            (f.op(i).has(x) ? rest : constant) *= f.op(i);
        // Split only when a constant came out, or found would call itself with the same f without
        // end. For 6·cos(2x) the constant is 6, the rest gives sin(2x)/2, and the result is
        // 3·sin(2x).
        if (!constant.is_equal(1)) {
            const std::optional<ex> inner = found(rest, x, expanded);
            return inner ? std::optional<ex>(constant * *inner) : std::nullopt;
        }
    }
    if (std::optional<ex> entry = tableEntry(f, x))
        return entry;
    // x(x − 1), (x + 1)²: their terms are in the table.
    if (!expanded && expandable(f)) {
        const ex spread = f.expand();
        // Nothing to gain when expanding changed nothing, as the table has already refused this
        // very form.
        if (!spread.is_equal(f))
            return found(spread, x, true);
    }
    return std::nullopt;
}

std::optional<ex> tableEntry(const ex& f, const GiNaC::realsymbol& x)
{
    // For 2x + 1 this gives (2x + 1)²/4, whose derivative is 2x + 1 again.
    if (std::optional<ex> a = linearSlope(f, x))
        return f * f / (2 * *a);
    if (GiNaC::is_a<GiNaC::power>(f)) {
        const ex base = f.op(0), exponent = f.op(1);
        if (!exponent.has(x)) {
            if (const std::optional<ex> a = linearSlope(base, x)) {
                // Kept apart because the power rule below would divide by exponent + 1 = 0. For
                // (3x + 1)² that rule gives (3x + 1)³/9.
                if (exponent.is_equal(-1))
                    return GiNaC::log(base) / *a;
                return GiNaC::pow(base, exponent + 1) / ((exponent + 1) * *a);
            }
            if (exponent.is_equal(-2) && GiNaC::is_a<GiNaC::function>(base)) {
                const std::string name = GiNaC::ex_to<GiNaC::function>(base).get_name();
                const ex u = base.op(0);
                const std::optional<ex> a = linearSlope(u, x);
                if (a && name == "cos")
                    return GiNaC::tan(u) / *a;
                if (a && name == "sin")
                    return -GiNaC::cos(u) / GiNaC::sin(u) / *a;
            }
            return std::nullopt;
        }
        // A constant base: 2^(3x) gives 2^(3x)/(3·ln 2).
        if (!base.has(x)) {
            const std::optional<ex> a = linearSlope(exponent, x);
            return a ? std::optional<ex>(f / (*a * GiNaC::log(base))) : std::nullopt;
        }
        return std::nullopt;
    }
    if (GiNaC::is_a<GiNaC::function>(f) && f.nops() == 1) {
        const std::string name = GiNaC::ex_to<GiNaC::function>(f).get_name();
        const ex u = f.op(0);
        const std::optional<ex> a = linearSlope(u, x);
        if (!a)
            return std::nullopt;
        if (name == "exp")
            return f / *a;
        if (name == "sin")
            return -GiNaC::cos(u) / *a;
        if (name == "cos")
            return GiNaC::sin(u) / *a;
        if (name == "tan")
            return -GiNaC::log(GiNaC::cos(u)) / *a;
        if (name == "log")
            return (u * GiNaC::log(u) - u) / *a;
    }
    return std::nullopt;
}

} // namespace

// Walks the whole tree, so a high power deep inside also forbids expansion. The size of the
// exponent counts without its sign: 12 and −12 pass, 13 and −13 do not.
bool expandable(const GiNaC::ex& e)
{
    if (GiNaC::is_a<GiNaC::power>(e) && GiNaC::is_a<GiNaC::add>(e.op(0)) && GiNaC::is_a<GiNaC::numeric>(e.op(1)) &&
        GiNaC::abs(GiNaC::ex_to<GiNaC::numeric>(e.op(1))) > MostExpandedPower)
        return false;
    for (std::size_t i = 0; i < e.nops(); ++i) {
        if (!expandable(e.op(i)))
            return false;
    }
    return true;
}

std::optional<GiNaC::ex> antiderivative(const GiNaC::ex& f, const GiNaC::realsymbol& x)
{
    const std::optional<ex> F = found(f, x, false);
    if (!F)
        return std::nullopt;
    // tan u is sin u / cos u, which normal() does not know by itself.
    const ex difference =
        (F->diff(x) - f).subs(GiNaC::tan(GiNaC::wild()) == GiNaC::sin(GiNaC::wild()) / GiNaC::cos(GiNaC::wild()));
    // normal() brings the difference over one common denominator, where terms that cancel become a
    // plain zero. A difference it cannot reduce to zero counts as a failure, so the caller gets
    // nothing instead of an unproved result.
    return difference.normal().is_zero() ? F : std::nullopt;
}

} // namespace quillon
