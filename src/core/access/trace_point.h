#pragma once

#include "core/plot/canvas.h"

#include <QPointF>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace quillon {

// The places where the trace point stops along one graph's curve, in image pixels and in
// the order the curve was drawn: its ends, the ends of each piece, and a stop every
// fortieth of the canvas's width between them (measured as the sound's time runs).
std::vector<QPointF> traceStops(const Canvas& canvas, std::size_t graph);

// What a screen reader says of the trace point at that image place of a graph's curve:
// "描点 x = 1.57，y = 1", the coordinates to the resolution of the canvas's pixels; in an
// overlay the curve first, counted in the order drawn: "第 2 条曲线，余弦函数，描点 …".
// Where x is said exactly (a multiple of π, a simple fraction), y is the curve's own value
// there, written exactly where it is exact: "描点 x = π/4（45°），y = 1".
QString tracePointSentence(const Canvas& canvas, std::size_t graph, const QPointF& image);
// The sentence of a point held at a world x off the stops (a key point's, kept by Up and
// Down): x as the key point writes it, y the curve's there.
QString heldPointSentence(const Canvas& canvas, std::size_t graph, double x, double y);
// The curve's y at x from the graph's mathematics, on its drawn part: the one nearest
// `near` where it has several (a circle); none without mathematics or value there.
std::optional<double> curveYAt(const Canvas& canvas, std::size_t graph, double x, double near);
// That naming of the curve alone, "第 2 条曲线，余弦函数，"; empty unless in an overlay.
QString overlaidCurveWords(const Canvas& canvas, std::size_t graph);

// The key that plays the graph and stops it, the menu entry that does the same, and the
// key that only stops it: in the window and in the sentence below.
inline constexpr const char* ListenShortcut = "Ctrl+L";
inline constexpr const char* ListenEntry = "听图";
inline constexpr const char* StopListeningKey = "Esc";

// How to hear the graph and walk along it, for the canvas's accessible help.
QString hearingSentence();

} // namespace quillon
