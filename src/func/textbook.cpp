#include "func/textbook.h"

#include "func/textbook_words.h"
#include "func/typed_tokens.h"

#include <optional>

namespace quillon {
namespace {

using Kind = Token::Kind;
using Error = ExpressionError::Kind;

// Whether tokens[from, to) hold a comparison outside every group within them.
bool comparesAtTop(const std::vector<Token>& tokens, std::size_t from, std::size_t to)
{
    int depth = 0;
    for (std::size_t i = from; i < to; ++i) {
        depth += tokens[i].kind == Kind::Open ? 1 : tokens[i].kind == Kind::Close ? -1 : 0;
        if (depth == 0 && isComparison(tokens[i]))
            return true;
    }
    return false;
}

// What an opening parenthesis, bar, bracket or brace of the rewritten text belongs to.
struct Group {
    enum class Kind { Parenthesis, Call, Bar, Bracket, Pieces };
    Kind kind;
    int position;
    const NameEntry* function = nullptr;
    int namePosition = 0; // of the function
    int commas = 0;
    bool empty = true;
    int outerDepth = 0; // the nesting before it opened
    std::size_t openAt = 0; // its "(" in the rewritten text
    bool implied = false; // the parentheses of sin x, which the textbook leaves out
    std::size_t argumentFrom = 0; // implied: where the argument starts in the rewritten text
    std::size_t powerFrom = 0, powerTo = 0; // a power typed on the function (sin²x), in the text
    int pieceCommas = 0; // Pieces: the commas of the piece being read
};

class Rewriter {
public:
    Rewriter(std::vector<Token> in, const QStringList& names) : in_(std::move(in)), names_(names) {}

    std::variant<std::vector<Token>, ExpressionError> run()
    {
        while (k_ < in_.size()) {
            if (std::optional<ExpressionError> error = endImplied(&in_[k_]))
                return *error;
            if (std::optional<ExpressionError> error = take())
                return *error;
        }
        if (std::optional<ExpressionError> error = endImplied(nullptr))
            return *error;
        if (!groups_.empty()) {
            const Group& open = groups_.back();
            return ExpressionError{open.kind == Group::Kind::Bar ? Error::MissingBar : Error::MissingParenthesis,
                                   open.position, {}};
        }
        if (std::optional<ExpressionError> error = domain())
            return *error;
        return out_;
    }

private:
    static bool isFunction(const Token& token)
    {
        const NameEntry* entry = token.kind == Kind::Name ? findName(token.text) : nullptr;
        return token.text == QStringLiteral("\u221a") || token.text == QStringLiteral("\u221b") ||
               (entry && entry->kind == NameEntry::Kind::Function);
    }

    bool endsOperand() const
    {
        if (out_.empty())
            return false;
        const Token& last = out_.back();
        return last.kind == Kind::Number || last.kind == Kind::Close ||
               (last.kind == Kind::Operator && last.text == QStringLiteral("\u00b0")) ||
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
        emit(Kind::Open, kind == Group::Kind::Pieces ? QStringLiteral("{") : QStringLiteral("("), at, 0, implicit);
        groups_.push_back({kind, at, function, namePosition, 0, true, depth_, out_.size() - 1});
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
        if (group.kind == Group::Kind::Pieces && group.empty)
            return ExpressionError{Error::MissingOperand, at, {}};
        emit(Kind::Close, group.kind == Group::Kind::Pieces ? QStringLiteral("}") : QStringLiteral(")"), at, 0,
             implicit);
        if (group.kind == Group::Kind::Parenthesis && groups_.empty())
            lastTopGroup_ = group.openAt;
        if (group.powerTo == group.powerFrom)
            return std::nullopt;
        // sin²x: the power goes after the call, marked as moved.
        emit(Kind::Operator, QStringLiteral("^"), static_cast<int>(in_[group.powerFrom - 1].position), 0, true);
        if (std::optional<ExpressionError> error = deeper(at))
            return error;
        const std::size_t resume = k_;
        for (k_ = group.powerFrom; k_ < group.powerTo;) {
            if (std::optional<ExpressionError> error = take())
                return error;
        }
        k_ = resume;
        return std::nullopt;
    }

    // Whether the token (none: the end) ends the argument of sin x: what a product of
    // factors cannot go on with, or another function.
    bool endsArgument(const Token* t) const
    {
        const Group& g = groups_.back();
        if (!t || t->kind == Kind::Close || t->kind == Kind::Comma)
            return true;
        if (out_.size() == g.argumentFrom || (out_.back().kind == Kind::Operator && !endsOperand()))
            return false; // the argument has not begun: sin −x, sin x^−2
        switch (t->kind) {
        case Kind::Number:
        case Kind::Open:
            return false;
        case Kind::Name:
            return isFunction(*t);
        case Kind::Operator:
            if (t->text == QLatin1String("|"))
                return endsOperand(); // a bar after a value closes one outside
            return t->text != QLatin1String("^") && t->text != QStringLiteral("\u00b0");
        case Kind::Close:
        case Kind::Comma:
            return true;
        }
        return true;
    }

    std::optional<ExpressionError> endImplied(const Token* t)
    {
        while (!groups_.empty() && groups_.back().implied && endsArgument(t)) {
            const Group& g = groups_.back();
            if (out_.size() == g.argumentFrom)
                return ExpressionError{Error::CallWithoutParenthesis, g.namePosition,
                                       QString::fromUtf8(g.function->name)};
            if (std::optional<ExpressionError> error = close(out_.back().position, true))
                return error;
        }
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
            if (t.text == QLatin1String("[")) { // [x], the greatest integer not above x
                emit(Kind::Name, QStringLiteral("floor"), t.position, 0, true);
                return open(Group::Kind::Bracket, t.position, findName(QStringLiteral("floor")), true, t.position);
            }
            return open(t.text == QLatin1String("{") ? Group::Kind::Pieces : Group::Kind::Parenthesis, t.position,
                        nullptr, t.implicit);
        case Kind::Close:
            return closing(t);
        case Kind::Comma:
            return comma(t);
        case Kind::Operator:
            return operation(t);
        }
        return std::nullopt;
    }

    std::optional<ExpressionError> closing(const Token& t)
    {
        using G = Group::Kind;
        const G kind = groups_.empty() ? G::Bar : groups_.back().kind;
        const bool matches = t.text == QLatin1String("]")   ? kind == G::Bracket
                             : t.text == QLatin1String("}") ? kind == G::Pieces
                                                            : kind == G::Parenthesis || kind == G::Call;
        if (!matches)
            return ExpressionError{Error::ExtraParenthesis, t.position, {}};
        return close(t.position, t.implicit || kind == G::Bracket);
    }

    // A comma between a call's arguments, between a piece's value and its condition, or
    // before the formula's domain; a semicolon between pieces.
    std::optional<ExpressionError> comma(const Token& t)
    {
        const Group* g = groups_.empty() ? nullptr : &groups_.back();
        const bool pieces = g && g->kind == Group::Kind::Pieces;
        const bool semicolon = t.text == QLatin1String(";");
        const ExpressionError misplaced{Error::Syntax, t.position, t.text};
        if (semicolon && pieces) {
            groups_.back().pieceCommas = 0;
        } else if (semicolon) {
            return misplaced;
        } else if (pieces) {
            if (++groups_.back().pieceCommas > 1)
                return misplaced;
        } else if (!g) {
            if (domainComma_)
                return misplaced;
            domainComma_ = out_.size();
        } else if (g->kind == Group::Kind::Call) {
            ++groups_.back().commas;
            emit(Kind::Comma, t.text, t.position);
            chainEnds();
            return std::nullopt;
        } else {
            return misplaced;
        }
        if (!endsOperand())
            return ExpressionError{Error::MissingOperand, t.position, {}};
        emit(Kind::Comma, t.text, t.position);
        chainEnds();
        return std::nullopt;
    }

    // x^2, x>=0 and x²（x≥0）: the formula only where the condition holds. A comma before
    // anything but a condition is misplaced; a product of a condition at the end is the
    // domain written in parentheses.
    std::optional<ExpressionError> domain()
    {
        if (domainComma_) {
            if (!comparesAtTop(out_, *domainComma_ + 1, out_.size()))
                return ExpressionError{Error::Syntax, out_[*domainComma_].position, QStringLiteral(",")};
            return std::nullopt;
        }
        if (!lastTopGroup_ || out_.back().kind != Kind::Close || *lastTopGroup_ == 0)
            return std::nullopt;
        const std::size_t open = *lastTopGroup_;
        const Token& product = out_[open - 1];
        if (!product.implicit || product.text != QLatin1String("*") || !comparesAtTop(out_, open + 1, out_.size() - 1))
            return std::nullopt;
        out_.pop_back();
        out_[open] = {Kind::Comma, QStringLiteral(","), out_[open].position, 0, true};
        out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(open) - 1);
        return std::nullopt;
    }

    std::optional<ExpressionError> operation(const Token& t)
    {
        if (t.text == QLatin1String("|"))
            return bar(t);
        const bool binary = endsOperand();
        if (t.text == QStringLiteral("\u00b0") || t.text == QLatin1String("_")) {
            if (!binary)
                return ExpressionError{Error::MissingOperand, t.position, {}};
            if (t.text == QLatin1String("_")) // a base only follows log
                return ExpressionError{Error::Syntax, t.position, t.text};
            emit(Kind::Operator, t.text, t.position);
            return std::nullopt;
        }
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

    const Token* next(std::size_t ahead = 0) const
    {
        return k_ + ahead < in_.size() ? &in_[k_ + ahead] : nullptr;
    }

    // sin²x, sin^2 x, sin^(1/2)x: the power typed after a function's name (or after the
    // value under √), skipped here; the range its exponent takes in the text.
    std::optional<ExpressionError> powerAfterName(std::size_t& from, std::size_t& to)
    {
        if (!next() || next()->kind != Kind::Operator || next()->text != QLatin1String("^"))
            return std::nullopt;
        from = to = k_ + 1;
        if (to < in_.size() && in_[to].kind == Kind::Open) {
            for (int depth = 0; to < in_.size();) {
                const Kind kind = in_[to++].kind;
                depth += kind == Kind::Open ? 1 : kind == Kind::Close ? -1 : 0;
                if (depth == 0)
                    break;
            }
        } else {
            if (to < in_.size() && in_[to].kind == Kind::Operator && (in_[to].text == "-" || in_[to].text == "+"))
                ++to;
            if (to >= in_.size() || (in_[to].kind != Kind::Number && in_[to].kind != Kind::Name))
                return ExpressionError{Error::MissingOperand, next()->position, {}};
            ++to;
        }
        k_ = to;
        return std::nullopt;
    }

    std::optional<ExpressionError> name(const Token& t)
    {
        if (names_.contains(t.text)) {
            productBefore(t.position);
            emit(Kind::Name, names_.front(), t.position);
            return std::nullopt;
        }
        static const NameEntry roots[] = {{"\u221a", "sqrt", NameEntry::Kind::Function},
                                          {"\u221b", "cbrt", NameEntry::Kind::Function}};
        const bool isRoot = t.text == QStringLiteral("\u221a") || t.text == QStringLiteral("\u221b");
        const NameEntry* entry = isRoot ? &roots[t.text == QStringLiteral("\u221b")] : findName(t.text);
        if (!entry)
            return ExpressionError{Error::UnknownName, t.position, t.text};
        productBefore(t.position);
        emit(Kind::Name, QLatin1String(entry->target), t.position);
        if (entry->kind == NameEntry::Kind::Constant)
            return std::nullopt;
        isCallee_ = true;
        if (isRoot)
            return root(t, *entry);
        std::size_t powerFrom = 0, powerTo = 0;
        if (std::optional<ExpressionError> error = powerAfterName(powerFrom, powerTo))
            return error;
        // log₂x, log_2(x): the base is the first argument.
        const Token* base = nullptr;
        if (entry->maxArguments == 2 && next() && next()->kind == Kind::Operator && next()->text == QLatin1String("_")) {
            base = next(1);
            if (!base || base->kind != Kind::Number)
                return ExpressionError{Error::MissingOperand, next()->position, {}};
            k_ += 2;
        }
        const bool written = next() && next()->kind == Kind::Open && next()->text == QLatin1String("(");
        const int at = written ? next()->position : t.position;
        if (std::optional<ExpressionError> error =
                open(Group::Kind::Call, at, entry, !written || next()->implicit, t.position))
            return error;
        k_ += written ? 1 : 0;
        Group& call = groups_.back();
        call.implied = !written;
        call.powerFrom = powerFrom;
        call.powerTo = powerTo;
        if (base) {
            emit(Kind::Number, {}, base->position, base->value);
            emit(Kind::Comma, QStringLiteral(","), base->position, 0, true);
            ++call.commas;
        }
        call.argumentFrom = out_.size();
        return std::nullopt;
    }

    // √2, √x: the root of the one number or name after it, or of a group.
    std::optional<ExpressionError> root(const Token& t, const NameEntry& entry)
    {
        const Token* after = next();
        if (after && after->kind == Kind::Open && after->text == QLatin1String("(")) {
            ++k_;
            return open(Group::Kind::Call, after->position, &entry, after->implicit, t.position);
        }
        if (!after || (after->kind != Kind::Number && after->kind != Kind::Name) || isFunction(*after))
            return ExpressionError{Error::CallWithoutParenthesis, t.position, t.text};
        if (std::optional<ExpressionError> error = open(Group::Kind::Call, after->position, &entry, true, t.position))
            return error;
        if (std::optional<ExpressionError> error = take())
            return error;
        // √x²: the power is under the root, as the textbook's bar covers it.
        std::size_t powerFrom = 0, powerTo = 0;
        if (std::optional<ExpressionError> error = powerAfterName(powerFrom, powerTo))
            return error;
        for (k_ = powerTo > powerFrom ? powerFrom - 1 : k_; k_ < powerTo;) {
            if (std::optional<ExpressionError> error = take())
                return error;
        }
        return close(after->position, true);
    }

    std::vector<Token> in_;
    const QStringList& names_;
    std::size_t k_ = 0;
    std::vector<Token> out_;
    std::vector<Group> groups_;
    int depth_ = 0;
    bool isCallee_ = false; // the last token is a function's name
    std::optional<std::size_t> domainComma_; // the comma before the domain
    std::optional<std::size_t> lastTopGroup_; // the "(" of the last group closed at the top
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

std::variant<TextbookReading, ExpressionError> readTextbook(const QString& text, const QStringList& names)
{
    auto typed = typedTokens(text);
    if (auto* error = std::get_if<ExpressionError>(&typed))
        return *error;
    auto words = separatedWords(std::move(std::get<std::vector<Token>>(typed)), names);
    if (auto* error = std::get_if<ExpressionError>(&words))
        return *error;
    auto written = Rewriter(std::move(std::get<std::vector<Token>>(words)), names).run();
    if (auto* error = std::get_if<ExpressionError>(&written))
        return *error;
    TextbookReading reading{std::move(std::get<std::vector<Token>>(written)), {}};
    reading.plain = plainTokens(reading.written);
    return reading;
}

std::variant<std::vector<Token>, ExpressionError> textbookTokens(const QString& text,
                                                                 const QStringList& names)
{
    auto read = readTextbook(text, names);
    if (auto* error = std::get_if<ExpressionError>(&read))
        return *error;
    return std::move(std::get<TextbookReading>(read).plain);
}

} // namespace quillon
