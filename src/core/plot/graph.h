#pragma once

#include "core/plot/formula.h"
#include "core/math/graph_math.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace quillon {

// The range a curve is traced over, e.g. x from "0°" to "360°".
struct GraphRange {
    QString variable; // "x", or "x(y)" where the parabola's range follows its axis
    QString from;
    QString to;
};

// What one press of OK drew, in the terms of its dialog: the function's name (the
// dialog's caption), its formula with the coefficients filled in as they were read, and
// the range where the dialog has one.
struct GraphDescription {
    QString function;
    Formula formula;
    std::optional<GraphRange> range;
    // x is an angle in radians whose range is given in degrees: the trigonometric plots,
    // whose axis counts in π and whose points are spoken in π and degrees.
    bool xInRadians = false;
    // What the plot knows of its curve exactly; none for a curve it cannot state.
    std::shared_ptr<const GraphMath> math = nullptr;
    // How the fields whose text was not a number were read: "初相 Fi 读作 0".
    QStringList readings = {};
    // What the description says of the graph after its formula, where the formula alone
    // does not tell what is drawn: "x² + y² ≤ 4：圆内部及边界".
    QStringList said = {};
};

// The world rectangle the canvas showed: x from left to right, y from bottom to top.
struct WorldFrame {
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;
};

// One graph on the canvas since it was last cleared: what it is, the frame it was drawn
// in, whether its press drew the axes, and where its curve begins among the canvas's
// strokes (it runs to the next graph's first stroke, or to the end).
struct Graph {
    GraphDescription description;
    WorldFrame frame;
    bool axesDrawn = false;
    std::size_t firstStroke = 0;
};

} // namespace quillon
