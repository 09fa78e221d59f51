#include "core/access/key_point_words.h"

#include "core/math/key_points.h"

#include <QStringList>

#include <cmath>

namespace quillon {
namespace {

// Half the distance between two stops of the trace point, in image pixels.
constexpr double ReachedFraction = 1.0 / 80;

const char* spokenKind(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Zero: return "零点";
    case KeyKind::YIntercept: return "与 y 轴的交点";
    case KeyKind::Maximum: return "最大值点";
    case KeyKind::Minimum: return "最小值点";
    case KeyKind::Vertex: return "顶点";
    case KeyKind::Centre: return "中心";
    case KeyKind::Focus: return "焦点";
    case KeyKind::Asymptote: return "渐近线";
    case KeyKind::Directrix: return "准线";
    case KeyKind::Intersection: return "交点";
    }
    return "";
}

} // namespace

QString keyPointsReached(const Canvas& canvas, std::size_t graph, const QPointF& image)
{
    const double reach = canvas.Image().width() * ReachedFraction;
    QStringList reached;
    for (const KeyPoint& point : keyPointsOf(canvas, graph)) {
        // A line is reached where the point crosses it; a point where it is.
        const QPointF at = canvas.imageAt({std::isfinite(point.x) ? point.x : 0, std::isfinite(point.y) ? point.y : 0});
        const bool nearX = !std::isfinite(point.x) || std::fabs(at.x() - image.x()) <= reach;
        const bool nearY = !std::isfinite(point.y) || std::fabs(at.y() - image.y()) <= reach;
        if (nearX && nearY)
            reached << QString::fromUtf8(spokenKind(point.kind)) + QLatin1Char(' ') + point.exact;
    }
    return reached.join(QStringLiteral("，"));
}

} // namespace quillon
