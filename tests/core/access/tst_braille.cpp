/*
 * Compares the Braille cells that toBraille gives for a label with those of the liblouis
 * reference, and checks how brailleLines cuts cells into lines of a set width. Each label row has
 * two texts: the label itself, and the spelling handed to the reference, which differs where
 * raised or lowered characters are written out with ^ and _.
 */
#include "core/access/braille.h"
#include "support/liblouis_reference.h"

#include <QtTest>

using quillon::test::louis;

class TestBraille : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void labelsAreLiblouisBraille_data();
    void labelsAreLiblouisBraille();
    void linesBreakAtBlanks();
};

void TestBraille::labelsAreLiblouisBraille_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("asLiblouisReadsIt");
    QTest::newRow("tick number") << QStringLiteral("3") << QStringLiteral("3");
    QTest::newRow("negative decimal") << QStringLiteral("−2.5") << QStringLiteral("−2.5");
    QTest::newRow("multiple of π") << QStringLiteral("3π/2") << QStringLiteral("3π/2");
    QTest::newRow("axis letter") << QStringLiteral("x") << QStringLiteral("x");
    QTest::newRow("formula") << QStringLiteral("y = 2sin(2x + 30°)，0° ≤ x ≤ 360°")
                             << QStringLiteral("y = 2sin(2x + 30°)，0° ≤ x ≤ 360°");
    QTest::newRow("Chinese") << QStringLiteral("正弦函数") << QStringLiteral("正弦函数");
    // The raised and lowered digits that the table has no sign for are spelled out.
    QTest::newRow("exponent") << QStringLiteral("y = x²") << QStringLiteral("y = x^2");
    QTest::newRow("exponent of digits") << QStringLiteral("x¹²") << QStringLiteral("x^12");
    QTest::newRow("base") << QStringLiteral("log₂x") << QStringLiteral("log_2x");
    QTest::newRow("raised x") << QStringLiteral("y = 2ˣ") << QStringLiteral("y = 2^x");
}

void TestBraille::labelsAreLiblouisBraille()
{
    QFETCH(QString, text);
    QFETCH(QString, asLiblouisReadsIt);
    QString reason;
    const std::optional<QString> braille = quillon::toBraille(text, &reason);
    // A missing result fails the row with the reason as its message; this has to come before the
    // optional is dereferenced.
    QVERIFY2(braille, qPrintable(reason));
    QCOMPARE(*braille, louis(asLiblouisReadsIt));
    // Agreement with the reference would not rule out characters that both left untranslated, so
    // each cell must also lie in the Unicode Braille block.
    for (const QChar cell : *braille)
        QVERIFY(cell.unicode() >= 0x2800 && cell.unicode() <= 0x28ff);
}

void TestBraille::linesBreakAtBlanks()
{
    const QChar blank(quillon::BrailleBlank);
    const QString a(3, QChar(0x2801)), b(4, QChar(0x2803));
    // After the blank when it is in the second half of the line, else at the width.
    QCOMPARE(quillon::brailleLines(a + blank + b, 5), (QStringList{a + blank, b}));
    // With no blank to break at, the cut falls at the width: 12 cells give lines of 5, 5 and 2.
    QCOMPARE(quillon::brailleLines(QString(12, QChar(0x2801)), 5).size(), 3);
    // A blank just past the width leaves the line full, never longer.
    const QString full(5, QChar(0x2801));
    QCOMPARE(quillon::brailleLines(full + blank + b, 5), (QStringList{full, blank + b}));
    // Empty input still gives one line, an empty one, not an empty list.
    QCOMPARE(quillon::brailleLines(QString(), 5), QStringList{QString()});
}

QTEST_GUILESS_MAIN(TestBraille)
#include "tst_braille.moc"
