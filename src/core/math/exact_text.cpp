#include "core/math/exact_text.h"

#include "core/plot/formula.h"
#include "core/plot/pi.h"

#include <array>
#include <cmath>
#include <numeric>
#include <optional>

namespace quillon {
namespace {

constexpr double Tolerance = 1e-12;
constexpr char16_t Minus = u'\u2212';
constexpr char16_t Root = u'\u221a';

bool matches(double value, double candidate)
{
    return std::fabs(value - candidate) <= Tolerance * std::max(1.0, std::fabs(value));
}

QString sign(bool negative)
{
    return negative ? QString(QChar(Minus)) : QString();
}

struct Exact {
    QString text;
    double value;
};

// p/q with q up to 12, whole numbers included.
std::optional<Exact> fraction(double value)
{
    for (long long q = 1; q <= 12; ++q) {
        const double p = std::round(value * static_cast<double>(q));
        if (std::fabs(p) > 1e12 || !matches(value, p / static_cast<double>(q)))
            continue;
        const QString numerator = formulaNumber(std::fabs(p));
        return Exact{sign(p < 0) + (q == 1 ? numerator : numerator + QLatin1Char('/') + QString::number(q)),
                     p / static_cast<double>(q) + 0.0};
    }
    return std::nullopt;
}

// p√s/q for a small square-free s: "√2/2", "2√3", "−√5".
std::optional<Exact> squareRoot(double value)
{
    static constexpr std::array<int, 10> radicands = {2, 3, 5, 6, 7, 10, 11, 13, 14, 15};
    for (long long q = 1; q <= 12; ++q) {
        for (int s : radicands) {
            const double root = std::sqrt(static_cast<double>(s));
            const double p = std::round(value * static_cast<double>(q) / root);
            if (p == 0 || std::fabs(p) > 100 || !matches(value, p * root / static_cast<double>(q)))
                continue;
            const double whole = std::fabs(p);
            QString text = sign(p < 0) + (whole == 1 ? QString() : formulaNumber(whole)) +
                           QChar(Root) + QString::number(s);
            if (q > 1)
                text += QLatin1Char('/') + QString::number(q);
            return Exact{text, p * root / static_cast<double>(q)};
        }
    }
    return std::nullopt;
}

struct PiFraction {
    long long k;
    long long d;
};

// kπ/d for the divisors of the angles a lesson names (π/12 = 15° and π/8 = 22.5°).
std::optional<PiFraction> piFraction(double radians)
{
    for (long long d : {1LL, 2LL, 3LL, 4LL, 6LL, 8LL, 12LL}) {
        const double k = std::round(radians * static_cast<double>(d) / Pi);
        if (std::fabs(k) > 1e9 || !matches(radians, k * Pi / static_cast<double>(d)))
            continue;
        return PiFraction{static_cast<long long>(k), d};
    }
    return std::nullopt;
}

QString inBrackets(const QString& degrees)
{
    return QChar(u'\uff08') + degrees + QChar(u'\u00b0') + QChar(u'\uff09');
}

} // namespace

QString fourDigits(double value)
{
    if (!std::isfinite(value) || value == 0)
        return formulaNumber(value + 0.0);
    return formulaNumber(QString::number(value, 'g', 4).toDouble());
}

QString piMultiple(long long k, long long d)
{
    if (k == 0)
        return QStringLiteral("0");
    const long long common = std::gcd(k < 0 ? -k : k, d);
    k /= common;
    d /= common;
    QString text = k == 1    ? QString()
                   : k == -1 ? QString(QChar(Minus))
                             : formulaNumber(static_cast<double>(k));
    text += QChar(u'\u03c0');
    if (d > 1)
        text += QLatin1Char('/') + QString::number(d);
    return text;
}

QString piMultipleWithDegrees(long long k, long long d)
{
    if (k == 0)
        return QStringLiteral("0");
    return piMultiple(k, d) + inBrackets(formulaNumber(static_cast<double>(k) * 180 / static_cast<double>(d)));
}

namespace {

std::optional<Exact> recognised(double value, ExactStyle style)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (style == ExactStyle::Angle) {
        if (const std::optional<PiFraction> angle = piFraction(value))
            return Exact{piMultiple(angle->k, angle->d),
                         static_cast<double>(angle->k) * Pi / static_cast<double>(angle->d) + 0.0};
        return std::nullopt;
    }
    if (std::optional<Exact> exact = fraction(value))
        return exact;
    return squareRoot(value);
}

} // namespace

QString exactNumber(double value, ExactStyle style)
{
    if (const std::optional<Exact> exact = recognised(value, style))
        return exact->text;
    return fourDigits(value);
}

bool isExact(double value, ExactStyle style)
{
    return recognised(value, style).has_value();
}

double snapped(double value, ExactStyle style)
{
    const std::optional<Exact> exact = recognised(value, style);
    return exact ? exact->value : value;
}

QString exactAngleWithDegrees(double radians)
{
    if (const std::optional<PiFraction> angle = piFraction(radians))
        return piMultipleWithDegrees(angle->k, angle->d);
    return fourDigits(radians) + inBrackets(fourDigits(radians * 180 / Pi));
}

QString exactPoint(double x, double y, ExactStyle xStyle)
{
    return QLatin1Char('(') + exactNumber(x, xStyle) + QStringLiteral(", ") + exactNumber(y) +
           QLatin1Char(')');
}

QString exactLine(double x, double y, double slope, ExactStyle xStyle)
{
    if (std::isnan(x) && std::isnan(y)) {
        if (slope == 1 || slope == -1)
            return QStringLiteral("y = ") + sign(slope < 0) + QLatin1Char('x');
        const QString factor = exactNumber(slope);
        const bool plain = factor.indexOf(QLatin1Char('/')) < 0 && factor.indexOf(QChar(Root)) < 0;
        if (plain)
            return QStringLiteral("y = ") + factor + QLatin1Char('x');
        return QStringLiteral("y = ") + sign(slope < 0) + QLatin1Char('(') +
               exactNumber(std::fabs(slope)) + QStringLiteral(")x");
    }
    if (std::isnan(y))
        return QStringLiteral("x = ") + exactNumber(x, xStyle);
    return QStringLiteral("y = ") + exactNumber(y);
}

} // namespace quillon
