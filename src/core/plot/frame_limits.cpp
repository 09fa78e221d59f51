#include "core/plot/frame_limits.h"

#include "core/plot/formula.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quillon {
namespace {

// Whether low to high is a side that can be shown; a reversed or empty one is not.
bool sideFits(double low, double high)
{
    const double side = high - low;
    return side >= SmallestFrameSide &&
           side >= SmallestRelativeSide * std::max(std::fabs(low), std::fabs(high));
}

// The nearest side that fits: as wide as it must be where it lies, about its middle, and
// within the largest edges, moved in rather than cut where it can be.
std::pair<double, double> fittedSide(double low, double high)
{
    constexpr double Room = 1 + 1e-6; // over the least, against rounding
    const double widest = 2 * LargestFrameEdge;
    double side = std::min(high - low, widest);
    double middle = std::clamp(low / 2 + high / 2, -LargestFrameEdge, LargestFrameEdge);
    // The farther edge is |middle| + side / 2 from 0, so that much is the least side.
    const double least = std::max(SmallestFrameSide, SmallestRelativeSide * std::fabs(middle) /
                                                         (1 - SmallestRelativeSide / 2));
    side = std::max(side, least * Room);
    const double reach = LargestFrameEdge - side / 2;
    middle = std::clamp(middle, -reach, reach);
    return {middle - side / 2, middle + side / 2};
}

QString tooNarrow(const char* axis, const char* side)
{
    return QStringLiteral("视图%1范围太窄：%2至少为 %3，且不小于边界绝对值的 %4 倍。")
        .arg(QString::fromUtf8(axis), QString::fromUtf8(side), formulaNumber(SmallestFrameSide),
             formulaNumber(SmallestRelativeSide));
}

} // namespace

std::optional<QString> whyFrameUnusable(const WorldFrame& frame)
{
    const double edges[] = {frame.left, frame.right, frame.bottom, frame.top};
    if (!std::all_of(std::begin(edges), std::end(edges), [](double e) { return std::isfinite(e); }))
        return QStringLiteral("视图边界不是有限的数。");
    if (!(frame.left < frame.right) || !(frame.bottom < frame.top))
        return QStringLiteral("视图边界次序不对：应左小于右、下小于上。");
    if (std::any_of(std::begin(edges), std::end(edges),
                    [](double e) { return std::fabs(e) > LargestFrameEdge; }))
        return QStringLiteral("视图超出可以显示的范围：边界的绝对值不能大于 %1。")
            .arg(formulaNumber(LargestFrameEdge));
    if (!sideFits(frame.left, frame.right))
        return tooNarrow("横轴", "宽度");
    if (!sideFits(frame.bottom, frame.top))
        return tooNarrow("纵轴", "高度");
    return std::nullopt;
}

std::optional<WorldFrame> nearestUsableFrame(const WorldFrame& frame)
{
    const double edges[] = {frame.left, frame.right, frame.bottom, frame.top};
    if (!std::all_of(std::begin(edges), std::end(edges), [](double e) { return std::isfinite(e); }) ||
        !(frame.left <= frame.right) || !(frame.bottom <= frame.top))
        return std::nullopt;
    if (isUsableFrame(frame))
        return frame;
    const auto [left, right] = fittedSide(frame.left, frame.right);
    const auto [bottom, top] = fittedSide(frame.bottom, frame.top);
    const WorldFrame nearest{left, right, bottom, top};
    return isUsableFrame(nearest) ? std::optional(nearest) : std::nullopt;
}

} // namespace quillon
