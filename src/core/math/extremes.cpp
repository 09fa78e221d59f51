/*
 * Decides which turns and range ends hold a function's greatest and least values, and renames or
 * adds key points in the GraphMath accordingly. Ends without finite coordinates are dropped and a
 * constant is turned away first; then one routine runs once for each side, with a sign that makes
 * the least value a greatest one.
 */
#include "core/math/extremes.h"

#include "core/math/key_points.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

// A value seen past every other towards a pole may be infinite, which no value reaches.
bool reaches(double y, double extreme)
{
    return std::isfinite(extreme) && std::fabs(y - extreme) <= 1e-9 * std::max(1.0, std::fabs(extreme));
}

// One side: the greatest (sign +1) or the least (sign −1).
void nameSide(GraphMath& math, const std::vector<KeyPoint>& ends, double seen, double sign)
{
    // Every y is multiplied by sign, so both sides look for a maximum: for the least of −2 and −5
    // it compares 2 and 5, finds 5 and turns it back into −5.
    const KeyKind turn = sign > 0 ? KeyKind::LocalMaximum : KeyKind::LocalMinimum;
    const KeyKind global = sign > 0 ? KeyKind::Maximum : KeyKind::Minimum;
    double extreme = -std::numeric_limits<double>::infinity();
    for (const KeyPoint& point : math.points) {
        if (point.kind == turn)
            extreme = std::max(extreme, sign * point.y);
    }
    for (const KeyPoint& end : ends)
        extreme = std::max(extreme, sign * end.y);
    // Stops when there is no candidate, or when the curve was seen beyond the best one. A default
    // SeenValues gives −infinity on both sides here and so never stops the naming.
    if (!std::isfinite(extreme) || sign * seen > extreme + 1e-9 * std::max(1.0, std::fabs(extreme)))
        return;
    extreme *= sign;
    for (KeyPoint& point : math.points) {
        if (point.kind == turn && reaches(point.y, extreme))
            point.kind = global;
    }
    for (const KeyPoint& end : ends) {
        if (!reaches(end.y, extreme))
            continue;
        KeyPoint added = end;
        added.kind = global;
        // Turns are renamed before this check, so an end that is itself such a turn is found as
        // listed and not added twice.
        const bool listed = std::any_of(math.points.begin(), math.points.end(), [&](const KeyPoint& p) {
            return p.kind == global && samePlace(p, added);
        });
        if (!listed)
            math.points.push_back(added);
    }
}

} // namespace

void nameGreatestAndLeast(GraphMath& math, const std::vector<KeyPoint>& ends, SeenValues seen)
{
    std::vector<KeyPoint> finite;
    for (const KeyPoint& end : ends) {
        if (std::isfinite(end.x) && std::isfinite(end.y))
            finite.push_back(end);
    }
    double low = seen.low, high = seen.high;
    for (const KeyPoint& point : math.points) {
        if (point.kind == KeyKind::LocalMaximum || point.kind == KeyKind::LocalMinimum) {
            low = std::min(low, point.y);
            high = std::max(high, point.y);
        }
    }
    for (const KeyPoint& end : finite) {
        low = std::min(low, end.y);
        high = std::max(high, end.y);
    }
    // Also returns when no value was gathered, as low is then still +infinity. An infinite high
    // passes, so a curve rising to a pole can still get its least value.
    if (!(low < high) || reaches(low, high))
        return; // a constant has no greatest value apart from its least
    nameSide(math, finite, seen.high, 1);
    nameSide(math, finite, seen.low, -1);
}

} // namespace quillon
