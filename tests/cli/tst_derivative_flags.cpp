/*
 * Runs quillon-plot command lines through runPlotWords and checks what the derivative, tangent,
 * normal, area and monotonicity flags produce. Results are read back from CSV files or from the
 * text of a PDF sheet; for bad input the exit status is checked, and for refused values also the
 * message and the absence of files. Each test works in its own temporary folder and passes the
 * path that goes with OUT in its words. Expected values are exact text, such as fractions and
 * roots, so a change of notation fails as a wrong number does.
 */
#include "plot_words.h"
#include "support/pdf_pages.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using quillon::test::runPlotWords;

namespace {

// The rows of a --points file for one kind, as "kind,exact".
QStringList rowsOfKinds(const QString& path, const QStringList& kinds)
{
    QFile file(path);
    // This row equals no expected one, so a missing file shows up in the comparison itself.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("not written")};
    QStringList rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Splitting at commas is enough to find the kind, the second field. The exact text may
        // hold commas within its quotes, so it is taken as everything from the fifth field on, not
        // as one cell. A heading falls out because its second field is not a kind asked for.
        const QStringList cells = line.split(QLatin1Char(','));
        if (cells.size() >= 5 && kinds.contains(cells[1]))
            rows << cells[1] + QLatin1Char(',') + line.section(QLatin1Char(','), 4).remove(QLatin1Char('"'));
    }
    return rows;
}

} // namespace

class TestDerivativeFlags : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The families' own curves, differentiated exactly through the flags; a conic has a
    // tangent on each half that reaches x₀.
    void linesOfThePlots_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("rows");
        // The phase is in degrees and x₀ in radians: sin(2·π/6 + 60°) = sin 120° = √3/2, with
        // slope 2·cos 120° = −1.
        QTest::newRow("sine") << "sin txtA=1 txtW=2 txtFi=60 --tangent π/6"
                              << QStringList{"tangent,y = −(x − π/6) + √3/2"};
        // The slope of tan at π/4 is 1/cos²(π/4) = 2, so the normal's is −1/2.
        QTest::newRow("tangent at π/4") << "tan --tangent π/4 --normal π/4"
                                        << QStringList{"tangent,y = 2(x − π/4) + 1", "normal,y = −(1/2)(x − π/4) + 1"};
        QTest::newRow("power x²") << "power txtK=2 --tangent 1" << QStringList{"tangent,y = 2x − 1"};
        // The slope is ln 2, expected as a rounded decimal, hence ≈ in place of =.
        QTest::newRow("exponential 2ˣ at 0") << "exp txtD=2 --tangent 0" << QStringList{"tangent,y ≈ 0.6931x + 1"};
        QTest::newRow("circle, both halves") << "circle txtR=3 --tangent 0"
                                             << QStringList{"tangent,y = 3", "tangent,y = −3"};
        // Both halves of the circle end at x = 3 with the same vertical tangent, which must be
        // listed once, not twice.
        QTest::newRow("circle's end, vertical") << "circle txtR=3 --tangent 3" << QStringList{"tangent,x = 3"};
        // A tangent at t passes through (1, −3) when t² − 2t − 3 = 0, so t = −1 or 3. The rows are
        // expected in that order.
        QTest::newRow("through a point below x²")
            << "func txtExpr=x^2 txtXMin=-5 txtXMax=5 --tangent-through 1,-3"
            << QStringList{"tangent,y = −2x − 1", "tangent,y = 6x − 9"};
        // x² is never negative, so the area and the signed area agree here; answerKey has a case
        // where they differ.
        QTest::newRow("areas") << "func txtExpr=x^2 txtXMin=-1 txtXMax=2 --area 0,1 --area -1,1"
                               << QStringList{"area,S = 1/3，有向面积 1/3", "area,S = 2/3，有向面积 2/3"};
    }
    void linesOfThePlots()
    {
        QFETCH(QString, words);
        QTemporaryDir dir;
        const QString points = dir.filePath(QStringLiteral("points.csv"));
        const auto outcome = runPlotWords(QStringLiteral("--points OUT ") + words, points);
        QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
        // The whole list is compared, so the order counts and an extra row of these kinds fails.
        QTEST(rowsOfKinds(points, {QStringLiteral("tangent"), QStringLiteral("normal"), QStringLiteral("area")}), "rows");
    }

    // The table of values is of the last curve, f′ among them, not of a line drawn over one.
    void tableOfTheLastCurve_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("second");
        // The row checked is x = −4, where x² − 3x + 4 = 16 + 12 + 4 = 32. With --derivative the
        // last curve is f′ = 2x − 3, which gives −11.
        QTest::newRow("under a tangent and a normal") << "--tangent 1 --normal 1" << "-4,32,\"(−4, 32)\"";
        QTest::newRow("under an area") << "--area 0,1" << "-4,32,\"(−4, 32)\"";
        QTest::newRow("f′") << "--derivative --tangent 1" << "-4,-11,\"(−4, −11)\"";
    }
    void tableOfTheLastCurve()
    {
        QFETCH(QString, words);
        QTemporaryDir dir;
        const QString table = dir.filePath(QStringLiteral("t.csv"));
        const auto outcome = runPlotWords(QStringLiteral("--table OUT func txtExpr=x^2-3x+4 txtXMin=-5 txtXMax=5 ") + words, table);
        QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
        QFile file(table);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTEST(QString::fromUtf8(file.readAll()).section(QLatin1Char('\n'), 2, 2), "second");
    }

    void monotonicityFile()
    {
        QTemporaryDir dir;
        const QString table = dir.filePath(QStringLiteral("m.csv"));
        const auto outcome = runPlotWords(QStringLiteral("--monotonicity OUT func txtExpr=x^3-3x txtXMin=-2.5 txtXMax=2.5"), table);
        QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
        QFile file(table);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // f′ = 3x² − 3 changes sign at −1 and 1, giving three intervals. The extrema follow as
        // rows with from equal to to and sign 0. The ends are the overall minimum and maximum
        // because f(±5/2) = ±65/8 lies beyond the local values ±2.
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("from,to,sign,kind,exact\n"
                                "-2.5,-1,+,increasing,\"(−5/2, −1)\"\n"
                                "-1,1,-,decreasing,\"(−1, 1)\"\n"
                                "1,2.5,+,increasing,\"(1, 5/2)\"\n"
                                "-2.5,-2.5,0,minimum,\"(−5/2, −65/8)\"\n"
                                "-1,-1,0,local maximum,\"(−1, 2)\"\n"
                                "1,1,0,local minimum,\"(1, −2)\"\n"
                                "2.5,2.5,0,maximum,\"(5/2, 65/8)\"\n"));
    }

    // A sheet's answer key lists the lines and areas, f′'s monotonicity table, and with
    // --facts the monotonicity that f′ gives.
    void answerKey()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
        const auto outcome = runPlotWords(QStringLiteral("--sheet 1x1 --facts --answers -o OUT func txtExpr=x^3-3x "
                                                         "txtXMin=-2.5 txtXMax=2.5 --derivative --tangent 2 --area 0,1"),
                                          sheet);
        QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
        // simplified() turns each run of spaces and line ends into one space, so a table row can
        // be matched as one string whatever its layout.
        const QString text = quillon::test::pdfText(sheet).simplified();
        // At x = 2 the value is 2 and the slope 9, hence y = 9x − 16. From 0 to 1 the curve lies
        // below the axis: the integral is 1/4 − 3/2 = −5/4, and the area is 5/4.
        for (const char* listed : {"单调递增区间 (−5/2, −1)、(1, 5/2)", "单调递减区间 (−1, 1)", "切线 y = 9x − 16",
                                   "面积 S = 5/4，有向面积 −5/4", "x (−5/2, −1) −1 (−1, 1) 1 (1, 5/2)",
                                   "f′(x) + 0 − 0 +", "f(x) ↗ 极大值 2 ↘ 极小值 −2 ↗"})
            QVERIFY2(text.contains(QString::fromUtf8(listed)), qPrintable(text));
    }

    // Bad input: a message that says what is wrong, status 1, and no file at all.
    void refusals_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("message");
        QTest::newRow("a > b") << "func txtExpr=x^2 --area 2,1" << "积分下限 a = 2 不小于上限 b = 1！请检查。";
        QTest::newRow("outside the range") << "func txtExpr=x^2 txtXMin=-1 txtXMax=1 --tangent 3"
                                           << "x₀ = 3 不在函数的取值范围内！请检查。";
        QTest::newRow("pole") << "func txtExpr=1/x --tangent 0" << "函数在 x₀ = 0 处没有定义！请检查。";
        // The one-sided slopes exist but differ, so the message gives both.
        QTest::newRow("corner") << "func txtExpr=abs(x) --tangent 0"
                                << "x = 0 处没有切线：左侧斜率 −1，右侧斜率 1。";
        QTest::newRow("not a number") << "func txtExpr=x^2 --tangent abc" << "x₀ 的数据输入有误！请检查。";
        // 1e308 is still a finite double, so it must be refused for its range, not as a value that
        // cannot be read.
        QTest::newRow("far outside the range") << "func txtExpr=x^2 --tangent 1e308" << "x₀ ≈ 1e308 不在函数的取值范围内！请检查。";
        QTest::newRow("no derivative") << "func txtExpr=floor(x) --tangent 0.5" << "这个函数没有可以求出的导数。";
        // The point lies inside the parabola: a tangent at t would need t² = −1.
        QTest::newRow("no tangent through") << "func txtExpr=x^2 --tangent-through 0,1"
                                            << "过点 (0, 1) 的切线在取值范围内不存在。";
    }
    void refusals()
    {
        QFETCH(QString, words);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("out.png"));
        const QString points = dir.filePath(QStringLiteral("points.csv"));
        // Two files are asked for in one request, to show that a refusal leaves neither behind.
        const auto outcome = runPlotWords(QStringLiteral("-o OUT --points ") + points + QLatin1Char(' ') + words, picture);
        QCOMPARE(outcome.status, 1);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        QVERIFY(!QFile::exists(picture));
        QVERIFY(!QFile::exists(points));
    }

    // A flag given the wrong number of values ends with status 2, unlike the status 1 of values
    // that are read and then refused.
    void badValues_data()
    {
        QTest::addColumn<QString>("words");
        // --area takes two bounds joined by a comma, as in 0,1.
        QTest::newRow("one value for two") << "func --area 1";
        QTest::newRow("a value for none") << "func --derivative=1";
    }
    void badValues()
    {
        QFETCH(QString, words);
        QTemporaryDir dir;
        QCOMPARE(runPlotWords(QStringLiteral("-o OUT ") + words, dir.filePath(QStringLiteral("a.png"))).status, 2);
    }
};

QTEST_MAIN(TestDerivativeFlags)
#include "tst_derivative_flags.moc"
