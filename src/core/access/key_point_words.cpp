#include "core/access/key_point_words.h"

#include "core/math/key_points.h"
#include "core/math/key_words.h"

#include <QStringList>

#include <cmath>

namespace quillon {
namespace {

// Half the distance between two stops of the trace point, in image pixels.
constexpr double ReachedFraction = 1.0 / 80;

} // namespace

QString keyPointsReached(const Canvas& canvas, std::size_t graph, const QPointF& image)
{
    const double reach = canvas.Image().width() * ReachedFraction;
    QStringList reached;
    for (const KeyPoint& point : tracedKeyPointsOf(canvas, graph)) {
        // A line is reached where the point crosses it; a point where it is. A slanted
        // line (a hyperbola's asymptote) is only ever approached.
        if (std::isnan(point.x) && std::isnan(point.y))
            continue;
        const QPointF at = canvas.imageAt({std::isfinite(point.x) ? point.x : 0, std::isfinite(point.y) ? point.y : 0});
        const bool nearX = !std::isfinite(point.x) || std::fabs(at.x() - image.x()) <= reach;
        const bool nearY = !std::isfinite(point.y) || std::fabs(at.y() - image.y()) <= reach;
        if (nearX && nearY)
            reached << keyKindWord(point.kind) + QLatin1Char(' ') + point.exact;
    }
    return reached.join(QStringLiteral("，"));
}

} // namespace quillon
