#include "func/relation_interval.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillon {
namespace {

using Op = RelationNode::Op;
using Fn = RelationNode::Function;
using Piece = Range::Piece;

constexpr double Inf = std::numeric_limits<double>::infinity();
// Below this size a product's rounding error may itself be lost: always widen there.
constexpr double Tiny = 1e-290;

double down(double v) { return std::isfinite(v) ? std::nextafter(v, -Inf) : v; }
double up(double v) { return std::isfinite(v) ? std::nextafter(v, Inf) : v; }
// The library's functions are not correctly rounded: two units of the last place.
double down2(double v) { return down(down(v)); }
double up2(double v) { return up(up(v)); }

// The ends of a + b, a · b and a ÷ b: the rounded result, moved out by one unit of the
// last place only when the exact result lies beyond it (an error-free transformation
// says), so that exact values, zero above all, stay exact.
double sumError(double a, double b, double s)
{
    const double bb = s - a;
    return (a - (s - bb)) + (b - bb);
}
double sumLow(double a, double b)
{
    const double s = a + b;
    return std::isfinite(s) && sumError(a, b, s) < 0 ? down(s) : s;
}
double sumHigh(double a, double b)
{
    const double s = a + b;
    return std::isfinite(s) && sumError(a, b, s) > 0 ? up(s) : s;
}
double productLow(double a, double b)
{
    if (a == 0 || b == 0)
        return 0; // 0 · ∞ included: an unbounded end times 0 is 0
    const double p = a * b;
    if (!std::isfinite(p))
        return p;
    return std::fabs(p) < Tiny || std::fma(a, b, -p) < 0 ? down(p) : p;
}
double productHigh(double a, double b)
{
    if (a == 0 || b == 0)
        return 0;
    const double p = a * b;
    if (!std::isfinite(p))
        return p;
    return std::fabs(p) < Tiny || std::fma(a, b, -p) > 0 ? up(p) : p;
}
// The sign of a/b − q for the rounded quotient q.
int quotientError(double a, double b, double q)
{
    const double r = std::fma(q, b, -a); // q·b − a, exact
    if (r == 0)
        return 0;
    return (r > 0) == (b > 0) ? -1 : 1;
}
double quotientLow(double a, double b)
{
    const double q = a / b;
    if (!std::isfinite(q) || (a == 0))
        return q;
    return std::fabs(q) < Tiny || quotientError(a, b, q) < 0 ? down(q) : q;
}
double quotientHigh(double a, double b)
{
    const double q = a / b;
    if (!std::isfinite(q) || (a == 0))
        return q;
    return std::fabs(q) < Tiny || quotientError(a, b, q) > 0 ? up(q) : q;
}

Range withFlags(const Range& a, const Range& b)
{
    Range r;
    r.partial = a.partial || b.partial || a.empty() || b.empty();
    r.jump = a.jump || b.jump;
    return r;
}

template <typename Each>
Range combine(const Range& a, const Range& b, Each each)
{
    Range r = withFlags(a, b);
    for (std::uint8_t i = 0; i < a.count; ++i) {
        for (std::uint8_t j = 0; j < b.count; ++j)
            each(a.pieces[i], b.pieces[j], r);
    }
    return r;
}

template <typename Each>
Range map(const Range& a, Each each)
{
    Range r;
    r.partial = a.partial || a.empty();
    r.jump = a.jump;
    for (std::uint8_t i = 0; i < a.count; ++i)
        each(a.pieces[i], r);
    return r;
}

Range sum(const Range& a, const Range& b, double sign)
{
    return combine(a, b, [sign](const Piece& p, const Piece& q, Range& r) {
        const double lo = sign > 0 ? q.low : -q.high, hi = sign > 0 ? q.high : -q.low;
        r.add(sumLow(p.low, lo), sumHigh(p.high, hi));
    });
}

void multiply(const Piece& p, const Piece& q, Range& r)
{
    const double c[4][2] = {{p.low, q.low}, {p.low, q.high}, {p.high, q.low}, {p.high, q.high}};
    double lo = Inf, hi = -Inf;
    for (const auto& [u, v] : c) {
        lo = std::min(lo, productLow(u, v));
        hi = std::max(hi, productHigh(u, v));
    }
    r.add(lo, hi);
}

// 1/q: two pieces across 0, an unbounded one where 0 is an end.
void reciprocal(const Piece& q, Range& r)
{
    if (q.low > 0 || q.high < 0) {
        r.add(quotientLow(1, q.high), quotientHigh(1, q.low));
        return;
    }
    r.partial = true; // 1/0 has no value
    if (q.low < 0) {
        r.add(-Inf, quotientHigh(1, q.low));
        r.jump = r.jump || q.high > 0;
    }
    if (q.high > 0)
        r.add(quotientLow(1, q.high), Inf);
}

Range divide(const Range& a, const Range& b)
{
    // Where the divisor keeps its sign, the quotient's own rounding is the tighter.
    if (b.count == 1 && (b.pieces[0].low > 0 || b.pieces[0].high < 0)) {
        return combine(a, b, [](const Piece& p, const Piece& q, Range& r) {
            double lo = Inf, hi = -Inf;
            for (double u : {p.low, p.high}) {
                for (double v : {q.low, q.high}) {
                    lo = std::min(lo, std::isinf(u) && std::isinf(v) ? -Inf : quotientLow(u, v));
                    hi = std::max(hi, std::isinf(u) && std::isinf(v) ? Inf : quotientHigh(u, v));
                }
            }
            r.add(lo, hi);
        });
    }
    const Range inverse = map(b, reciprocal);
    return combine(a, inverse, multiply);
}

// v^n for v ≥ 0 by repeated products, each end rounded its own way.
double powerOf(double v, int n, bool low)
{
    if (n > 64)
        return low ? down2(std::pow(v, n)) : up2(std::pow(v, n));
    double r = 1;
    for (int i = 0; i < n; ++i)
        r = low ? productLow(r, v) : productHigh(r, v);
    return r;
}

void integerPower(const Piece& p, int n, Range& r)
{
    if (n == 0) {
        r.add(1, 1);
        return;
    }
    const int m = std::abs(n);
    Range positive;
    if (m % 2 == 0) {
        if (p.low >= 0)
            positive.add(powerOf(p.low, m, true), powerOf(p.high, m, false));
        else if (p.high <= 0)
            positive.add(powerOf(-p.high, m, true), powerOf(-p.low, m, false));
        else
            positive.add(0, powerOf(std::max(-p.low, p.high), m, false));
    } else {
        positive.add(p.low >= 0 ? powerOf(p.low, m, true) : -powerOf(-p.low, m, false),
                     p.high >= 0 ? powerOf(p.high, m, false) : -powerOf(-p.high, m, true));
    }
    if (n > 0) {
        r.add(positive.low(), positive.high());
        return;
    }
    Range inverse = map(positive, reciprocal);
    r.partial = r.partial || inverse.partial;
    r.jump = r.jump || inverse.jump;
    for (std::uint8_t i = 0; i < inverse.count; ++i)
        r.add(inverse.pieces[i].low, inverse.pieces[i].high);
}

// An increasing library function over a piece, its exact values (f(0) = 0) kept.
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
    if (p.low < from || p.high > to)
        r.partial = true;
    p.low = std::max(p.low, from);
    p.high = std::min(p.high, to);
    return p.low <= p.high;
}

// sin or cos over a piece: the ends, and ±1 where a peak or trough lies inside.
void wave(const Piece& p, Range& r, bool cosine)
{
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
        if (b == a + 1) {
            r.add(a, a);
            r.add(b, b);
            return;
        }
    }
    r.add(a, b);
}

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
    if (p.low < 0 && p.high > 0)
        r.add(0, 0);
}

Range ofTruth(Truth t, const Range& from)
{
    Range r;
    r.partial = from.partial;
    r.jump = from.jump || t == Truth::Unknown;
    if (t != Truth::True)
        r.add(0, 0);
    if (t != Truth::False)
        r.add(1, 1);
    return r;
}

Truth truthOf(const Range& r)
{
    if (r.empty())
        return Truth::False;
    if (!r.holds(0))
        return r.partial ? Truth::Unknown : Truth::True;
    return r.count == 1 && r.low() == 0 && r.high() == 0 ? Truth::False : Truth::Unknown;
}

Range logarithm(const Range& a, double base)
{
    return map(a, [base](Piece p, Range& r) {
        if (!within(p, 0, Inf, r))
            return;
        if (p.low == 0)
            r.partial = true;
        const auto f = [base](double v) { return base == 10 ? std::log10(v) : std::log(v); };
        const double lo = p.low == 0 ? -Inf : p.low == 1 ? 0 : down2(f(p.low));
        const double hi = p.high == 1 ? 0 : up2(f(p.high));
        r.add(lo, hi);
    });
}

Range power(const Range& a, const Range& b)
{
    if (b.count == 1 && b.low() == b.high() && !b.partial) {
        const double n = b.low();
        if (n == std::floor(n) && std::fabs(n) <= 1e6)
            return map(a, [n](const Piece& p, Range& r) { integerPower(p, static_cast<int>(n), r); });
        return map(a, [n](Piece p, Range& r) {
            if (!within(p, 0, Inf, r))
                return;
            if (n < 0 && p.low == 0) {
                r.partial = true;
                r.add(down2(std::pow(p.high, n)), Inf);
                return;
            }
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
            if (within(p, -1, 1, r))
                r.add(p.high == 1 ? 0 : down2(std::acos(p.high)), up2(std::acos(p.low)));
        });
    case Fn::Atan: return map(a, [](const Piece& p, Range& r) { increasing(p, r, [](double u) { return std::atan(u); }, true); });
    case Fn::Sinh: return map(a, [](const Piece& p, Range& r) { increasing(p, r, [](double u) { return std::sinh(u); }, true); });
    case Fn::Tanh: return map(a, [](const Piece& p, Range& r) { increasing(p, r, [](double u) { return std::tanh(u); }, true); });
    case Fn::Cosh:
        return map(a, [](const Piece& p, Range& r) {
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

} // namespace

Truth compareWithZero(const Range& r, Op op)
{
    if (r.empty())
        return Truth::False; // no value: no comparison holds
    const double lo = r.low(), hi = r.high();
    bool all = false, none = false;
    switch (op) {
    case Op::Less: all = hi < 0; none = lo >= 0; break;
    case Op::LessEqual: all = hi <= 0; none = lo > 0; break;
    case Op::Greater: all = lo > 0; none = hi <= 0; break;
    case Op::GreaterEqual: all = lo >= 0; none = hi < 0; break;
    case Op::Equal: all = lo == 0 && hi == 0; none = !r.holds(0); break;
    case Op::NotEqual: all = !r.holds(0); none = lo == 0 && hi == 0; break;
    default: break;
    }
    if (none)
        return Truth::False;
    return all && !r.partial ? Truth::True : Truth::Unknown;
}

Truth both(Truth a, Truth b)
{
    if (a == Truth::False || b == Truth::False)
        return Truth::False;
    return a == Truth::True && b == Truth::True ? Truth::True : Truth::Unknown;
}

Truth either(Truth a, Truth b)
{
    if (a == Truth::True || b == Truth::True)
        return Truth::True;
    return a == Truth::False && b == Truth::False ? Truth::False : Truth::Unknown;
}

Range RangeEvaluator::operator()(const Box& box)
{
    const std::vector<RelationNode>& nodes = tree_.nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const RelationNode& n = nodes[i];
        const auto arg = [&](std::size_t k) -> const Range& { return values_[static_cast<std::size_t>(n.arguments[k])]; };
        const auto truth = [&](std::size_t k) {
            const std::size_t at = static_cast<std::size_t>(n.arguments[k]);
            const Op o = nodes[at].op;
            return isComparison(o) || o == Op::And || o == Op::Or ? truths_[at] : truthOf(values_[at]);
        };
        Range& r = values_[i];
        switch (n.op) {
        case Op::Number: r = Range::point(n.value); break;
        case Op::X: r = Range::of(box.x0, box.x1); break;
        case Op::Y: r = Range::of(box.y0, box.y1); break;
        case Op::Nothing: r = Range(); r.partial = true; break;
        case Op::Negate: r = map(arg(0), [](const Piece& p, Range& out) { out.add(-p.high, -p.low); }); break;
        case Op::Add: r = sum(arg(0), arg(1), 1); break;
        case Op::Subtract: r = sum(arg(0), arg(1), -1); break;
        case Op::Multiply: r = combine(arg(0), arg(1), multiply); break;
        case Op::Divide: r = divide(arg(0), arg(1)); break;
        case Op::Power: r = power(arg(0), arg(1)); break;
        case Op::Less:
        case Op::LessEqual:
        case Op::Greater:
        case Op::GreaterEqual:
        case Op::Equal:
        case Op::NotEqual: {
            const Range d = sum(arg(0), arg(1), -1);
            truths_[i] = compareWithZero(d, n.op);
            r = ofTruth(truths_[i], d);
            break;
        }
        case Op::And:
        case Op::Or:
            truths_[i] = n.op == Op::And ? both(truth(0), truth(1)) : either(truth(0), truth(1));
            r = ofTruth(truths_[i], withFlags(arg(0), arg(1)));
            break;
        case Op::If: {
            const Truth c = truth(0);
            if (c == Truth::True)
                r = arg(1);
            else if (c == Truth::False)
                r = arg(2);
            else {
                r = arg(1);
                for (std::uint8_t k = 0; k < arg(2).count; ++k)
                    r.add(arg(2).pieces[k].low, arg(2).pieces[k].high);
                r.partial = r.partial || arg(2).partial || arg(0).partial;
                r.jump = true;
            }
            break;
        }
        case Op::Call: r = call(n, values_); break;
        }
    }
    return values_.back();
}

} // namespace quillon

namespace quillon {
namespace {

Range times(const Range& a, const Range& b)
{
    return combine(a, b, multiply);
}

Range negated(const Range& a)
{
    return map(a, [](const Piece& p, Range& out) { out.add(-p.high, -p.low); });
}

Range constant(double v)
{
    return Range::point(v);
}

// f′(u) over the range of u, for the functions whose derivative the mean value form
// uses; the whole line for the others.
Range slope(Fn f, const Range& u, const Range& value)
{
    const Range one = constant(1);
    switch (f) {
    case Fn::Sin: return map(u, [](const Piece& p, Range& r) { wave(p, r, true); });
    case Fn::Cos: return negated(map(u, [](const Piece& p, Range& r) { wave(p, r, false); }));
    case Fn::Tan: return sum(one, power(value, constant(2)), 1);
    case Fn::Cot: return negated(sum(one, power(value, constant(2)), 1));
    case Fn::Atan: return divide(one, sum(one, power(u, constant(2)), 1));
    case Fn::Sinh: return call({Op::Call, Fn::Cosh, 0, {0}}, {u});
    case Fn::Cosh: return call({Op::Call, Fn::Sinh, 0, {0}}, {u});
    case Fn::Tanh: return sum(one, power(value, constant(2)), -1);
    case Fn::Exp: return value;
    case Fn::Sqrt: return divide(constant(0.5), value);
    case Fn::Ln: return divide(one, u);
    case Fn::Lg: return divide(constant(1 / M_LN10 * (1 + 1e-15)), u); // rounded up: its sign is that of u
    case Fn::Abs: return map(u, signOf);
    default: break;
    }
    return Range::whole();
}

} // namespace

RangeEvaluator::Gradient RangeEvaluator::gradient()
{
    const std::vector<RelationNode>& nodes = tree_.nodes();
    gradients_.resize(nodes.size());
    const Range zero = constant(0), one = constant(1);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const RelationNode& n = nodes[i];
        const auto g = [&](std::size_t k) -> const Gradient& { return gradients_[static_cast<std::size_t>(n.arguments[k])]; };
        const auto v = [&](std::size_t k) -> const Range& { return values_[static_cast<std::size_t>(n.arguments[k])]; };
        Gradient& d = gradients_[i];
        switch (n.op) {
        case Op::Number:
        case Op::Nothing: d = {zero, zero}; break;
        case Op::X: d = {one, zero}; break;
        case Op::Y: d = {zero, one}; break;
        case Op::Negate: d = {negated(g(0).dx), negated(g(0).dy)}; break;
        case Op::Add:
        case Op::Subtract: {
            const double s = n.op == Op::Add ? 1 : -1;
            d = {sum(g(0).dx, g(1).dx, s), sum(g(0).dy, g(1).dy, s)};
            break;
        }
        case Op::Multiply:
            d = {sum(times(g(0).dx, v(1)), times(v(0), g(1).dx), 1), sum(times(g(0).dy, v(1)), times(v(0), g(1).dy), 1)};
            break;
        case Op::Divide: {
            const Range square = power(v(1), constant(2));
            d = {divide(sum(times(g(0).dx, v(1)), times(v(0), g(1).dx), -1), square),
                 divide(sum(times(g(0).dy, v(1)), times(v(0), g(1).dy), -1), square)};
            break;
        }
        case Op::Power: {
            const Range& e = v(1);
            if (e.count == 1 && e.low() == e.high() && g(1).dx.low() == 0 && g(1).dx.high() == 0) {
                const Range factor = times(e, power(v(0), constant(e.low() - 1)));
                d = {times(factor, g(0).dx), times(factor, g(0).dy)};
            } else {
                d = {Range::whole(), Range::whole()};
            }
            break;
        }
        case Op::Call: {
            if (n.arguments.size() != 1) {
                d = {Range::whole(), Range::whole()};
                break;
            }
            const Range factor = slope(n.function, v(0), values_[i]);
            d = {times(factor, g(0).dx), times(factor, g(0).dy)};
            break;
        }
        default: d = {Range::whole(), Range::whole()}; break;
        }
    }
    return gradients_.back();
}

Range RangeEvaluator::tightened(const Box& box)
{
    Range natural = (*this)(box);
    if (!natural.continuous() || (box.x0 == box.x1 && box.y0 == box.y1))
        return natural;
    const Gradient slope = gradient();
    if (!std::isfinite(slope.dx.low()) || !std::isfinite(slope.dx.high()) || !std::isfinite(slope.dy.low()) ||
        !std::isfinite(slope.dy.high()))
        return natural;
    const double cx = box.x0 + (box.x1 - box.x0) / 2, cy = box.y0 + (box.y1 - box.y0) / 2;
    const Range centre = (*this)({cx, cx, cy, cy});
    if (centre.empty())
        return natural;
    const Range hx = Range::of(sumLow(box.x0, -cx), sumHigh(box.x1, -cx));
    const Range hy = Range::of(sumLow(box.y0, -cy), sumHigh(box.y1, -cy));
    const Range form = sum(centre, sum(times(slope.dx, hx), times(slope.dy, hy), 1), 1);
    const double lo = std::max(natural.low(), form.low()), hi = std::min(natural.high(), form.high());
    if (lo > hi)
        return natural; // cannot be, but a narrowing never empties a range
    natural.pieces[0] = {lo, hi};
    return natural;
}

} // namespace quillon
