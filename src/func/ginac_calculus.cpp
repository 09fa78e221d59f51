/*
 * Answers for a curve's values, slopes, derivative text and definite integrals. calculusFunctionOf
 * differentiates f exactly, compiles f and its slope to double arithmetic and passes all of it to
 * GinacCalculus, which works out the texts and the antiderivative once, on construction. Values
 * and slopes then run without the lock, while whatever touches a GiNaC expression takes it.
 */
#include "func/ginac_calculus.h"

#include "func/ginac_compiled.h"
#include "func/ginac_integral.h"
#include "func/ginac_writer.h"

#include <cmath>
#include <limits>

namespace quillon {
namespace {

using GiNaC::ex;

// f′ in the textbook's terms: 1/cos²u for 1 + tan²u, −1/sin²u for −1 − cot²u.
ex textbookSlope(const ex& slope)
{
    // A slope with a high power of a sum is shown as it stands, since the expand() below would
    // multiply it out.
    if (!expandable(slope))
        return slope;
    const ex u = GiNaC::wild();
    // With the first rule 1 + tan²u becomes 1 + 1/cos²u − 1, and the last expand() cancels the
    // ones. The algebraic option lets the cot² pattern match inside a longer product, such as one
    // with a constant factor.
    return slope.expand()
        .subs(GiNaC::pow(GiNaC::tan(u), 2) == GiNaC::pow(GiNaC::cos(u), -2) - 1)
        .subs(GiNaC::pow(GiNaC::cos(u), 2) * GiNaC::pow(GiNaC::sin(u), -2) == GiNaC::pow(GiNaC::sin(u), -2) - 1,
              GiNaC::subs_options::algebraic)
        .expand();
}

// Infinity becomes NaN, so that a caller has one sign of a missing value to test for.
double finite(double value)
{
    return std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

class GinacCalculus : public CalculusFunction {
public:
    GinacCalculus(std::mutex& lock, const GiNaC::realsymbol& x, const ex& f, const ex& slope, Compiled compiledF,
                  Compiled compiledSlope)
        : lock_(lock), x_(x), text_(textbookText(textbookSlope(slope), x)), source_(sourceText(slope)), e_(f),
          integral_(antiderivative(f, x)), f_(std::move(compiledF)), slope_(std::move(compiledSlope))
    {
    }
    ~GinacCalculus() override
    {
        // GiNaC counts its references without atomics: let go of them under the lock.
        const std::lock_guard<std::mutex> hold(lock_);
        // Emptied by hand because members are destroyed after this body ends, when hold has
        // already given the lock back.
        e_.reset();
        integral_.reset();
    }

    double value(double x) const override { return finite(f_(x)); }
    double slope(double x) const override { return finite(slope_(x)); }
    bool hasValueAt(const ExactForm& x) const override
    {
        const std::lock_guard<std::mutex> hold(lock_);
        return realValue(*e_, x_, x).has_value();
    }
    QString derivativeText() const override { return text_; }
    std::string derivativeSource() const override { return source_; }
    bool integrable() const override { return integral_.has_value(); }

    std::optional<double> integral(const ExactForm& a, const ExactForm& b) const override
    {
        const std::lock_guard<std::mutex> hold(lock_);
        const std::optional<GiNaC::numeric> value = difference(a, b);
        if (!value)
            return std::nullopt;
        // A number within GiNaC's range can still overflow a double; that counts as no integral.
        const double rounded = value->to_double();
        return std::isfinite(rounded) ? std::optional<double>(rounded) : std::nullopt;
    }
    bool integralIs(const ExactForm& a, const ExactForm& b, const ExactForm& expected) const override
    {
        const std::lock_guard<std::mutex> hold(lock_);
        const std::optional<GiNaC::numeric> value = difference(a, b);
        if (!value)
            return false;
        // Compared as GiNaC numbers and not as doubles, so that an expected form right to 16
        // digits only is still told apart.
        const GiNaC::numeric target = GiNaC::ex_to<GiNaC::numeric>(formOf(expected).evalf());
        return negligible(*value - target, target);
    }

private:
    // F(b) − F(a) as one number, so that the imaginary parts of ln at negative u cancel.
    std::optional<GiNaC::numeric> difference(const ExactForm& a, const ExactForm& b) const
    {
        // Takes no lock: the callers hold it already, and a std::mutex must not be locked twice by
        // one thread.
        if (!integral_)
            return std::nullopt;
        try {
            // For 1/x from −2 to −1 this is ln(−1) − ln(−2) = iπ − (ln 2 + iπ) = −ln 2.
            const ex value = (integral_->subs(x_ == formOf(b)) - integral_->subs(x_ == formOf(a))).evalf();
            if (!GiNaC::is_a<GiNaC::numeric>(value))
                return std::nullopt;
            const GiNaC::numeric n = GiNaC::ex_to<GiNaC::numeric>(value);
            // A trace of an imaginary part is rounding and is dropped. For 1/x from −1 to 1 a
            // whole −iπ is left, so there is no answer.
            if (!n.is_real() && !negligible(n.imag(), n.real()))
                return std::nullopt;
            return n.real();
        } catch (const std::exception&) {
            return std::nullopt; // a pole at an end: ln 0
        }
    }

    std::mutex& lock_;
    const GiNaC::realsymbol& x_;
    QString text_;
    std::string source_;
    std::optional<ex> e_;
    std::optional<ex> integral_;
    Compiled f_;
    Compiled slope_;
};

} // namespace

// Takes no lock itself, so the caller must hold it throughout, the constructor included.
std::unique_ptr<CalculusFunction> calculusFunctionOf(std::mutex& lock, const GiNaC::realsymbol& x, const ex& f)
{
    const ex slope = f.diff(x);
    std::optional<Compiled> compiledF = compiled(f, x);
    std::optional<Compiled> compiledSlope = compiled(slope, x);
    if (!compiledF || !compiledSlope)
        return nullptr;
    return std::make_unique<GinacCalculus>(lock, x, f, slope, std::move(*compiledF), std::move(*compiledSlope));
}

} // namespace quillon
