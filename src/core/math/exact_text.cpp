/*
 * Turns doubles into the text shown for them: a closed form where exactFormOf finds one, otherwise
 * four significant digits behind "≈ ". exactNumber makes that choice, and the writers of points,
 * lines and angles build on it. stated later tells an approximate text from an exact one only by
 * its first two characters, so the prefix approximately writes and the one stated looks for must
 * stay the same.
 */
#include "core/math/exact_text.h"

#include "core/math/exact_form.h"
#include "core/plot/formula.h"
#include "core/plot/pi.h"

#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>

namespace quillon {
namespace {

constexpr char16_t Minus = u'\u2212';
constexpr char16_t Root = u'\u221a';

QString sign(bool negative)
{
    return negative ? QString(QChar(Minus)) : QString();
}

QString inBrackets(const QString& degrees)
{
    return QChar(u'\uff08') + degrees + QChar(u'\u00b0') + QChar(u'\uff09');
}

} // namespace

QString fourDigits(double value)
{
    // Adding 0.0 turns −0.0 into 0.0; infinities and NaN skip the rounding below.
    if (!std::isfinite(value) || value == 0)
        return formulaNumber(value + 0.0);
    // Rounds by way of text: 2.41682 becomes "2.417", and the double read back from that is what
    // gets written.
    return formulaNumber(QString::number(value, 'g', 4).toDouble());
}

QString approximately(double value)
{
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || value == 0 || magnitude < 1e-4 || magnitude >= 1e4)
        return QStringLiteral("≈ ") + fourDigits(value);
    // Trailing zeros kept: 10.9956 is "≈ 11.00", never "11".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%#.4g", value);
    QString text = QString::fromLatin1(buffer);
    // The # flag that keeps trailing zeros also keeps a bare point: 2417.3 prints as "2417." and
    // loses its last character here.
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    text.replace(QLatin1Char('-'), QChar(Minus));
    return QStringLiteral("≈ ") + text;
}

QString piMultiple(long long k, long long d)
{
    if (k == 0)
        return QStringLiteral("0");
    // Lowest terms come first, so 50 and 180 share 10 and give 5π/18. d has to be positive: the
    // sign is looked for in k alone.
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

QString exactNumber(double value, ExactStyle style)
{
    if (const std::optional<ExactForm> exact = exactFormOf(value, style))
        return writtenForm(*exact);
    return approximately(value);
}

bool isExact(double value, ExactStyle style)
{
    return exactFormOf(value, style).has_value();
}

double snapped(double value, ExactStyle style)
{
    const std::optional<ExactForm> exact = exactFormOf(value, style);
    return exact ? exact->value() : value;
}

QString exactAngleWithDegrees(double radians)
{
    const std::optional<ExactForm> exact = exactFormOf(radians, ExactStyle::Angle);
    // Degrees are worked out from the whole numbers of the form, not from the rounded radians:
    // 5π/12 gives 5·180/12 = 75.
    if (exact && exact->timesPi)
        return piMultipleWithDegrees(exact->whole, exact->denominator);
    return exactNumber(radians) + inBrackets(exactNumber(radians * 180 / Pi));
}

QString stated(const QString& name, const QString& written)
{
    const QString approximate = QStringLiteral("≈ ");
    if (written.startsWith(approximate))
        return name + QLatin1Char(' ') + written;
    return name + QStringLiteral(" = ") + written;
}

QString exactPoint(double x, double y, ExactStyle xStyle)
{
    return QLatin1Char('(') + exactNumber(x, xStyle) + QStringLiteral(", ") + exactNumber(y) +
           QLatin1Char(')');
}

QString exactLine(double x, double y, double slope, ExactStyle xStyle)
{
    // Has to come before the test of y alone, which a slanted line would also pass and then be
    // written as a vertical one.
    if (std::isnan(x) && std::isnan(y)) {
        if (slope == 1 || slope == -1)
            return QStringLiteral("y = ") + sign(slope < 0) + QLatin1Char('x');
        const QString factor = exactNumber(slope);
        const bool plain = factor.indexOf(QLatin1Char('/')) < 0 && factor.indexOf(QChar(Root)) < 0 &&
                           factor.indexOf(QLatin1Char(' ')) < 0;
        // An approximate slope has a space after its "≈" and so is not plain, yet it needs no
        // brackets: "y ≈ 0.5774x".
        if (plain || !isExact(slope))
            return stated(QStringLiteral("y"), factor + QLatin1Char('x'));
        // The sign goes outside the brackets, hence the absolute value inside: −3/4 gives "y =
        // −(3/4)x".
        return QStringLiteral("y = ") + sign(slope < 0) + QLatin1Char('(') +
               exactNumber(std::fabs(slope)) + QStringLiteral(")x");
    }
    if (std::isnan(y))
        return stated(QStringLiteral("x"), exactNumber(x, xStyle));
    return stated(QStringLiteral("y"), exactNumber(y));
}

} // namespace quillon
