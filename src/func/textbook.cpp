/*
 * Turns a formula typed as in a textbook into explicit tokens. readTextbook() splits the text into
 * tokens and words, puts in the parameter values, lets Rewriter write the result out and derives
 * the plain form from that. Rewriter moves through in_ with k_, appends to out_ and keeps the open
 * groups on a stack; tokens it adds itself, such as the * of a product without a sign, are marked
 * implicit, and later steps rely on that mark. Each stage hands back either its result or an
 * ExpressionError, and the first error ends the reading.
 */
#include "func/textbook.h"
#include "func/textbook_rewriter.h"

#include "func/formula_parameters.h"
#include "func/textbook_words.h"
#include "func/typed_tokens.h"

#include <optional>

namespace quillon {
namespace textbook_detail {
namespace {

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

} // namespace

std::variant<std::vector<Token>, ExpressionError> Rewriter::run()
{
    while (k_ < in_.size()) {
        // Asked before the token is taken, so that groups ended by it are closed in out_ first;
        // the null after the loop stands for the end of the text.
        if (std::optional<ExpressionError> error = endImplied(&in_[k_]))
            return *error;
        if (std::optional<ExpressionError> error = take())
            return *error;
    }
    if (std::optional<ExpressionError> error = endImplied(nullptr))
        return *error;
    // The innermost open group is the one reported, at the place where it began.
    if (!groups_.empty()) {
        const Group& open = groups_.back();
        return ExpressionError{open.kind == Group::Kind::Bar ? Error::MissingBar : Error::MissingParenthesis,
                               open.position, {}};
    }
    // Comes last because domain() looks at the final token of out_ and at groups that are already
    // closed.
    if (std::optional<ExpressionError> error = domain())
        return *error;
    return out_;
}

// This decides whether a minus is binary or a sign, whether a bar closes or opens, and whether a
// product is implied. A function name is not an operand until its call is closed, hence the tests
// for implicit and isCallee_.
bool Rewriter::endsOperand() const
{
    if (out_.empty())
        return false;
    const Token& last = out_.back();
    return last.kind == Kind::Number || last.kind == Kind::Close ||
           (last.kind == Kind::Operator && last.text == QStringLiteral("\u00b0")) ||
           (last.kind == Kind::Name && !last.implicit && !isCallee_);
}

// Clears isCallee_, so a name can be marked as a callee only after it has been emitted.
void Rewriter::emit(Kind kind, const QString& text, int at, double value, bool implicit)
{
    if (!groups_.empty())
        groups_.back().empty = false;
    out_.push_back({kind, text, at, value, implicit});
    isCallee_ = false;
}

std::optional<ExpressionError> Rewriter::deeper(int at)
{
    if (++depth_ > MaxNesting)
        return ExpressionError{Error::TooDeep, at, QString::number(MaxNesting)};
    return std::nullopt;
}

// (x+1)(x-1) gets a * between its groups. The implicit mark lets domain() tell it from a * that
// was typed.
void Rewriter::productBefore(int at)
{
    if (endsOperand()) {
        emit(Kind::Operator, QStringLiteral("*"), at, 0, true);
        chainEnds();
    }
}

std::optional<ExpressionError> Rewriter::close(int at, bool implicit)
{
    const Group group = groups_.back();
    // Popped before the closing token is emitted, so that emit() marks the enclosing group as
    // filled, not this one.
    groups_.pop_back();
    depth_ = group.outerDepth;
    if (group.function) {
        // Two commas make three arguments, as in max(1, 2, 3); a negative maxArguments sets no
        // upper limit.
        const int arguments = group.empty ? 0 : group.commas + 1;
        const NameEntry& f = *group.function;
        if (arguments < f.minArguments || (f.maxArguments >= 0 && arguments > f.maxArguments))
            return ExpressionError{Error::ArgumentCount, group.namePosition, QString::fromUtf8(f.name)};
    }
    if (group.kind == Group::Kind::Pieces && group.empty)
        return ExpressionError{Error::MissingOperand, at, {}};
    emit(Kind::Close, group.kind == Group::Kind::Pieces ? QStringLiteral("}") : QStringLiteral(")"), at, 0,
         implicit);
    // Remembered for domain(): a parenthesis with nothing around it may turn out to be a
    // condition.
    if (group.kind == Group::Kind::Parenthesis && groups_.empty())
        lastTopGroup_ = group.openAt;
    if (group.powerTo == group.powerFrom)
        return std::nullopt;
    // sin²x: the power goes after the call, marked as moved.
    emit(Kind::Operator, QStringLiteral("^"), static_cast<int>(in_[group.powerFrom - 1].position), 0, true);
    if (std::optional<ExpressionError> error = deeper(at))
        return error;
    // The exponent was passed over earlier and is now replayed from in_: k_ goes back to
    // powerFrom, take() advances it up to powerTo, and then it returns to where the reading stood.
    // sin^2(x) comes out as sin(x)^2.
    const std::size_t resume = k_;
    for (k_ = group.powerFrom; k_ < group.powerTo;) {
        if (std::optional<ExpressionError> error = take())
            return error;
    }
    k_ = resume;
    return std::nullopt;
}

std::optional<ExpressionError> Rewriter::take()
{
    const Token& t = in_[k_++];
    switch (t.kind) {
    case Kind::Number:
        // Two numbers side by side are refused, not multiplied: 2 3 is more likely a missing
        // operator than 6.
        if (!out_.empty() && out_.back().kind == Kind::Number)
            return ExpressionError{Error::MissingOperator, t.position, {}};
        productBefore(t.position);
        emit(Kind::Number, {}, t.position, t.value);
        return std::nullopt;
    case Kind::Name:
        return name(t);
    case Kind::Open:
        productBefore(t.position);
        // Passing the entry of floor along makes close() check the number of arguments as for a
        // typed call.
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

std::optional<ExpressionError> Rewriter::closing(const Token& t)
{
    using G = Group::Kind;
    // With no group open, Bar serves as a kind that none of the closing signs matches, so the
    // token is refused as extra.
    const G kind = groups_.empty() ? G::Bar : groups_.back().kind;
    const bool matches = t.text == QLatin1String("]")   ? kind == G::Bracket
                         : t.text == QLatin1String("}") ? kind == G::Pieces
                                                        : kind == G::Parenthesis || kind == G::Call;
    if (!matches)
        return ExpressionError{Error::ExtraParenthesis, t.position, {}};
    return close(t.position, t.implicit || kind == G::Bracket);
}

std::optional<ExpressionError> Rewriter::comma(const Token& t)
{
    const Group* g = groups_.empty() ? nullptr : &groups_.back();
    const bool pieces = g && g->kind == Group::Kind::Pieces;
    const bool semicolon = t.text == QLatin1String(";");
    const ExpressionError misplaced{Error::Syntax, t.position, t.text};
    if (semicolon && pieces) {
        // Each piece may hold one comma, between its value and its condition; the semicolon starts
        // the count again for the next piece.
        groups_.back().pieceCommas = 0;
    } else if (semicolon) {
        return misplaced;
    } else if (pieces) {
        if (++groups_.back().pieceCommas > 1)
            return misplaced;
    } else if (!g) {
        if (domainComma_)
            return misplaced;
        // The index the comma is about to take in out_, as nothing is emitted before it.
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

// A condition may follow the formula after a comma or in parentheses. After a comma it must
// contain a comparison: x^2, x > 0 passes, while x^2, 3 is an error at the comma.
std::optional<ExpressionError> Rewriter::domain()
{
    if (domainComma_) {
        if (!comparesAtTop(out_, *domainComma_ + 1, out_.size()))
            return ExpressionError{Error::Syntax, out_[*domainComma_].position, QStringLiteral(",")};
        return std::nullopt;
    }
    // out_ cannot be empty at out_.back(), since a recorded group has put tokens there. A group at
    // index 0 has no formula in front of it.
    if (!lastTopGroup_ || out_.back().kind != Kind::Close || *lastTopGroup_ == 0)
        return std::nullopt;
    const std::size_t open = *lastTopGroup_;
    const Token& product = out_[open - 1];
    if (!product.implicit || product.text != QLatin1String("*") || !comparesAtTop(out_, open + 1, out_.size() - 1))
        return std::nullopt;
    // x^2 (x > 0) stands in out_ as x ^ 2 * ( x > 0 ), with the parenthesis at 4. The closing one
    // goes, index 4 becomes a comma and the * at 3 is erased, leaving x ^ 2 , x > 0. The erasing
    // comes last because it shifts the indexes after it.
    out_.pop_back();
    out_[open] = {Kind::Comma, QStringLiteral(","), out_[open].position, 0, true};
    out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(open) - 1);
    return std::nullopt;
}

std::optional<ExpressionError> Rewriter::operation(const Token& t)
{
    if (t.text == QLatin1String("|"))
        return bar(t);
    // Read before emit(), which would make the operator itself the last token.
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
    // A power or a quotient counts as one level deeper and does not end the chain, unlike the
    // other binary operators.
    if (t.text == QLatin1String("^") || t.text == QLatin1String("/"))
        return deeper(t.position);
    chainEnds();
    return std::nullopt;
}

// In |x| the first bar has no operand before it and opens; the second follows x inside a bar group
// and closes. In x|y| the first bar follows an operand but no bar group is open, so it becomes x *
// abs(y).
std::optional<ExpressionError> Rewriter::bar(const Token& t)
{
    if (endsOperand() && !groups_.empty() && groups_.back().kind == Group::Kind::Bar)
        return close(t.position, true);
    productBefore(t.position);
    emit(Kind::Name, QStringLiteral("abs"), t.position, 0, true);
    return open(Group::Kind::Bar, t.position, nullptr, true);
}

} // namespace textbook_detail


// Several spellings may share the second name, as arcsin and asin do. The numbers at the end are
// the least and the most arguments, -1 meaning no limit. RelationTree::fromTokens() has its own
// table and gives nothing for a function name it lacks.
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

// The pointer leads into a static table and stays valid; null means the name is unknown. Case
// matters.
const NameEntry* findName(const QString& name)
{
    for (const NameEntry& entry : languageNames()) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

std::variant<TextbookReading, ExpressionError> readTextbook(const QString& text, const QStringList& names,
                                                            const FormulaParameters* parameters)
{
    auto typed = typedTokens(text);
    if (auto* error = std::get_if<ExpressionError>(&typed))
        return *error;
    std::vector<Token>& tokens = std::get<std::vector<Token>>(typed);
    const QStringList letters = parameters ? parameterLetters() : QStringList();
    // The tokens are copied here, not moved, because the second attempt below needs them again.
    auto words = separatedWords(tokens, names + letters);
    if (std::holds_alternative<ExpressionError>(words) && parameters) {
        // Refused as the formula would be without parameters: ctg is ctg, not c tg.
        if (auto plain = separatedWords(std::move(tokens), names); std::holds_alternative<ExpressionError>(plain))
            return std::get<ExpressionError>(plain);
    }
    // If only the attempt with the letters failed, its own error is the one returned.
    if (auto* error = std::get_if<ExpressionError>(&words))
        return *error;
    if (parameters)
        words = withParameterValues(std::get<std::vector<Token>>(words), *parameters);
    auto written =
        textbook_detail::Rewriter(std::move(std::get<std::vector<Token>>(words)), names, letters).run();
    if (auto* error = std::get_if<ExpressionError>(&written))
        return *error;
    TextbookReading reading{std::move(std::get<std::vector<Token>>(written)), {}};
    // Derived from the written form before the letters are replaced, so that reading.written still
    // shows them as typed.
    reading.plain = plainTokens(reading.written);
    // A parameter not given is 1.
    for (Token& token : reading.plain) {
        if (token.kind == Token::Kind::Name && letters.contains(token.text))
            token = {Token::Kind::Number, {}, token.position, 1, false};
    }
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
