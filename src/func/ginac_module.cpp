// The module quillon-exact: typed formulas read into GiNaC, differentiated exactly and
// checked to 40 digits, loaded the first time a job asks for a typed formula's answers.
#include "func/exact_engine.h"
#include "func/ginac_reader.h"

#include <QtGlobal>

#include <cmath>
#include <functional>
#include <limits>
#include <mutex>

namespace quillon {
namespace {

using GiNaC::ex;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr int CheckDigits = 40;

// An expression of GiNaC's turned into plain double arithmetic, so that the root finder
// may call it thousands of times without GiNaC (nor its lock).
using Compiled = std::function<double(double)>;

std::optional<Compiled> compiled(const ex& e, const GiNaC::realsymbol& x);

std::optional<std::vector<Compiled>> compiledOperands(const ex& e, const GiNaC::realsymbol& x)
{
    std::vector<Compiled> operands;
    for (std::size_t i = 0; i < e.nops(); ++i) {
        std::optional<Compiled> operand = compiled(e.op(i), x);
        if (!operand)
            return std::nullopt;
        operands.push_back(std::move(*operand));
    }
    return operands;
}

std::optional<double (*)(double)> unaryNamed(const std::string& name);

std::optional<Compiled> compiled(const ex& e, const GiNaC::realsymbol& x)
{
    if (GiNaC::is_a<GiNaC::numeric>(e)) {
        const GiNaC::numeric n = GiNaC::ex_to<GiNaC::numeric>(e);
        if (!n.is_real())
            return std::nullopt;
        const double value = n.to_double();
        return Compiled([value](double) { return value; });
    }
    if (e.is_equal(x))
        return Compiled([](double v) { return v; });
    if (GiNaC::is_a<GiNaC::constant>(e)) {
        const double value = GiNaC::ex_to<GiNaC::numeric>(e.evalf()).to_double();
        return Compiled([value](double) { return value; });
    }
    std::optional<std::vector<Compiled>> operands = compiledOperands(e, x);
    if (!operands || operands->empty())
        return std::nullopt;
    std::vector<Compiled> a = std::move(*operands);
    if (GiNaC::is_a<GiNaC::add>(e)) {
        return Compiled([a](double v) {
            double total = 0;
            for (const Compiled& term : a)
                total += term(v);
            return total;
        });
    }
    if (GiNaC::is_a<GiNaC::mul>(e)) {
        return Compiled([a](double v) {
            double total = 1;
            for (const Compiled& factor : a)
                total *= factor(v);
            return total;
        });
    }
    if (GiNaC::is_a<GiNaC::power>(e) && a.size() == 2) {
        return Compiled([base = a[0], exponent = a[1]](double v) { return std::pow(base(v), exponent(v)); });
    }
    if (GiNaC::is_a<GiNaC::function>(e) && a.size() == 1) {
        const std::string name = GiNaC::ex_to<GiNaC::function>(e).get_name();
        if (name == "conjugate" || name == "real_part")
            return a[0]; // x is real
        const std::optional<double (*)(double)> f = unaryNamed(name);
        if (!f)
            return std::nullopt;
        return Compiled([f = *f, u = a[0]](double v) { return f(u(v)); });
    }
    return std::nullopt;
}

double csgn(double v)
{
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

std::optional<double (*)(double)> unaryNamed(const std::string& name)
{
    static const std::vector<std::pair<std::string, double (*)(double)>> functions = {
        {"sin", [](double v) { return std::sin(v); }},   {"cos", [](double v) { return std::cos(v); }},
        {"tan", [](double v) { return std::tan(v); }},   {"asin", [](double v) { return std::asin(v); }},
        {"acos", [](double v) { return std::acos(v); }}, {"atan", [](double v) { return std::atan(v); }},
        {"sinh", [](double v) { return std::sinh(v); }}, {"cosh", [](double v) { return std::cosh(v); }},
        {"tanh", [](double v) { return std::tanh(v); }}, {"exp", [](double v) { return std::exp(v); }},
        {"log", [](double v) { return std::log(v); }},   {"abs", [](double v) { return std::fabs(v); }},
        {"csgn", csgn},                                  {RealCubeRootName, [](double v) { return std::cbrt(v); }},
    };
    for (const auto& [known, f] : functions) {
        if (known == name)
            return f;
    }
    return std::nullopt;
}

ex formOf(const ExactForm& form)
{
    const ex top = GiNaC::numeric(form.whole) + GiNaC::numeric(form.root) * GiNaC::sqrt(ex(form.radicand));
    return (form.timesPi ? top * GiNaC::Pi : top) / GiNaC::numeric(form.denominator);
}

// The value at x to `digits` digits. x goes in as a number of that precision, so that
// nothing is worked out exactly that could grow without bound (2^(2^(2^x)) at 5).
std::optional<GiNaC::numeric> valueTo(long digits, const ex& e, const GiNaC::realsymbol& x, const ExactForm& at)
{
    const long kept = GiNaC::Digits;
    GiNaC::Digits = digits;
    std::optional<GiNaC::numeric> result;
    try {
        const ex value = e.subs(x == formOf(at).evalf()).evalf();
        if (GiNaC::is_a<GiNaC::numeric>(value) && GiNaC::ex_to<GiNaC::numeric>(value).is_real())
            result = GiNaC::ex_to<GiNaC::numeric>(value);
    } catch (const std::exception&) {
        // a division by zero: 1/x at 0, ln 0
    }
    GiNaC::Digits = kept;
    return result;
}

// A real value to CheckDigits digits; nothing for a pole, a complex or no number. Near a
// pole the value grows with the digits x is given in (tan at π/2: 1e30, then 1e50), where
// a true value (2^1000) stays.
std::optional<GiNaC::numeric> realValue(const ex& e, const GiNaC::realsymbol& x, const ExactForm& at)
{
    const std::optional<GiNaC::numeric> value = valueTo(CheckDigits + 10, e, x, at);
    if (!value || GiNaC::abs(*value) < GiNaC::numeric(1'000'000'000'000))
        return value;
    const std::optional<GiNaC::numeric> coarser = valueTo(CheckDigits - 10, e, x, at);
    if (!coarser || GiNaC::abs(*value - *coarser) > GiNaC::abs(*value) * GiNaC::pow(GiNaC::numeric(10), -15))
        return std::nullopt;
    return value;
}

bool negligible(const GiNaC::numeric& difference, const GiNaC::numeric& scale)
{
    const GiNaC::numeric bound = GiNaC::pow(GiNaC::numeric(10), GiNaC::numeric(10 - CheckDigits)) *
                                 (GiNaC::abs(scale) > 1 ? GiNaC::abs(scale) : GiNaC::numeric(1));
    return GiNaC::abs(difference) <= bound;
}

class GinacFunction : public ExactFunction {
public:
    GinacFunction(std::mutex& lock, const GiNaC::realsymbol& x, ex f, ex slope, Compiled compiledSlope)
        : lock_(lock), x_(x), f_(std::move(f)), slope_(std::move(slope)), compiledSlope_(std::move(compiledSlope))
    {
    }
    ~GinacFunction() override
    {
        // GiNaC counts its references without atomics: let go of them under the lock.
        const std::lock_guard<std::mutex> hold(lock_);
        f_.reset();
        slope_.reset();
    }

    double slope(double x) const override
    {
        const double value = compiledSlope_(x);
        return std::isfinite(value) ? value : NaN;
    }
    std::optional<double> valueAt(const ExactForm& x) const override
    {
        const std::lock_guard<std::mutex> hold(lock_);
        const std::optional<GiNaC::numeric> value = realValue(*f_, x_, x);
        if (!value)
            return std::nullopt;
        const double rounded = value->to_double();
        return std::isfinite(rounded) ? std::optional<double>(rounded) : std::nullopt;
    }
    bool valueIs(const ExactForm& x, const ExactForm& y) const override
    {
        const std::lock_guard<std::mutex> hold(lock_);
        const std::optional<GiNaC::numeric> value = realValue(*f_, x_, x);
        if (!value)
            return false;
        const GiNaC::numeric expected = GiNaC::ex_to<GiNaC::numeric>(formOf(y).evalf());
        return negligible(*value - expected, expected);
    }
    bool turnsAt(const ExactForm& x) const override
    {
        const std::lock_guard<std::mutex> hold(lock_);
        const std::optional<GiNaC::numeric> value = realValue(*slope_, x_, x);
        return !value || negligible(*value, 1);
    }

private:
    std::mutex& lock_;
    const GiNaC::realsymbol& x_;
    std::optional<ex> f_;
    std::optional<ex> slope_;
    Compiled compiledSlope_;
};

class GinacEngine : public ExactEngine {
public:
    GinacEngine()
    {
        GiNaC::Digits = CheckDigits + 10; // every number the checks compare
    }


    std::unique_ptr<ExactFunction> read(const std::string& source, const std::string& variable,
                                        const std::vector<std::pair<std::string, double>>& constants) const override
    {
        // GiNaC keeps shared state of its own: one job at a time works with it.
        const std::lock_guard<std::mutex> hold(lock_);
        try {
            const std::optional<ex> f = exactFormula(source, variable, constants, x_);
            if (!f)
                return nullptr;
            const ex slope = f->diff(x_);
            std::optional<Compiled> compiledSlope = compiled(slope, x_);
            if (!compiledSlope)
                return nullptr;
            return std::make_unique<GinacFunction>(lock_, x_, *f, slope, std::move(*compiledSlope));
        } catch (const std::exception&) {
            return nullptr;
        }
    }

private:
    mutable std::mutex lock_;
    const GiNaC::realsymbol x_{"x"};
};

} // namespace
} // namespace quillon

extern "C" Q_DECL_EXPORT const quillon::ExactEngine* quillonExactEngine()
{
    static const quillon::GinacEngine engine;
    return &engine;
}
