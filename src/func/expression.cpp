/*
 * Compiles a typed formula into an object that can be evaluated, typeset and read again by the
 * exact module. readTextbook yields two token lists: the plain one is spelled out as source text
 * for the engine, the written one is typeset. Failures come back as an ExpressionError whose
 * position is traced to the user's text, while evaluation passes straight to the compiled program.
 */
#include "func/expression.h"

#include "func/expression_formula.h"
#include "func/textbook.h"

#include "core/modules/program_module.h"
#include "func/formula_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace quillon {
namespace {

using Error = ExpressionError::Kind;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The place (from 1) one past the last character that is not blank.
int endOf(const QString& text)
{
    // For "2+" followed by blanks, end stops at 2 and 3 is returned, the place where the missing
    // operand belongs.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return static_cast<int>(end) + 1;
}

} // namespace

// Defaulted here because the header only declares FormulaProgram, and destroying the unique_ptr
// needs the complete type.
Expression::Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;
Expression::~Expression() = default;

// names must not be empty: its first entry becomes the variable.
std::variant<Expression, ExpressionError> Expression::compile(const QString& text,
                                                              const QStringList& names, int offset,
                                                              const FormulaParameters* parameters)
{
    if (text.trimmed().isEmpty())
        return ExpressionError{Error::Empty, 0, {}};
    if (text.size() > MaxExpressionLength)
        return ExpressionError{Error::TooLong, 0, {}};
    auto read = readTextbook(text, names, parameters);
    if (auto* error = std::get_if<ExpressionError>(&read)) {
        // The reader counts from 0 within text: place 2 with offset 4 is reported as 7.
        error->position += 1 + offset;
        return *error;
    }
    TextbookReading& reading = std::get<TextbookReading>(read);
    const std::vector<Token>& tokens = reading.plain;

    // Loaded on the first formula, once for the process.
    static QString unloaded;
    // unloaded is static because the loading runs once, yet later calls still report its reason.
    static const FormulaEngine* const engine = moduleEngine<const FormulaEngine>(
        QStringLiteral("quillon-formula"), QStringLiteral("公式"), "quillonFormulaEngine", &unloaded);
    if (!engine)
        return ExpressionError{Error::Unavailable, 0, unloaded};

    // The muParser text, and for each of its characters the place the user typed it at.
    std::string source;
    // typedAt stays as long as source: for 12x, all three characters of _c0 point to the place of
    // 12.
    std::vector<int> typedAt;
    std::vector<std::pair<std::string, double>> constants;
    for (const Token& token : tokens) {
        std::string piece = token.text.toStdString();
        if (token.kind == Token::Kind::Number) {
            // Numbers go in as constants, exactly as they were read, and folded.
            piece = "_c" + std::to_string(constants.size());
            constants.emplace_back(piece, token.value);
        }
        source += piece;
        typedAt.insert(typedAt.end(), piece.size(), token.position);
    }
    Expression expression;
    FormulaFault fault;
    expression.program_ = engine->compile(source, names.front().toStdString(), constants, fault);
    if (!expression.program_) {
        // The fault's place indexes source; one outside it, such as past the end, is reported just
        // after the last typed character that is not blank.
        const int at = fault.at;
        const int position = at >= 0 && static_cast<std::size_t>(at) < typedAt.size()
                                 ? typedAt[static_cast<std::size_t>(at)] + 1
                                 : endOf(text);
        return ExpressionError{fault.kind, position + offset, fault.token};
    }
    expression.formula_ = typeset(reading.written);
    expression.source_ = std::move(source);
    expression.constants_ = std::move(constants);
    expression.variable_ = names.front();
    expression.tokens_ = std::move(reading.plain);
    return expression;
}

std::variant<Expression, ExpressionError> Expression::constant(const QString& text)
{
    // A name no formula can spell, so that every name typed is refused as unknown.
    return compile(text, {QStringLiteral("_")});
}

double Expression::operator()(double variable) const
{
    double value = NaN;
    evaluate(&variable, &value, 1);
    return value;
}

void Expression::evaluate(const double* variables, double* values, std::size_t count) const
{
    // A moved-from Expression has no program and must not be evaluated; both arrays need room for
    // count values.
    program_->evaluate(variables, values, count);
}

} // namespace quillon
