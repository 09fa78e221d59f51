// The module quillon-exact: typed formulas read into GiNaC, differentiated exactly and
// checked to 40 digits, loaded the first time a job asks for a typed formula's answers.
#include "func/exact_engine.h"
#include "func/ginac_calculus.h"
#include "func/ginac_compiled.h"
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

// Keeps f and its slope as exact expressions for the checks, and the slope a second time as
// compiled arithmetic. slope() uses the compiled one and needs no lock; the other queries evaluate
// the expressions and take it.
class GinacFunction : public ExactFunction {
public:
    // Runs while read holds the lock and so must not take it. The lock and x are kept by
    // reference: the engine has to outlive the function.
    GinacFunction(std::mutex& lock, const GiNaC::realsymbol& x, ex f, ex slope, Compiled compiledSlope)
        : lock_(lock), x_(x), f_(std::move(f)), slope_(std::move(slope)), compiledSlope_(std::move(compiledSlope))
    {
    }
    ~GinacFunction() override
    {
        // GiNaC counts its references without atomics: let go of them under the lock.
        const std::lock_guard<std::mutex> hold(lock_);
        // The optionals let this body drop the expressions; as plain members they would go after
        // hold had released the lock.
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
        // A value too large for a double is reported as none.
        return std::isfinite(rounded) ? std::optional<double>(rounded) : std::nullopt;
    }
    // Compared to about 30 digits, so a decimal near the value does not pass: 0.333333 is not
    // taken for 1/3.
    bool valueIs(const ExactForm& x, const ExactForm& y) const override
    {
        const std::lock_guard<std::mutex> hold(lock_);
        const std::optional<GiNaC::numeric> value = realValue(*f_, x_, x);
        if (!value)
            return false;
        const GiNaC::numeric expected = GiNaC::ex_to<GiNaC::numeric>(formOf(y).evalf());
        return negligible(*value - expected, expected);
    }
    // True when the slope is zero within the tolerance, or has no real value, as for √x at 0,
    // where 1/(2√x) divides by zero. The signs on either side are not looked at.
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

// Both of the module's engines, so that they share GiNaC's lock.
class GinacEngine : public ExactEngine, public CalculusEngine {
public:
    GinacEngine()
    {
        // The precision is global. realValue changes it for a moment and returns to this setting,
        // which the evalf() calls on expected values rely on.
        GiNaC::Digits = CheckDigits + 10; // every number the checks compare
    }

    std::unique_ptr<ExactFunction> read(const std::string& source, const std::string& variable,
                                        const std::vector<std::pair<std::string, double>>& constants) const override
    {
        // GiNaC keeps shared state of its own: one job at a time works with it.
        const std::lock_guard<std::mutex> hold(lock_);
        // hold is declared before f and slope, so these local expressions are gone before the lock
        // is released, on a throw as well.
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

    std::unique_ptr<CalculusFunction> readCurve(const std::string& source, const std::string& variable,
                                                const std::vector<std::pair<std::string, double>>& constants) const override
    {
        // Held across calculusFunctionOf, which works on GiNaC expressions without locking.
        const std::lock_guard<std::mutex> hold(lock_);
        try {
            const std::optional<ex> f = exactFormula(source, variable, constants, x_);
            return f ? calculusFunctionOf(lock_, x_, *f) : nullptr;
        } catch (const std::exception&) {
            return nullptr;
        }
    }

private:
    // Mutable because the reading methods are const and still have to lock.
    mutable std::mutex lock_;
    // GiNaC tells symbols apart by identity and not by name, so reading, differentiating and
    // substituting must all use this one object. The variable of a formula becomes this symbol
    // whatever it is called there.
    const GiNaC::realsymbol x_{"x"};
};

const GinacEngine& theEngine()
{
    // Built on the first call, which C++ guarantees to happen once even with several threads.
    static const GinacEngine engine;
    return engine;
}

} // namespace
} // namespace quillon

// extern "C" keeps the exported name unmangled, so it can be looked up as written. The engine is
// static: the caller must not delete it.
extern "C" Q_DECL_EXPORT const quillon::ExactEngine* quillonExactEngine()
{
    return &quillon::theEngine();
}

// The same object seen through its other base class; the two pointers may differ in address and
// must not be cast into each other.
extern "C" Q_DECL_EXPORT const quillon::CalculusEngine* quillonCalculusEngine()
{
    return &quillon::theEngine();
}
