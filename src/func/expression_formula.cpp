#include "func/expression_formula.h"

#include <QStringList>

#include <utility>

namespace quillon {
namespace {

using Kind = Token::Kind;

// A value of the formula: a number, a name, a call, a group, with its powers. A group is
// kept without its parentheses, as a fraction or an exponent sets it, and they are put
// round it where it is written in a row or raised: parts move up from level to level and
// are never copied.
struct Unit {
    Formula inner;
    bool bracketed = false; // a group the user wrote in parentheses
    bool numeric = false;

    Formula written() &&
    {
        if (!bracketed)
            return std::move(inner);
        Formula group(QStringLiteral("("));
        group.add(std::move(inner)).add(QStringLiteral(")"));
        return group;
    }
};

struct Item {
    bool isOperator;
    Token op;
    Unit unit;
};

QString operatorText(const Token& op, bool unary)
{
    static const std::pair<const char*, const char*> binary[] = {
        {"+", " + "},   {"-", " \u2212 "}, {"/", "/"},     {"<", " < "},     {">", " > "},
        {"<=", " \u2264 "}, {">=", " \u2265 "}, {"==", " = "}, {"!=", " \u2260 "}, {"&&", " \u4e14 "},
        {"?", " ? "},   {":", " : "}};
    if (unary)
        return op.text == QLatin1String("-") ? QStringLiteral("\u2212") : op.text;
    for (const auto& [from, to] : binary) {
        if (op.text == QLatin1String(from))
            return QString::fromUtf8(to);
    }
    return op.text;
}

// The typesetter below recurses once for each level a formula nests; what it does at one
// level without recursing stands apart here, so that its locals stay off the recursion.

// A sequence's terms and operators as a row: a/b over its bar, left to right, the
// products the user left out left out again.
Formula rowOf(std::vector<Item> items)
{
    for (std::size_t i = 1; i + 1 < items.size(); ++i) {
        if (items[i].isOperator && items[i].op.text == QLatin1String("/") &&
            !items[i - 1].isOperator && !items[i + 1].isOperator) {
            Unit stacked;
            stacked.inner.fraction(std::move(items[i - 1].unit.inner), std::move(items[i + 1].unit.inner));
            items[i - 1].unit = std::move(stacked);
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            --i;
        }
    }
    Formula row;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].isOperator) {
            row.add(std::move(items[i].unit).written());
            continue;
        }
        const bool unary = i == 0 || items[i - 1].isOperator;
        if (items[i].op.text == QLatin1String("*") && !unary && i + 1 < items.size()) {
            // 2x and 2(x + 1) as written; a dot where digits would run together.
            const bool numberNext = !items[i + 1].isOperator && items[i + 1].unit.numeric;
            const bool numberBefore = items[i - 1].unit.numeric;
            if (!numberNext && (numberBefore || items[i].op.implicit))
                continue;
            row.add(QStringLiteral("\u00b7"));
            continue;
        }
        row.add(operatorText(items[i].op, unary));
    }
    return row;
}

// A call with its arguments: |x| for abs, √ for sqrt, log₂(x) for log(2, x).
Unit callOf(const QString& name, bool written, std::vector<Formula> args)
{
    Formula f;
    const auto joined = [&args] {
        Formula all;
        for (std::size_t i = 0; i < args.size(); ++i)
            all.add(i ? QStringLiteral(", ") : QString()).add(std::move(args[i]));
        return all;
    };
    if (name == QLatin1String("abs")) {
        f.add(QStringLiteral("|")).add(joined()).add(QStringLiteral("|"));
    } else if (name == QLatin1String("sqrt")) {
        f.add(QStringLiteral("\u221a"));
        if (written)
            f.add(QStringLiteral("(")).add(joined()).add(QStringLiteral(")"));
        else
            f.add(joined());
    } else if (name == QLatin1String("log") && args.size() == 2) {
        f.add(QStringLiteral("log")).lowered(std::move(args[0])).add(QStringLiteral("("));
        f.add(std::move(args[1])).add(QStringLiteral(")"));
    } else {
        f.add(name + QLatin1Char('(')).add(joined()).add(QStringLiteral(")"));
    }
    return {std::move(f), false, false};
}

// A number or a name standing alone.
Unit leafOf(const Token& t)
{
    if (t.kind == Kind::Number)
        return {Formula(formulaNumber(t.value)), false, true};
    return {Formula(t.text == QLatin1String("pi")      ? QStringLiteral("\u03c0")
                    : t.text == QLatin1String("theta") ? QStringLiteral("\u03b8")
                                                       : t.text),
            false, false};
}

class Typesetter {
public:
    explicit Typesetter(const std::vector<Token>& tokens) : t_(tokens) {}

    // Terms and operators up to the end of the group or argument.
    Formula sequence()
    {
        std::vector<Item> items;
        while (k_ < t_.size() && t_[k_].kind != Kind::Close && t_[k_].kind != Kind::Comma) {
            if (t_[k_].kind == Kind::Operator)
                items.push_back({true, t_[k_++], {}});
            else
                items.push_back({false, {}, unit()});
        }
        return rowOf(std::move(items));
    }

private:
    Unit unit()
    {
        Unit u = atom();
        while (k_ < t_.size() && t_[k_].kind == Kind::Operator && t_[k_].text == QLatin1String("^")) {
            ++k_;
            Formula exponent;
            if (k_ < t_.size() && t_[k_].kind == Kind::Operator)
                exponent.add(operatorText(t_[k_++], true));
            if (k_ >= t_.size())
                break;
            exponent.add(unit().inner);
            Formula base = std::move(u).written();
            base.raised(std::move(exponent));
            u.inner = std::move(base);
            u.bracketed = false;
            u.numeric = false;
        }
        return u;
    }

    std::vector<Formula> arguments()
    {
        std::vector<Formula> list;
        while (k_ < t_.size() && t_[k_].kind != Kind::Close) {
            if (t_[k_].kind == Kind::Comma)
                ++k_;
            list.push_back(sequence());
        }
        ++k_; // ")"
        return list;
    }

    Unit atom()
    {
        const Token& t = t_[k_++];
        const bool calls = t.kind == Kind::Name && k_ < t_.size() && t_[k_].kind == Kind::Open &&
                           findName(t.text) && findName(t.text)->kind == NameEntry::Kind::Function;
        if (calls) {
            const bool written = !t_[k_].implicit; // √x leaves its parentheses out
            ++k_; // "("
            return callOf(t.text, written, arguments());
        }
        if (t.kind == Kind::Open) {
            Formula inner = sequence();
            ++k_; // ")"
            return {std::move(inner), !t.implicit, false};
        }
        if (t.kind == Kind::Number || t.kind == Kind::Name)
            return leafOf(t);
        return {};
    }

    const std::vector<Token>& t_;
    std::size_t k_ = 0;
};

} // namespace

Formula typeset(const std::vector<Token>& tokens)
{
    return Typesetter(tokens).sequence();
}

} // namespace quillon
