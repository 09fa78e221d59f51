/*
 * Checks that ReadNumber takes the longest leading number from a text and gives 0 where there is
 * none, so bad input yields a value and not an error. Table rows fix which characters are skipped,
 * which end the number and what happens at the limits of double. MaxOf, MinOf and marginFor are
 * checked here as well.
 */
#include "core/plot/plot_state.h"
#include "core/plot/read_number.h"

#include <QtTest>

#include <clocale>
#include <cmath>
#include <limits>

using quillon::ReadNumber;

class TestReadNumber : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_data();
    void reads();
    void ignoresTheLocale();
    void equalArgumentsGiveTheSecond();
    void marginGrowsEveryTenUnits_data();
    void marginGrowsEveryTenUnits();
};

void TestReadNumber::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    const double inf = std::numeric_limits<double>::infinity();

    QTest::newRow("trailing letters") << "12abc" << 12.0;
    QTest::newRow("comma stops") << "1,5" << 1.0;
    QTest::newRow("inner blank") << "1 000" << 1000.0;
    QTest::newRow("blanks then exponent") << "  -2.5e1x" << -25.0;
    QTest::newRow("leading period") << ".5" << 0.5;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // Blanks, tabs and line feeds are dropped wherever they stand, so this reads as 42.5. A
    // carriage return is not among them and ends the number.
    QTest::newRow("tabs and line feeds anywhere") << "\t4\n2 .\t5" << 42.5;
    QTest::newRow("blank after sign") << "- 7" << -7.0;
    QTest::newRow("blanks inside exponent") << "1 e - 2" << 0.01;
    QTest::newRow("plus sign") << "+3" << 3.0;
    QTest::newRow("second period stops") << "1.2.3" << 1.2;
    // An exponent letter counts only if digits follow, with or without a sign. Otherwise reading
    // falls back to the mantissa, here 5.
    QTest::newRow("exponent without digits") << "5e" << 5.0;
    QTest::newRow("exponent sign without digits") << "5e+" << 5.0;
    QTest::newRow("capital exponent") << "2E3" << 2000.0;
    QTest::newRow("trailing period") << "7." << 7.0;
    QTest::newRow("period alone") << "." << 0.0;
    QTest::newRow("sign after digits stops") << "5-3" << 5.0;
    QTest::newRow("radix prefix is not a number") << "&H10" << 0.0;
    QTest::newRow("only E is an exponent letter") << "1d3" << 1.0;
    QTest::newRow("full-width digits") << QString::fromUtf8("１２") << 0.0;
    QTest::newRow("chinese text") << QString::fromUtf8("三") << 0.0;
    QTest::newRow("nan is text") << "nan" << 0.0;
    QTest::newRow("inf is text") << "inf" << 0.0;
    QTest::newRow("carriage return stops") << "4\r2" << 4.0;
    QTest::newRow("overflow") << "1e400" << inf;
    QTest::newRow("negative overflow") << "-1e400" << -inf;
    QTest::newRow("overflow by digits") << QString(QLatin1Char('9')).repeated(10000) << inf;
    // The value is 1e309, above the largest double, although the mantissa is below 1. Mantissa and
    // exponent have to be judged together.
    QTest::newRow("overflow with small mantissa") << "0.001e312" << inf;
    QTest::newRow("underflow") << "1e-400" << 0.0;
    QTest::newRow("underflow by fraction digits")
        << QStringLiteral("0.") + QString(QLatin1Char('0')).repeated(5000) + QStringLiteral("1") << 0.0;
    // The exponent, about 1e20, exceeds even a 64-bit integer, so accumulating it must not wrap
    // around.
    QTest::newRow("huge exponent digits") << "1e99999999999999999999" << inf;
    QTest::newRow("largest double") << "1.7976931348623157e308" << 1.7976931348623157e308;
    QTest::newRow("smallest subnormal") << "5e-324" << 5e-324;
    QTest::newRow("rounded to nearest") << "0.1" << 0.1;
}

void TestReadNumber::reads()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(ReadNumber(text), expected);
}

void TestReadNumber::ignoresTheLocale()
{
    QLocale::setDefault(QLocale(QLocale::German));
    // setlocale returns null if this locale is not installed. The C locale then stays as it was,
    // and only the QLocale default is German.
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    QCOMPARE(ReadNumber(u"2.5"), 2.5);
    QCOMPARE(ReadNumber(u"2,5"), 2.0);
    // Both locale settings are process-wide and would otherwise remain German for later slots.
    if (previous)
        std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

// On a tie both functions give their second argument, as a > b ? a : b does. std::max and std::min
// give the first and would fail here.
void TestReadNumber::equalArgumentsGiveTheSecond()
{
    // 0 and -0 compare equal, so the sign shows which argument came back.
    QVERIFY(std::signbit(quillon::MaxOf(0.0, -0.0)));
    QVERIFY(std::signbit(quillon::MinOf(0.0, -0.0)));
    QVERIFY(!std::signbit(quillon::MaxOf(-0.0, 0.0)));
    QVERIFY(!std::signbit(quillon::MinOf(-0.0, 0.0)));
    QCOMPARE(quillon::MaxOf(0, -3), 0.0);
    QCOMPARE(quillon::MinOf(0, 3), 0.0);
    QCOMPARE(quillon::MaxOf(2, 2), 2.0);
}

// The margin is 0.5 plus one for each full ten units of width: 9.999 gives 0.5, 10 gives 1.5, and
// 25 gives 2 + 0.5.
void TestReadNumber::marginGrowsEveryTenUnits_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("margin");
    QTest::newRow("zero") << 0.0 << 0.5;
    QTest::newRow("just below ten") << 9.999 << 0.5;
    QTest::newRow("ten") << 10.0 << 1.5;
    QTest::newRow("default sine") << 6.28318530717958 + 0.5 << 0.5;
    QTest::newRow("twenty-five") << 25.0 << 2.5;
}

void TestReadNumber::marginGrowsEveryTenUnits()
{
    QFETCH(double, width);
    QFETCH(double, margin);
    QCOMPARE(quillon::marginFor(width), margin);
}

QTEST_APPLESS_MAIN(TestReadNumber)
#include "tst_read_number.moc"
