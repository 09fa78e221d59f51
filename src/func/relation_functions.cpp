/*
 * Encloses the values that powers and elementary functions take over a range of arguments, for
 * relations evaluated on whole intervals. A range is worked on piece by piece: each piece's ends
 * go through the function, computed bounds are moved outwards, and the results are added to the
 * output range. Values known exactly are kept unwidened, so that a bound such as 0 stays sharp.
 * Two flags travel along: partial where some arguments have no value, jump where the function
 * isn't continuous.
 */
#include "func/relation_range_ops.h"

#include <algorithm>
#include <cmath>

namespace quillon::range_ops {
namespace {

using Fn = RelationNode::Function;

// For functions that never fall, where the piece's two ends bound the result. Infinite ends take
// f's own limit without widening. exactAtZero is only for functions with f(0) = 0, since it
// returns 0 itself there; exp, with e^0 = 1, must pass false.
template <typename F>
void increasing(const Piece& p, Range& r, F f, bool exactAtZero)
{
    const auto low = [&](double v) { return exactAtZero && v == 0 ? 0.0 : down2(f(v)); };
    const auto high = [&](double v) { return exactAtZero && v == 0 ? 0.0 : up2(f(v)); };
    r.add(std::isinf(p.low) ? f(p.low) : low(p.low), std::isinf(p.high) ? f(p.high) : high(p.high));
}

// The piece cut to the domain [from, to] of a function; false when nothing is left.
bool within(Piece& p, double from, double to, Range& r)
{
    // The piece is cut in place, so callers take it by value. [−1, 4] cut to [0, Inf] becomes [0,
    // 4] and is partial; [−3, −1] becomes [0, −1], which is empty, and returns false.
    if (p.low < from || p.high > to)
        r.partial = true;
    p.low = std::max(p.low, from);
    p.high = std::min(p.high, to);
    return p.low <= p.high;
}

} // namespace

// sin or cos over a piece: the ends, and ±1 where a peak or trough lies inside.
void wave(const Piece& p, Range& r, bool cosine)
{
    // A full period reaches both extremes. The negated comparison also sends a NaN width, from Inf
    // − Inf, this way.
    if (!(p.high - p.low < 2 * M_PI)) {
        r.add(-1, 1);
        return;
    }
    const auto f = [cosine](double v) { return cosine ? std::cos(v) : std::sin(v); };
    const bool exact = !cosine;
    double lo = std::min(f(p.low), f(p.high)), hi = std::max(f(p.low), f(p.high));
    lo = exact && p.low == 0 && p.high == 0 ? 0 : std::max(-1.0, down2(lo));
    hi = exact && p.low == 0 && p.high == 0 ? 0 : std::min(1.0, up2(hi));
    if (cosine && p.low == 0 && p.high == 0)
        lo = hi = 1;
    // Peaks at π/2 + 2kπ (sin) or 2kπ (cos), troughs π further; found with a margin, as
    // π itself is rounded.
    const double margin = 1e-9 * (1 + std::fabs(p.low) + std::fabs(p.high));
    const double peak = cosine ? 0 : M_PI / 2;
    // Takes the first peak at or after the low end and asks whether it comes before the high end.
    // For sin on [1, 2], k = 0 gives 1.571, so hi becomes 1, while the trough at 4.712 lies
    // outside. A hit owed only to the margin merely widens the result.
    const auto inside = [&](double at) {
        const double k = std::ceil((p.low - margin - at) / (2 * M_PI));
        return at + 2 * M_PI * k <= p.high + margin;
    };
    if (inside(peak))
        hi = 1;
    if (inside(peak + M_PI))
        lo = -1;
    r.add(lo, hi);
}

namespace {

void tangent(const Piece& p, Range& r)
{
    if (!(p.high - p.low < M_PI)) {
        r.add(-Inf, Inf);
        r.partial = r.jump = true;
        return;
    }
    const double margin = 1e-9 * (1 + std::fabs(p.low) + std::fabs(p.high));
    const double k = std::ceil((p.low - margin - M_PI / 2) / M_PI);
    const double lo = p.low == 0 ? 0 : down2(std::tan(p.low));
    const double hi = p.high == 0 ? 0 : up2(std::tan(p.high));
    // The values split in two around the pole: on [1, 2], with the pole at 1.571, they run from
    // −Inf to tan 2 ≈ −2.185 and from tan 1 ≈ 1.557 to Inf. The gap between is kept out of the
    // range.
    if (M_PI / 2 + M_PI * k <= p.high + margin) { // a pole inside
        r.add(-Inf, hi);
        r.add(lo, Inf);
        r.partial = r.jump = true;
        return;
    }
    r.add(lo, hi);
}

// floor or ceil: one value, two apart, or a run of steps.
void steps(const Piece& p, Range& r, bool ceiling)
{
    const double a = ceiling ? std::ceil(p.low) : std::floor(p.low);
    const double b = ceiling ? std::ceil(p.high) : std::floor(p.high);
    if (a != b) {
        r.jump = true;
        // Neighbouring steps are kept as two points, so floor over [0.2, 1.7] gives 0 and 1 but
        // not 0.5. Longer runs become one interval: [0.2, 3.4] gives [0, 3], values between the
        // integers included.
        if (b == a + 1) {
            r.add(a, a);
            r.add(b, b);
            return;
        }
    }
    r.add(a, b);
}

} // namespace

void signOf(const Piece& p, Range& r)
{
    if (p.low > 0 || p.high < 0 || (p.low == 0 && p.high == 0)) {
        const double s = p.low > 0 ? 1 : p.high < 0 ? -1 : 0;
        r.add(s, s);
        return;
    }
    r.jump = true;
    r.add(p.low < 0 ? -1 : 0, p.low < 0 ? -1 : 0);
    r.add(p.high > 0 ? 1 : 0, p.high > 0 ? 1 : 0);
    // Only needed when 0 lies strictly inside; with an end at 0 the two lines above have already
    // added it.
    if (p.low < 0 && p.high > 0)
        r.add(0, 0);
}

namespace {

Range logarithm(const Range& a, double base)
{
    return map(a, [base](Piece p, Range& r) {
        if (!within(p, 0, Inf, r))
            return;
        // The logarithm has no value at 0 itself, but falls without bound beside it, hence partial
        // together with a low end of −Inf.
        if (p.low == 0)
            r.partial = true;
        // Only 10 is told apart: any other base gives the natural logarithm.
        const auto f = [base](double v) { return base == 10 ? std::log10(v) : std::log(v); };
        const double lo = p.low == 0 ? -Inf : p.low == 1 ? 0 : down2(f(p.low));
        const double hi = p.high == 1 ? 0 : up2(f(p.high));
        r.add(lo, hi);
    });
}

} // namespace

Range power(const Range& a, const Range& b)
{
    if (b.count == 1 && b.low() == b.high() && !b.partial) {
        const double n = b.low();
        if (n == std::floor(n) && std::fabs(n) <= 1e6)
            return map(a, [n](const Piece& p, Range& r) { integerPower(p, static_cast<int>(n), r); });
        // A fractional exponent has no real value for a negative base, so the base is cut at 0,
        // even for 1/3; integer exponents above keep negative bases.
        return map(a, [n](Piece p, Range& r) {
            if (!within(p, 0, Inf, r))
                return;
            if (n < 0 && p.low == 0) {
                r.partial = true;
                r.add(down2(std::pow(p.high, n)), Inf);
                return;
            }
            // A negative exponent makes the power fall, so the ends trade places: [1, 4] to the
            // −0.5 has its low end from 4, 0.5, and its high end from 1.
            const double u = p.low == 0 ? 0 : down2(std::pow(n > 0 ? p.low : p.high, n));
            const double v = up2(std::pow(n > 0 ? p.high : p.low, n));
            r.add(std::min(u, v), std::max(u, v));
        });
    }
    // a^b = e^(b ln a) for a > 0.
    const Range product = combine(b, logarithm(a, M_E), multiply);
    return map(product, [](const Piece& p, Range& r) {
        increasing(p, r, [](double v) { return std::exp(v); }, false);
    });
}

Range call(const RelationNode& n, const std::vector<Range>& v)
{
    // The arguments are indices into v, so the operands' ranges must be there before this node is
    // evaluated.
    const Range& a = v[static_cast<std::size_t>(n.arguments[0])];
    switch (n.function) {
    case Fn::Sin: return map(a, [](const Piece& p, Range& r) { wave(p, r, false); });
    case Fn::Cos: return map(a, [](const Piece& p, Range& r) { wave(p, r, true); });
    case Fn::Tan: return map(a, tangent);
    case Fn::Cot: {
        // cot u = −tan(u − π/2)
        const Range shifted = sum(a, Range::of(M_PI / 2, M_PI / 2), -1);
        const Range t = map(shifted, tangent);
        Range r = map(t, [](const Piece& p, Range& out) { out.add(-p.high, -p.low); });
        // cot is 0 where tan has its pole; read as 1/tan it has no value there, so a result
        // holding 0 counts as partial.
        r.partial = r.partial || r.holds(0);
        return r;
    }
    case Fn::Asin:
        return map(a, [](Piece p, Range& r) {
            if (within(p, -1, 1, r))
                increasing(p, r, [](double u) { return std::asin(u); }, true);
        });
    case Fn::Acos:
        return map(a, [](Piece p, Range& r) {
            // acos falls, so the high end gives the low bound.
            if (within(p, -1, 1, r))
                r.add(p.high == 1 ? 0 : down2(std::acos(p.high)), up2(std::acos(p.low)));
        });
    case Fn::Atan: return map(a, [](const Piece& p, Range& r) { increasing(p, r, [](double u) { return std::atan(u); }, true); });
    case Fn::Sinh: return map(a, [](const Piece& p, Range& r) { increasing(p, r, [](double u) { return std::sinh(u); }, true); });
    case Fn::Tanh: return map(a, [](const Piece& p, Range& r) { increasing(p, r, [](double u) { return std::tanh(u); }, true); });
    case Fn::Cosh:
        return map(a, [](const Piece& p, Range& r) {
            // cosh is even with its minimum 1 at 0: [−1, 2] has near 0 and far 2, giving 1 to cosh
            // 2 ≈ 3.76.
            const double far = std::max(std::fabs(p.low), std::fabs(p.high));
            const double near = p.low <= 0 && p.high >= 0 ? 0 : std::min(std::fabs(p.low), std::fabs(p.high));
            r.add(near == 0 ? 1 : std::max(1.0, down2(std::cosh(near))), up2(std::cosh(far)));
        });
    case Fn::Exp:
        return map(a, [](const Piece& p, Range& r) {
            const double lo = p.low == 0 ? 1 : std::max(0.0, down2(std::exp(p.low)));
            r.add(lo, p.high == 0 ? 1 : up2(std::exp(p.high)));
        });
    case Fn::Sqrt:
        return map(a, [](Piece p, Range& r) {
            if (!within(p, 0, Inf, r))
                return;
            const auto root = [](double u, bool low) {
                const double s = std::sqrt(u);
                // fma computes s² − u with a single rounding, so 0 shows that the root is exact
                // and needs no widening: 4 gives 2, while 2 gets widened bounds. An infinite s is
                // returned before fma would turn it into NaN.
                if (!std::isfinite(s) || std::fma(s, s, -u) == 0)
                    return s;
                return low ? std::max(0.0, down(s)) : up(s);
            };
            r.add(root(p.low, true), root(p.high, false));
        });
    case Fn::Cbrt: return map(a, [](const Piece& p, Range& r) { increasing(p, r, [](double u) { return std::cbrt(u); }, true); });
    case Fn::Root: {
        const Range& q = v[static_cast<std::size_t>(n.arguments[1])];
        if (q.count != 1 || q.low() != q.high())
            return Range::whole();
        const double k = q.low();
        if (k == 0)
            return Range();
        return map(a, [k](const Piece& p, Range& r) {
            increasing(p, r, [k](double u) { return std::copysign(std::pow(std::fabs(u), 1 / k), u); }, true);
        });
    }
    case Fn::Abs:
        return map(a, [](const Piece& p, Range& r) {
            if (p.low >= 0)
                r.add(p.low, p.high);
            else if (p.high <= 0)
                r.add(-p.high, -p.low);
            else
                r.add(0, std::max(-p.low, p.high));
        });
    case Fn::Ln: return logarithm(a, M_E);
    case Fn::Lg: return logarithm(a, 10);
    case Fn::Log:
        if (n.arguments.size() == 1)
            return logarithm(a, 10);
        // With two arguments the first is the base: log(2, 8) is ln 8 / ln 2 = 3.
        return divide(logarithm(v[static_cast<std::size_t>(n.arguments[1])], M_E), logarithm(a, M_E));
    case Fn::Floor: return map(a, [](const Piece& p, Range& r) { steps(p, r, false); });
    case Fn::Ceil: return map(a, [](const Piece& p, Range& r) { steps(p, r, true); });
    case Fn::Sign: return map(a, signOf);
    case Fn::Min:
    case Fn::Max: {
        Range r = a;
        for (std::size_t k = 1; k < n.arguments.size(); ++k) {
            const Range& b = v[static_cast<std::size_t>(n.arguments[k])];
            r = combine(r, b, [max = n.function == Fn::Max](const Piece& p, const Piece& q, Range& out) {
                // Both bounds are compared separately: for [1, 5] and [2, 3], max gives [2, 5] and
                // min [1, 3].
                out.add(max ? std::max(p.low, q.low) : std::min(p.low, q.low),
                        max ? std::max(p.high, q.high) : std::min(p.high, q.high));
            });
        }
        return r;
    }
    case Fn::None: break;
    }
    return Range::whole();
}

} // namespace quillon::range_ops
