/*
 * Checks two conversions: spokenText, which turns mathematical notation inside Chinese text into
 * words, and chineseNumber, which turns a string of digits into Chinese numerals. Both tests are
 * tables of input and exact expected output, so a change in spacing or word order fails a row just
 * as a wrong word does.
 */
#include "core/access/spoken_text.h"

#include <QtTest>

// What screen readers and the program's voice are given for the program's written text.
class TestSpokenText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readAloud_data();
    void readAloud();
    void numerals_data();
    void numerals();
};

void TestSpokenText::readAloud_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("spoken");
    const auto row = [](const char* name, const char* written, const char* spoken) {
        QTest::newRow(name) << QString::fromUtf8(written) << QString::fromUtf8(spoken);
    };
    // The trace, the key points and the frame as the canvas says them.
    row("exact x and y", "描点 x = π/4（45°），y = √2/2", "描点 x 等于 4 分之派（45 度），y 等于 2 分之根号 2");
    row("a multiple of π and a negative root", "描点 x = 3π/2（270°），y = −√3",
        "描点 x 等于 2 分之 3 派（270 度），y 等于负根号 3");
    // Numbers with a decimal point are written out in numerals, digit by digit after the point;
    // whole numbers keep their digits.
    row("decimals keep their point", "x = 0.8864，y = −1.73", "x 等于零点八八六四，y 等于负一点七三");
    row("the frame", "横轴 −0.5 到 6.78，纵轴 −4.14 到 4.14。",
        "横轴负零点五到六点七八，纵轴负四点一四到四点一四。");
    row("a key point", "最大值点 (π/12, 2)", "最大值点 (12 分之派, 2)");
    row("root times a number over a number", "(3√2/2, 0)", "(2 分之 3 根号 2, 0)");
    // Formulas as the plots write them.
    row("a sum of terms", "y = x² − 2x − 3", "y 等于 x 的平方减 2x 减 3");
    row("a phase in a sine", "y = 2sin(2x + π/3)", "y 等于 2sin(2x 加 3 分之派)");
    row("squares over squares", "x²/a² + y²/b² = 1", "a 的平方分之 x 的平方加 b 的平方分之 y 的平方等于 1");
    // The parentheses stay, because without them the square would seem to belong to the 1 alone.
    row("a fraction in parentheses, squared", "y = (1/x)²", "y 等于 (x 分之 1) 的平方");
    // The minus covers the whole quotient, so it is said before the denominator.
    row("a function over a number", "y = −cot(x)/2", "y 等于负 2 分之 cot(x)");
    row("functions and roots over each other", "y = sin(x)/cos(x) + 1/√x + √(x + 1)/2",
        "y 等于 cos(x) 分之 sin(x) 加根号 x 分之 1 加 2 分之根号 (x 加 1)");
    // Exponents 2 and 3 have words of their own, 平方 and 立方; others are read as a power with 次方.
    row("raised exponents", "y = x⁻¹，y = 2ˣ，y = x³", "y 等于 x 的负 1 次方，y 等于 2 的 x 次方，y 等于 x 的立方");
    row("typed exponents", "y = x^(1/2)，y = 2^x", "y 等于 x 的 2 分之 1 次方，y 等于 2 的 x 次方");
    row("logarithms", "y = log₂x，y = log_(1/2)x", "y 等于以 2 为底 x 的对数，y 等于以 2 分之 1 为底 x 的对数");
    row("scientific notation", "y = 1e20·sin(x)，r = 1e−30",
        "y 等于 1 乘 10 的 20 次方乘 sin(x)，r 等于 1 乘 10 的负 30 次方");
    // The bars are not spoken; the words for absolute value follow the whole expression between
    // them.
    row("an absolute value typed", "y = |x - 1|", "y 等于 x 减 1 的绝对值");
    // The same typed hyphen would be 减 between two terms, but at the start of an expression it is
    // a sign and is read 负.
    row("a typed minus", "y = -1 + 2sin(t)", "y 等于负 1 加 2sin(t)");
    row("a range", "0.15 ≤ x ≤ 10", "零点一五小于等于 x 小于等于 10");
    row("a numbered curve", "第 2 条曲线，余弦函数，", "第 2 条曲线，余弦函数，");
    // What is not mathematics stays as it is.
    row("file names and paths", "已保存 lesson-1.quillon。无法写入 /tmp/a/2.5/qd.bmp",
        "已保存 lesson-1.quillon。无法写入 /tmp/a/2.5/qd.bmp");
    row("keys", "Ctrl+Shift+Z 重做，Shift+F10 打开画布菜单，F1 再听", "Ctrl+Shift+Z 重做，Shift+F10 打开画布菜单，F1 再听");
    // Two points make a version, not a decimal, and the hyphens of an option are no minus signs.
    row("a version and an option", "1.5.2 版，--sound-speed 6", "1.5.2 版，--sound-speed 6");
}

void TestSpokenText::readAloud()
{
    QFETCH(QString, written);
    QTEST(quillon::spokenText(written), "spoken");
}

void TestSpokenText::numerals_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("numerals");
    const auto row = [](const char* digits, const char* numerals) {
        QTest::newRow(digits) << QString::fromLatin1(digits) << QString::fromUtf8(numerals);
    };
    row("0", "零");
    row("7", "七");
    row("10", "十");
    // A leading ten drops its 一, as here, but within a larger number it is kept: 110 is 一百一十.
    row("12", "十二");
    row("20", "二十");
    row("105", "一百零五");
    row("110", "一百一十");
    row("360", "三百六十");
    // A run of zeros inside a number is said once, as in 1005; zeros at the end, as in 1050, are
    // not said.
    row("1005", "一千零五");
    row("1050", "一千零五十");
    row("20000", "二万");
    row("100000", "十万");
    row("10050", "一万零五十");
    // In groups of four this is 1, 0001 and 0000: the gap before the 1 in the middle group needs a
    // 零, and the empty last group says nothing.
    row("100010000", "一亿零一万");
    row("10001000", "一千万一千");
    // The groups are 123, 4567, 8901 and 2345. The top group counts 万 of 亿, so 亿 is said once,
    // after the second group.
    row("123456789012345", "一百二十三万四千五百六十七亿八千九百零一万二千三百四十五");
    row("0012", "十二");
    // Past what the groups name, digit by digit.
    row("12345678901234567", "一二三四五六七八九零一二三四五六七");
}

void TestSpokenText::numerals()
{
    QFETCH(QString, digits);
    QTEST(quillon::chineseNumber(digits), "numerals");
}

QTEST_APPLESS_MAIN(TestSpokenText)
#include "tst_spoken_text.moc"
