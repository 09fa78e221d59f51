#pragma once

#include "func/token.h"

#include <QPointF>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quillon {

// A formula in x and y as a tree, read from the plain tokens of the formula reader, so
// that it can be evaluated over a whole box of the plane as well as at a point.
struct RelationNode {
    enum class Op : std::uint8_t {
        Number, X, Y, Nothing, // Nothing: "nan", where pieces or a domain leave no value
        Negate, Add, Subtract, Multiply, Divide, Power,
        Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual, And, Or,
        If, Call,
    };
    enum class Function : std::uint8_t {
        None, Sin, Cos, Tan, Cot, Asin, Acos, Atan, Sinh, Cosh, Tanh, Sqrt, Cbrt, Root, Abs,
        Exp, Ln, Lg, Log, Floor, Ceil, Sign, Min, Max,
    };
    Op op = Op::Number;
    Function function = Function::None;
    double value = 0;                 // Number
    std::vector<int> arguments;       // indexes into the tree's nodes
};

// The nodes of one formula, its root last: each node's arguments come before it, so that
// an evaluation runs through them in order with no recursion.
class RelationTree {
public:
    // The tree of plain tokens that the formula reader has checked; nothing when they
    // hold what no formula of x and y is (a function the tree does not know).
    static std::optional<RelationTree> fromTokens(const std::vector<Token>& plain);
    // f − g, the side that an equation or inequality f ? g compares with 0.
    static RelationTree difference(const RelationTree& f, const RelationTree& g);

    // sin²u + cos²u is 1, within any sum: an interval cannot know that the two terms move
    // together, so the identity is applied before (sin²x + cos²x < 1 is then proven empty
    // at once, 1 − sin²x = cos²x holds everywhere).
    void applyIdentities();
    // The nodes from first to last as a tree, last its root: a whole argument.
    RelationTree part(int first, int last) const;
    const std::vector<RelationNode>& nodes() const { return nodes_; }
    int root() const { return static_cast<int>(nodes_.size()) - 1; }
    // The value at (x, y); NaN where the formula has none. scratch: work space kept
    // between calls.
    double at(double x, double y, std::vector<double>& scratch) const;
    double operator()(double x, double y) const
    {
        std::vector<double> scratch;
        return at(x, y, scratch);
    }

private:
    std::vector<RelationNode> nodes_;
    friend class TreeBuilder;
};

bool isComparison(RelationNode::Op op);

// Halves the segment from a to b, on which f changes sign, the given number of times,
// keeping the half where it still does; stops early where f has no value.
void halveTowardsZero(const RelationTree& f, QPointF& a, QPointF& b, int times, std::vector<double>& scratch);

} // namespace quillon
