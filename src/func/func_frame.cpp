#include "func/func_frame.h"

#include "func/curve_sampler.h"

#include <algorithm>
#include <cmath>

namespace quillon::func_frame {
namespace {

constexpr double Margin = 0.05; // of a fitted range, on each side

// A level line, or one whose values differ by rounding alone (cos²x + sin²x), gets room
// around it; single precision could not tell its ends apart.
Span widened(Span span)
{
    if (span.high - span.low <= 1e-6 * std::max(std::fabs(span.low), std::fabs(span.high))) {
        const double middle = span.low + (span.high - span.low) / 2;
        const double pad = std::max(1.0, std::fabs(middle) / 10);
        return {middle - pad, middle + pad};
    }
    return span;
}

} // namespace

// A fitted range, with the axis when that at most doubles it, and a margin.
Span fitted(const std::vector<double>& values, Span otherwise)
{
    const std::optional<std::pair<double, double>> range = fittedRange(values);
    Span s = range ? Span{range->first, range->second} : otherwise;
    const double width = s.high - s.low;
    if (s.low > 0 && s.low <= width)
        s.low = 0;
    if (s.high < 0 && -s.high <= width)
        s.high = 0;
    s = widened(s);
    const double m = (s.high - s.low) * Margin;
    return {s.low - m, s.high + m};
}

Span withMargin(Span s)
{
    const double m = (s.high - s.low) * Margin;
    return {s.low - m, s.high + m};
}

// The same length on both axes, around each range's middle, so that a circle is round.
void squared(Span& a, Span& b)
{
    const double half = std::max(a.high - a.low, b.high - b.low) / 2;
    const double ma = (a.low + a.high) / 2, mb = (b.low + b.high) / 2;
    a = {ma - half, ma + half};
    b = {mb - half, mb + half};
}

// The part of a–b inside the box, for ends anywhere in the double range.
std::optional<std::pair<QPointF, QPointF>> clipped(QPointF a, QPointF b, const WorldFrame& box)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - box.left, box.right - a.x(), a.y() - box.bottom, box.top - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
    }
    if (!(t0 <= t1))
        return std::nullopt;
    return std::pair{QPointF(a.x() + t0 * dx, a.y() + t0 * dy), QPointF(a.x() + t1 * dx, a.y() + t1 * dy)};
}

} // namespace quillon::func_frame
