#pragma once

#include "core/math/key_point.h"
#include "core/plot/graph.h"
#include "core/view/tick_step.h"

#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <QVector>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace quillon {

class Canvas;
class LabelPlacer;

// The view options of the canvas's context menu (刻度, 网格, 区分曲线, 关键点): parameters of the
// replay, all off by default, when the picture is exactly the plots' own.
struct ViewOptions {
    bool ticks = false;    // tick marks with numbers on both axes, the letters x, y and O
    bool grid = false;     // light lines at the ticks
    bool distinct = false; // each curve of an overlay in its own colour or dash, with a legend
    bool keyPoints = false; // each key point ringed and labelled, asymptotes and directrices dashed
    TickSteps steps{};      // the ticks' and the grid's steps where chosen by hand

    // Whether any mark is asked for; else the picture is the canvas's image as it is.
    bool anyMark() const { return ticks || grid || distinct || keyPoints; }
};

// How an axis counts: in plain numbers, or in multiples of π/2 (the trigonometric plots,
// whose x is in radians).
enum class AxisUnit { Plain, PiMultiples };

// The unit of the x axis the graphs share: in π when every one of them is a
// trigonometric plot's (GraphDescription::xInRadians), else plain; plain for none.
AxisUnit xUnitOf(const std::vector<Graph>& graphs);

// Where the marks go: on a screen (colours), or on paper (black, told apart by dashes).
enum class Medium { Screen, Paper };

struct AxisTick {
    double value; // world units
    QString label;
};

// The ticks of one axis from `from` to `to` (world units, either order) laid over
// `length` device units: readable steps (1, 2, 5 × 10ⁿ, or π/2 multiples), never so close
// that their labels, `labelWidth(text)` device units wide, would collide.
// In ascending order of value. A tick whose label would reach past either end of the
// length keeps its mark but gets an empty label; a zero or not finite span or length has
// no ticks. Without labelWidth a label is taken for 7 device units a character. Ticks
// are at least three digits' widths apart. A π axis whose frame holds fewer than two
// labelled multiples of π/8 counts in plain numbers instead. A step chosen for the axis
// that suits it sets the ticks instead (see stepped_ticks.h).
std::vector<AxisTick> axisTicks(double from, double to, double length, AxisUnit unit,
                                double (*labelWidth)(const QString&) = nullptr,
                                const std::optional<TickStep>& step = std::nullopt);
// The same with a measure that may carry state (a font's metrics on the device), and
// the closest the ticks may come, in device units; labels keep a quarter of that apart.
std::vector<AxisTick> axisTicks(double from, double to, double length, AxisUnit unit,
                                const std::function<double(const QString&)>& labelWidth,
                                double minimumSpacing);

// The marks the options add to a picture of `frame` mapped onto `target`. The grid goes
// under the curves, the ticks and letters over them; with the options off neither paints.
// target is in the painter's units: on a screen one unit is one of the canvas's pixels
// (marks are sized for 96 dpi, so render larger through the painter's scale or the
// image's device pixel ratio); on paper sizes follow the device's resolution. An axis
// inside the frame gets its ticks on it, numbered on the side with room; an axis outside
// gets them along the frame's edge nearest to it. The origin, when shown, is lettered O
// instead of numbered 0. The labels take their places from the placement given (clear
// of the curves it knows and of the labels placed before), else from one of their own
// within the target.
void paintGrid(QPainter& painter, const QRectF& target, const WorldFrame& frame,
               AxisUnit xUnit, const ViewOptions& options, Medium medium);
void paintTicks(QPainter& painter, const QRectF& target, const WorldFrame& frame,
                AxisUnit xUnit, const ViewOptions& options, Medium medium,
                LabelPlacer* labels = nullptr);
// The key points of every graph on the canvas (keyPointsOf), over the curves: a small
// ring and a short label ("(π/2, 1)") at each point, asymptotes and directrices as dashed
// lines across the frame; in colour on a screen, black on paper. A label with no room
// clear of the curves and the other labels is shortened to the point's number (①, ②…);
// one with no room at all, or not among numberable when that is given, is left out, the
// ring stays. Returns the points shown by their numbers, in order.
std::vector<KeyPoint> paintKeyPoints(QPainter& painter, const QRectF& target, const Canvas& canvas,
                                     const ViewOptions& options, Medium medium,
                                     LabelPlacer* labels = nullptr,
                                     const std::vector<KeyPoint>* numberable = nullptr);
// The number a key point's label is shortened to: ① for 1 … ⑳ for 20, then (21) ….
QString keyNumber(std::size_t number);

// What placing a picture's labels came to: the key points shown by their numbers
// (numbered[i] as keyNumber(i + 1)) and whether the legend found a place.
struct PlacedLabels {
    std::vector<KeyPoint> numbered;
    bool legend = true;
};
// Every label the options add over the canvas's picture on target, in one placement that
// keeps them clear of each other and of the curves (polylines in the painter's units):
// the legend first, then the axes' letters and the tick numbers, then the key points.
// They stay within bounds (the target when none is given); the legend only when asked;
// numberable as paintKeyPoints takes it.
PlacedLabels paintLabels(QPainter& painter, const QRectF& target, const Canvas& canvas,
                         const std::vector<QPolygonF>& curves, const ViewOptions& options,
                         Medium medium, const std::optional<QRectF>& bounds = std::nullopt,
                         bool legend = true, const std::vector<KeyPoint>* numberable = nullptr);
// The options a picture of the canvas shows: no ticks or grid without a graph, whose
// frame would be the canvas's own units.
ViewOptions shownOptions(const ViewOptions& options, const Canvas& canvas);

// The look of the index-th curve drawn since the last clear when curves are told apart.
struct CurveLook {
    QRgb color;             // on a screen
    QVector<qreal> dashes;  // on paper, as QPen::setDashPattern takes it; empty: solid
};
// Seven looks in turn: black, then the colours that stay apart for every common colour
// blindness; solid, then dashes, dots and their mixes, in units of the pen's width.
CurveLook curveLook(std::size_t index);
// The pen of the index-th curve: its colour on a screen, black with its dashes on paper,
// `width` wide; round ends unless dashed, whose dots and dashes need flat ones.
QPen curvePen(std::size_t index, Medium medium, qreal width);

// The legend of the graphs drawn since the last clear when curves are told apart: each
// formula beside a short sample of its curve's look, on a light ground, in the first of
// the corners (top-right, top-left, bottom-right, bottom-left), else of the places further
// in, that the placement leaves free of the curves and the other labels; it never covers
// a curve. Returns its box, none when it is not asked for or finds no place.
std::optional<QRectF> paintLegend(QPainter& painter, const QRectF& target,
                                  const std::vector<Graph>& graphs, const ViewOptions& options,
                                  Medium medium, LabelPlacer* labels = nullptr);

// x as the tooltip and the trace point say it: for AxisUnit::PiMultiples a multiple of π where it
// is exact, with degrees in brackets ("π/2（90°）"), else decimals to what `resolution`
// world units resolve.
// The multiples are those of π/6 and π/4 (π/2, π/3, 3π/4 …) that the resolution tells
// apart from their neighbours, a multiple being exact within half the resolution.
QString spokenX(double x, AxisUnit unit, double resolution);
// The x that spokenX says exactly: the multiple of π it names, or the rounded number when
// that is a whole number or a simple fraction (0.5, 0.25); none when it says a decimal.
std::optional<double> exactSpokenX(double x, AxisUnit unit, double resolution);

// The value rounded to the decimals that tell one step of that size apart, as a formula
// writes numbers: the coordinates of the pointer, the trace point and spokenX.
QString resolvedNumber(double value, double step);

} // namespace quillon
