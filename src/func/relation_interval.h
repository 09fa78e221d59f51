#pragma once

#include "func/relation_range.h"
#include "func/relation_tree.h"

#include <vector>

namespace quillon {

// A box of the plane: x from x0 to x1, y from y0 to y1 (a point when both are equal).
struct Box {
    double x0, x1, y0, y1;
};

// Evaluates one tree over boxes, with guaranteed bounds: every value the formula takes at
// a point of the box lies in the range. Keeps its work space between calls.
class RangeEvaluator {
public:
    explicit RangeEvaluator(const RelationTree& tree) : tree_(tree), values_(tree.nodes().size()),
        truths_(tree.nodes().size()) {}
    Range operator()(const Box& box);
    // The same range narrowed by the mean value theorem where the formula is continuous:
    // f(box) lies within f(centre) + ∇f(box)·(box − centre), which is far tighter than
    // the plain range when the box is small and the formula repeats a variable
    // (x − sin x near 0).
    Range tightened(const Box& box);

private:
    struct Gradient {
        Range dx, dy;
    };
    // The gradient over the box of the last evaluation.
    Gradient gradient();

    const RelationTree& tree_;
    std::vector<Range> values_;
    std::vector<Truth> truths_;
    std::vector<Gradient> gradients_;
};

// How a comparison of a range with 0 comes out over its box.
Truth compareWithZero(const Range& r, RelationNode::Op op);
Truth both(Truth a, Truth b);
Truth either(Truth a, Truth b);

} // namespace quillon
