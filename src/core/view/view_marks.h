#pragma once

#include "core/graph.h"

#include <QRectF>
#include <QRgb>
#include <QString>
#include <QVector>

#include <cstddef>
#include <vector>

class QPainter;

namespace quillon {

// The view options of the canvas's context menu (刻度, 网格, 区分曲线): parameters of the
// replay, all off by default, when the picture is exactly the plots' own.
struct ViewOptions {
    bool ticks = false;    // tick marks with numbers on both axes, the letters x, y and O
    bool grid = false;     // light lines at the ticks
    bool distinct = false; // each curve of an overlay in its own colour or dash, with a legend
};

// How an axis counts: in plain numbers, or in multiples of π/2 (the trigonometric plots,
// whose x is in radians).
enum class AxisUnit { Plain, Pi };

// Where the marks go: on a screen (colours), or on paper (black, told apart by dashes).
enum class Medium { Screen, Paper };

struct AxisTick {
    double value; // world units
    QString label;
};

// The ticks of one axis from `from` to `to` (world units, either order) laid over
// `length` device units: readable steps (1, 2, 5 × 10ⁿ, or π/2 multiples), never so close
// that their labels, `labelWidth(text)` device units wide, would collide.
std::vector<AxisTick> axisTicks(double from, double to, double length, AxisUnit unit,
                                double (*labelWidth)(const QString&) = nullptr);

// The marks the options add to a picture of `frame` mapped onto `target`. The grid goes
// under the curves, the ticks and letters over them; with the options off neither paints.
void paintGrid(QPainter& painter, const QRectF& target, const WorldFrame& frame,
               AxisUnit xUnit, const ViewOptions& options, Medium medium);
void paintTicks(QPainter& painter, const QRectF& target, const WorldFrame& frame,
                AxisUnit xUnit, const ViewOptions& options, Medium medium);

// The look of the index-th curve drawn since the last clear when curves are told apart.
struct CurveLook {
    QRgb color;             // on a screen
    QVector<qreal> dashes;  // on paper, as QPen::setDashPattern takes it; empty: solid
};
CurveLook curveLook(std::size_t index);

// The legend of the graphs drawn since the last clear when curves are told apart: each
// formula beside a short sample of its curve's look.
void paintLegend(QPainter& painter, const QRectF& target, const std::vector<Graph>& graphs,
                 const ViewOptions& options, Medium medium);

// x as the tooltip and the trace point say it: for AxisUnit::Pi a multiple of π where it
// is exact, with degrees in brackets ("π/2（90°）"), else decimals to what `resolution`
// world units resolve.
QString spokenX(double x, AxisUnit unit, double resolution);

} // namespace quillon
