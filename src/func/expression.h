#pragma once

#include "core/plot/formula.h"
#include "func/token.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace quillon {

class FormulaProgram;
struct FormulaParameters;

// Why a formula cannot be read, and where: `position` counts the characters of the text
// as it was typed, from 1; 0 when the fault has no one place (an empty text).
struct ExpressionError {
    enum class Kind {
        Empty,             // nothing but blanks
        TooLong,           // more than MaxExpressionLength characters
        UnknownCharacter,  // `detail` is the character
        UnknownName,       // `detail` is the name
        MissingParenthesis, // the opening parenthesis at `position` is never closed
        ExtraParenthesis,  // a closing parenthesis that closes nothing
        MissingBar,        // the absolute value bar at `position` is never closed
        CallWithoutParenthesis, // a function name not followed by "("; `detail` is the name
        ArgumentCount,     // a function given the wrong number of arguments; `detail` is it
        MissingOperand,    // an operator, a comma or the end where a value belongs
        MissingOperator,   // two values side by side that no product joins
        TooDeep,           // nested more than MaxNesting levels; `detail` is that limit
        Syntax,            // anything else the parser refuses
        Unavailable,       // the formula module cannot be loaded; `detail` says why
    };
    Kind kind;
    int position = 0;
    QString detail;
};

inline constexpr int MaxExpressionLength = 10'000;

// A formula as a school textbook writes it, read into a compiled muParser expression of
// one variable. Before muParser sees it, the text is rewritten token by token:
// full-width digits, letters and operators and the minus sign become ASCII, x² becomes
// x^2, implicit products get their "*" (2x, 3sin(x), 2(x+1), x(x−1), (x+1)(x−1), 2π,
// x sin x, xeˣ), functions their parentheses (sin x, sin2x, lgx, sin²x, log₂x),
// |x − 1| becomes abs(x − 1), [x] floor(x), √x sqrt(x), ∛x cbrt(x), π pi, 60° 60π/180,
// "=" "==" and ≤ ≥ ≠ their operators, pieces {x², x<0; 2x, x≥0} and a domain
// x²（x≥0） or x^2, x>=0 conditions without a value elsewhere, x^(p/q) with q odd the real
// root; numbers are read as the dialogs read them. −x^2 is −(x²), as textbooks read it.
// Values that are not defined (√ of a negative, ln 0, 1/0) come out NaN or infinite.
class Expression {
public:
    // names: what the variable may be called, the first its own name (e.g. "x");
    // offset: where the text starts within what the user typed, for the positions of
    // errors.
    // parameters: the values of the letters a typed function takes as parameters (see
    // readTextbook); without them no letter is one.
    static std::variant<Expression, ExpressionError> compile(const QString& text,
                                                             const QStringList& names,
                                                             int offset = 0,
                                                             const FormulaParameters* parameters = nullptr);
    // A formula without a variable, such as "2π", whose value is the same anywhere.
    static std::variant<Expression, ExpressionError> constant(const QString& text);

    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;
    ~Expression();

    double operator()(double variable) const;
    // values[i] = f(variables[i]) for i < count; NaN where muParser fails.
    void evaluate(const double* variables, double* values, std::size_t count) const;

    // The formula as it is set: x^2 raised, a/b stacked, "*" left out or a dot.
    const Formula& formula() const { return formula_; }
    // The formula in the plain form of the language, as muParser reads it: names by
    // their targets ("asin" for arcsin), every product and parenthesis written out,
    // numbers as values, pieces and domains as if(condition, value, nan), x^(p/q) with q
    // odd as root(x, q)^p (the real root; cbrt(x)^p for q = 3); see readTextbook.
    const std::vector<Token>& tokens() const { return tokens_; }
    // The formula as the formula module read it, its numbers the named constants; what
    // the exact module reads too.
    const std::string& source() const { return source_; }
    const std::vector<std::pair<std::string, double>>& constants() const { return constants_; }
    const QString& variable() const { return variable_; }

private:
    Expression();

    // Compiled by the formula module, which is loaded on the first formula.
    std::unique_ptr<FormulaProgram> program_;
    Formula formula_;
    std::vector<Token> tokens_;
    std::string source_;
    std::vector<std::pair<std::string, double>> constants_;
    QString variable_;
};

} // namespace quillon
