// The module quillon-formula: muParser behind FormulaEngine, loaded the first time a job
// reads a typed formula, so that muParser and its OpenMP runtime stay off other jobs.
#include "func/formula_engine.h"

#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <limits>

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
// The real n-th root for an odd n, negative below 0: x^(1/3) as a textbook reads it.
double root(double x, double n)
{
    return std::copysign(std::pow(std::fabs(x), 1 / n), x);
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
    parser.DefineFun("root", root);
    parser.DefineConst("pi", 3.14159265358979323846);
    parser.DefineConst("e", 2.71828182845904523536);
    parser.DefineConst("nan", NaN); // where pieces or a domain leave no value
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

class MuProgram : public FormulaProgram {
public:
    MuProgram() : variable_(std::make_unique<double>(0)) {}

    void evaluate(const double* variables, double* values, std::size_t count) const override
    {
        // One value at a time through muParser's compiled bytecode: its bulk call hands
        // every batch to an OpenMP team, whose start-up costs more than the batches of a
        // press.
        try {
            for (std::size_t i = 0; i < count; ++i) {
                *variable_ = variables[i];
                values[i] = parser_.Eval();
            }
        } catch (const mu::Parser::exception_type&) {
            std::fill(values, values + count, NaN);
        }
    }

    mu::Parser parser_;
    // The variable's value, which muParser reads by address.
    std::unique_ptr<double> variable_;
};

class MuEngine : public FormulaEngine {
public:
    std::unique_ptr<FormulaProgram> compile(const std::string& source, const std::string& variable,
                                            const std::vector<std::pair<std::string, double>>& constants,
                                            FormulaFault& fault) const override
    {
        auto program = std::make_unique<MuProgram>();
        mu::Parser& parser = program->parser_;
        try {
            defineLanguage(parser);
            parser.DefineVar(variable, program->variable_.get());
            for (const auto& [name, value] : constants)
                parser.DefineConst(name, value);
            parser.SetExpr(source);
            parser.Eval(); // compiles
        } catch (const mu::Parser::exception_type& e) {
            fault = {kindOf(e.GetCode()), e.GetPos(), QString::fromStdString(e.GetToken())};
            return nullptr;
        }
        return program;
    }
};

} // namespace
} // namespace quillon

extern "C" Q_DECL_EXPORT const quillon::FormulaEngine* quillonFormulaEngine()
{
    static const quillon::MuEngine engine;
    return &engine;
}
