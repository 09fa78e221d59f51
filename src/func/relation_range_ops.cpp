#include "func/relation_range_ops.h"

#include <algorithm>
#include <cmath>

namespace quillon::range_ops {
namespace {

// Below this size a product's rounding error may itself be lost: always widen there.
constexpr double Tiny = 1e-290;

// The ends of a + b, a · b and a ÷ b: the rounded result, moved out by one unit of the
// last place only when the exact result lies beyond it (an error-free transformation
// says), so that exact values, zero above all, stay exact.
double sumError(double a, double b, double s)
{
    const double bb = s - a;
    return (a - (s - bb)) + (b - bb);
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

} // namespace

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
namespace {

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

} // namespace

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

namespace {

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

} // namespace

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

Range times(const Range& a, const Range& b)
{
    return combine(a, b, multiply);
}

Range negated(const Range& a)
{
    return map(a, [](const Piece& p, Range& out) { out.add(-p.high, -p.low); });
}

} // namespace quillon::range_ops
