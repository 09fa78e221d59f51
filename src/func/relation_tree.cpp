/*
 * Parses the plain tokens of a formula into a flat vector of nodes and evaluates it at a point.
 * TreeBuilder descends through one method per level of precedence and appends a node after its
 * arguments, so indexes point backwards and the root comes last. at() depends on that order: one
 * forward pass fills a slot of the scratch vector per node, and the last slot is the result.
 * part() and difference() shift the indexes of the nodes they copy to keep the order, while
 * applyIdentities() overwrites nodes in place so that no index moves. NaN stands for "no value
 * here".
 */
#include "func/relation_tree.h"

#include <cmath>
#include <limits>
#include <utility>

namespace quillon {

using Op = RelationNode::Op;
using Fn = RelationNode::Function;
using Kind = Token::Kind;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct FunctionName {
    const char* target;
    Fn function;
};

// The plain form's names of functions, as the formula reader spells them.
constexpr FunctionName FunctionNames[] = {
    {"sin", Fn::Sin},     {"cos", Fn::Cos},     {"tan", Fn::Tan},     {"cot", Fn::Cot},
    {"asin", Fn::Asin},   {"acos", Fn::Acos},   {"atan", Fn::Atan},   {"sinh", Fn::Sinh},
    {"cosh", Fn::Cosh},   {"tanh", Fn::Tanh},   {"sqrt", Fn::Sqrt},   {"cbrt", Fn::Cbrt},
    {"root", Fn::Root},   {"abs", Fn::Abs},     {"exp", Fn::Exp},     {"ln", Fn::Ln},
    {"lg", Fn::Lg},       {"log", Fn::Log},     {"floor", Fn::Floor}, {"ceil", Fn::Ceil},
    {"sign", Fn::Sign},   {"min", Fn::Min},     {"max", Fn::Max},
};

struct Comparison {
    const char* text;
    Op op;
};
// is() compares whole token texts, so "<" does not match a "<=" token and the order of these
// entries is free.
constexpr Comparison Comparisons[] = {{"<", Op::Less},    {"<=", Op::LessEqual}, {">", Op::Greater},
                                      {">=", Op::GreaterEqual}, {"==", Op::Equal}, {"!=", Op::NotEqual}};

// Infinity counts as no value, so that a later step cannot turn an overflow back into a number:
// exp(1000) overflows, and 1 / exp(1000) is then NaN, not 0.
double finite(double v)
{
    return std::isfinite(v) ? v : NaN;
}

} // namespace

// A range test on the enum: it holds as long as Less to NotEqual stay next to each other in Op,
// with nothing else placed between them.
bool isComparison(Op op)
{
    return op >= Op::Less && op <= Op::NotEqual;
}

// Only the sign at a is computed; b is taken to have the other one, which the caller must ensure.
// With f(a) = -1, f(b) = 3 and f(m) = 1, b moves to m. Ten halvings leave 1/1024 of the length. A
// value of exactly 0 counts as not below.
void halveTowardsZero(const RelationTree& f, QPointF& a, QPointF& b, int times, std::vector<double>& scratch)
{
    const bool aBelow = f.at(a.x(), a.y(), scratch) < 0;
    for (int i = 0; i < times; ++i) {
        const QPointF m = (a + b) / 2;
        const double fm = f.at(m.x(), m.y(), scratch);
        // a and b keep what the halvings so far gave: a longer segment than asked for, but still
        // one with the change of sign in it.
        if (!std::isfinite(fm))
            return;
        ((fm < 0) == aBelow ? a : b) = m;
    }
}

// A recursive descent over tokens the formula reader has already checked, with the
// precedence muParser gives them: && below comparisons below + − below × ÷ below signs
// below ^ (right to left).
class TreeBuilder {
public:
    // The tokens are held by reference and must outlive the builder.
    explicit TreeBuilder(const std::vector<Token>& tokens) : t_(tokens) {}

    std::optional<RelationTree> run()
    {
        const int root = logical();
        // ok_ has to be asked as well as the root: after a failure further down, sign() and
        // binary() still add a node over the -1 they receive and return its valid index. Tokens
        // left over are a failure too.
        if (!ok_ || root < 0 || i_ != t_.size())
            return std::nullopt;
        // Every node is added after its arguments, so the root is the last.
        return std::move(tree_);
    }

private:
    bool is(Kind kind, const char* text = nullptr) const
    {
        return i_ < t_.size() && t_[i_].kind == kind && (!text || t_[i_].text == QLatin1String(text));
    }
    int add(RelationNode node)
    {
        tree_.nodes_.push_back(std::move(node));
        return static_cast<int>(tree_.nodes_.size()) - 1;
    }
    // a and b are computed before this body runs, so their nodes are already in the tree when the
    // parent is added.
    int binary(Op op, int a, int b) { return add({op, Fn::None, 0, {a, b}}); }

    int logical()
    {
        int left = comparison();
        while (ok_ && is(Kind::Operator, "&&")) {
            ++i_;
            left = binary(Op::And, left, comparison());
        }
        return left;
    }
    // Takes one comparison at most. In x < y < 1 the second < stays unread, and the caller then
    // fails on it.
    int comparison()
    {
        int left = sum();
        for (const Comparison& c : Comparisons) {
            if (ok_ && is(Kind::Operator, c.text)) {
                ++i_;
                return binary(c.op, left, sum());
            }
        }
        return left;
    }
    // The loop makes the operators group from the left: 5 - 2 - 1 becomes (5 - 2) - 1 = 2.
    int sum()
    {
        int left = product();
        while (ok_ && (is(Kind::Operator, "+") || is(Kind::Operator, "-"))) {
            const Op op = t_[i_++].text == QLatin1String("+") ? Op::Add : Op::Subtract;
            left = binary(op, left, product());
        }
        return left;
    }
    int product()
    {
        int left = sign();
        while (ok_ && (is(Kind::Operator, "*") || is(Kind::Operator, "/"))) {
            const Op op = t_[i_++].text == QLatin1String("*") ? Op::Multiply : Op::Divide;
            left = binary(op, left, sign());
        }
        return left;
    }
    // A sign applies to the whole power after it, so -x^2 is -(x^2). A plus leaves no node.
    int sign()
    {
        if (is(Kind::Operator, "-")) {
            ++i_;
            return add({Op::Negate, Fn::None, 0, {sign()}});
        }
        if (is(Kind::Operator, "+")) {
            ++i_;
            return sign();
        }
        return power();
    }
    int power()
    {
        const int base = primary();
        if (ok_ && is(Kind::Operator, "^")) {
            ++i_;
            // The exponent is read by sign(), not primary(): that admits 2^-1, and it makes powers
            // group from the right, as 2^3^2 = 2^9 = 512.
            return binary(Op::Power, base, sign());
        }
        return base;
    }
    int primary()
    {
        if (i_ >= t_.size())
            return fail();
        const Token& t = t_[i_++];
        if (t.kind == Kind::Number)
            return add({Op::Number, Fn::None, t.value, {}});
        if (t.kind == Kind::Open) {
            const int inner = logical();
            if (!is(Kind::Close))
                return fail();
            ++i_;
            return inner;
        }
        if (t.kind != Kind::Name)
            return fail();
        // Names with a fixed meaning come first; what gets past them must be a call.
        if (t.text == QLatin1String("x"))
            return add({Op::X, Fn::None, 0, {}});
        if (t.text == QLatin1String("y"))
            return add({Op::Y, Fn::None, 0, {}});
        if (t.text == QLatin1String("nan"))
            return add({Op::Nothing, Fn::None, 0, {}});
        if (t.text == QLatin1String("pi"))
            return add({Op::Number, Fn::None, M_PI, {}});
        if (t.text == QLatin1String("e"))
            return add({Op::Number, Fn::None, M_E, {}});
        RelationNode call{Op::Call, Fn::None, 0, {}};
        if (t.text == QLatin1String("if"))
            call.op = Op::If;
        for (const FunctionName& f : FunctionNames) {
            if (t.text == QLatin1String(f.target))
                call.function = f.function;
        }
        // An unknown name ends here, and so does a function name with no parenthesis after it.
        if ((call.op == Op::Call && call.function == Fn::None) || !is(Kind::Open))
            return fail();
        ++i_;
        for (;;) {
            // An empty pair of parentheses fails inside logical(), where primary() meets the
            // closing one instead of an operand, so a call has at least one argument. Beyond that
            // the count is not compared with the function: at() reads arguments by position and
            // relies on the reader's check.
            call.arguments.push_back(logical());
            if (!ok_)
                return -1;
            if (is(Kind::Comma)) {
                ++i_;
                continue;
            }
            if (!is(Kind::Close))
                return fail();
            ++i_;
            break;
        }
        return add(std::move(call));
    }
    int fail()
    {
        ok_ = false;
        return -1;
    }

    const std::vector<Token>& t_;
    std::size_t i_ = 0;
    bool ok_ = true;
    RelationTree tree_;
};

std::optional<RelationTree> RelationTree::fromTokens(const std::vector<Token>& plain)
{
    return TreeBuilder(plain).run();
}

// The range must hold the whole subtree of last, or a shifted index would fall below 0. Nodes 4 to
// 6 holding x, 2 and a power over {4, 5} become nodes 0 to 2 with the power over {0, 1}.
RelationTree RelationTree::part(int first, int last) const
{
    RelationTree t;
    for (int i = first; i <= last; ++i) {
        RelationNode node = nodes_[static_cast<std::size_t>(i)];
        for (int& a : node.arguments)
            a -= first;
        t.nodes_.push_back(std::move(node));
    }
    return t;
}

// With 3 nodes in f and 2 in g, the nodes of g land at 3 and 4 and the subtraction at 5, over {2,
// 4}.
RelationTree RelationTree::difference(const RelationTree& f, const RelationTree& g)
{
    RelationTree d = f;
    const int left = d.root();
    const int shift = static_cast<int>(d.nodes_.size());
    for (RelationNode node : g.nodes_) {
        for (int& a : node.arguments)
            a += shift;
        d.nodes_.push_back(std::move(node));
    }
    // d.root() is read before the push, so it is still the root of g.
    d.nodes_.push_back({Op::Subtract, Fn::None, 0, {left, d.root()}});
    return d;
}

namespace {

// Compares shape and content, not indexes, since two copies of u are separate nodes. It knows no
// algebra: x + 1 and 1 + x differ.
bool sameTree(const std::vector<RelationNode>& n, int i, int j)
{
    const RelationNode& a = n[static_cast<std::size_t>(i)];
    const RelationNode& b = n[static_cast<std::size_t>(j)];
    if (a.op != b.op || a.function != b.function || a.value != b.value || a.arguments.size() != b.arguments.size())
        return false;
    for (std::size_t k = 0; k < a.arguments.size(); ++k) {
        if (!sameTree(n, a.arguments[k], b.arguments[k]))
            return false;
    }
    return true;
}

// The argument u when the node is f(u)², else -1.
int squareOf(const std::vector<RelationNode>& n, int i, Fn f)
{
    const RelationNode& p = n[static_cast<std::size_t>(i)];
    // The exponent must be a literal 2; one that merely evaluates to 2 is not recognised.
    if (p.op != Op::Power || n[static_cast<std::size_t>(p.arguments[1])].op != Op::Number ||
        n[static_cast<std::size_t>(p.arguments[1])].value != 2)
        return -1;
    const RelationNode& c = n[static_cast<std::size_t>(p.arguments[0])];
    return c.op == Op::Call && c.function == f ? c.arguments[0] : -1;
}

} // namespace

void RelationTree::applyIdentities()
{
    // The terms of each sum, through + − and signs, each with its sign.
    const auto terms = [this](int root) {
        std::vector<std::pair<int, int>> out, open{{root, 1}};
        while (!open.empty()) {
            const auto [at, sign] = open.back();
            open.pop_back();
            const RelationNode& n = nodes_[static_cast<std::size_t>(at)];
            if (n.op == Op::Add || n.op == Op::Subtract) {
                open.push_back({n.arguments[0], sign});
                // A minus turns the sign of its right side only: in 1 - (a - b), a comes out with
                // -1 and b with +1.
                open.push_back({n.arguments[1], n.op == Op::Add ? sign : -sign});
            } else if (n.op == Op::Negate) {
                open.push_back({n.arguments[0], -sign});
            } else {
                out.push_back({at, sign});
            }
        }
        return out;
    };
    // Each sum once, from its top: a node under + − or a sign is part of a sum above it.
    const auto inSum = [](Op op) { return op == Op::Add || op == Op::Subtract || op == Op::Negate; };
    std::vector<bool> under(nodes_.size(), false);
    for (const RelationNode& n : nodes_) {
        if (inSum(n.op)) {
            for (int a : n.arguments)
                under[static_cast<std::size_t>(a)] = true;
        }
    }
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if ((nodes_[i].op != Op::Add && nodes_[i].op != Op::Subtract) || under[i])
            continue;
        const std::vector<std::pair<int, int>> sum = terms(static_cast<int>(i));
        // sin²u and cos²u of one sign become 1 and 0: their sum, whatever u is.
        for (const auto& [s, sSign] : sum) {
            const int u = squareOf(nodes_, s, Fn::Sin);
            if (u < 0)
                continue;
            for (const auto& [c, cSign] : sum) {
                const int v = squareOf(nodes_, c, Fn::Cos);
                if (v >= 0 && cSign == sSign && sameTree(nodes_, u, v)) {
                    // In 1 - sin(x)^2 - cos(x)^2 both squares carry -1, so the sum becomes 1 - 1 -
                    // 0 = 0. A replaced node is no longer a power, so squareOf() passes it over
                    // and one cosine cannot serve two sines. The old arguments stay in the vector
                    // with nothing here pointing at them, which keeps the other indexes valid.
                    nodes_[static_cast<std::size_t>(s)] = {Op::Number, Fn::None, 1, {}};
                    nodes_[static_cast<std::size_t>(c)] = {Op::Number, Fn::None, 0, {}};
                    break;
                }
            }
        }
    }
}

// The tree must have at least one node. Every node is evaluated, including the branch of an if
// that is not chosen.
double RelationTree::at(double x, double y, std::vector<double>& v) const
{
    v.resize(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const RelationNode& n = nodes_[i];
        const auto a = [&](std::size_t k) { return v[static_cast<std::size_t>(n.arguments[k])]; };
        double r = NaN;
        switch (n.op) {
        case Op::Number: r = n.value; break;
        case Op::X: r = x; break;
        case Op::Y: r = y; break;
        case Op::Nothing: break;
        case Op::Negate: r = -a(0); break;
        case Op::Add: r = a(0) + a(1); break;
        case Op::Subtract: r = a(0) - a(1); break;
        case Op::Multiply: r = a(0) * a(1); break;
        case Op::Divide: r = a(1) == 0 ? NaN : a(0) / a(1); break;
        case Op::Power: r = std::pow(a(0), a(1)); break;
        // Comparisons give 1 or 0, which And and If then test against 0.
        case Op::Less: r = a(0) < a(1); break;
        case Op::LessEqual: r = a(0) <= a(1); break;
        case Op::Greater: r = a(0) > a(1); break;
        case Op::GreaterEqual: r = a(0) >= a(1); break;
        case Op::Equal: r = a(0) == a(1); break;
        case Op::NotEqual: r = a(0) != a(1); break;
        case Op::And: r = a(0) != 0 && a(1) != 0; break;
        case Op::Or: r = a(0) != 0 || a(1) != 0; break;
        // A condition without a value leaves the whole if without one; NaN != 0 is true and would
        // otherwise choose the first branch. NaN in the branch not taken does not reach the
        // result.
        case Op::If: r = std::isnan(a(0)) ? NaN : a(0) != 0 ? a(1) : a(2); break;
        case Op::Call: {
            const double u = a(0);
            switch (n.function) {
            case Fn::None: break;
            case Fn::Sin: r = std::sin(u); break;
            case Fn::Cos: r = std::cos(u); break;
            case Fn::Tan: r = std::tan(u); break;
            case Fn::Cot: r = std::tan(u) == 0 ? NaN : 1 / std::tan(u); break;
            case Fn::Asin: r = std::asin(u); break;
            case Fn::Acos: r = std::acos(u); break;
            case Fn::Atan: r = std::atan(u); break;
            case Fn::Sinh: r = std::sinh(u); break;
            case Fn::Cosh: r = std::cosh(u); break;
            case Fn::Tanh: r = std::tanh(u); break;
            case Fn::Sqrt: r = std::sqrt(u); break;
            case Fn::Cbrt: r = std::cbrt(u); break;
            // The power is taken of |u| and the sign put back, because pow() gives NaN for a
            // negative base with a fractional exponent: the third root of -8 is -2.
            case Fn::Root: r = a(1) == 0 ? NaN : std::copysign(std::pow(std::fabs(u), 1 / a(1)), u); break;
            case Fn::Abs: r = std::fabs(u); break;
            case Fn::Exp: r = std::exp(u); break;
            case Fn::Ln: r = std::log(u); break;
            case Fn::Lg: r = std::log10(u); break;
            case Fn::Log:
                // With two arguments the base comes first: log(2, 8) = ln 8 / ln 2 = 3. Base 1 has
                // no value, as its logarithm is 0.
                r = n.arguments.size() == 1 ? std::log10(u) : std::log(u) == 0 ? NaN : std::log(a(1)) / std::log(u);
                break;
            case Fn::Floor: r = std::floor(u); break;
            case Fn::Ceil: r = std::ceil(u); break;
            case Fn::Sign: r = u > 0 ? 1 : u < 0 ? -1 : u; break;
            case Fn::Min:
            case Fn::Max: {
                r = u;
                for (std::size_t k = 1; k < n.arguments.size(); ++k)
                    r = n.function == Fn::Min ? std::fmin(r, a(k)) : std::fmax(r, a(k));
                // fmin and fmax skip a NaN, so min(NaN, 3) would come out as 3; this second pass
                // makes it NaN again.
                for (std::size_t k = 0; k < n.arguments.size(); ++k)
                    r = std::isnan(a(k)) ? NaN : r;
                break;
            }
            }
            break;
        }
        }
        v[i] = finite(r);
    }
    return v.back();
}

} // namespace quillon
