#include "conics/conic_math.h"

#include "core/math/extremes.h"
#include "core/plot/pi.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

// Both values of ±root where root² = square, or none.
std::vector<double> plusMinus(double square)
{
    if (!(square >= 0))
        return {};
    const double root = std::sqrt(square);
    if (root == 0)
        return {0};
    return {root, -root};
}

QString eccentricity(double e)
{
    return QStringLiteral("离心率 ") + exactNumber(e);
}

// Semi-axes whose squares divide: not zero, not so small that their square is.
bool divides(double a, double b)
{
    return a * a > 0 && b * b > 0 && std::isfinite(a * a) && std::isfinite(b * b);
}

// The ring x = a cos t, y = b sin t.
std::shared_ptr<GraphMath> ring(double a, double b)
{
    auto math = std::make_shared<GraphMath>();
    math->level = [a, b](double x, double y) { return x * x / (a * a) + y * y / (b * b) - 1; };
    math->pieces.push_back({0, 2 * Pi, [a, b](double t) { return QPointF(a * std::cos(t), b * std::sin(t)); }});
    math->valuesAt = [a, b](double x) { return plusMinus(b * b * (1 - x * x / (a * a))); };
    math->tableFrom = -a;
    math->tableTo = a;
    // The upper and the lower half, each a function of x.
    for (const char* sign : {"", "-"}) {
        math->branches.push_back({sign + formulaCoefficient(std::fabs(b / a)) + "*sqrt(" + formulaCoefficient(a * a) + "-x^2)",
                                  -std::fabs(a), std::fabs(a)});
    }
    math->addPoint(KeyKind::Centre, 0, 0);
    math->addPoint(KeyKind::Vertex, -a, 0);
    math->addPoint(KeyKind::Vertex, a, 0);
    math->addPoint(KeyKind::Vertex, 0, -b);
    math->addPoint(KeyKind::Vertex, 0, b);
    return math;
}

} // namespace

std::shared_ptr<const GraphMath> circleMath(double r)
{
    if (!divides(r, r))
        return nullptr;
    std::shared_ptr<GraphMath> math = ring(r, r);
    math->facts << QStringLiteral("半径 ") + exactNumber(r) << eccentricity(0);
    return math;
}

std::shared_ptr<const GraphMath> ellipseMath(double a, double b)
{
    if (!divides(a, b))
        return nullptr;
    std::shared_ptr<GraphMath> math = ring(a, b);
    const double c = std::sqrt(std::fabs(a * a - b * b));
    if (c > 0) {
        if (a > b) {
            math->addPoint(KeyKind::Focus, -c, 0);
            math->addPoint(KeyKind::Focus, c, 0);
        } else {
            math->addPoint(KeyKind::Focus, 0, -c);
            math->addPoint(KeyKind::Focus, 0, c);
        }
    }
    math->facts << eccentricity(c / std::max(a, b));
    return math;
}

std::shared_ptr<const GraphMath> hyperbolaMath(double a, double b, bool alongX, double reach)
{
    if (!divides(a, b))
        return nullptr;
    auto math = std::make_shared<GraphMath>();
    const auto place = [alongX](double along, double across) {
        return alongX ? QPointF(along, across) : QPointF(across, along);
    };
    math->level = [a, b, alongX](double x, double y) {
        const double along = alongX ? x : y, across = alongX ? y : x;
        return along * along / (a * a) - across * across / (b * b) - 1;
    };
    for (double side : {1.0, -1.0}) {
        math->pieces.push_back({-reach, reach, [=](double t) {
                                    return place(side * a / std::cos(t), b * std::tan(t));
                                }});
    }
    math->valuesAt = [a, b, alongX](double x) {
        return alongX ? plusMinus(b * b * (x * x / (a * a) - 1)) : plusMinus(a * a * (1 + x * x / (b * b)));
    };
    const double extent = alongX ? a / std::cos(reach) : b * std::tan(reach);
    math->tableFrom = -extent;
    math->tableTo = extent;
    for (const char* sign : {"", "-"}) {
        const std::string root = alongX ? "sqrt(x^2/" + formulaCoefficient(a * a) + "-1)"
                                        : "sqrt(1+x^2/" + formulaCoefficient(b * b) + ")";
        math->branches.push_back({sign + formulaCoefficient(std::fabs(alongX ? b : a)) + "*" + root,
                                  -std::fabs(extent), std::fabs(extent)});
    }
    const double c = std::sqrt(a * a + b * b);
    for (double side : {-1.0, 1.0}) {
        const QPointF vertex = place(side * a, 0);
        math->addPoint(KeyKind::Vertex, vertex.x(), vertex.y());
    }
    for (double side : {-1.0, 1.0}) {
        const QPointF focus = place(side * c, 0);
        math->addPoint(KeyKind::Focus, focus.x(), focus.y());
    }
    // y = ±(b/a)x across an x axis of vertices, y = ±(a/b)x across a y axis.
    const double slope = std::fabs(alongX ? b / a : a / b);
    math->addSlanted(KeyKind::Asymptote, slope);
    math->addSlanted(KeyKind::Asymptote, -slope);
    // A negative a draws the same curve: the eccentricity is c over its length.
    math->facts << eccentricity(c / std::fabs(a));
    return math;
}

std::shared_ptr<const GraphMath> parabolaMath(double p, bool alongX, double from, double to)
{
    auto math = std::make_shared<GraphMath>();
    math->level = [p, alongX](double x, double y) {
        return alongX ? y * y - p * x : x * x - p * y;
    };
    // The plot's parameter u: (p·u², p·u) for y² = p·x; its range follows the axis.
    const double uMin = std::sqrt(std::min(from / p, to / p));
    const double uMax = std::sqrt(std::max(from / p, to / p));
    const auto pointAt = [p, alongX](double u) {
        return alongX ? QPointF(p * u * u, p * u) : QPointF(p * u, p * u * u);
    };
    math->pieces.push_back({uMin, uMax, pointAt});
    math->pieces.push_back({-uMax, -uMin, pointAt});
    // y = ±√(p·x) for y² = p·x; x²/p, in the two stretches the range gives, for x² = p·y.
    for (double side : {1.0, -1.0}) {
        const double ends[] = {side * p * uMin, side * p * uMax};
        if (alongX)
            math->branches.push_back({(side > 0 ? "" : "-") + std::string("sqrt(") + formulaCoefficient(p) + "*x)",
                                      std::min(from, to), std::max(from, to)});
        else
            math->branches.push_back({"x^2/" + formulaCoefficient(p), std::min(ends[0], ends[1]), std::max(ends[0], ends[1])});
    }
    (alongX ? math->xFrom : math->yFrom) = from;
    (alongX ? math->xTo : math->yTo) = to;
    // y at the range's ends, computed back from x, may round past them.
    const double slack = 1e-12 * std::max({1.0, std::fabs(from), std::fabs(to)});
    math->valuesAt = [p, alongX, from, to, slack](double x) {
        if (alongX)
            return x >= from && x <= to ? plusMinus(p * x) : std::vector<double>{};
        const double y = x * x / p;
        return y >= from - slack && y <= to + slack ? std::vector<double>{y} : std::vector<double>{};
    };
    const double across = std::fabs(p) * uMax;
    math->tableFrom = alongX ? from : -across;
    math->tableTo = alongX ? to : across;
    // x² = p·y over a range that stops short of the vertex: its inner ends too.
    const double inner = p > 0 ? from : to;
    if (!alongX && inner != 0) {
        const double x = std::fabs(p) * uMin;
        math->tableAlso = {-x, x};
    }
    if (from <= 0 && 0 <= to)
        math->addPoint(KeyKind::Vertex, 0, 0);
    // x² = p·y is a function of x whose least and greatest value are the range's ends,
    // each reached on both sides of the axis.
    if (!alongX) {
        std::vector<KeyPoint> ends;
        for (double y : {from, to}) {
            const double x = std::sqrt(p * y);
            if (x > 0)
                ends.push_back(math->pointAt(KeyKind::Maximum, -x, y));
            ends.push_back(math->pointAt(KeyKind::Maximum, x, y));
        }
        nameGreatestAndLeast(*math, ends);
    }
    if (alongX) {
        math->addPoint(KeyKind::Focus, p / 4, 0);
        math->addVertical(KeyKind::Directrix, -p / 4);
    } else {
        math->addPoint(KeyKind::Focus, 0, p / 4);
        math->addHorizontal(KeyKind::Directrix, -p / 4);
    }
    math->facts << QStringLiteral("对称轴 ") + (alongX ? QStringLiteral("y = 0") : QStringLiteral("x = 0"));
    return math;
}

} // namespace quillon
