#pragma once

#include <QChar>
#include <QStringView>

namespace quillon {

// The lenient number entry of every numeric field. Blanks, tabs and line feeds are
// ignored wherever they stand; then an optional sign, digits with at most one period,
// and an optional exponent (E or e, optional sign, digits). Reading stops at the first
// character that cannot continue the number; text that does not begin with one reads 0.
// The period is the decimal separator whatever the locale. A number beyond the double
// range reads as an infinity of its sign, one below it as a zero of its sign.
double ReadNumber(QStringView text);
// Whether ReadNumber reads the whole text as its number: nothing but blanks is left over.
bool IsWholeNumber(QStringView text);

// The digits a number is written with, whatever other scripts count as digits.
inline bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace quillon
