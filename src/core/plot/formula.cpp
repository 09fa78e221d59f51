/*
 * Builds formulas as rows of text, raised, lowered and fraction pieces, and writes them and their
 * numbers as plain text. The building calls append to one row and return it, so they chain, and
 * they keep the nesting depth current as they go. linear() walks the pieces and comes back to
 * itself through its helpers for each nested row. The helpers for coefficients, power bases and
 * added terms take their digits from formulaNumber, which picks a notation for writtenNumber.
 */
#include "core/plot/formula.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace quillon {
namespace {

constexpr char16_t Minus = u'\u2212';

} // namespace

QString shifted(const QString& text, bool up)
{
    // The three strings are matched by index, so their order must agree. Both minus signs map to
    // the same raised or lowered one.
    static const QString plain = QStringLiteral("0123456789+-\u2212=()xyn");
    static const QString superscripts =
        QStringLiteral("\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079"
                       "\u207a\u207b\u207b\u207c\u207d\u207e\u02e3\u02b8\u207f");
    static const QString subscripts =
        QStringLiteral("\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089"
                       "\u208a\u208b\u208b\u208c\u208d\u208e\u2093");
    const QString& target = up ? superscripts : subscripts;
    QString result;
    for (const QChar c : text) {
        const qsizetype at = plain.indexOf(c);
        // The subscripts end at x, index 16, so y and n (17 and 18) can be raised but not lowered.
        // One such character gives up the whole text.
        if (at < 0 || at >= target.size())
            return {};
        result += target[at];
    }
    return result;
}

namespace {

QString shiftedLinear(const Formula& row, bool up)
{
    const QString text = row.linear();
    const QString compact = shifted(text, up);
    // "10" raised becomes "¹⁰"; "1/2" has no raised slash and falls through to "^(1/2)".
    if (!text.isEmpty() && !compact.isEmpty())
        return compact;
    const QChar mark = up ? QLatin1Char('^') : QLatin1Char('_');
    if (text.size() == 1)
        return mark + text;
    return mark + QLatin1Char('(') + text + QLatin1Char(')');
}

// A fraction's part on one line, in parentheses when it is more than one term.
QString fractionPart(const Formula& row)
{
    const QString text = row.linear();
    // A space marks a sum, since addedTerm puts spaces around its sign: "x + 1" gets parentheses,
    // "2x" does not.
    return text.contains(QLatin1Char(' ')) ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

bool isScientific(const QString& number)
{
    return number.contains(QLatin1Char('e'));
}

// The shortest digits in the notation that read back as the same double.
QString writtenNumber(double value, std::chars_format notation)
{
    if (value == 0)
        return QStringLiteral("0"); // also −0
    // Room for the shortest scientific form of any double; a fixed form past 64 characters, such
    // as that of 1e100, fails below and gives "?".
    std::array<char, 64> buffer{};
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    const auto [end, error] = std::to_chars(first, last, value, notation);
    if (error != std::errc())
        return QStringLiteral("?");
    QString text = QString::fromLatin1(first, end - first);
    // "2.5e-07" becomes "2.5e−7": no "+" and no leading zeros in the exponent.
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        const bool negative = text.at(e + 1) == QLatin1Char('-');
        QString digits = text.mid(e + 2);
        // The last digit stays, so "5e+00" becomes "5e0" and not "5e".
        while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        text = text.left(e + 1) + (negative ? QStringLiteral("-") : QString()) + digits;
    }
    text.replace(QLatin1Char('-'), QChar(Minus));
    return text;
}

} // namespace

Formula& Formula::add(const QString& text)
{
    // Adjacent texts merge, so two Text pieces never stand side by side.
    if (!pieces_.empty() && pieces_.back().kind == Kind::Text)
        pieces_.back().text += text;
    else
        pieces_.push_back({Kind::Text, text, {}});
    return *this;
}

Formula& Formula::add(const Formula& row)
{
    return add(Formula(row));
}

// Moved rather than copied, so that a formula built up level by level costs what it holds.
Formula& Formula::add(Formula&& row)
{
    for (Piece& piece : row.pieces_) {
        if (piece.kind == Kind::Text)
            add(piece.text);
        else
            pieces_.push_back(std::move(piece));
    }
    // The pieces join this row at its own level, so the depth is the larger of the two, not one
    // more.
    depth_ = std::max(depth_, row.depth_);
    row = Formula();
    return *this;
}

Formula& Formula::nest(Kind kind, std::vector<Formula> rows)
{
    // Read before the rows are moved away below. Each part lies one level deeper: x² has depth 1,
    // a fraction holding it 2.
    for (const Formula& row : rows)
        depth_ = std::max(depth_, row.depth_ + 1);
    pieces_.push_back({kind, {}, std::move(rows)});
    return *this;
}

Formula& Formula::raised(Formula exponent)
{
    // Filled by push_back because an initializer list would copy the formula.
    std::vector<Formula> rows;
    rows.push_back(std::move(exponent));
    return nest(Kind::Raised, std::move(rows));
}

Formula& Formula::lowered(Formula base)
{
    std::vector<Formula> rows;
    rows.push_back(std::move(base));
    return nest(Kind::Lowered, std::move(rows));
}

Formula& Formula::fraction(Formula numerator, Formula denominator)
{
    std::vector<Formula> rows;
    rows.reserve(2);
    rows.push_back(std::move(numerator));
    rows.push_back(std::move(denominator));
    return nest(Kind::Fraction, std::move(rows));
}

QString Formula::linear() const
{
    QString text;
    for (const Piece& piece : pieces_) {
        switch (piece.kind) {
        case Kind::Text:
            text += piece.text;
            break;
        case Kind::Raised:
        case Kind::Lowered:
            text += shiftedLinear(piece.rows.front(), piece.kind == Kind::Raised);
            break;
        case Kind::Fraction:
            text += fractionPart(piece.rows[0]) + QLatin1Char('/') + fractionPart(piece.rows[1]);
            break;
        }
    }
    return text;
}

Formula coefficient(double value, const Formula& term)
{
    if (value == 0)
        return Formula(QStringLiteral("0"));
    if (value == 1)
        return term;
    if (value == -1)
        return Formula(QString(QChar(Minus))).add(term);
    const QString number = formulaNumber(value);
    return Formula(isScientific(number) ? number + QChar(u'\u00b7') : number).add(term);
}

Formula powerBase(double value)
{
    const QString number = formulaNumber(value);
    const bool bracketed = value < 0 || isScientific(number);
    return Formula(bracketed ? QLatin1Char('(') + number + QLatin1Char(')') : number);
}

QString addedTerm(double value, const QString& unit)
{
    if (value == 0)
        return {};
    // The sign moves into the separator and the number is written without it: −30 with unit "°"
    // gives " − 30°".
    const QString sign = value < 0 ? QStringLiteral(" \u2212 ") : QStringLiteral(" + ");
    return sign + formulaNumber(std::fabs(value)) + unit;
}

QString formulaNumber(double value)
{
    // Plain while the number has up to 15 places before the point and its first digit
    // within four after it (where %.15g would write it plainly), else scientific.
    const double magnitude = std::fabs(value);
    // 0.0001 stays plain and 0.00005 becomes "5e−5". Zero and NaN fail the test too, but zero is
    // still written "0" whatever the notation.
    const bool plain = magnitude >= 1e-4 && magnitude < 1e15;
    return writtenNumber(value, plain ? std::chars_format::fixed : std::chars_format::scientific);
}

QString formulaNumber(double value, std::chars_format notation)
{
    return writtenNumber(value, notation);
}

} // namespace quillon
