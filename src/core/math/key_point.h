#pragma once

#include <QString>

#include <cmath>
#include <limits>

namespace quillon {

// What a lesson names on a graph.
enum class KeyKind {
    Zero,
    YIntercept,
    Maximum, // the greatest value over the range, ends included
    Minimum, // the least
    LocalMaximum, // a turn that is not the greatest value
    LocalMinimum,
    Vertex,
    Centre,
    Focus,
    Asymptote,
    Directrix,
    Intersection,
    // What the derivative unit draws: its point and equation ("y = 2x − 1"), or for an
    // area a point inside the region and its value.
    Tangent,
    Normal,
    Secant,
    Area,
};

// A point of a graph, or a line that belongs to it (an asymptote, a directrix).
struct KeyPoint {
    KeyKind kind;
    double x; // world units; not a number for a horizontal line y = c
    double y; // not a number for a vertical line x = c
    QString exact; // as the program writes it exactly: "(π/2, 1)", "x = π/2", "(√2/2, 0)"
    // A slanted line y = slope·x (a hyperbola's asymptote) has neither x nor y.
    double slope = std::numeric_limits<double>::quiet_NaN();

    bool isLine() const { return std::isnan(x) || std::isnan(y); }
};

} // namespace quillon
