/*
 * Turns typed text into a double without ever failing. A scanner hands out the characters with
 * blanks already skipped, and readNumber copies the accepted ones into a plain string for
 * std::from_chars, which does not depend on the locale. The two public functions run the same
 * reading and each return one half of its result, so they cannot disagree about where a number
 * ends.
 */
#include "core/plot/read_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace quillon {
namespace {

bool isIgnored(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// The characters of a number, blanks removed, in the order they were typed.
class NumberScanner {
public:
    explicit NumberScanner(QStringView text) : text_(text) { skipIgnored(); }

    // Past the end this gives a null character, which matches no digit, sign or period, so the
    // loops stop there without a test of their own.
    QChar peek() const { return pos_ < text_.size() ? text_[pos_] : QChar(); }
    bool atEnd() const { return pos_ == text_.size(); }
    void advance()
    {
        ++pos_;
        skipIgnored();
    }

private:
    void skipIgnored()
    {
        while (pos_ < text_.size() && isIgnored(text_[pos_]))
            ++pos_;
    }

    QStringView text_;
    qsizetype pos_ = 0;
};

struct NumberRead {
    double value;
    bool whole; // nothing but blanks after the number
};

NumberRead readNumber(QStringView text)
{
    NumberScanner in(text);
    std::string number;
    bool negative = false;
    // The sign is kept out of the string because std::from_chars takes no leading plus; it is
    // applied to the result at the end.
    if (in.peek() == u'+' || in.peek() == u'-') {
        negative = in.peek() == u'-';
        in.advance();
    }

    // Decimal order of magnitude of the mantissa, to tell overflow from underflow.
    long long magnitude = 0;
    bool seenNonZero = false;
    bool seenDigit = false;
    bool seenPeriod = false;
    for (;;) {
        const QChar c = in.peek();
        if (isAsciiDigit(c)) {
            seenDigit = true;
            if (c != u'0')
                seenNonZero = true;
            // Digits before the period count up from the first that is not zero, and zeros
            // directly after the period count down: 120 gives 3, 0.001 gives -2.
            if (!seenPeriod && seenNonZero)
                ++magnitude;
            else if (seenPeriod && !seenNonZero)
                --magnitude;
            number.push_back(static_cast<char>(c.unicode()));
        } else if (c == u'.' && !seenPeriod) {
            seenPeriod = true;
            number.push_back('.');
        } else {
            break;
        }
        in.advance();
    }
    if (!seenDigit)
        return {0.0, false};

    bool whole = true;
    if (in.peek() == u'e' || in.peek() == u'E') {
        std::string exponent = "e";
        in.advance();
        if (in.peek() == u'+' || in.peek() == u'-') {
            exponent.push_back(static_cast<char>(in.peek().unicode()));
            in.advance();
        }
        long long exponentValue = 0;
        bool exponentDigits = false;
        while (isAsciiDigit(in.peek())) {
            exponentDigits = true;
            // Capped so that a long run of digits cannot overflow the counter; the string still
            // receives every digit.
            exponentValue = std::min<long long>(exponentValue * 10 + (in.peek().unicode() - u'0'),
                                                1'000'000'000LL);
            exponent.push_back(static_cast<char>(in.peek().unicode()));
            in.advance();
        }
        // An E without digits is left out of the string: \"2e\" reads as 2 but is not a whole
        // number.
        whole = exponentDigits;
        if (exponentDigits) {
            number += exponent;
            magnitude += exponent[1] == '-' ? -exponentValue : exponentValue;
        }
    }

    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    // std::from_chars reports overflow and underflow alike and leaves value untouched, so the
    // magnitude decides: 1e400 gives 401 and infinity, 1e-400 gives -399 and zero.
    if (error == std::errc::result_out_of_range)
        value = seenNonZero && magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return {negative ? -value : value, whole && in.atEnd()};
}

} // namespace

double ReadNumber(QStringView text)
{
    return readNumber(text).value;
}

bool IsWholeNumber(QStringView text)
{
    return readNumber(text).whole;
}

} // namespace quillon
