#pragma once

#include <QString>
#include <QStringView>

namespace quillon {

// Text as the program writes it, in the words it is read aloud in: what screen readers
// and the program's own voice are given, while the screen, the braille view and the
// tactile page keep the written signs. Fractions are read from below ("12 分之派"),
// roots, powers and logarithms in words ("根号 3", "x 的平方", "以 2 为底 x 的对数"), the
// minus as "负" (or "减" between terms), decimals in Chinese numerals with their point
// ("1.73" → "一点七三", which speech engines would read without it), the signs as their
// words ("等于", "度", "小于等于"). Whole numbers keep their digits; words, file names,
// paths and keys ("Ctrl+S") stay as they are.
QString spokenText(const QString& written);

// The digits of a whole number in Chinese numerals: "0" → "零", "12" → "十二", "105" →
// "一百零五", "20000" → "二万"; from 10^16 on, digit by digit.
QString chineseNumber(QStringView digits);

} // namespace quillon
