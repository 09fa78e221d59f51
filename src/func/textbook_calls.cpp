/*
 * Turns function names and roots into calls, putting in the parentheses the textbook leaves out.
 * name() settles what a name stands for and opens the call's group; the argument then arrives
 * token by token until its parenthesis closes or, where none was typed, endImplied() finds through
 * endsArgument() that it is over. A root without a parenthesis is read and closed at once by
 * root(). All of them work on k_, the next token to read, out_, the tokens written so far, and
 * groups_, the stack of open groups.
 */
#include "func/textbook_rewriter.h"

namespace quillon::textbook_detail {

bool Rewriter::isFunction(const Token& token)
{
    const NameEntry* entry = token.kind == Kind::Name ? findName(token.text) : nullptr;
    return token.text == QStringLiteral("\u221a") || token.text == QStringLiteral("\u221b") ||
           (entry && entry->kind == NameEntry::Kind::Function);
}

// Needs an open group. sin 2x runs on through the x and gives sin(2*x), while sin x cos x stops at
// cos.
bool Rewriter::endsArgument(const Token* t) const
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
        // A typed multiplication sign ends the argument as well, so sin 2*x is sin(2)*x.
        return t->text != QLatin1String("^") && t->text != QStringLiteral("\u00b0");
    case Kind::Close:
    case Kind::Comma:
        return true;
    }
    return true;
}

std::optional<ExpressionError> Rewriter::endImplied(const Token* t)
{
    // One token can end several calls: at the + of sin cos x + 1 the inner cos closes first, then
    // sin.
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

const Token* Rewriter::next(std::size_t ahead) const
{
    return k_ + ahead < in_.size() ? &in_[k_ + ahead] : nullptr;
}

// With no power the bounds stay as the caller set them, so equal bounds mean none. In sin ^ 2 x,
// from is 2, to is 3 and k_ moves on to the x at 3.
std::optional<ExpressionError> Rewriter::powerAfterName(std::size_t& from, std::size_t& to)
{
    if (!next() || next()->kind != Kind::Operator || next()->text != QLatin1String("^"))
        return std::nullopt;
    from = to = k_ + 1;
    if (to < in_.size() && in_[to].kind == Kind::Open) {
        // The range keeps the exponent's own parentheses; if they never close, it runs to the end
        // of the text.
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

std::optional<ExpressionError> Rewriter::name(const Token& t)
{
    // The order decides clashes: the variable hides a parameter of the same name, and both hide
    // the language's own names.
    if (names_.contains(t.text)) {
        productBefore(t.position);
        emit(Kind::Name, names_.front(), t.position);
        return std::nullopt;
    }
    if (parameters_.contains(t.text)) {
        productBefore(t.position);
        emit(Kind::Name, t.text, t.position);
        return std::nullopt;
    }
    // Static because the group opened for a root keeps a pointer to its entry.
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
    // Stepped over only now, since next() had to see the typed parenthesis above.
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
    // Set after the base, so log₂ with nothing behind it still counts as a call without an
    // argument.
    call.argumentFrom = out_.size();
    return std::nullopt;
}

std::optional<ExpressionError> Rewriter::root(const Token& t, const NameEntry& entry)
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
    // powerAfterName() has skipped the power, so k_ goes back to its ^ for take() to read it into
    // the open group. In √x² that is from token 2 up to 4, giving sqrt(x^2); without a power both
    // bounds are 0 and nothing is read again.
    for (k_ = powerTo > powerFrom ? powerFrom - 1 : k_; k_ < powerTo;) {
        if (std::optional<ExpressionError> error = take())
            return error;
    }
    return close(after->position, true);
}

} // namespace quillon::textbook_detail
