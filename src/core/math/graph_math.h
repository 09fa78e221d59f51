#pragma once

#include "core/math/curve_formula.h"
#include "core/math/exact_text.h"
#include "core/math/key_point.h"

#include <QPointF>
#include <QStringList>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace quillon {

// One piece of a curve as its plot traced it: the points at the parameter from `from`
// to `to`, with no pole between.
struct CurvePiece {
    double from;
    double to;
    std::function<QPointF(double)> at;
};

// What a plot knows of its curve in closed form, recorded with it at the press: the key
// points it names exactly, the facts a lesson states, and the curve itself for meeting
// other curves and for the table of values.
struct GraphMath {
    // How x is written: in multiples of π for the trigonometric plots.
    ExactStyle xStyle = ExactStyle::Plain;
    // Its own key points over its range, not yet limited to a frame.
    std::vector<KeyPoint> points;
    // "振幅 2", "周期 π", "离心率 3/5", "对称轴 y = 0": said after the points.
    QStringList facts;
    // A table a lesson sets out with the curve (f′'s monotonicity table), a row a text with
    // a tab between its cells; listed by a sheet's answer key.
    QStringList table;
    // The curve as traced, and a function of the plane that is zero on it and changes
    // sign across it (y − f(x), x²/a² + y²/b² − 1).
    std::vector<CurvePiece> pieces;
    std::function<double(double, double)> level;
    // Where the drawn part lies (a range of x or of y); a curve outside it is not this one.
    double xFrom = -std::numeric_limits<double>::infinity();
    double xTo = std::numeric_limits<double>::infinity();
    double yFrom = -std::numeric_limits<double>::infinity();
    double yTo = std::numeric_limits<double>::infinity();
    // Every y of the curve at x, for the table of values.
    std::function<std::vector<double>(double)> valuesAt;
    // The table's x when the lesson has its own (the five points of one period of a sine);
    // empty: the key points' x and even steps from tableFrom to tableTo.
    std::vector<double> tableX;
    double tableFrom = 0;
    double tableTo = 0;
    // x the even steps leave out that the table holds beside them: where a drawn part
    // ends inside the range.
    std::vector<double> tableAlso;
    // A function of x: where it has no value at a table's x, the row says so.
    bool functionOfX = false;
    // The curve as y = f(x) in the formula language, for its derivative, tangents and
    // area: one formula, or a branch each for a curve that is no function of x (the
    // upper and lower halves of a circle); none for a curve the unit cannot take.
    std::vector<CurveFormula> branches;

    // A point of the plot's own, its rounding taken off where it is exact.
    KeyPoint pointAt(KeyKind kind, double x, double y) const
    {
        return {kind, snapped(x, xStyle), snapped(y), exactPoint(x, y, xStyle)};
    }
    void addPoint(KeyKind kind, double x, double y) { points.push_back(pointAt(kind, x, y)); }
    // A line x = c (vertical) or y = c (horizontal).
    void addVertical(KeyKind kind, double x)
    {
        const double none = std::numeric_limits<double>::quiet_NaN();
        points.push_back({kind, snapped(x, xStyle), none, exactLine(x, none, none, xStyle)});
    }
    void addHorizontal(KeyKind kind, double y)
    {
        const double none = std::numeric_limits<double>::quiet_NaN();
        points.push_back({kind, none, snapped(y), exactLine(none, y, none, xStyle)});
    }
    // A line y = slope·x.
    void addSlanted(KeyKind kind, double slope)
    {
        const double none = std::numeric_limits<double>::quiet_NaN();
        points.push_back({kind, none, none, exactLine(none, none, slope, xStyle), slope});
    }
    bool holds(double x, double y) const
    {
        return x >= xFrom && x <= xTo && y >= yFrom && y <= yTo;
    }
    // The curve is y = f(x) over from..to: its level function, its values and the range
    // of its table; its pieces are the plot's to give, since they stop short of its poles.
    template <typename F>
    void setFunctionOfX(F f, double from, double to)
    {
        level = [f](double x, double y) { return y - f(x); };
        valuesAt = [f](double x) {
            const double y = f(x);
            return std::isfinite(y) ? std::vector<double>{y} : std::vector<double>{};
        };
        xFrom = from;
        xTo = to;
        functionOfX = true;
        tableFrom = from;
        tableTo = to;
    }
};

} // namespace quillon
