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
    bool named = false;   // a variable or constant standing alone
    bool call = false;    // a function's call
    bool implied = false; // a call whose argument has no parentheses: sin x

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
            const Unit& before = items[i - 1].unit;
            const Unit* next = items[i + 1].isOperator ? nullptr : &items[i + 1].unit;
            const bool numberNext = next && next->numeric;
            // x sin x, sin x cos x: a space after an argument without parentheses, and
            // between a name and a function.
            if (items[i].op.implicit && next && (before.implied || (before.named && next->call))) {
                row.add(QStringLiteral(" "));
                continue;
            }
            if (!numberNext && (before.numeric || items[i].op.implicit))
                continue;
            row.add(QStringLiteral("\u00b7"));
            continue;
        }
        row.add(operatorText(items[i].op, unary));
    }
    return row;
}

// The name a textbook gives a function.
QString textbookName(const QString& name)
{
    static const std::pair<const char*, const char*> names[] = {
        {"asin", "arcsin"}, {"acos", "arccos"}, {"atan", "arctan"}};
    for (const auto& [target, shown] : names) {
        if (name == QLatin1String(target))
            return QString::fromLatin1(shown);
    }
    return name;
}

// A call with its arguments, and the power typed on its name (sin²x): |x| for abs, √
// and ∛ for sqrt and cbrt, [x] for floor without parentheses, log₂(x) for log(2, x);
// "sin x" where the argument has no parentheses.
Unit callOf(const QString& name, bool written, std::vector<Formula> args, Formula power)
{
    Formula f;
    const auto joined = [&args] {
        Formula all;
        for (std::size_t i = 0; i < args.size(); ++i)
            all.add(i ? QStringLiteral(", ") : QString()).add(std::move(args[i]));
        return all;
    };
    const auto enclosed = [&](const char* open, const char* close) {
        f.add(QLatin1String(open)).add(joined()).add(QLatin1String(close));
    };
    const bool bracket = name == QLatin1String("floor") && !written;
    const bool root = name == QLatin1String("sqrt") || name == QLatin1String("cbrt");
    if (name == QLatin1String("abs") || bracket || root) {
        if (!power.isEmpty())
            f.add(QStringLiteral("("));
        if (root)
            f.add(name == QLatin1String("sqrt") ? QStringLiteral("\u221a") : QStringLiteral("\u221b"));
        if (name == QLatin1String("abs"))
            enclosed("|", "|");
        else if (bracket)
            enclosed("[", "]");
        else if (written)
            enclosed("(", ")");
        else
            f.add(joined());
        if (!power.isEmpty())
            f.add(QStringLiteral(")")).raised(std::move(power));
        return {std::move(f)}; // signs, not names: x√x, x|x|
    }
    const bool based = name == QLatin1String("log") && args.size() == 2;
    if (based) {
        f.add(QStringLiteral("log")).lowered(std::move(args[0]));
        args.erase(args.begin());
    } else {
        f.add(textbookName(name));
    }
    // sin x, but sin²x and log₂x
    const bool shifted = based || !power.isEmpty();
    if (!power.isEmpty())
        f.raised(std::move(power));
    if (written)
        enclosed("(", ")");
    else
        f.add(shifted ? QString() : QStringLiteral(" ")).add(joined());
    return {std::move(f), false, false, false, true, !written};
}

// A number or a name standing alone.
Unit leafOf(const Token& t)
{
    if (t.kind == Kind::Number)
        return {Formula(formulaNumber(t.value)), false, true};
    return {Formula(t.text == QLatin1String("pi")      ? QStringLiteral("\u03c0")
                    : t.text == QLatin1String("theta") ? QStringLiteral("\u03b8")
                                                       : t.text),
            false, false, true};
}

class Typesetter {
public:
    explicit Typesetter(const std::vector<Token>& tokens) : t_(tokens) {}

    // The formula and its domain: "x², x ≥ 0" as typed with a comma, "x² (x ≥ 0)" as
    // typed in parentheses.
    Formula whole()
    {
        Formula f = sequence();
        if (k_ >= t_.size())
            return f;
        const bool parenthesized = t_[k_++].implicit;
        f.add(parenthesized ? QStringLiteral(" (") : QStringLiteral(", ")).add(sequence());
        if (parenthesized)
            f.add(QStringLiteral(")"));
        return f;
    }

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
            u = {std::move(base)};
        }
        if (at(Kind::Operator, "\u00b0")) {
            ++k_;
            Formula degrees = std::move(u).written();
            degrees.add(QStringLiteral("\u00b0"));
            u = {std::move(degrees)};
        }
        return u;
    }

    bool at(Kind kind, const char* text) const
    {
        return k_ < t_.size() && t_[k_].kind == kind && t_[k_].text == QString::fromUtf8(text);
    }

    // The power a function's name carries (sin²x), moved after its call by the reader.
    Formula movedPower()
    {
        if (!at(Kind::Operator, "^") || !t_[k_].implicit)
            return {};
        ++k_;
        Formula exponent;
        if (k_ < t_.size() && t_[k_].kind == Kind::Operator)
            exponent.add(operatorText(t_[k_++], true));
        if (k_ < t_.size())
            exponent.add(unit().inner);
        return exponent;
    }

    // {x², x < 0; 2x, x ≥ 0}
    Unit pieces()
    {
        Formula f(QStringLiteral("{"));
        while (k_ < t_.size() && t_[k_].kind != Kind::Close) {
            if (t_[k_].kind == Kind::Comma)
                f.add(t_[k_++].text == QLatin1String(";") ? QStringLiteral("; ") : QStringLiteral(", "));
            else
                f.add(sequence());
        }
        ++k_; // "}"
        f.add(QStringLiteral("}"));
        return {std::move(f)};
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
            const bool written = !t_[k_].implicit; // √x and sin x leave their parentheses out
            ++k_; // "("
            std::vector<Formula> args = arguments();
            return callOf(t.text, written, std::move(args), movedPower());
        }
        if (t.kind == Kind::Open && t.text == QLatin1String("{"))
            return pieces();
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
    return Typesetter(tokens).whole();
}

} // namespace quillon
