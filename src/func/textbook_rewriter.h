#pragma once

// The reader's pass from the tokens as typed to the formula as the textbook writes it,
// shared by textbook.cpp (groups, operators, pieces, domains) and textbook_calls.cpp
// (functions, their implied arguments, powers and bases).
#include "func/textbook.h"

#include <optional>

namespace quillon::textbook_detail {

using Kind = Token::Kind;
using Error = ExpressionError::Kind;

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
    // parameters: the letters that stand for themselves, as constants do.
    Rewriter(std::vector<Token> in, const QStringList& names, const QStringList& parameters = {})
        : in_(std::move(in)), names_(names), parameters_(parameters)
    {
    }

    std::variant<std::vector<Token>, ExpressionError> run();

private:
    static bool isFunction(const Token& token);
    bool endsOperand() const;

    void emit(Kind kind, const QString& text, int at, double value = 0, bool implicit = false);

    // How deep the typeset formula nests here: one level for each open group, and one for
    // each power or fraction bar in a chain of them (x^x^x, a/b/c) that no other operator
    // has ended.
    std::optional<ExpressionError> deeper(int at);

    void chainEnds() { depth_ = groups_.empty() ? 0 : groups_.back().outerDepth + 1; }

    // Before a value, after a value: the product the textbook leaves out.
    void productBefore(int at);

    std::optional<ExpressionError> open(Group::Kind kind, int at, const NameEntry* function = nullptr,
                                        bool implicit = false, int namePosition = 0)
    {
        emit(Kind::Open, kind == Group::Kind::Pieces ? QStringLiteral("{") : QStringLiteral("("), at, 0, implicit);
        groups_.push_back({kind, at, function, namePosition, 0, true, depth_, out_.size() - 1});
        return deeper(at);
    }

    std::optional<ExpressionError> close(int at, bool implicit);

    // Whether the token (none: the end) ends the argument of sin x: what a product of
    // factors cannot go on with, or another function.
    bool endsArgument(const Token* t) const;

    std::optional<ExpressionError> endImplied(const Token* t);
    std::optional<ExpressionError> take();
    std::optional<ExpressionError> closing(const Token& t);

    // A comma between a call's arguments, between a piece's value and its condition, or
    // before the formula's domain; a semicolon between pieces.
    std::optional<ExpressionError> comma(const Token& t);

    // x^2, x>=0 and x²（x≥0）: the formula only where the condition holds. A comma before
    // anything but a condition is misplaced; a product of a condition at the end is the
    // domain written in parentheses.
    std::optional<ExpressionError> domain();
    std::optional<ExpressionError> operation(const Token& t);

    // A bar after a value closes the innermost open bar; any other opens one.
    std::optional<ExpressionError> bar(const Token& t);
    const Token* next(std::size_t ahead = 0) const;

    // sin²x, sin^2 x, sin^(1/2)x: the power typed after a function's name (or after the
    // value under √), skipped here; the range its exponent takes in the text.
    std::optional<ExpressionError> powerAfterName(std::size_t& from, std::size_t& to);
    std::optional<ExpressionError> name(const Token& t);

    // √2, √x: the root of the one number or name after it, or of a group.
    std::optional<ExpressionError> root(const Token& t, const NameEntry& entry);
    std::vector<Token> in_;
    const QStringList& names_;
    const QStringList parameters_;
    std::size_t k_ = 0;
    std::vector<Token> out_;
    std::vector<Group> groups_;
    int depth_ = 0;
    bool isCallee_ = false; // the last token is a function's name
    std::optional<std::size_t> domainComma_; // the comma before the domain
    std::optional<std::size_t> lastTopGroup_; // the "(" of the last group closed at the top
};

} // namespace quillon::textbook_detail
