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

private:
    const RelationTree& tree_;
    std::vector<Range> values_;
    std::vector<Truth> truths_;
};

// How a comparison of a range with 0 comes out over its box.
Truth compareWithZero(const Range& r, RelationNode::Op op);
Truth both(Truth a, Truth b);
Truth either(Truth a, Truth b);

} // namespace quillon
