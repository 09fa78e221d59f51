#include "core/plot/clip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace quillon {
namespace {

// a + b == s + e exactly (Knuth's two-sum).
void twoSum(double a, double b, double& s, double& e)
{
    s = a + b;
    const double bVirtual = s - a;
    const double aVirtual = s - bVirtual;
    e = (a - aVirtual) + (b - bVirtual);
}

// The sum of a few doubles, rounded once: they are accumulated into an exact expansion
// of non-overlapping parts (Shewchuk's grow-expansion), then added smallest first.
double accurateSum(std::initializer_list<double> terms)
{
    std::array<double, 8> parts{};
    std::size_t count = 0;
    for (double term : terms) {
        double carry = term;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            double sum = 0;
            double error = 0;
            twoSum(carry, parts[i], sum, error);
            if (error != 0)
                parts[kept++] = error;
            carry = sum;
        }
        parts[kept++] = carry;
        count = kept;
    }
    double total = 0;
    for (std::size_t i = 0; i < count; ++i)
        total += parts[i];
    return total;
}

// Where the line through (u1, v1) and (u2, v2) meets u = edge, as its v. Products of two
// floats are exact doubles, so the numerator suffers no cancellation error.
double crossing(double u1, double v1, double u2, double v2, double edge)
{
    const double numerator = accurateSum({u2 * v1, -u1 * v2, edge * v2, -edge * v1});
    return numerator / accurateSum({u2, -u1});
}

bool between(double value, double low, double high)
{
    return value >= low && value <= high;
}

} // namespace

std::optional<std::pair<QPointF, QPointF>> clipSegment(float x1, float y1, float x2, float y2,
                                                       const ClipBox& box)
{
    // Wholly on the outer side of one edge: nothing to draw.
    if ((x1 < box.left && x2 < box.left) || (x1 > box.right && x2 > box.right) ||
        (y1 < box.bottom && y2 < box.bottom) || (y1 > box.top && y2 > box.top))
        return std::nullopt;
    const auto inside = [&box](float x, float y) {
        return between(x, box.left, box.right) && between(y, box.bottom, box.top);
    };
    if (inside(x1, y1) && inside(x2, y2))
        return std::pair{QPointF(x1, y1), QPointF(x2, y2)};

    // The ends inside the box and every crossing of an edge within the box bound the
    // visible part; it runs between the two that lie farthest apart along the segment.
    std::array<QPointF, 6> points;
    std::size_t count = 0;
    if (inside(x1, y1))
        points[count++] = QPointF(x1, y1);
    if (inside(x2, y2))
        points[count++] = QPointF(x2, y2);
    for (const float edge : {box.left, box.right}) {
        if (std::min(x1, x2) < edge && edge < std::max(x1, x2)) {
            const double y = crossing(x1, y1, x2, y2, edge);
            if (between(y, box.bottom, box.top))
                points[count++] = QPointF(edge, y);
        }
    }
    for (const float edge : {box.bottom, box.top}) {
        if (std::min(y1, y2) < edge && edge < std::max(y1, y2)) {
            const double x = crossing(y1, x1, y2, x2, edge);
            if (between(x, box.left, box.right))
                points[count++] = QPointF(x, edge);
        }
    }
    if (count == 0)
        return std::nullopt;

    // Order along the axis on which the segment moves most, relative to the box, in the
    // direction it is drawn: a trace that enters the box goes on from the visible end.
    const bool alongX = std::fabs((double(x2) - x1) / (double(box.right) - box.left)) >=
                        std::fabs((double(y2) - y1) / (double(box.top) - box.bottom));
    const bool forward = alongX ? x1 <= x2 : y1 <= y2;
    const auto key = [alongX, forward](const QPointF& p) {
        const double along = alongX ? p.x() : p.y();
        return forward ? along : -along;
    };
    const auto [first, last] = std::minmax_element(
        points.begin(), points.begin() + count,
        [&key](const QPointF& a, const QPointF& b) { return key(a) < key(b); });
    return std::pair{*first, *last};
}

} // namespace quillon
