#include "func/relation_solver.h"

#include "core/plot/work_budget.h"
#include "func/relation_interval.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

using Op = RelationNode::Op;

// How far below a pixel a box in doubt is still divided: an eighth of one.
constexpr int SubpixelLevels = 3;
// Boxes this small (in pixels) have their ranges narrowed by the mean value theorem:
// larger ones gain too little for its cost.
constexpr int TightenedSize = 4;
// The coarsest boxes, in pixels.
constexpr int StartSize = 64;
// The work of one unit of the budget: so many nodes of the relation's trees evaluated
// over a box, so that a long relation costs as much more as it takes.
constexpr std::uint64_t NodesPerUnit = 4096;

enum class Outcome { Empty, Drawn, Jump, Undecided };

Outcome combined(Outcome a, Outcome b)
{
    return static_cast<Outcome>(std::max(static_cast<int>(a), static_cast<int>(b)));
}

// The sign a value has for certain at a point: its enclosure below or above 0, holding 0
// (exactly, or within its rounding), or none where the formula has no value.
enum class Sign { Below, Zero, Above, Unsure };

class Solver {
public:
    Solver(const Relation& relation, const RelationFrame& frame, WorkBudget* budget)
        : relation_(relation), frame_(frame), budget_(budget)
    {
        picture_.inside.assign(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height), 0);
        picture_.curves.resize(relation.leaves.size());
        lineOf_.resize(relation.leaves.size());
        drawn_.resize(relation.leaves.size());
        for (const RelationLeaf& leaf : relation.leaves) {
            evaluators_.emplace_back(leaf.difference);
            nodes_ += leaf.difference.nodes().size();
        }
        for (std::size_t l = 0; l < relation.lines.size(); ++l)
            mark(relation.lines[l].logic, static_cast<int>(l));
    }

    RelationPicture run()
    {
        const std::vector<Truth> unknown(relation_.leaves.size(), Truth::Unknown);
        for (int row = 0; row < frame_.height && !picture_.stopped; row += StartSize) {
            for (int col = 0; col < frame_.width && !picture_.stopped; col += StartSize)
                cell(col, row, StartSize, unknown);
        }
        return std::move(picture_);
    }

private:
    void mark(const RelationLogic& logic, int line)
    {
        if (logic.kind != RelationLogic::Kind::Leaf) {
            for (const RelationLogic& part : logic.parts)
                mark(part, line);
            return;
        }
        const auto leaf = static_cast<std::size_t>(logic.leaf);
        lineOf_[leaf] = line;
        const bool curve = relation_.lines[static_cast<std::size_t>(line)].curve;
        drawn_[leaf] = !curve || relation_.leaves[leaf].equation();
    }

    static Truth truthOf(const RelationLogic& logic, const std::vector<Truth>& truths)
    {
        if (logic.kind == RelationLogic::Kind::Leaf)
            return truths[static_cast<std::size_t>(logic.leaf)];
        Truth t = logic.kind == RelationLogic::Kind::All ? Truth::True : Truth::False;
        for (const RelationLogic& part : logic.parts)
            t = logic.kind == RelationLogic::Kind::All ? both(t, truthOf(part, truths)) : either(t, truthOf(part, truths));
        return t;
    }

    Truth regionTruth(const std::vector<Truth>& truths) const
    {
        Truth t = Truth::True;
        for (const RelationLine& line : relation_.lines) {
            if (!line.curve)
                t = both(t, truthOf(line.logic, truths));
        }
        return t;
    }

    // Whether the leaf's curve matters in the box: what it bounds (the region, or its
    // own line) comes out differently on its two sides, or may.
    bool relevant(std::size_t leaf, std::vector<Truth>& truths) const
    {
        const RelationLine& line = relation_.lines[static_cast<std::size_t>(lineOf_[leaf])];
        const Truth was = truths[leaf];
        const auto with = [&](Truth t) {
            truths[leaf] = t;
            return line.curve ? truthOf(line.logic, truths) : regionTruth(truths);
        };
        const Truth on = with(Truth::True), off = with(Truth::False);
        truths[leaf] = was;
        return on != off || on == Truth::Unknown;
    }

    Box boxOf(int col, int row, int size) const
    {
        const int c1 = std::min(col + size, frame_.width), r1 = std::min(row + size, frame_.height);
        return {xAt(col), xAt(c1), yAt(r1), yAt(row)};
    }
    // Both axes by the same formula, so that x = y holds exactly at the corners where it
    // should (the diagonal of a square frame).
    double xAt(double col) const { return frame_.left + (frame_.right - frame_.left) * col / frame_.width; }
    double yAt(double row) const
    {
        return frame_.bottom + (frame_.top - frame_.bottom) * (frame_.height - row) / frame_.height;
    }

    bool spend()
    {
        ++picture_.cells;
        work_ += nodes_;
        if (work_ >= NodesPerUnit) {
            if (budget_ && !budget_->spend(work_ / NodesPerUnit))
                picture_.stopped = true;
            work_ %= NodesPerUnit;
        }
        return !picture_.stopped;
    }

    void cell(int col, int row, int size, const std::vector<Truth>& parent)
    {
        if (col >= frame_.width || row >= frame_.height || !spend())
            return;
        const Box box = boxOf(col, row, size);
        std::vector<Truth> truths = parent;
        std::vector<std::size_t> active;
        std::vector<Range> ranges(relation_.leaves.size());
        for (std::size_t l = 0; l < truths.size(); ++l) {
            if (parent[l] != Truth::Unknown)
                continue;
            ranges[l] = size <= TightenedSize ? evaluators_[l].tightened(box) : evaluators_[l](box);
            truths[l] = compareWithZero(ranges[l], relation_.leaves[l].op);
            if (truths[l] == Truth::Unknown && drawn_[l] && ranges[l].holds(0))
                active.push_back(l);
        }
        const Truth region = relation_.region() ? regionTruth(truths) : Truth::False;
        // An equation that holds on a whole box (x = x) has that box for its curve.
        bool everywhere = false;
        for (const RelationLine& line : relation_.lines)
            everywhere = everywhere || (line.curve && truthOf(line.logic, truths) == Truth::True);
        if (region == Truth::True || everywhere)
            fill(col, row, size);
        active.erase(std::remove_if(active.begin(), active.end(), [&](std::size_t l) { return !relevant(l, truths); }),
                     active.end());
        if (active.empty() && region != Truth::Unknown)
            return;
        if (size > 1) {
            const int half = size / 2;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    cell(col + dx * half, row + dy * half, half, truths);
            return;
        }
        Outcome outcome = Outcome::Empty;
        for (std::size_t l : active)
            outcome = combined(outcome, trace(l, box, ranges[l], 0));
        if (outcome == Outcome::Undecided)
            picture_.undecided.push_back({col, row});
    }

    void fill(int col, int row, int size)
    {
        const int c1 = std::min(col + size, frame_.width), r1 = std::min(row + size, frame_.height);
        for (int r = row; r < r1; ++r)
            std::fill_n(picture_.inside.begin() + static_cast<std::ptrdiff_t>(r) * frame_.width + col, c1 - col, 1);
    }

    Sign signAt(std::size_t leaf, double x, double y)
    {
        const Range r = evaluators_[leaf]({x, x, y, y});
        if (r.empty())
            return Sign::Unsure;
        if (r.high() < 0)
            return Sign::Below;
        if (r.low() > 0)
            return Sign::Above;
        // 0 exactly, or within the rounding of the point's own value: on the curve as
        // near as the arithmetic can tell.
        return Sign::Zero;
    }

    double valueAt(std::size_t leaf, const QPointF& p)
    {
        return relation_.leaves[leaf].difference.at(p.x(), p.y(), scratch_);
    }

    // The zero on the edge from a to b, whose ends have opposite signs for certain; found
    // the same way from either neighbour of the edge, so that the pieces meet.
    QPointF zeroBetween(std::size_t leaf, QPointF a, QPointF b)
    {
        if (b.x() < a.x() || (b.x() == a.x() && b.y() < a.y()))
            std::swap(a, b);
        halveTowardsZero(relation_.leaves[leaf].difference, a, b, 8, scratch_);
        const double fa = valueAt(leaf, a), fb = valueAt(leaf, b);
        const double t = std::isfinite(fa) && std::isfinite(fb) && fa != fb ? fa / (fa - fb) : 0.5;
        return a + (b - a) * std::clamp(t, 0.0, 1.0);
    }

    // The points of the box's edges proven to lie on the curve, in order round the box.
    std::vector<QPointF> crossings(std::size_t leaf, const Box& box, bool checkEdges)
    {
        const QPointF corner[4] = {{box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
        Sign sign[4];
        for (int i = 0; i < 4; ++i)
            sign[i] = signAt(leaf, corner[i].x(), corner[i].y());
        std::vector<QPointF> points;
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            if (sign[i] == Sign::Zero)
                points.push_back(corner[i]);
            const bool opposite = (sign[i] == Sign::Below && sign[j] == Sign::Above) ||
                                  (sign[i] == Sign::Above && sign[j] == Sign::Below);
            if (!opposite)
                continue;
            // Where the box is not known to be continuous, its edge must be.
            if (checkEdges) {
                const Box edge{std::min(corner[i].x(), corner[j].x()), std::max(corner[i].x(), corner[j].x()),
                               std::min(corner[i].y(), corner[j].y()), std::max(corner[i].y(), corner[j].y())};
                if (!evaluators_[leaf](edge).continuous())
                    continue;
            }
            points.push_back(zeroBetween(leaf, corner[i], corner[j]));
        }
        return points;
    }

    void segment(std::size_t leaf, QPointF a, QPointF b)
    {
        picture_.curves[leaf].push_back({a, b});
    }

    // The pieces of curve between the points found on a box's edges.
    void join(std::size_t leaf, const std::vector<QPointF>& p, const Box& box)
    {
        if (p.size() == 2) {
            segment(leaf, p[0], p[1]);
            return;
        }
        if (p.size() == 4) {
            // A saddle: of the two pairings, the one whose middles lie nearer the curve.
            const auto off = [&](int a, int b) { return std::fabs(valueAt(leaf, (p[a] + p[b]) / 2)); };
            const bool first = off(0, 1) + off(2, 3) <= off(1, 2) + off(3, 0);
            segment(leaf, p[0], p[first ? 1 : 3]);
            segment(leaf, p[2], p[first ? 3 : 1]);
            return;
        }
        QPointF centre(0, 0);
        for (const QPointF& q : p)
            centre += q / static_cast<double>(p.size());
        if (p.size() == 1) // an end or a touching point: a dot a quarter of the box wide
            centre += QPointF((box.x1 - box.x0) / 4, 0);
        for (const QPointF& q : p)
            segment(leaf, q, centre);
    }

    Outcome trace(std::size_t leaf, const Box& box, const Range& range, int level)
    {
        if (!range.holds(0))
            return Outcome::Empty;
        if (range.continuous()) {
            const std::vector<QPointF> points = crossings(leaf, box, false);
            if (!points.empty()) {
                join(leaf, points, box);
                return Outcome::Drawn;
            }
            const QPointF centre((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
            if (signAt(leaf, centre.x(), centre.y()) == Sign::Zero) {
                join(leaf, {centre}, box);
                return Outcome::Drawn;
            }
        }
        if (level < SubpixelLevels)
            return traceParts(leaf, box, level);
        if (range.jump)
            return Outcome::Jump; // nothing is joined across a jump
        const std::vector<QPointF> points = crossings(leaf, box, true);
        if (points.size() >= 2) {
            join(leaf, points, box);
            return Outcome::Drawn;
        }
        return Outcome::Undecided;
    }

    Outcome traceParts(std::size_t leaf, const Box& box, int level)
    {
        const double xm = (box.x0 + box.x1) / 2, ym = (box.y0 + box.y1) / 2;
        const Box parts[4] = {{box.x0, xm, box.y0, ym}, {xm, box.x1, box.y0, ym}, {box.x0, xm, ym, box.y1}, {xm, box.x1, ym, box.y1}};
        Outcome outcome = Outcome::Empty;
        for (const Box& part : parts) {
            if (!spend())
                return Outcome::Undecided;
            outcome = combined(outcome, trace(leaf, part, evaluators_[leaf].tightened(part), level + 1));
        }
        return outcome;
    }

    const Relation& relation_;
    RelationFrame frame_;
    WorkBudget* budget_;
    std::vector<RangeEvaluator> evaluators_;
    std::vector<int> lineOf_;
    std::vector<bool> drawn_;
    std::vector<double> scratch_;
    std::uint64_t nodes_ = 0; // of all the leaves' trees
    std::uint64_t work_ = 0;  // nodes evaluated not yet spent from the budget
    RelationPicture picture_;
};

} // namespace

RelationPicture solveRelation(const Relation& relation, const RelationFrame& frame, WorkBudget* budget)
{
    if (frame.width <= 0 || frame.height <= 0)
        return {};
    return Solver(relation, frame, budget).run();
}

} // namespace quillon
