#pragma once

#include <QString>

#include <charconv>
#include <vector>

namespace quillon {

// The deepest a formula nests (parentheses, calls, bars, powers, stacked fractions): the
// formula reader refuses more, and the typesetter writes a deeper one on one line, so
// that neither recurses without bound.
inline constexpr int MaxNesting = 200;

// A formula as it is set: a row of pieces, each plain text, a raised part (an exponent),
// a lowered part (a logarithm's base) or a fraction stacked over its bar. Parts nest, so
// x² over 5² is a fraction of two rows that each end in a raised 2.
class Formula {
public:
    enum class Kind { Text, Raised, Lowered, Fraction };
    struct Piece;

    Formula() = default;
    explicit Formula(const QString& text) { add(text); }

    Formula& add(const QString& text);
    Formula& add(const Formula& row); // the row's pieces, appended
    Formula& add(Formula&& row);
    Formula& raised(Formula exponent);
    Formula& lowered(Formula base);
    Formula& fraction(Formula numerator, Formula denominator);

    const std::vector<Piece>& pieces() const { return pieces_; }
    bool isEmpty() const { return pieces_.empty(); }
    // How many raised, lowered or stacked parts lie inside one another: 0 for plain text.
    int depth() const { return depth_; }

    // The formula on one line of plain text: a raised or lowered part of digits and signs
    // in Unicode super- or subscripts ("x²", "log₂x"), anything else after ^ or _ in
    // parentheses when it is longer than one character; a fraction as n/m, in
    // parentheses when it is raised or lowered.
    QString linear() const;

private:
    Formula& nest(Kind kind, std::vector<Formula> rows);

    std::vector<Piece> pieces_;
    int depth_ = 0;
};

struct Formula::Piece {
    Kind kind = Kind::Text;
    QString text;             // Text
    std::vector<Formula> rows; // Raised, Lowered: one; Fraction: numerator, denominator
};

// Each character of text in its Unicode super- or subscript form ("²", "₂"), or nothing
// when one of them has none.
QString shifted(const QString& text, bool up);

// A coefficient written before its term: "0" for 0 (the term vanishes), the term alone
// for 1, "−term" for −1, else the number before it ("2x", and "1e30·x" where the digits
// would run into the term).
Formula coefficient(double value, const Formula& term);
// A number as the base of a power or the value under a raised 2: in parentheses when it
// is negative or written in scientific notation, "(−2)²", "(1e−30)²".
Formula powerBase(double value);
// " + 30°", " − 30°", or nothing for 0: a constant term after the first.
QString addedTerm(double value, const QString& unit = {});

// A number as a formula shows it: the shortest text that reads back as the same double,
// in plain digits from 0.0001 to below 1e15 ("100000", "0.15"), else in scientific
// notation with a true minus sign (U+2212) and no "+" in the exponent ("1e30", "−2.5e−7").
QString formulaNumber(double value);
// The same in one notation, fixed or scientific, so that a row of numbers can be written
// alike ("0.00005" beside "0.0001", "5e14" beside "1e15").
QString formulaNumber(double value, std::chars_format notation);

} // namespace quillon
