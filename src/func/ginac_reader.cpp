/*
 * Reads a typed formula into an exact GiNaC expression by recursive descent. sum calls signed_,
 * product, power and primary in turn, from the loosest binding to the tightest, and primary goes
 * back to sum for parentheses and arguments. They share the position at_, which moves forward
 * through the text, and an empty result at one level ends the whole reading. Decimals become
 * fractions and real cube roots a function registered with GiNaC, so that the later steps stay
 * exact. exactFormula is the way in and turns GiNaC's exceptions into an empty result.
 */
#include "func/ginac_reader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quillon {
namespace {

using GiNaC::ex;

constexpr int MostExponent = 10'000;

// The fraction a double's shortest decimal writes: 0.1 is 1/10, 2.5e-07 is 1/4000000.
std::optional<ex> decimalFraction(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[64];
    // Without a format to_chars writes the shortest text that reads back as the same double, hence
    // 0.1 and not its long binary expansion.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return std::nullopt;
    const std::string text(buffer, end);
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    // For 2.5e-07 the mantissa is 2.5 and the exponent −7. Removing the point leaves 25 and lowers
    // the exponent by the one digit behind it to −8, and 25·10^(−8) is 1/4000000.
    long exponent = e == std::string::npos ? 0 : std::strtol(text.c_str() + e + 1, nullptr, 10);
    if (const std::size_t point = mantissa.find('.'); point != std::string::npos) {
        exponent -= static_cast<long>(mantissa.size() - point - 1);
        mantissa.erase(point, 1);
    }
    return GiNaC::numeric(mantissa.c_str()) * GiNaC::pow(GiNaC::numeric(10), GiNaC::numeric(exponent));
}

ex realCubeRootValue(const ex& u);
ex realCubeRootSlope(const ex& u, unsigned);

// Registered with GiNaC the first time a formula takes it.
unsigned realCubeRootSerial()
{
    // Static because every register_new adds another function, and cube roots with different
    // serials would not count as the same function.
    static const unsigned serial = GiNaC::function::register_new(
        GiNaC::function_options(RealCubeRootName, 1).evalf_func(realCubeRootValue).derivative_func(realCubeRootSlope));
    return serial;
}

ex realCubeRootValue(const ex& u)
{
    // Without a real number there is nothing to work out yet; hold() keeps the function as it is
    // instead of evaluating it again.
    if (!GiNaC::is_a<GiNaC::numeric>(u) || !GiNaC::ex_to<GiNaC::numeric>(u).is_real())
        return GiNaC::function(realCubeRootSerial(), u).hold();
    const GiNaC::numeric n = GiNaC::ex_to<GiNaC::numeric>(u);
    if (n.is_zero())
        return ex(0);
    // The root is taken of the absolute value and the sign put back, since a power of 1/3 of a
    // negative number is complex in GiNaC: −8 gives 2, then −2.
    const ex root = GiNaC::pow(GiNaC::abs(n), GiNaC::numeric(1, 3)).evalf();
    return n.is_negative() ? -root : root;
}

// The derivative by u alone, 1/(3·∛u²), so 1/12 at u = 8; GiNaC multiplies by the slope of u
// itself. The unnamed parameter says which argument is meant, and there is just one.
ex realCubeRootSlope(const ex& u, unsigned)
{
    return 1 / (3 * GiNaC::pow(realCubeRoot(u), 2));
}

// Good for one run, since at_ is not set back, and only while the caller's strings and constants
// live, as it holds references to them.
class Reader {
public:
    Reader(const std::string& source, const std::string& variable,
           const std::vector<std::pair<std::string, double>>& constants, const GiNaC::realsymbol& x)
        : text_(source), variable_(variable), constants_(constants), x_(x)
    {
    }

    std::optional<ex> run()
    {
        std::optional<ex> whole = sum();
        skipBlanks();
        // Text left over refuses the formula. In 2x the x is left, because only * and / join
        // factors.
        return at_ == text_.size() ? whole : std::nullopt;
    }

private:
    void skipBlanks()
    {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }
    // Skips blanks in either case but moves past c only when it is there, so callers can try one
    // character after another.
    bool take(char c)
    {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // A comparison or a logical operator follows: not a formula with a derivative.
    bool atOperatorOutsideLanguage()
    {
        skipBlanks();
        return at_ < text_.size() && std::string("<>=!&|?:").find(text_[at_]) != std::string::npos;
    }

    std::optional<ex> sum()
    {
        // Taken from left to right: 8 − 3 − 2 is (8 − 3) − 2 = 3. Each term goes through signed_,
        // so 2 - -3 is read as well.
        std::optional<ex> left = signed_();
        while (left) {
            if (take('+')) {
                const std::optional<ex> right = signed_();
                left = right ? std::optional<ex>(*left + *right) : std::nullopt;
            } else if (take('-')) {
                const std::optional<ex> right = signed_();
                left = right ? std::optional<ex>(*left - *right) : std::nullopt;
            } else if (atOperatorOutsideLanguage()) {
                return std::nullopt;
            } else {
                break;
            }
        }
        return left;
    }
    // A sign in front holds a whole product: −x^2 is −(x²), −2x is −(2x).
    std::optional<ex> signed_()
    {
        // Calls itself, so signs may pile up: --x is x.
        if (take('-')) {
            const std::optional<ex> term = signed_();
            return term ? std::optional<ex>(-*term) : std::nullopt;
        }
        if (take('+'))
            return signed_();
        return product();
    }
    // A factor after * or /, which may carry a sign: 2*-x.
    std::optional<ex> factor()
    {
        return take('-') ? negated(power()) : power();
    }
    std::optional<ex> product()
    {
        // Also from left to right: 12/3*2 is 8.
        std::optional<ex> left = power();
        while (left) {
            if (take('*')) {
                const std::optional<ex> right = factor();
                left = right ? std::optional<ex>(*left * *right) : std::nullopt;
            } else if (take('/')) {
                const std::optional<ex> right = factor();
                // A divisor that GiNaC has simplified to zero, such as x − x, is refused here
                // before the division would throw.
                if (!right || right->is_zero())
                    return std::nullopt;
                left = *left / *right;
            } else {
                break;
            }
        }
        return left;
    }
    std::optional<ex> power()
    {
        const std::optional<ex> base = primary();
        if (!base || !take('^'))
            return base;
        // Right to left, and a sign may lead the exponent: 2^-x.
        const std::optional<ex> exponent = factor();
        // The exponent comes through factor, which calls power again: 2^3^2 is 2^9 = 512, and
        // 2^-x^2 is 2^(−(x²)).
        if (!exponent || tooLarge(*exponent))
            return std::nullopt;
        return GiNaC::pow(*base, *exponent);
    }
    // An exponent GiNaC would work out exactly into a number of more digits than it is
    // worth (2^(10^9)).
    static bool tooLarge(const ex& exponent)
    {
        // Applies to exponents that are plain numbers, of either sign; 10000 itself still passes.
        // One with x in it is not worked out here and goes through.
        return GiNaC::is_a<GiNaC::numeric>(exponent) &&
               GiNaC::abs(GiNaC::ex_to<GiNaC::numeric>(exponent)) > MostExponent;
    }
    static std::optional<ex> negated(std::optional<ex> value)
    {
        return value ? std::optional<ex>(-*value) : std::nullopt;
    }
    std::optional<ex> primary()
    {
        skipBlanks();
        if (take('(')) {
            const std::optional<ex> inside = sum();
            // A parenthesis that is not closed refuses the formula.
            return inside && take(')') ? inside : std::nullopt;
        }
        if (at_ >= text_.size())
            return std::nullopt;
        const unsigned char first = static_cast<unsigned char>(text_[at_]);
        if (std::isdigit(first) || first == '.') {
            const char* begin = text_.c_str() + at_;
            char* end = nullptr;
            // strtod takes the longest number it finds, so 2e3 is 2000, while in 2e the e stays
            // behind. Digits beyond a double's precision are lost here, before the fraction is
            // made.
            const double value = std::strtod(begin, &end);
            at_ += static_cast<std::size_t>(end - begin);
            return decimalFraction(value);
        }
        if (!std::isalpha(first) && first != '_')
            return std::nullopt;
        const std::size_t start = at_;
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_'))
            ++at_;
        const std::string name = text_.substr(start, at_ - start);
        // A name followed by a parenthesis is a call, even with blanks between, and even if it is
        // the variable: x(2) is not a product.
        if (take('('))
            return call(name);
        // The order decides who wins: the variable comes before pi and e, and these before the
        // constants, so a constant named e is not reached.
        if (name == variable_)
            return ex(x_);
        if (name == "pi")
            return ex(GiNaC::Pi);
        // GiNaC has no constant for e; as exp(1) it stays exact.
        if (name == "e")
            return GiNaC::exp(ex(1));
        for (const auto& [constant, value] : constants_) {
            // A constant that is infinite or NaN has no fraction, and the formula is refused.
            if (constant == name)
                return decimalFraction(value);
        }
        return std::nullopt;
    }
    std::optional<ex> call(const std::string& name)
    {
        std::vector<ex> arguments;
        // An empty pair of parentheses gives no arguments, which applied refuses.
        if (!take(')')) {
            do {
                std::optional<ex> argument = sum();
                if (!argument)
                    return std::nullopt;
                arguments.push_back(*argument);
            } while (take(','));
            if (!take(')'))
                return std::nullopt;
        }
        return applied(name, arguments);
    }
    static std::optional<ex> applied(const std::string& name, const std::vector<ex>& a)
    {
        using Exact = ex (*)(const ex&);
        // Here stand the names as typed, turned into GiNaC's: ln is its log, while lg and log are
        // to the base 10, so lg(100) = ln 100/ln 10 = 2. cot becomes cos/sin, which spares the
        // compiling and integrating code a function of its own.
        static const std::vector<std::pair<std::string, Exact>> functions = {
            {"sin", [](const ex& u) -> ex { return GiNaC::sin(u); }},
            {"cos", [](const ex& u) -> ex { return GiNaC::cos(u); }},
            {"tan", [](const ex& u) -> ex { return GiNaC::tan(u); }},
            {"cot", [](const ex& u) -> ex { return GiNaC::cos(u) / GiNaC::sin(u); }},
            {"asin", [](const ex& u) -> ex { return GiNaC::asin(u); }},
            {"acos", [](const ex& u) -> ex { return GiNaC::acos(u); }},
            {"atan", [](const ex& u) -> ex { return GiNaC::atan(u); }},
            {"sinh", [](const ex& u) -> ex { return GiNaC::sinh(u); }},
            {"cosh", [](const ex& u) -> ex { return GiNaC::cosh(u); }},
            {"tanh", [](const ex& u) -> ex { return GiNaC::tanh(u); }},
            {"sqrt", [](const ex& u) -> ex { return GiNaC::sqrt(u); }},
            {"cbrt", [](const ex& u) -> ex { return realCubeRoot(u); }},
            {"abs", [](const ex& u) -> ex { return GiNaC::abs(u); }},
            {"exp", [](const ex& u) -> ex { return GiNaC::exp(u); }},
            {"ln", [](const ex& u) -> ex { return GiNaC::log(u); }},
            {"lg", [](const ex& u) -> ex { return GiNaC::log(u) / GiNaC::log(ex(10)); }},
            {"log", [](const ex& u) -> ex { return GiNaC::log(u) / GiNaC::log(ex(10)); }},
        };
        // log(b, x) is to the base b.
        if (a.size() == 2 && name == "log")
            return GiNaC::log(a[1]) / GiNaC::log(a[0]);
        // Past log(b, x), where log(2, 8) is ln 8/ln 2 = 3, exactly one argument is needed: sin()
        // and sin(x, 2) are refused.
        if (a.size() != 1)
            return std::nullopt;
        for (const auto& [known, f] : functions) {
            if (known == name)
                return f(a[0]);
        }
        return std::nullopt;
    }

    const std::string& text_;
    const std::string& variable_;
    const std::vector<std::pair<std::string, double>>& constants_;
    const GiNaC::realsymbol& x_;
    std::size_t at_ = 0;
};

} // namespace

// Builds the function without working it out, so cbrt(8) stays a symbol until evalf() asks for its
// number.
GiNaC::ex realCubeRoot(const GiNaC::ex& u)
{
    return GiNaC::function(realCubeRootSerial(), u);
}

std::optional<GiNaC::ex> exactFormula(const std::string& source, const std::string& variable,
                                      const std::vector<std::pair<std::string, double>>& constants,
                                      const GiNaC::realsymbol& x)
{
    // Takes no lock, so the caller must hold GiNaC's. ln(0) is one input on which GiNaC throws
    // while the expression is being built.
    try {
        return Reader(source, variable, constants, x).run();
    } catch (const std::exception&) {
        return std::nullopt; // GiNaC refuses it (a division by zero while it simplifies)
    }
}

} // namespace quillon
