/*
 * Turns a solved relation into facts and points that can be read out, tabulated and traced. Traced
 * segments only suggest where something lies: axis crossings are confirmed with interval bounds,
 * while intersections and values at an x are refined by halving on a leaf's level. Found points
 * gather in one shared list, which is searched before a new one is added, so the order of the
 * searches decides which kind a point gets. Shapes are named by fitting a conic to sampled values
 * of the tree. The functions stored in the result share ownership of the data they read, so they
 * outlive the call.
 */
#include "func/relation_points.h"

#include "func/relation_drawing.h"
#include "func/relation_interval.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quillon {
namespace {

using Op = RelationNode::Op;

// The most pieces of curve that other graphs are met along.
constexpr std::size_t MeetingPieces = 16;

// A second-degree polynomial in x and y: a x² + b xy + c y² + d x + e y + f.
struct Conic {
    double a, b, c, d, e, f;
    double operator()(double x, double y) const { return a * x * x + b * x * y + c * y * y + d * x + e * y + f; }
};

// The tree as a conic when it is one: fitted at six points, checked at others.
std::optional<Conic> conicOf(const RelationTree& t)
{
    const double f = t(0, 0);
    const double px = t(1, 0), nx = t(-1, 0), py = t(0, 1), ny = t(0, -1);
    const double a = (px + nx) / 2 - f, d = (px - nx) / 2, c = (py + ny) / 2 - f, e = (py - ny) / 2;
    const Conic k{a, t(1, 1) - a - c - d - e - f, c, d, e, f};
    // Other trees can match at the six samples: x³ fits as plain x there, and is rejected at (2,
    // 3), where it is 8 and the fit gives 2.
    const double checks[][2] = {{2, 3}, {-1.5, 0.7}, {0.3, -2.2}, {3, -1}, {-2.5, -1.75}};
    for (const auto& [x, y] : checks) {
        const double v = t(x, y);
        // The tolerance grows with the value, so rounding in large values does not reject a true
        // conic: at v = 9 it is 1e-8.
        if (!std::isfinite(v) || std::fabs(v - k(x, y)) > 1e-9 * (1 + std::fabs(v)))
            return std::nullopt;
    }
    return k;
}

// Only ≤ and ≥ include the boundary; the strict signs get the words that leave it out.
QString sided(const char* shape, const char* side, Op op)
{
    const bool boundary = op == Op::LessEqual || op == Op::GreaterEqual;
    return QString::fromUtf8(shape) + QString::fromUtf8(side) + QString::fromUtf8(boundary ? "及边界" : "（不含边界）");
}

// The zero of g between a and b, when its ends have opposite signs for certain and it is
// continuous there; exact where g is exactly 0 at a round value.
std::optional<double> proven(const RelationTree& tree, bool alongX, double a, double b)
{
    RangeEvaluator range(tree);
    const auto box = [&](double u, double v) { return alongX ? Box{u, v, 0, 0} : Box{0, 0, u, v}; };
    const double guess = (a + b) / 2;
    // Tries the middle rounded to whole numbers, then to 3 and 6 decimals: a guess of 1.9997 for
    // x² − 4 gives exactly 2. This also finds a zero where the curve touches without changing
    // sign, such as (x − 2)² at 2, which the sign test below cannot.
    for (double round : {1.0, 1e3, 1e6}) {
        const double r = std::round(guess * round) / round;
        const Range at = range(box(r, r));
        if (r >= a && r <= b && at.count == 1 && at.low() == 0 && at.high() == 0)
            return r;
    }
    // Opposite signs prove a zero only if the function is continuous between them; across a pole
    // such as that of 1/x the sign changes without one.
    if (!range(box(a, b)).continuous())
        return std::nullopt;
    // Returns 0 when the sign is not certain, that is when the range is empty or reaches 0.
    const auto sign = [&](double u) {
        const Range r = range(box(u, u));
        return r.empty() ? 0 : r.high() < 0 ? -1 : r.low() > 0 ? 1 : 0;
    };
    const int sa = sign(a), sb = sign(b);
    if (sa == 0 || sb == 0 || sa == sb)
        return std::nullopt;
    std::vector<double> scratch;
    // The half whose ends still differ in sign is kept: m replaces a when it has a's sign,
    // otherwise b. Sixty halvings shrink the interval by a factor of 2⁶⁰, about 1e18.
    for (int i = 0; i < 60; ++i) {
        const double m = a + (b - a) / 2;
        const double v = alongX ? tree.at(m, 0, scratch) : tree.at(0, m, scratch);
        if (!std::isfinite(v) || v == 0)
            return m;
        ((v < 0) == (sa < 0) ? a : b) = m;
    }
    return a + (b - a) / 2;
}

// Compares both coordinates against near, whatever the kind of the stored point, so an
// intersection next to a known axis crossing is not listed again.
bool isNew(const std::vector<KeyPoint>& points, double x, double y, double near)
{
    for (const KeyPoint& p : points) {
        if (std::fabs(p.x - x) <= near && std::fabs(p.y - y) <= near)
            return false;
    }
    return true;
}

// Where a leaf's traced curve crosses an axis, refined and proven.
void axisPoints(const RelationTree& tree, const std::vector<WorldSegment>& curve, const RelationFrame& frame,
                GraphMath& math)
{
    const double dx = (frame.right - frame.left) / frame.width, dy = (frame.top - frame.bottom) / frame.height;
    for (const WorldSegment& s : curve) {
        for (bool alongX : {true, false}) {
            // u is the coordinate that vanishes on the axis and v the one that runs along it;
            // alongX swaps their roles so the same steps serve both axes.
            const double u0 = alongX ? s.first.y() : s.first.x(), u1 = alongX ? s.second.y() : s.second.x();
            if ((u0 > 0 && u1 > 0) || (u0 < 0 && u1 < 0))
                continue;
            const double v0 = alongX ? s.first.x() : s.first.y(), v1 = alongX ? s.second.x() : s.second.y();
            const double step = alongX ? dx : dy;
            // Interpolates linearly to u = 0: from (1, 1) to (2, -3) on the x axis this gives 1 +
            // 1·1/4 = 1.25. Equal u0 and u1 mean that the segment lies on the axis, where the
            // division would be 0/0.
            const double v = u0 == u1 ? v0 : v0 + (v1 - v0) * u0 / (u0 - u1);
            // Searches one pixel to either side of the estimate, because the traced segment only
            // approximates the curve.
            const std::optional<double> at = proven(tree, alongX, v - step, v + step);
            if (!at)
                continue;
            const double x = alongX ? *at : 0, y = alongX ? 0 : *at;
            // A curve through the origin meets both axes at one point; whichever is found first is
            // kept.
            if (isNew(math.points, x, y, 2 * std::max(dx, dy)))
                math.addPoint(alongX ? KeyKind::Zero : KeyKind::YIntercept, x, y);
        }
    }
}

// Where one leaf's traced curve meets another's: a change of sign of the other's level
// along a piece, found by halving the piece.
void meetings(const RelationTree& other, const std::vector<WorldSegment>& curve, const RelationFrame& frame,
              GraphMath& math)
{
    const double near = 2 * std::max((frame.right - frame.left) / frame.width, (frame.top - frame.bottom) / frame.height);
    std::vector<double> scratch;
    for (const WorldSegment& s : curve) {
        QPointF a = s.first, b = s.second;
        const double fa = other.at(a.x(), a.y(), scratch);
        const double fb = other.at(b.x(), b.y(), scratch);
        if (!std::isfinite(fa) || !std::isfinite(fb) || (fa < 0) == (fb < 0) || fa == 0)
            continue;
        halveTowardsZero(other, a, b, 50, scratch);
        // What is left of the piece after 50 halvings is tiny, so its middle stands for the
        // crossing.
        const QPointF p = (a + b) / 2;
        if (isNew(math.points, p.x(), p.y(), near))
            math.addPoint(KeyKind::Intersection, p.x(), p.y());
    }
}

// Every y of the relation's traced curves at x, each refined on its own leaf's level.
std::vector<double> valuesOn(const Relation& relation, const std::vector<std::vector<WorldSegment>>& curves, double x,
                             double near)
{
    std::vector<double> ys;
    std::vector<double> scratch;
    for (std::size_t l = 0; l < curves.size(); ++l) {
        const RelationTree& f = relation.leaves[l].difference;
        for (const WorldSegment& s : curves[l]) {
            // Only segments spanning x count. Vertical ones are left out, as the interpolation
            // below divides by their width.
            const double x0 = std::min(s.first.x(), s.second.x()), x1 = std::max(s.first.x(), s.second.x());
            if (!(x0 <= x && x <= x1) || x0 == x1)
                continue;
            const double t = (x - s.first.x()) / (s.second.x() - s.first.x());
            double y = s.first.y() + t * (s.second.y() - s.first.y());
            // The interpolated y is refined within a vertical bracket of near on both sides.
            // Without finite, opposite signs at its ends the interpolated value is used as it is.
            QPointF a(x, y - near), b(x, y + near);
            const double fa = f.at(a.x(), a.y(), scratch), fb = f.at(b.x(), b.y(), scratch);
            if (std::isfinite(fa) && std::isfinite(fb) && (fa < 0) != (fb < 0)) {
                halveTowardsZero(f, a, b, 50, scratch);
                y = (a.y() + b.y()) / 2;
            }
            // An x at the joint of two segments meets both, so a y within near of a stored one is
            // dropped.
            if (std::none_of(ys.begin(), ys.end(), [&](double o) { return std::fabs(o - y) <= near; }))
                ys.push_back(y);
        }
    }
    std::sort(ys.begin(), ys.end());
    return ys;
}

} // namespace

// Gives words only for a line made of a single comparison whose difference passes as a conic;
// otherwise the result is empty and the caller adds no fact.
QString shapeWords(const Relation& relation, const RelationLine& line)
{
    if (line.logic.parts.size() != 1 || line.logic.parts[0].parts.size() != 1)
        return {};
    const RelationLeaf& leaf = relation.leaves[static_cast<std::size_t>(line.logic.parts[0].parts[0].leaf)];
    const std::optional<Conic> k = conicOf(leaf.difference);
    if (!k)
        return {};
    // Below 0 inside, for < and ≤; flipped for > and ≥.
    const bool below = leaf.op == Op::Less || leaf.op == Op::LessEqual;
    const double scale = std::fabs(k->a) + std::fabs(k->b) + std::fabs(k->c);
    if (scale == 0) {
        if (k->d == 0 && k->e == 0)
            return {};
        if (leaf.equation())
            return QStringLiteral("直线");
        // For x − y < 0, e is -1 and the sign is "less", so the region is above the line. With e =
        // 0 the line is vertical and d decides the side: x − 1 < 0 lies to the left.
        const bool upper = k->e != 0 ? (k->e < 0) == below : false;
        const bool left = k->e == 0 && (k->d > 0) == below;
        return sided("直线", k->e != 0 ? (upper ? "上方" : "下方") : (left ? "左侧" : "右侧"), leaf.op);
    }
    const double disc = k->b * k->b - 4 * k->a * k->c;
    // The discriminant is quadratic in the coefficients, so its tolerance scales with their
    // square, and multiplying the formula by a constant does not change the verdict.
    const double tiny = 1e-12 * scale * scale;
    if (disc < -tiny) {
        const bool round = std::fabs(k->b) <= 1e-12 * scale && std::fabs(k->a - k->c) <= 1e-12 * scale;
        const char* shape = round ? "圆" : "椭圆";
        // Its centre, where the gradient vanishes; a real curve has the other sign there.
        const double det = 4 * k->a * k->c - k->b * k->b;
        const double cx = (k->b * k->e - 2 * k->c * k->d) / det, cy = (k->b * k->d - 2 * k->a * k->e) / det;
        const double centre = (*k)(cx, cy), outside = k->a > 0 ? 1 : -1;
        // x² + y² − 4 is -4 at its centre and positive far out, so a circle exists. x² + y² + 1 is
        // positive in both places and has no real curve, so nothing is named.
        if (!(centre * outside < 0))
            return {};
        if (leaf.equation())
            return QString::fromUtf8(shape);
        // For x² + y² − 4 < 0 the centre itself satisfies the relation, which makes the region the
        // inside; with > it is the outside.
        return sided(shape, (centre < 0) == below ? "内部" : "外部", leaf.op);
    }
    if (!leaf.equation())
        return {};
    return std::fabs(disc) <= tiny ? QStringLiteral("抛物线") : QStringLiteral("双曲线");
}

std::shared_ptr<const GraphMath> relationMath(const std::shared_ptr<const Relation>& relation,
                                              const RelationPicture& picture, const RelationFrame& frame)
{
    auto math = std::make_shared<GraphMath>();
    std::size_t curves = 0, drawn = 0;
    for (std::size_t l = 0; l < relation->leaves.size(); ++l) {
        axisPoints(relation->leaves[l].difference, picture.curves[l], frame, *math);
        drawn += picture.curves[l].size();
        curves += relation->leaves[l].equation() ? 1 : 0;
        // Starting at l + 1 looks at each pair of leaves once, walking the curve of the earlier
        // leaf and testing the level of the later one.
        for (std::size_t m = l + 1; m < relation->leaves.size(); ++m)
            meetings(relation->leaves[m].difference, picture.curves[l], frame, *math);
    }
    bool inside = false;
    for (std::uint8_t p : picture.inside)
        inside = inside || p;
    for (const RelationLine& line : relation->lines) {
        const QString words = shapeWords(*relation, line);
        if (!words.isEmpty())
            math->facts << line.formula.linear() + QStringLiteral("：") + words;
    }
    // For a relation that is not a region, inside pixels mean that the equations hold over whole
    // areas, so this is reported instead of a missing curve.
    if (relation->region())
        math->facts << (inside ? QStringLiteral("斜线部分是满足所有不等式的区域") : QStringLiteral("没有满足所有不等式的点，区域为空"));
    else if (inside)
        math->facts << QStringLiteral("斜线部分处处满足方程");
    else if (drawn == 0)
        math->facts << QStringLiteral("在这个范围内没有满足方程的点");
    if (!picture.undecided.empty())
        math->facts << QStringLiteral("有 %1 个像素无法判定，已用 × 标出").arg(picture.undecided.size());
    // The curves as pieces, for meeting the other graphs drawn with them: each chain of
    // traced points, the longest first, as far as a few of them.
    std::vector<std::vector<QPointF>> pieces;
    for (std::size_t l = 0; l < relation->leaves.size(); ++l) {
        if (!relation->leaves[l].equation())
            continue;
        for (std::vector<QPointF>& chain : chains(picture.curves[l]))
            pieces.push_back(std::move(chain));
    }
    std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    // Sorting comes first so that the cut to the limit drops the chains with the fewest points.
    pieces.resize(std::min<std::size_t>(pieces.size(), MeetingPieces));
    for (std::vector<QPointF>& chain : pieces) {
        auto points = std::make_shared<const std::vector<QPointF>>(std::move(chain));
        math->pieces.push_back({0, double(points->size() - 1), [points](double t) {
                                    // The whole part of t picks the segment and the rest the place
                                    // on it. The cap lets the last value work: with 3 points, t =
                                    // 2 uses segment 1 at its far end. A chain needs at least two
                                    // points, or size() − 2 would wrap around.
                                    const std::size_t i = std::min(std::size_t(t), points->size() - 2);
                                    return (*points)[i] + ((*points)[i + 1] - (*points)[i]) * (t - double(i));
                                }});
    }
    // The table of values and the trace point read the curves at x.
    const auto traced = std::make_shared<const std::vector<std::vector<WorldSegment>>>(picture.curves);
    // Two pixel heights, used both as the refining bracket and as the distance below which two
    // values count as one.
    const double near = 2 * (frame.top - frame.bottom) / frame.height;
    math->valuesAt = [relation, traced, near](double x) { return valuesOn(*relation, *traced, x, near); };
    math->tableFrom = frame.left;
    math->tableTo = frame.right;
    // A level function is offered only when the relation is one single equation, since several
    // leaves have no single difference to stand for them.
    if (curves == 1 && relation->leaves.size() == 1) {
        const std::shared_ptr<const Relation> kept = relation;
        math->level = [kept](double x, double y) { return kept->leaves.front().difference(x, y); };
    }
    return math;
}

} // namespace quillon
