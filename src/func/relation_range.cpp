/*
 * Keeps the values of a formula as at most two closed intervals. The factories build on add, which
 * sorts, merges and caps the pieces, so that they stay apart and in ascending order. Range::low
 * and Range::high depend on that order, reading just the first and the last piece.
 */
#include "func/relation_range.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillon {

constexpr double Infinity = std::numeric_limits<double>::infinity();

Range Range::point(double v)
{
    Range r;
    // An infinite or NaN value leaves the range empty and partial instead of giving it a piece.
    if (std::isfinite(v))
        r.add(v, v);
    else
        r.partial = true;
    return r;
}

Range Range::of(double low, double high)
{
    Range r;
    r.add(low, high);
    return r;
}

Range Range::whole()
{
    return of(-Infinity, Infinity);
}

bool Range::holds(double v) const
{
    for (std::uint8_t i = 0; i < count; ++i) {
        if (pieces[i].low <= v && v <= pieces[i].high)
            return true;
    }
    return false;
}

void Range::add(double low, double high)
{
    // An end lost to an overflow or an ∞ − ∞ is no bound at all.
    if (std::isnan(low))
        low = -Infinity;
    if (std::isnan(high))
        high = Infinity;
    if (low > high)
        return;
    Piece all[3];
    int n = 0;
    for (std::uint8_t i = 0; i < count; ++i)
        all[n++] = pieces[i];
    all[n++] = {low, high};
    std::sort(all, all + n, [](const Piece& a, const Piece& b) { return a.low < b.low; });
    // Overlapping pieces become one.
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (kept > 0 && all[i].low <= all[kept - 1].high)
            all[kept - 1].high = std::max(all[kept - 1].high, all[i].high);
        else
            all[kept++] = all[i];
    }
    // With [0, 1], [5, 6] and [8, 9] the gaps are 4 and 2, so [0, 1] and [5, 9] remain: wider, but
    // no value is lost.
    if (kept == 3) { // the narrower gap is closed
        const int at = all[1].low - all[0].high <= all[2].low - all[1].high ? 0 : 1;
        all[at].high = all[at + 1].high;
        if (at == 0)
            all[1] = all[2];
        kept = 2;
    }
    count = static_cast<std::uint8_t>(kept);
    for (int i = 0; i < kept; ++i)
        pieces[i] = all[i];
}

} // namespace quillon
