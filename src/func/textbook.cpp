#include "func/textbook.h"

#include "core/plot/read_number.h"

#include <optional>

namespace quillon {
namespace {

using Kind = Token::Kind;
using Error = ExpressionError::Kind;

// A full-width or symbol character as the ASCII one it stands for; others unchanged.
QChar plain(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0xff01 && u <= 0xff5e) // full-width forms of ASCII
        return QChar(static_cast<char16_t>(u - 0xfee0));
    switch (u) {
    case 0x2212: // minus sign
    case 0x2013: // en dash
        return QLatin1Char('-');
    case 0x00d7: // ×
    case 0x00b7: // ·
    case 0x22c5: // ⋅
        return QLatin1Char('*');
    case 0x00f7: // ÷
        return QLatin1Char('/');
    case 0x3002: // 。 typed for a decimal point
        return QLatin1Char('.');
    default:
        return c;
    }
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The superscript digits and signs, in the order of "0123456789-+".
int superscriptOf(QChar c)
{
    static const QString superscripts = QStringLiteral(
        "\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079\u207b\u207a");
    return static_cast<int>(superscripts.indexOf(c));
}

class Tokenizer {
public:
    explicit Tokenizer(const QString& text) : text_(text) {}

    std::variant<std::vector<Token>, ExpressionError> run()
    {
        while (i_ < text_.size()) {
            const QChar typed = text_[i_];
            const QChar c = plain(typed);
            const int at = static_cast<int>(i_);
            if (c.isSpace()) {
                ++i_;
            } else if (isDigit(c) || (c == u'.' && i_ + 1 < text_.size() && isDigit(plain(text_[i_ + 1])))) {
                number();
            } else if (isLetter(c)) {
                name();
            } else if (typed == u'\u03c0') { // π
                push(Kind::Name, QStringLiteral("pi"), at);
                ++i_;
            } else if (typed == u'\u03b8') { // θ
                push(Kind::Name, QStringLiteral("theta"), at);
                ++i_;
            } else if (typed == u'\u221a') { // √
                push(Kind::Name, QStringLiteral("\u221a"), at);
                ++i_;
            } else if (superscriptOf(typed) >= 0) {
                superscript();
            } else if (!symbol(c, at)) {
                return ExpressionError{Error::UnknownCharacter, at, QString(typed)};
            }
        }
        return tokens_;
    }

private:
    QChar plainAt(qsizetype at) const { return at < text_.size() ? plain(text_[at]) : QChar(); }

    void push(Kind kind, const QString& text, int at, double value = 0)
    {
        tokens_.push_back({kind, text, at, value, false});
    }

    // Digits with at most one period, then an exponent when digits follow the E; the
    // value as the dialogs read it.
    void number()
    {
        const int at = static_cast<int>(i_);
        QString digits;
        bool period = false;
        while (isDigit(plainAt(i_)) || (plainAt(i_) == u'.' && !period)) {
            period = period || plainAt(i_) == u'.';
            digits += plainAt(i_++);
        }
        const QChar e = plainAt(i_);
        if (e == u'e' || e == u'E') {
            qsizetype j = i_ + 1;
            if (plainAt(j) == u'+' || plainAt(j) == u'-')
                ++j;
            if (isDigit(plainAt(j))) {
                while (i_ < j)
                    digits += plainAt(i_++);
                while (isDigit(plainAt(i_)))
                    digits += plainAt(i_++);
            }
        }
        push(Kind::Number, {}, at, ReadNumber(digits));
    }

    void name()
    {
        const int at = static_cast<int>(i_);
        QString word;
        while (isLetter(plainAt(i_)) || isDigit(plainAt(i_)))
            word += plainAt(i_++);
        push(Kind::Name, word, at);
    }

    // A run of superscripts is a power: x⁻¹ is x^(-1).
    void superscript()
    {
        const int at = static_cast<int>(i_);
        push(Kind::Operator, QStringLiteral("^"), at);
        push(Kind::Open, QStringLiteral("("), at);
        tokens_.back().implicit = true;
        QString digits;
        int digitsAt = at;
        for (int s; i_ < text_.size() && (s = superscriptOf(text_[i_])) >= 0; ++i_) {
            if (s < 10) {
                if (digits.isEmpty())
                    digitsAt = static_cast<int>(i_);
                digits += QChar(static_cast<char16_t>(u'0' + s));
                continue;
            }
            if (!digits.isEmpty())
                push(Kind::Number, {}, digitsAt, ReadNumber(digits));
            digits.clear();
            push(Kind::Operator, s == 10 ? QStringLiteral("-") : QStringLiteral("+"), static_cast<int>(i_));
        }
        if (!digits.isEmpty())
            push(Kind::Number, {}, digitsAt, ReadNumber(digits));
        push(Kind::Close, QStringLiteral(")"), static_cast<int>(i_ - 1));
        tokens_.back().implicit = true;
    }

    bool symbol(QChar c, int at)
    {
        const QChar next = plainAt(i_ + 1);
        const auto take = [&](Kind kind, const char* text, int length) {
            push(kind, QLatin1String(text), at);
            i_ += length;
            return true;
        };
        switch (c.unicode()) {
        case u'(':
            return take(Kind::Open, "(", 1);
        case u')':
            return take(Kind::Close, ")", 1);
        case u',':
            return take(Kind::Comma, ",", 1);
        case u'|':
            return take(Kind::Operator, "|", 1);
        case u'*':
            return next == u'*' ? take(Kind::Operator, "^", 2) : take(Kind::Operator, "*", 1);
        case u'+':
        case u'-':
        case u'/':
        case u'^':
        case u'?':
        case u':':
            push(Kind::Operator, QString(c), at);
            ++i_;
            return true;
        case u'<':
        case u'>':
            return next == u'=' ? take(Kind::Operator, c == u'<' ? "<=" : ">=", 2)
                                : take(Kind::Operator, c == u'<' ? "<" : ">", 1);
        case u'=':
            return take(Kind::Operator, "==", next == u'=' ? 2 : 1);
        case u'!':
            return next == u'=' && take(Kind::Operator, "!=", 2);
        case u'&':
            return next == u'&' && take(Kind::Operator, "&&", 2);
        case u'\u2264':
            return take(Kind::Operator, "<=", 1);
        case u'\u2265':
            return take(Kind::Operator, ">=", 1);
        case u'\u2260':
            return take(Kind::Operator, "!=", 1);
        default:
            return false;
        }
    }

    const QString& text_;
    qsizetype i_ = 0;
    std::vector<Token> tokens_;
};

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
    auto tokens = Tokenizer(text).run();
    if (auto* error = std::get_if<ExpressionError>(&tokens))
        return *error;
    return Rewriter(std::get<std::vector<Token>>(tokens), names).run();
}

} // namespace quillon
