/*
 * Walks a formula tree from its first node to its last and bounds the value of each node over a
 * box, so that a relation can be judged as surely true, surely false or open there. Arguments are
 * read from slots filled earlier in the same pass, so a node must stand after its arguments, and
 * the last node is the result. Comparisons and logic keep a three-way truth beside a range of 0
 * and 1. A second pass derives gradients from the ranges the latest evaluation left behind, and
 * the narrowing step combines both passes.
 */
#include "func/relation_interval.h"

#include "func/relation_range_ops.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

using namespace range_ops;
using Op = RelationNode::Op;
using Fn = RelationNode::Function;

// Gives 0 unless the truth is certain and 1 unless it is certainly false, so Unknown yields both
// numbers and counts as a jump. The flags of the source range carry over, because a formula built
// on the answer inherits them.
Range ofTruth(Truth t, const Range& from)
{
    Range r;
    r.partial = from.partial;
    r.jump = from.jump || t == Truth::Unknown;
    if (t != Truth::True)
        r.add(0, 0);
    if (t != Truth::False)
        r.add(1, 1);
    return r;
}

// Nonzero counts as true. A range without 0 is True only when it is not partial, and a range that
// is exactly 0 is False; [0, 2] could be either and gives Unknown.
Truth truthOf(const Range& r)
{
    if (r.empty())
        return Truth::False;
    if (!r.holds(0))
        return r.partial ? Truth::Unknown : Truth::True;
    return r.count == 1 && r.low() == 0 && r.high() == 0 ? Truth::False : Truth::Unknown;
}

Range constant(double v)
{
    return Range::point(v);
}

// f′(u) over the range of u, for the functions whose derivative the mean value form
// uses; the whole line for the others.
Range slope(Fn f, const Range& u, const Range& value)
{
    const Range one = constant(1);
    switch (f) {
    case Fn::Sin: return map(u, [](const Piece& p, Range& r) { wave(p, r, true); });
    case Fn::Cos: return negated(map(u, [](const Piece& p, Range& r) { wave(p, r, false); }));
    // Derivatives that can be written through the function's own value reuse the range already
    // computed for the node, here tan′ = 1 + tan².
    case Fn::Tan: return sum(one, power(value, constant(2)), 1);
    case Fn::Cot: return negated(sum(one, power(value, constant(2)), 1));
    case Fn::Atan: return divide(one, sum(one, power(u, constant(2)), 1));
    // The temporary node's argument index 0 points into the one-element list holding u, which lets
    // call bound cosh without a node in the tree.
    case Fn::Sinh: return call({Op::Call, Fn::Cosh, 0, {0}}, {u});
    case Fn::Cosh: return call({Op::Call, Fn::Sinh, 0, {0}}, {u});
    case Fn::Tanh: return sum(one, power(value, constant(2)), -1);
    case Fn::Exp: return value;
    // For u in [1, 4] the value is [1, 2], so the slope lies in [0.25, 0.5].
    case Fn::Sqrt: return divide(constant(0.5), value);
    case Fn::Ln: return divide(one, u);
    case Fn::Lg: return divide(constant(1 / M_LN10 * (1 + 1e-15)), u); // rounded up: its sign is that of u
    case Fn::Abs: return map(u, signOf);
    default: break;
    }
    return Range::whole();
}

} // namespace

// For Less, [-2, -1] is True, [0, 3] is False and [-1, 2] is Unknown.
Truth compareWithZero(const Range& r, Op op)
{
    if (r.empty())
        return Truth::False; // no value: no comparison holds
    const double lo = r.low(), hi = r.high();
    bool all = false, none = false;
    switch (op) {
    case Op::Less: all = hi < 0; none = lo >= 0; break;
    case Op::LessEqual: all = hi <= 0; none = lo > 0; break;
    case Op::Greater: all = lo > 0; none = hi <= 0; break;
    case Op::GreaterEqual: all = lo >= 0; none = hi < 0; break;
    case Op::Equal: all = lo == 0 && hi == 0; none = !r.holds(0); break;
    case Op::NotEqual: all = !r.holds(0); none = lo == 0 && hi == 0; break;
    default: break;
    }
    // Certain failure is tested first and ignores the partial flag, since a point without a value
    // fails the comparison too. Certain success needs a value everywhere, so a partial range can
    // be at best Unknown.
    if (none)
        return Truth::False;
    return all && !r.partial ? Truth::True : Truth::Unknown;
}

// One False settles the result even when the other side is Unknown.
Truth both(Truth a, Truth b)
{
    if (a == Truth::False || b == Truth::False)
        return Truth::False;
    return a == Truth::True && b == Truth::True ? Truth::True : Truth::Unknown;
}

// One True settles the result even when the other side is Unknown.
Truth either(Truth a, Truth b)
{
    if (a == Truth::True || b == Truth::True)
        return Truth::True;
    return a == Truth::False && b == Truth::False ? Truth::False : Truth::Unknown;
}

Range RangeEvaluator::operator()(const Box& box)
{
    const std::vector<RelationNode>& nodes = tree_.nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const RelationNode& n = nodes[i];
        const auto arg = [&](std::size_t k) -> const Range& { return values_[static_cast<std::size_t>(n.arguments[k])]; };
        // Logic nodes are read from truths_ because their 0/1 range can say less: a True next to a
        // partial flag would come back from truthOf as Unknown.
        const auto truth = [&](std::size_t k) {
            const std::size_t at = static_cast<std::size_t>(n.arguments[k]);
            const Op o = nodes[at].op;
            return isComparison(o) || o == Op::And || o == Op::Or ? truths_[at] : truthOf(values_[at]);
        };
        Range& r = values_[i];
        switch (n.op) {
        case Op::Number: r = Range::point(n.value); break;
        case Op::X: r = Range::of(box.x0, box.x1); break;
        case Op::Y: r = Range::of(box.y0, box.y1); break;
        case Op::Nothing: r = Range(); r.partial = true; break;
        case Op::Negate: r = map(arg(0), [](const Piece& p, Range& out) { out.add(-p.high, -p.low); }); break;
        case Op::Add: r = sum(arg(0), arg(1), 1); break;
        case Op::Subtract: r = sum(arg(0), arg(1), -1); break;
        case Op::Multiply: r = combine(arg(0), arg(1), multiply); break;
        case Op::Divide: r = divide(arg(0), arg(1)); break;
        case Op::Power: r = power(arg(0), arg(1)); break;
        case Op::Less:
        case Op::LessEqual:
        case Op::Greater:
        case Op::GreaterEqual:
        case Op::Equal:
        case Op::NotEqual: {
            // Both sides are compared through their difference with 0: x in [0, 1] and y in [2, 3]
            // give [-3, -1], so x < y is True.
            const Range d = sum(arg(0), arg(1), -1);
            truths_[i] = compareWithZero(d, n.op);
            r = ofTruth(truths_[i], d);
            break;
        }
        case Op::And:
        case Op::Or:
            truths_[i] = n.op == Op::And ? both(truth(0), truth(1)) : either(truth(0), truth(1));
            r = ofTruth(truths_[i], withFlags(arg(0), arg(1)));
            break;
        case Op::If: {
            const Truth c = truth(0);
            if (c == Truth::True)
                r = arg(1);
            else if (c == Truth::False)
                r = arg(2);
            else {
                // With the condition open, either branch may apply, so the result holds the pieces
                // of both. It is marked as a jump because the value can switch between branches
                // inside the box.
                r = arg(1);
                for (std::uint8_t k = 0; k < arg(2).count; ++k)
                    r.add(arg(2).pieces[k].low, arg(2).pieces[k].high);
                r.partial = r.partial || arg(2).partial || arg(0).partial;
                r.jump = true;
            }
            break;
        }
        case Op::Call: r = call(n, values_); break;
        }
    }
    return values_.back();
}

// Applies the differentiation rules node by node to the ranges in values_, so an evaluation over
// the wanted box must come directly before it.
RangeEvaluator::Gradient RangeEvaluator::gradient()
{
    const std::vector<RelationNode>& nodes = tree_.nodes();
    gradients_.resize(nodes.size());
    const Range zero = constant(0), one = constant(1);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const RelationNode& n = nodes[i];
        const auto g = [&](std::size_t k) -> const Gradient& { return gradients_[static_cast<std::size_t>(n.arguments[k])]; };
        const auto v = [&](std::size_t k) -> const Range& { return values_[static_cast<std::size_t>(n.arguments[k])]; };
        Gradient& d = gradients_[i];
        switch (n.op) {
        case Op::Number:
        case Op::Nothing: d = {zero, zero}; break;
        case Op::X: d = {one, zero}; break;
        case Op::Y: d = {zero, one}; break;
        case Op::Negate: d = {negated(g(0).dx), negated(g(0).dy)}; break;
        case Op::Add:
        case Op::Subtract: {
            const double s = n.op == Op::Add ? 1 : -1;
            d = {sum(g(0).dx, g(1).dx, s), sum(g(0).dy, g(1).dy, s)};
            break;
        }
        case Op::Multiply:
            d = {sum(times(g(0).dx, v(1)), times(v(0), g(1).dx), 1), sum(times(g(0).dy, v(1)), times(v(0), g(1).dy), 1)};
            break;
        case Op::Divide: {
            const Range square = power(v(1), constant(2));
            d = {divide(sum(times(g(0).dx, v(1)), times(v(0), g(1).dx), -1), square),
                 divide(sum(times(g(0).dy, v(1)), times(v(0), g(1).dy), -1), square)};
            break;
        }
        case Op::Power: {
            const Range& e = v(1);
            if (e.count == 1 && e.low() == e.high() && g(1).dx.low() == 0 && g(1).dx.high() == 0) {
                // The factor is e·u^(e−1): x³ over [1, 2] gives 3·[1, 4] = [3, 12].
                const Range factor = times(e, power(v(0), constant(e.low() - 1)));
                d = {times(factor, g(0).dx), times(factor, g(0).dy)};
            } else {
                d = {Range::whole(), Range::whole()};
            }
            break;
        }
        case Op::Call: {
            if (n.arguments.size() != 1) {
                d = {Range::whole(), Range::whole()};
                break;
            }
            const Range factor = slope(n.function, v(0), values_[i]);
            d = {times(factor, g(0).dx), times(factor, g(0).dy)};
            break;
        }
        // Comparisons, logic and If have no usable slope, so nothing is claimed about them.
        default: d = {Range::whole(), Range::whole()}; break;
        }
    }
    return gradients_.back();
}

// For x·x − x over x in [0, 1] the plain range is [-1, 1]. The slope is [-1, 1], the centre value
// -0.25 and the offset [-0.5, 0.5], so the form gives [-0.75, 0.25], apart from rounding, and that
// is what remains.
Range RangeEvaluator::tightened(const Box& box)
{
    Range natural = (*this)(box);
    // The mean value theorem needs continuity across the box, and a single point has nothing to
    // narrow.
    if (!natural.continuous() || (box.x0 == box.x1 && box.y0 == box.y1))
        return natural;
    const Gradient slope = gradient();
    // An unbounded slope would make the form unbounded as well, so the plain range stands.
    if (!std::isfinite(slope.dx.low()) || !std::isfinite(slope.dx.high()) || !std::isfinite(slope.dy.low()) ||
        !std::isfinite(slope.dy.high()))
        return natural;
    const double cx = box.x0 + (box.x1 - box.x0) / 2, cy = box.y0 + (box.y1 - box.y0) / 2;
    // This evaluation overwrites values_, so the gradient has to be taken before it. Afterwards
    // the work space describes the centre and no longer the box.
    const Range centre = (*this)({cx, cx, cy, cy});
    if (centre.empty())
        return natural;
    const Range hx = Range::of(sumLow(box.x0, -cx), sumHigh(box.x1, -cx));
    const Range hy = Range::of(sumLow(box.y0, -cy), sumHigh(box.y1, -cy));
    const Range form = sum(centre, sum(times(slope.dx, hx), times(slope.dy, hy), 1), 1);
    const double lo = std::max(natural.low(), form.low()), hi = std::min(natural.high(), form.high());
    if (lo > hi)
        return natural; // cannot be, but a narrowing never empties a range
    natural.pieces[0] = {lo, hi};
    return natural;
}

} // namespace quillon
