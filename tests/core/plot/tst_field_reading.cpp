/*
 * Checks how text typed into a dialog field becomes a number, at three levels. readField is tested
 * alone, for formulas, for units and for text that is no formula, and is held against ReadNumber
 * for plain numbers. FieldReader then reads the fields of a small dialog by name and collects
 * notes on text it could not take whole. Last, the dialog's typed() must choose its follow-up by
 * the value read, not by the look of the text. The last two levels share one constant dialog.
 */
#include "core/plot/field_reading.h"
#include "core/plot/read_number.h"

#include <QtTest>

#include <cmath>
#include <limits>

using quillon::FieldReading;
using quillon::readField;

namespace {

// Two fields as a dialog records them: one measured in degrees, one without a unit.
const quillon::DialogFields& fixture()
{
    // Built on the first call and shared from then on, so the tests must not depend on changing
    // it. The last entry belongs to typing in txtA: the first list, for a negative value, sets
    // txtFi to -1, and the second sets it to 1.
    static const quillon::DialogFields dialog{
        "frmTest",
        "测试",
        {{"txtFi", "0", {0, 0, 615, 270}, "初相 Fi", "度"}, {"txtA", "1", {0, 0, 615, 270}, "振幅 A"}},
        {},
        {{"txtA", {{"txtFi", "-1"}}, {{"txtFi", "1"}}}}};
    return dialog;
}

} // namespace

class TestFieldReading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_data();
    void reads();
    void numbersReadAsBefore_data();
    void numbersReadAsBefore();
    void notesTextsThatAreNoNumbers();
    void typingFollowsTheValueRead();
};

void TestFieldReading::reads_data()
{
    // Qt Test converts a literal streamed into a row from UTF-8, so π, √ and full-width digits
    // arrive as single characters.
    QTest::addColumn<QString>("text");
    // In a degree field π stands for 180, so π/3 reads as 60; elsewhere it is 3.14159...
    QTest::addColumn<bool>("inDegrees");
    QTest::addColumn<double>("value");
    // False when the text as a whole could not be read and the value is merely what was salvaged
    // from its start.
    QTest::addColumn<bool>("whole");
    const double pi = 3.14159265358979323846;

    QTest::newRow("pi over three in degrees") << "π/3" << true << 60.0 << true;
    QTest::newRow("two pi in degrees") << "2π" << true << 360.0 << true;
    QTest::newRow("pi over three") << "π/3" << false << pi / 3 << true;
    QTest::newRow("pi in letters") << "pi/6" << false << pi / 6 << true;
    QTest::newRow("a half") << "1/2" << false << 0.5 << true;
    QTest::newRow("root two") << "√2" << false << std::sqrt(2.0) << true;
    QTest::newRow("root in letters, bracketed") << "sqrt(2)" << false << std::sqrt(2.0) << true;
    QTest::newRow("two root three") << "2√3" << false << 2 * std::sqrt(3.0) << true;
    // Taken from left to right as (3/4) * π, about 2.356, not as 3 / (4π), about 0.239.
    QTest::newRow("three quarters pi, as written") << "3/4π" << false << 3 * pi / 4 << true;
    QTest::newRow("two pi over three") << "2π/3" << false << 2 * pi / 3 << true;
    QTest::newRow("degrees in a degree field") << "60°" << true << 60.0 << true;
    QTest::newRow("degrees in words") << "45度" << true << 45.0 << true;
    // The degree sign converts to the field's own measure: 30 * π / 180 = π/6.
    QTest::newRow("degrees elsewhere are radians") << "30°" << false << pi / 6 << true;
    // Both terms are brought to degrees before adding: 45 + 15 = 60.
    QTest::newRow("pi and degrees added") << "π/4 + 15°" << true << 60.0 << true;
    QTest::newRow("full-width digit") << "２" << false << 2.0 << true;
    QTest::newRow("full-width fraction") << "－１／２" << false << -0.5 << true;
    QTest::newRow("true minus sign") << "−1" << false << -1.0 << true;
    QTest::newRow("minus pi over two in degrees") << "−π/2" << true << -90.0 << true;
    QTest::newRow("e") << "e" << false << std::exp(1.0) << true;
    // 2e1 is the number 20, and 20 / 4 = 5. The e counts as the constant only where no exponent
    // follows, as in the next row.
    QTest::newRow("an exponent is no e") << "2e1/4" << false << 5.0 << true;
    QTest::newRow("e after digits is a product") << "2e" << false << 2 * std::exp(1.0) << true;
    // The power binds first, giving -(2^2) = -4 rather than (-2)^2 = 4.
    QTest::newRow("sign looser than a power") << "-2^2" << false << -4.0 << true;
    QTest::newRow("square") << "(1/2)²" << false << 0.25 << true;
    QTest::newRow("brackets and blanks") << " 2 ( 1 + 1 ) " << false << 4.0 << true;
    QTest::newRow("times and divided by") << "3×4÷6" << false << 2.0 << true;
    QTest::newRow("a difference") << "5-3" << false << 2.0 << true;
    // An empty field is a proper 0, not a failed reading.
    QTest::newRow("empty") << "" << false << 0.0 << true;
    // Not a formula: the leading number, as before, and said so.
    QTest::newRow("trailing letters") << "12abc" << false << 12.0 << false;
    QTest::newRow("comma") << "1,5" << false << 1.0 << false;
    QTest::newRow("letters") << "abc" << true << 0.0 << false;
    QTest::newRow("lone minus") << "-" << false << 0.0 << false;
    QTest::newRow("x is no number") << "2x" << false << 2.0 << false;
    // The text starts with a bracket, so there is no leading number to fall back on and the value
    // is 0.
    QTest::newRow("unclosed bracket") << "(1+2" << false << 0.0 << false;
    // The formula fails as a whole, and the leading number 1 is what remains.
    QTest::newRow("division by zero") << "1/0" << false << 1.0 << false;
    QTest::newRow("root of a negative") << "√(0-1)" << false << 0.0 << false;
    // Balanced, and worth 1 by arithmetic, but nested too deep to be accepted. It falls back like
    // other failed formulas, and the leading bracket makes that 0.
    QTest::newRow("nesting past any formula") << QString(300, QLatin1Char('(')) + "1" + QString(300, QLatin1Char(')'))
                                              << false << 0.0 << false;
}

void TestFieldReading::reads()
{
    QFETCH(QString, text);
    QFETCH(bool, inDegrees);
    QFETCH(double, value);
    QFETCH(bool, whole);
    const FieldReading reading = readField(text, inDegrees);
    // The tolerance is relative above 1 and absolute below it: for 360 it is 3.6e-13, for 0.5 it
    // is 1e-15. On failure, 17 digits are enough to tell any two doubles apart.
    QVERIFY2(std::fabs(reading.value - value) <= 1e-15 * std::max(1.0, std::fabs(value)),
             qPrintable(QString::number(reading.value, 'g', 17)));
    QCOMPARE(reading.whole, whole);
}

// A text that is a number reads exactly as ReadNumber reads it, overflow included.
void TestFieldReading::numbersReadAsBefore_data()
{
    QTest::addColumn<QString>("text");
    for (const char* text : {"12", "1 000", "  -2.5e1", ".5", "+3", "2E3", "7.", "0.1", "- 7", "1 e - 2",
                             "1e400", "-1e400", "1e-400", "5e-324", "1.7976931348623157e308"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

void TestFieldReading::numbersReadAsBefore()
{
    QFETCH(QString, text);
    // Read as a degree field although ReadNumber is told no unit: a plain number is already in the
    // field's own measure and must not be converted.
    const FieldReading reading = readField(text, true);
    QCOMPARE(reading.value, quillon::ReadNumber(text));
    // 0 and -0 compare as equal, so the sign is checked separately.
    QVERIFY(std::signbit(reading.value) == std::signbit(quillon::ReadNumber(text)));
    QVERIFY(reading.whole);
}

void TestFieldReading::notesTextsThatAreNoNumbers()
{
    quillon::FieldReader read(fixture());
    QCOMPARE(read("txtFi", u"abc"), 0.0);
    // txtA has no unit, so π is in radians, and a formula read whole leaves no note.
    QCOMPARE(read("txtA", u"π/2"), 3.14159265358979323846 / 2);
    QCOMPARE(read("txtFi", u"abc"), 0.0); // read again, noted once
    QCOMPARE(read("txtA", u"-2.5x"), -2.5);
    // Notes come in the order of first reading, name the field by its caption and write a negative
    // value with the true minus sign.
    QCOMPARE(read.notes(), (QStringList{"初相 Fi 读作 0", "振幅 A 读作 −2.5"}));
}

void TestFieldReading::typingFollowsTheValueRead()
{
    QCOMPARE(QString::fromLatin1(fixture().typed("txtA", u"−4").front().text), QStringLiteral("-1"));
    QCOMPARE(QString::fromLatin1(fixture().typed("txtA", u"-4").front().text), QStringLiteral("-1"));
    // The text starts with a positive number but is worth -3, so the negative list must apply.
    // Looking at the first character or the leading number would pick the wrong one.
    QCOMPARE(QString::fromLatin1(fixture().typed("txtA", u"1-4").front().text), QStringLiteral("-1"));
    QCOMPARE(QString::fromLatin1(fixture().typed("txtA", u"4").front().text), QStringLiteral("1"));
}

QTEST_APPLESS_MAIN(TestFieldReading)
#include "tst_field_reading.moc"
