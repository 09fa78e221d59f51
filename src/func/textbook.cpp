#include "func/textbook.h"

#include "func/typed_tokens.h"

#include <optional>

namespace quillon {
namespace {

using Kind = Token::Kind;
using Error = ExpressionError::Kind;

// What an opening parenthesis or bar of the rewritten text belongs to.
struct Group {
    enum class Kind { Parenthesis, Call, Bar };
    Kind kind;
    int position;
    const NameEntry* function = nullptr;
    int namePosition = 0; // of the function
    int commas = 0;
    bool empty = true;
    int outerDepth = 0; // the nesting before it opened
};

class Rewriter {
public:
    Rewriter(const std::vector<Token>& in, const QStringList& names) : in_(in), names_(names) {}

    std::variant<std::vector<Token>, ExpressionError> run()
    {
        while (k_ < in_.size()) {
            if (std::optional<ExpressionError> error = take())
                return *error;
        }
        if (!groups_.empty()) {
            const Group& open = groups_.back();
            return ExpressionError{open.kind == Group::Kind::Bar ? Error::MissingBar : Error::MissingParenthesis,
                                   open.position, {}};
        }
        return out_;
    }

private:
    static bool isFunction(const Token& token)
    {
        const NameEntry* entry = token.kind == Kind::Name ? findName(token.text) : nullptr;
        return token.text == QStringLiteral("\u221a") ||
               (entry && entry->kind == NameEntry::Kind::Function);
    }

    bool endsOperand() const
    {
        if (out_.empty())
            return false;
        const Token& last = out_.back();
        return last.kind == Kind::Number || last.kind == Kind::Close ||
               (last.kind == Kind::Name && !last.implicit && !isCallee_);
    }

    void emit(Kind kind, const QString& text, int at, double value = 0, bool implicit = false)
    {
        if (!groups_.empty())
            groups_.back().empty = false;
        out_.push_back({kind, text, at, value, implicit});
        isCallee_ = false;
    }

    // How deep the typeset formula nests here: one level for each open group, and one for
    // each power or fraction bar in a chain of them (x^x^x, a/b/c) that no other operator
    // has ended.
    std::optional<ExpressionError> deeper(int at)
    {
        if (++depth_ > MaxNesting)
            return ExpressionError{Error::TooDeep, at, QString::number(MaxNesting)};
        return std::nullopt;
    }

    void chainEnds() { depth_ = groups_.empty() ? 0 : groups_.back().outerDepth + 1; }

    // Before a value, after a value: the product the textbook leaves out.
    void productBefore(int at)
    {
        if (endsOperand()) {
            emit(Kind::Operator, QStringLiteral("*"), at, 0, true);
            chainEnds();
        }
    }

    std::optional<ExpressionError> open(Group::Kind kind, int at, const NameEntry* function = nullptr,
                                        bool implicit = false, int namePosition = 0)
    {
        emit(Kind::Open, QStringLiteral("("), at, 0, implicit);
        groups_.push_back({kind, at, function, namePosition, 0, true, depth_});
        return deeper(at);
    }

    std::optional<ExpressionError> close(int at, bool implicit)
    {
        const Group group = groups_.back();
        groups_.pop_back();
        depth_ = group.outerDepth;
        if (group.function) {
            const int arguments = group.empty ? 0 : group.commas + 1;
            const NameEntry& f = *group.function;
            if (arguments < f.minArguments || (f.maxArguments >= 0 && arguments > f.maxArguments))
                return ExpressionError{Error::ArgumentCount, group.namePosition, QString::fromUtf8(f.name)};
        }
        emit(Kind::Close, QStringLiteral(")"), at, 0, implicit);
        return std::nullopt;
    }

    std::optional<ExpressionError> take()
    {
        const Token& t = in_[k_++];
        switch (t.kind) {
        case Kind::Number:
            if (!out_.empty() && out_.back().kind == Kind::Number)
                return ExpressionError{Error::MissingOperator, t.position, {}};
            productBefore(t.position);
            emit(Kind::Number, {}, t.position, t.value);
            return std::nullopt;
        case Kind::Name:
            return name(t);
        case Kind::Open:
            productBefore(t.position);
            return open(Group::Kind::Parenthesis, t.position, nullptr, t.implicit);
        case Kind::Close:
            if (groups_.empty() || groups_.back().kind == Group::Kind::Bar)
                return ExpressionError{Error::ExtraParenthesis, t.position, {}};
            return close(t.position, t.implicit);
        case Kind::Comma:
            if (groups_.empty() || groups_.back().kind != Group::Kind::Call)
                return ExpressionError{Error::Syntax, t.position, QStringLiteral(",")};
            ++groups_.back().commas;
            emit(Kind::Comma, QStringLiteral(","), t.position);
            chainEnds();
            return std::nullopt;
        case Kind::Operator:
            return operation(t);
        }
        return std::nullopt;
    }

    std::optional<ExpressionError> operation(const Token& t)
    {
        if (t.text == QLatin1String("|"))
            return bar(t);
        const bool binary = endsOperand();
        emit(Kind::Operator, t.text, t.position);
        if (!binary)
            return std::nullopt; // a sign, within the chain it stands in
        if (t.text == QLatin1String("^") || t.text == QLatin1String("/"))
            return deeper(t.position);
        chainEnds();
        return std::nullopt;
    }

    // A bar after a value closes the innermost open bar; any other opens one.
    std::optional<ExpressionError> bar(const Token& t)
    {
        if (endsOperand() && !groups_.empty() && groups_.back().kind == Group::Kind::Bar)
            return close(t.position, true);
        productBefore(t.position);
        emit(Kind::Name, QStringLiteral("abs"), t.position, 0, true);
        return open(Group::Kind::Bar, t.position, nullptr, true);
    }

    std::optional<ExpressionError> name(const Token& t)
    {
        if (names_.contains(t.text)) {
            productBefore(t.position);
            emit(Kind::Name, names_.front(), t.position);
            return std::nullopt;
        }
        static const NameEntry root{"\u221a", "sqrt", NameEntry::Kind::Function};
        const bool isRoot = t.text == QStringLiteral("\u221a");
        const NameEntry* entry = isRoot ? &root : findName(t.text);
        if (!entry)
            return ExpressionError{Error::UnknownName, t.position, t.text};
        productBefore(t.position);
        emit(Kind::Name, QLatin1String(entry->target), t.position);
        if (entry->kind == NameEntry::Kind::Constant)
            return std::nullopt;
        isCallee_ = true;
        const Token* next = k_ < in_.size() ? &in_[k_] : nullptr;
        if (next && next->kind == Kind::Open) {
            ++k_;
            return open(Group::Kind::Call, next->position, entry, next->implicit, t.position);
        }
        // √2, √x: the root of the one number or name after it.
        if (!isRoot || !next || (next->kind != Kind::Number && next->kind != Kind::Name) || isFunction(*next))
            return ExpressionError{Error::CallWithoutParenthesis, t.position, t.text};
        if (std::optional<ExpressionError> error = open(Group::Kind::Call, next->position, entry, true, t.position))
            return error;
        if (std::optional<ExpressionError> error = take())
            return error;
        return close(next->position, true);
    }

    const std::vector<Token>& in_;
    const QStringList& names_;
    std::size_t k_ = 0;
    std::vector<Token> out_;
    std::vector<Group> groups_;
    int depth_ = 0;
    bool isCallee_ = false; // the last token is a function's name
};

} // namespace

const std::vector<NameEntry>& languageNames()
{
    using K = NameEntry::Kind;
    static const std::vector<NameEntry> names = {
        {"sin", "sin", K::Function},     {"cos", "cos", K::Function},
        {"tan", "tan", K::Function},     {"cot", "cot", K::Function},
        {"asin", "asin", K::Function},   {"acos", "acos", K::Function},
        {"atan", "atan", K::Function},   {"arcsin", "asin", K::Function},
        {"arccos", "acos", K::Function}, {"arctan", "atan", K::Function},
        {"sinh", "sinh", K::Function},   {"cosh", "cosh", K::Function},
        {"tanh", "tanh", K::Function},   {"sqrt", "sqrt", K::Function},
        {"cbrt", "cbrt", K::Function},   {"abs", "abs", K::Function},
        {"exp", "exp", K::Function},     {"ln", "ln", K::Function},
        {"lg", "lg", K::Function},       {"log", "log", K::Function, 1, 2},
        {"floor", "floor", K::Function}, {"ceil", "ceil", K::Function},
        {"sign", "sign", K::Function},   {"min", "min", K::Function, 1, -1},
        {"max", "max", K::Function, 1, -1}, {"if", "if", K::Function, 3, 3},
        {"pi", "pi", K::Constant},       {"e", "e", K::Constant},
    };
    return names;
}

const NameEntry* findName(const QString& name)
{
    for (const NameEntry& entry : languageNames()) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

std::variant<std::vector<Token>, ExpressionError> textbookTokens(const QString& text,
                                                                 const QStringList& names)
{
    auto tokens = typedTokens(text);
    if (auto* error = std::get_if<ExpressionError>(&tokens))
        return *error;
    return Rewriter(std::get<std::vector<Token>>(tokens), names).run();
}

} // namespace quillon
