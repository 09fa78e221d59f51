#pragma once

#include <QString>

#include <cstddef>
#include <vector>

namespace quillon {

class Canvas;

// What a lesson names on a graph.
enum class KeyKind {
    Zero,
    YIntercept,
    Maximum,
    Minimum,
    Vertex,
    Centre,
    Focus,
    Asymptote,
    Directrix,
    Intersection,
};

// A point of a graph, or a line that belongs to it (an asymptote, a directrix).
struct KeyPoint {
    KeyKind kind;
    double x; // world units; not a number for a horizontal line y = c
    double y; // not a number for a vertical line x = c
    QString exact; // as the program writes it exactly: "(π/2, 1)", "x = π/2", "(√2/2, 0)"
};

// The word a table of key points uses for the kind: "zero", "y-intercept", "maximum", ...
const char* keyKindName(KeyKind kind);

// The key points of the graph-th graph drawn on the canvas since its last clear, within
// the graph's range and the canvas's frame, in order of x: its own, then where its curve
// meets the curves drawn before it.
std::vector<KeyPoint> keyPointsOf(const Canvas& canvas, std::size_t graph);

} // namespace quillon
