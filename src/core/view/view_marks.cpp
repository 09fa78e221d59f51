#include "core/view/view_marks.h"

// Placeholders that keep the interface building while the marks are written.
namespace quillon {

std::vector<AxisTick> axisTicks(double, double, double, AxisUnit, double (*)(const QString&))
{
    return {};
}

void paintGrid(QPainter&, const QRectF&, const WorldFrame&, AxisUnit, const ViewOptions&, Medium)
{
}

void paintTicks(QPainter&, const QRectF&, const WorldFrame&, AxisUnit, const ViewOptions&, Medium)
{
}

CurveLook curveLook(std::size_t)
{
    return {qRgb(0, 0, 0), {}};
}

void paintLegend(QPainter&, const QRectF&, const std::vector<Graph>&, const ViewOptions&, Medium)
{
}

QString spokenX(double x, AxisUnit, double)
{
    return QString::number(x);
}

} // namespace quillon
