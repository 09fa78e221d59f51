#include "func/expression.h"

#include "func/expression_formula.h"
#include "func/textbook.h"

#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace quillon {
namespace {

using Error = ExpressionError::Kind;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Where no value is defined the answer is NaN, never a division by zero of our own.
double cot(double x)
{
    const double t = std::tan(x);
    return t == 0 ? NaN : 1 / t;
}
double ln(double x) { return std::log(x); }
double lg(double x) { return std::log10(x); }
double cbrt(double x) { return std::cbrt(x); }
double sign(double x) { return x > 0 ? 1 : x < 0 ? -1 : x; }
double floorOf(double x) { return std::floor(x); }
double ceilOf(double x) { return std::ceil(x); }
double choose(double condition, double a, double b)
{
    return std::isnan(condition) ? NaN : condition != 0 ? a : b;
}
// log(x) is to the base 10, log(b, x) to the base b.
double logarithm(const double* arguments, int count)
{
    if (count == 1)
        return std::log10(arguments[0]);
    const double base = std::log(arguments[0]);
    return base == 0 || std::isnan(base) ? NaN : std::log(arguments[1]) / base;
}
template <bool Larger>
double extreme(const double* arguments, int count)
{
    double best = arguments[0];
    for (int i = 0; i < count; ++i) {
        if (std::isnan(arguments[i]))
            return NaN;
        if (Larger ? arguments[i] > best : arguments[i] < best)
            best = arguments[i];
    }
    return best;
}

using Unary = double (*)(double);

struct UnaryFunction {
    const char* name;
    Unary function;
};

// muParser's own set goes; the language's functions, by their muParser names, come in.
void defineLanguage(mu::Parser& parser)
{
    parser.ClearFun();
    parser.ClearConst();
    static const UnaryFunction unary[] = {
        {"sin", [](double x) { return std::sin(x); }},   {"cos", [](double x) { return std::cos(x); }},
        {"tan", [](double x) { return std::tan(x); }},   {"cot", cot},
        {"asin", [](double x) { return std::asin(x); }}, {"acos", [](double x) { return std::acos(x); }},
        {"atan", [](double x) { return std::atan(x); }}, {"sinh", [](double x) { return std::sinh(x); }},
        {"cosh", [](double x) { return std::cosh(x); }}, {"tanh", [](double x) { return std::tanh(x); }},
        {"sqrt", [](double x) { return std::sqrt(x); }}, {"cbrt", cbrt},
        {"abs", [](double x) { return std::fabs(x); }},  {"exp", [](double x) { return std::exp(x); }},
        {"ln", ln},                                      {"lg", lg},
        {"floor", floorOf},                              {"ceil", ceilOf},
        {"sign", sign},
    };
    for (const UnaryFunction& f : unary)
        parser.DefineFun(f.name, f.function);
    parser.DefineFun("log", logarithm);
    parser.DefineFun("min", extreme<false>);
    parser.DefineFun("max", extreme<true>);
    parser.DefineFun("if", choose);
    parser.DefineConst("pi", 3.14159265358979323846);
    parser.DefineConst("e", 2.71828182845904523536);
}

ExpressionError::Kind kindOf(mu::EErrorCodes code)
{
    switch (code) {
    case mu::ecUNEXPECTED_EOF:
    case mu::ecUNEXPECTED_OPERATOR:
    case mu::ecUNEXPECTED_ARG_SEP:
    case mu::ecUNEXPECTED_PARENS:
    case mu::ecUNEXPECTED_ARG:
    case mu::ecVAL_EXPECTED:
    case mu::ecEMPTY_EXPRESSION:
        return Error::MissingOperand;
    case mu::ecUNEXPECTED_VAL:
    case mu::ecUNEXPECTED_VAR:
    case mu::ecUNEXPECTED_FUN:
        return Error::MissingOperator;
    case mu::ecMISSING_PARENS:
        return Error::MissingParenthesis;
    case mu::ecTOO_MANY_PARAMS:
    case mu::ecTOO_FEW_PARAMS:
        return Error::ArgumentCount;
    case mu::ecEXPRESSION_TOO_LONG:
        return Error::TooLong;
    default:
        return Error::Syntax;
    }
}

// The place (from 1) one past the last character that is not blank.
int endOf(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return static_cast<int>(end) + 1;
}

} // namespace

Expression::Expression() : parser_(std::make_unique<mu::Parser>()), variable_(std::make_unique<double>(0)) {}
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;
Expression::~Expression() = default;

std::variant<Expression, ExpressionError> Expression::compile(const QString& text,
                                                              const QStringList& names, int offset)
{
    if (text.trimmed().isEmpty())
        return ExpressionError{Error::Empty, 0, {}};
    if (text.size() > MaxExpressionLength)
        return ExpressionError{Error::TooLong, 0, {}};
    auto read = textbookTokens(text, names);
    if (auto* error = std::get_if<ExpressionError>(&read)) {
        error->position += 1 + offset;
        return *error;
    }
    const std::vector<Token>& tokens = std::get<std::vector<Token>>(read);

    Expression expression;
    mu::Parser& parser = *expression.parser_;
    // The muParser text, and for each of its characters the place the user typed it at.
    std::string source;
    std::vector<int> typedAt;
    try {
        defineLanguage(parser);
        parser.DefineVar(names.front().toStdString(), expression.variable_.get());
        int constants = 0;
        for (const Token& token : tokens) {
            std::string piece = token.text.toStdString();
            if (token.kind == Token::Kind::Number) {
                // Numbers go in as constants, exactly as they were read, and folded.
                piece = "_c" + std::to_string(constants++);
                parser.DefineConst(piece, token.value);
            }
            source += piece;
            typedAt.insert(typedAt.end(), piece.size(), token.position);
        }
        parser.SetExpr(source);
        parser.Eval(); // compiles
    } catch (const mu::Parser::exception_type& e) {
        const int at = e.GetPos();
        const int position = at >= 0 && static_cast<std::size_t>(at) < typedAt.size()
                                 ? typedAt[static_cast<std::size_t>(at)] + 1
                                 : endOf(text);
        return ExpressionError{kindOf(e.GetCode()), position + offset,
                               QString::fromStdString(e.GetToken())};
    }
    expression.formula_ = typeset(tokens);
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
    // One value at a time through muParser's compiled bytecode: its bulk call hands every
    // batch to an OpenMP team, whose start-up costs more than the batches of a press.
    try {
        for (std::size_t i = 0; i < count; ++i) {
            *variable_ = variables[i];
            values[i] = parser_->Eval();
        }
    } catch (const mu::Parser::exception_type&) {
        std::fill(values, values + count, NaN);
    }
}

} // namespace quillon
