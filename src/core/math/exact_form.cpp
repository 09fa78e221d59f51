/*
 * Recognises a double as a short exact number and writes it out. exactFormOf tries the kinds of
 * form in turn, from multiples of π and fractions to roots and sums, and returns the first that
 * matches within rounding. Every search has bounds on its terms, since with large enough ones
 * almost any number would match something. writtenForm turns the form into text, and
 * ExactForm::value turns it back into a double.
 */
#include "core/math/exact_form.h"

#include "core/plot/formula.h"
#include "core/plot/pi.h"

#include <array>
#include <cmath>
#include <numeric>

namespace quillon {
namespace {

constexpr double Tolerance = 1e-12;
constexpr char16_t Minus = u'\u2212';
constexpr char16_t Root = u'\u221a';

// Limits that keep a false match within rounding far less likely than a true one.
constexpr long long MostFractionDenominator = 1000;
constexpr long long MostRootDenominator = 60;
constexpr long long MostRootFactor = 100;
constexpr long long MostSumDenominator = 12;
constexpr long long MostSumRootFactor = 12;
// None of these has a square factor, so √8 is found as 2√2 and one value does not get two
// spellings.
constexpr std::array<long long, 18> Radicands = {2, 3, 5, 6, 7, 10, 11, 13, 14, 15, 17, 19, 21, 22, 23, 26, 29, 30};
constexpr std::size_t SumRadicands = 10; // the first of them, in sums

// The tolerance is absolute up to 1 and relative above it, so values near zero are not held to
// more digits than rounding leaves.
bool matches(double value, double candidate)
{
    return std::fabs(value - candidate) <= Tolerance * std::max(1.0, std::fabs(value));
}

// The best fraction with a denominator up to the limit, by continued fractions.
std::optional<ExactForm> fraction(double value)
{
    // From 1e12 up the tolerance reaches 1 and any number would match a whole one. The negated
    // test also turns away a value that is not a number.
    if (!(std::fabs(value) < 1e12))
        return std::nullopt;
    long long p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double rest = value;
    for (int step = 0; step < 40; ++step) {
        const double a = std::floor(rest);
        if (std::fabs(a) > 1e12)
            break;
        const long long whole = static_cast<long long>(a);
        // The usual recurrence for convergents: 0.75 gives 0/1, then 1/1, then 3/4, which matches.
        // Because floor rounds down, −0.25 runs through −1/1 and 0/1 to −1/4, with the sign in p
        // and q positive.
        const long long p = whole * p1 + p0, q = whole * q1 + q0;
        if (q > MostFractionDenominator)
            break;
        // Tenths and hundredths beyond the small denominators are decimals someone typed.
        if (matches(value, static_cast<double>(p) / static_cast<double>(q)))
            return ExactForm{p, 0, 1, q, false, q > 12 && q % 5 == 0};
        p0 = p1;
        q0 = q1;
        p1 = p;
        q1 = q;
        const double part = rest - a;
        // A remainder of zero ends the expansion and must not reach the division below.
        if (part == 0)
            break;
        rest = 1 / part;
    }
    return std::nullopt;
}

// p√s/q.
std::optional<ExactForm> rootTerm(double value)
{
    // Denominators run upwards, so the first match is in lowest terms: √3/2 is found at q = 2 with
    // p = 1, before 2√3/4 could be.
    for (long long q = 1; q <= MostRootDenominator; ++q) {
        for (long long s : Radicands) {
            const double root = std::sqrt(static_cast<double>(s));
            const double p = std::round(value * static_cast<double>(q) / root);
            if (p == 0 || std::fabs(p) > MostRootFactor || !matches(value, p * root / static_cast<double>(q)))
                continue;
            return ExactForm{0, static_cast<long long>(p), s, q, false};
        }
    }
    return std::nullopt;
}

// (a + b√s)/q with neither term zero.
std::optional<ExactForm> sum(double value)
{
    if (!(std::fabs(value) < 1e6))
        return std::nullopt;
    for (long long q = 1; q <= MostSumDenominator; ++q) {
        const double scaled = value * static_cast<double>(q);
        for (std::size_t i = 0; i < SumRadicands; ++i) {
            const double root = std::sqrt(static_cast<double>(Radicands[i]));
            for (long long b = -MostSumRootFactor; b <= MostSumRootFactor; ++b) {
                // For each b the one whole number that could complete the sum is worked out, not
                // searched for. (1 + √5)/2 is found at q = 2: the doubled value less √5 is 1.
                const double a = std::round(scaled - static_cast<double>(b) * root);
                // Sums lacking a term are left out, as fraction and rootTerm have been tried on
                // them before.
                if (b == 0 || a == 0 || !matches(value, (a + static_cast<double>(b) * root) / static_cast<double>(q)))
                    continue;
                // In lowest terms it was found with a smaller denominator already.
                if (std::gcd(std::gcd(static_cast<long long>(std::fabs(a)), b < 0 ? -b : b), q) == 1)
                    return ExactForm{static_cast<long long>(a), b, Radicands[i], q, false};
            }
        }
    }
    return std::nullopt;
}

std::optional<ExactForm> piMultipleOf(double radians)
{
    for (long long d = 1; d <= MostPiDenominator; ++d) {
        // For π/3 the rounded k is 0 at d = 1 and 1 at d = 2, neither of which matches, and 1 at d
        // = 3, which does. Zero matches at once, with k = 0.
        const double k = std::round(radians * static_cast<double>(d) / Pi);
        if (std::fabs(k) > 1e9 || !matches(radians, k * Pi / static_cast<double>(d)))
            continue;
        return ExactForm{static_cast<long long>(k), 0, 1, d, true};
    }
    return std::nullopt;
}

QString sign(bool negative)
{
    return negative ? QString(QChar(Minus)) : QString();
}

// b√s without its sign: "√3", "2√3".
QString rootText(long long b, long long s)
{
    const long long magnitude = b < 0 ? -b : b;
    return (magnitude == 1 ? QString() : QString::number(magnitude)) + QChar(Root) + QString::number(s);
}

} // namespace

double ExactForm::value() const
{
    const double top = static_cast<double>(whole) + static_cast<double>(root) * std::sqrt(static_cast<double>(radicand));
    // Adding 0.0 turns a negative zero into a plain one, so no minus sign can come from it.
    return (timesPi ? top * Pi : top) / static_cast<double>(denominator) + 0.0;
}

std::optional<ExactForm> exactFormOf(double value, ExactStyle style)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The angle style only puts multiples of π first: a number such as 1/2 has none within the
    // limits and goes on to the plain forms.
    if (style == ExactStyle::Angle) {
        if (std::optional<ExactForm> angle = piMultipleOf(value))
            return angle;
    }
    if (std::optional<ExactForm> exact = fraction(value))
        return exact;
    if (std::optional<ExactForm> exact = rootTerm(value))
        return exact;
    return sum(value);
}

QString writtenForm(const ExactForm& form)
{
    if (form.timesPi)
        return piMultiple(form.whole, form.denominator);
    const QString under = form.denominator == 1 ? QString() : QLatin1Char('/') + QString::number(form.denominator);
    // A form marked as a decimal goes back to being one: 0.65 is held as 13/20 but written from
    // the quotient.
    if (form.root == 0 && form.decimal)
        return formulaNumber(static_cast<double>(form.whole) / static_cast<double>(form.denominator));
    if (form.root == 0)
        return sign(form.whole < 0) + formulaNumber(std::fabs(static_cast<double>(form.whole))) + under;
    if (form.whole == 0)
        return sign(form.root < 0) + rootText(form.root, form.radicand) + under;
    const QString top = sign(form.whole < 0) + QString::number(form.whole < 0 ? -form.whole : form.whole) +
                        (form.root < 0 ? QStringLiteral(" − ") : QStringLiteral(" + ")) +
                        rootText(form.root, form.radicand);
    // Only a sum over a denominator needs brackets: (1 + √5)/2, but 1 + √5 alone.
    return form.denominator == 1 ? top : QLatin1Char('(') + top + QLatin1Char(')') + under;
}

} // namespace quillon
