#pragma once

#include "func/relation_range.h"
#include "func/relation_tree.h"

#include <cmath>
#include <limits>
#include <vector>

// The operations of ranges, each end rounded outward: what the evaluator of a tree over a
// box is made of.
namespace quillon::range_ops {

using Piece = Range::Piece;

inline constexpr double Inf = std::numeric_limits<double>::infinity();

inline double down(double v) { return std::isfinite(v) ? std::nextafter(v, -Inf) : v; }
inline double up(double v) { return std::isfinite(v) ? std::nextafter(v, Inf) : v; }
// The library's functions are not correctly rounded: two units of the last place.
inline double down2(double v) { return down(down(v)); }
inline double up2(double v) { return up(up(v)); }

// The ends of a + b, rounded the one way and the other.
double sumLow(double a, double b);
double sumHigh(double a, double b);

inline Range withFlags(const Range& a, const Range& b)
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

// a + b, or a − b for sign −1.
Range sum(const Range& a, const Range& b, double sign);
void multiply(const Piece& p, const Piece& q, Range& r);
Range times(const Range& a, const Range& b);
Range negated(const Range& a);
Range divide(const Range& a, const Range& b);
void integerPower(const Piece& p, int n, Range& r);
Range power(const Range& a, const Range& b);
// sin or cos over a piece; the sign of a piece's values.
void wave(const Piece& p, Range& r, bool cosine);
void signOf(const Piece& p, Range& r);
// The call node n of the tree over the ranges of its arguments in v.
Range call(const RelationNode& n, const std::vector<Range>& v);

} // namespace quillon::range_ops
