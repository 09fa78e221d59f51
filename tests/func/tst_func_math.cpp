/*
 * Plots a typed formula on the fixture's canvas and checks the mathematics the program then states
 * about it: key points, the sentence made from them, the value table and the pieces between
 * breaks. The plot has to come first, since the functions tested read the graph from the canvas by
 * its index, counted from 0. Expectations given as strings check order, exact form and the sign ≈
 * together with the values. Each data row gets a fresh fixture, so no graph of an earlier row can
 * shift an index.
 */
#include "core/math/key_points.h"
#include "core/math/key_words.h"
#include "core/math/value_table.h"
#include "func/func_plots.h"
#include "support/plot_fixture.h"
#include "trig/trig_plots.h"

#include <QtTest>

#include <cmath>

using namespace quillon;
using quillon::test::PlotFixture;

namespace {

FuncFields graphOf(const QString& formula, const QString& from, const QString& to)
{
    return {formula, from, to, {}, {}, FuncForm::Graph};
}

// The key points of the graph as "kind exact" rows, in their order.
QStringList rowsOf(const Canvas& canvas, std::size_t graph)
{
    QStringList rows;
    // The list's own order is kept, so points out of order fail the comparison. The rows run from
    // left to right, and a point with two roles, such as a minimum that is zero, has a row for
    // each.
    for (const KeyPoint& p : keyPointsOf(canvas, graph))
        rows << QLatin1String(keyKindName(p.kind)) + QLatin1Char(' ') + p.exact;
    return rows;
}

} // namespace

class TestFuncMath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyPointsAreFoundOnTheFormula_data();
    void keyPointsAreFoundOnTheFormula();
    void localAndGreatestWords_data();
    void localAndGreatestWords();
    void tableSaysWhereThereIsNoValue_data();
    void tableSaysWhereThereIsNoValue();
    void noPieceCrossesAPole();
    void typedSineMeetsTheCosine_data();
    void typedSineMeetsTheCosine();
};

void TestFuncMath::keyPointsAreFoundOnTheFormula_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");
    // Notes that take the place of a list too long to give; empty in the other rows.
    QTest::addColumn<QStringList>("facts");
    // Worked out by hand: f(−1) = f(3) = 4 are the greatest values, at both ends.
    QTest::newRow("touching zero at the minimum")
        << "x^2-2x+1" << "-1" << "3"
        << QStringList{"maximum (−1, 4)", "y-intercept (0, 1)", "minimum (1, 0)", "zero (1, 0)", "maximum (3, 4)"}
        << QStringList{};
    // The turns lie at ±√3/3, where y = ∓2√3/9; f(±2) = ±6.
    QTest::newRow("three zeros and two turns")
        << "x^3-x" << "-2" << "2"
        << QStringList{"minimum (−2, −6)", "zero (−1, 0)", "local maximum (−√3/3, 2√3/9)", "zero (0, 0)",
                       "y-intercept (0, 0)", "local minimum (√3/3, −2√3/9)", "zero (1, 0)", "maximum (2, 6)"}
        << QStringList{};
    // The greatest value 65/8 = 8.125 is at the end, not at the turn (−1, 2).
    QTest::newRow("the greatest value at the end")
        << "x^3-3x" << "-2.5" << "2.5"
        << QStringList{"minimum (−5/2, −65/8)", "zero (−√3, 0)", "local maximum (−1, 2)", "zero (0, 0)",
                       "y-intercept (0, 0)", "local minimum (1, −2)", "zero (√3, 0)", "maximum (5/2, 65/8)"}
        << QStringList{};
    // f(−1/3) = −1/27 − 1/9 + 1/3 = 5/27; the zeros 0 and (1 ± √5)/2.
    QTest::newRow("a third and sums with a root")
        << "x^3-x^2-x" << "-2" << "2"
        << QStringList{"minimum (−2, −10)", "zero ((1 − √5)/2, 0)", "local maximum (−1/3, 5/27)", "zero (0, 0)",
                       "y-intercept (0, 0)", "local minimum (1, −1)", "zero ((1 + √5)/2, 0)", "maximum (2, 2)"}
        << QStringList{};
    // Zeros 2cos 40°, 2cos 80°, 2cos 160° have no exact form here; each turn ties with an end.
    QTest::newRow("zeros without an exact form, turns that tie with the ends")
        << "x^3-3x+1" << "-2" << "2"
        << QStringList{"minimum (−2, −1)", "zero (≈ −1.879, 0)", "maximum (−1, 3)", "y-intercept (0, 1)",
                       "zero (≈ 0.3473, 0)", "minimum (1, −1)", "zero (≈ 1.532, 0)", "maximum (2, 3)"}
        << QStringList{};
    // 0.3² − 2 = −1.91 at the left end, and the sign changes at √2 ≈ 1.414. No y-intercept is
    // listed, as 0 lies left of the range.
    QTest::newRow("a zero between samples")
        << "x^2-2" << "0.3" << "2"
        << QStringList{"minimum (3/10, −1.91)", "zero (√2, 0)", "maximum (2, 2)"} << QStringList{};
    // At the corner the slope jumps from −1 to 1 and is never 0, so a zero of the derivative can't
    // give this turn. The right end gives 1/2, neither greatest nor least, and gets no row.
    QTest::newRow("a turn at a corner, y-intercept in the range")
        << "|x-0.5|" << "-1" << "1"
        << QStringList{"maximum (−1, 3/2)", "y-intercept (0, 1/2)", "minimum (1/2, 0)", "zero (1/2, 0)"}
        << QStringList{};
    QTest::newRow("zeros at both ends, x in π")
        << "sin(x)" << "0" << "2π"
        << QStringList{"zero (0, 0)", "y-intercept (0, 0)", "maximum (π/2, 1)", "zero (π, 0)",
                       "minimum (3π/2, −1)", "zero (2π, 0)"}
        << QStringList{};
    // At 3π/2 the value is −1 + 1 = 0 but the sign doesn't change, so a search for changes of sign
    // alone would miss this zero.
    QTest::newRow("one zero where the curve touches")
        << "sin(x)+1" << "0" << "2π"
        << QStringList{"y-intercept (0, 1)", "maximum (π/2, 2)", "minimum (3π/2, 0)", "zero (3π/2, 0)"}
        << QStringList{};
    // 7π/2 ≈ 10.9956 is written in π, never as a rounded 11; sin 10 ≈ −0.5440 is the greatest.
    QTest::newRow("a turn near the end of the range")
        << "sin(x)" << "10" << "11" << QStringList{"maximum (10, ≈ −0.5440)", "minimum (7π/2, −1)"}
        << QStringList{};
    // The domain begins at 0, inside the range. That one point is zero, least value and
    // y-intercept, though the curve has nothing to its left.
    QTest::newRow("defined on one side: a zero where the domain starts")
        << "sqrt(x)" << "-1" << "4"
        << QStringList{"zero (0, 0)", "minimum (0, 0)", "y-intercept (0, 0)", "maximum (4, 2)"} << QStringList{};
    // The ends' greatest values lie above the frame fitted to the curve.
    QTest::newRow("a turn too flat for the slope in doubles")
        << "x^1000" << "-1.1" << "1.1" << QStringList{"minimum (0, 0)", "zero (0, 0)", "y-intercept (0, 0)"}
        << QStringList{};
    // x = 3∛x at ±3√3; 1 − x^(−2/3) = 0 at ±1, where y = ∓2; f(±8) = ±2 ties with those.
    QTest::newRow("the real cube root, negative too")
        << "x-3cbrt(x)" << "-8" << "8"
        << QStringList{"minimum (−8, −2)", "zero (−3√3, 0)", "maximum (−1, 2)", "zero (0, 0)", "y-intercept (0, 0)",
                       "minimum (1, −2)", "zero (3√3, 0)", "maximum (8, 2)"}
        << QStringList{};
    QTest::newRow("no least value towards a pole")
        << "ln(x)" << "-1" << "4" << QStringList{"zero (1, 0)", "maximum (4, ≈ 1.386)"} << QStringList{};
    // The sign changes at 0 without a zero there. The ends, −1/2 and 1/2, are no extremes either,
    // because the values near 0 go beyond both.
    QTest::newRow("a pole is no zero") << "1/x" << "-2" << "2" << QStringList{} << QStringList{};
    QTest::newRow("no y-intercept outside the range")
        << "x^2-1" << "2" << "3" << QStringList{"minimum (2, 3)", "maximum (3, 8)"} << QStringList{};
    // Zeros and turns crowd together without end near 0, so both lists pass 50 and are dropped
    // whole, each for a note.
    QTest::newRow("too many turns to list")
        << "sin(1/x)" << "-1" << "1" << QStringList{}
        << QStringList{"零点多于 50 个，未列出", "极值点多于 50 个，未列出"};
}

void TestFuncMath::keyPointsAreFoundOnTheFormula()
{
    QFETCH(QString, formula);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, facts);
    PlotFixture f;
    QVERIFY(plotFunction(graphOf(formula, from, to), f.context()));
    QCOMPARE(rowsOf(f.canvas, 0), expected);
    QCOMPARE(f.canvas.graphs()[0].description.math->facts, facts);
}

void TestFuncMath::localAndGreatestWords_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("traced"); // what the trace point says on the second point
    QTest::newRow("greatest at the end, a local turn inside")
        << "x^3-3x" << "2.5"
        << "最大值点 (5/2, 65/8)，最小值点 (−5/2, −65/8)，极大值点 (−1, 2)，极小值点 (1, −2)，"
           "零点 −√3、0、√3，与 y 轴的交点 (0, 0)。"
        << "零点 x = −√3，y = 0";
    // An x without an exact form takes ≈ in place of the equal sign. A greatest value reached
    // twice is named with both its points.
    QTest::newRow("approximate zeros are said with ≈")
        << "x^3-3x+1" << "2"
        << "最大值点 (−1, 3)、(2, 3)，最小值点 (−2, −1)、(1, −1)，零点 ≈ −1.879、≈ 0.3473、≈ 1.532，"
           "与 y 轴的交点 (0, 1)。"
        << "零点 x ≈ −1.879，y = 0";
}

void TestFuncMath::localAndGreatestWords()
{
    QFETCH(QString, formula);
    QFETCH(QString, to);
    QFETCH(QString, sentence);
    QFETCH(QString, traced);
    PlotFixture f;
    // The minus sign is put before the text, so a row's upper end must be a single number: 2.5
    // gives -2.5, but 1+1 would give -1+1, which is 0.
    QVERIFY(plotFunction(graphOf(formula, QStringLiteral("-") + to, to), f.context()));
    QCOMPARE(keyPointsSentence(f.canvas, 0), sentence);
    QCOMPARE(keyPointSentence(keyPointsOf(f.canvas, 0)[1], false), traced);
}

void TestFuncMath::tableSaysWhereThereIsNoValue_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rows"); // some of the table's rows, x and y
    // Both ends of this range are poles of the tangent. Angles are given in π and in degrees: π/10
    // is 18°, with a tangent of about 0.3249.
    QTest::newRow("tangent at its poles") << "tan(x)" << "-π/2" << "π/2"
                                          << QStringList{"−π/2（−90°）\t无定义", "π/10（18°）\t≈ 0.3249",
                                                         "π/2（90°）\t无定义"};
    QTest::newRow("a pole at zero") << "1/x" << "-1" << "1" << QStringList{"0\t无定义", "1/5\t5"};
    // 2^1000 ≈ 1.07e301 is still below the largest double, about 1.8e308, so the table must give
    // it as a value.
    QTest::newRow("a huge value is a value")
        << "x^1000" << "-2" << "2" << QStringList{"−2\t≈ 1.072e301", "0\t0"};
    QTest::newRow("no root of a negative") << "sqrt(x)" << "-1" << "4"
                                           << QStringList{"−1\t无定义", "0\t0", "4\t2"};
}

void TestFuncMath::tableSaysWhereThereIsNoValue()
{
    QFETCH(QString, formula);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);
    PlotFixture f;
    QVERIFY(plotFunction(graphOf(formula, from, to), f.context()));
    // Each table row becomes one line, and contains compares whole lines, so x, the tab and y all
    // have to match. Table rows that the data doesn't list are not looked at.
    const QStringList table = tabSeparated(valueTable(f.canvas, 0)).split(QLatin1Char('\n'));
    for (const QString& row : rows)
        QVERIFY2(table.contains(row), qPrintable(table.join(QStringLiteral(" | "))));
}

void TestFuncMath::noPieceCrossesAPole()
{
    PlotFixture f;
    QVERIFY(plotFunction(graphOf("1/x", "-2", "2"), f.context()));
    const GraphMath& math = *f.canvas.graphs()[0].description.math;
    QCOMPARE(math.pieces.size(), std::size_t(2));
    // The comparison is strict so that a piece may end at the pole itself; one with 0 inside it
    // fails.
    for (const CurvePiece& piece : math.pieces)
        QVERIFY2(!(piece.from < 0 && piece.to > 0), qPrintable(QStringLiteral("%1 to %2").arg(piece.from).arg(piece.to)));
    // 1/0.5 is exactly 2 in doubles, so no tolerance is needed. The pole gives an empty list, not
    // an infinity.
    QCOMPARE(math.valuesAt(0.5), std::vector<double>{2});
    QVERIFY(math.valuesAt(0).empty());
}

void TestFuncMath::typedSineMeetsTheCosine_data()
{
    // Drawn second, the typed curve meets the cosine along its own pieces; drawn first, the
    // cosine meets it by its level.
    QTest::addColumn<bool>("typedFirst");
    QTest::newRow("typed curve drawn second") << false;
    QTest::newRow("typed curve drawn first") << true;
}

void TestFuncMath::typedSineMeetsTheCosine()
{
    QFETCH(bool, typedFirst);
    PlotFixture f;
    // The lambdas hold the fixture by reference and draw nothing until called, so one test body
    // can draw the two curves in either order on one canvas.
    const auto typed = [&] { return plotFunction(graphOf("sin(x)", "0", "2\u03c0"), f.context()); };
    const auto cosine = [&] { return plotAngleCurve(AngleCurve::Cosine, defaultFields(AngleCurve::Cosine), f.context()); };
    QVERIFY(typedFirst ? typed() : cosine());
    // Set between the two plots, so that the second curve joins the first, which the intersections
    // need.
    f.options.overlay = true;
    QVERIFY(typedFirst ? cosine() : typed());
    std::vector<KeyPoint> meetings;
    for (const KeyPoint& p : keyPointsOf(f.canvas, 1)) {
        if (p.kind == KeyKind::Intersection)
            meetings.push_back(p);
    }
    QCOMPARE(meetings.size(), std::size_t(2));
    // sin x = cos x at π/4, where both are √0.5, and at 5π/4, where both are −√0.5; hence the plus
    // sign in the last check of y.
    QVERIFY(std::fabs(meetings[0].x - M_PI / 4) < 1e-9);
    QVERIFY(std::fabs(meetings[0].y - std::sqrt(0.5)) < 1e-9);
    QVERIFY(std::fabs(meetings[1].x - 5 * M_PI / 4) < 1e-9);
    QVERIFY(std::fabs(meetings[1].y + std::sqrt(0.5)) < 1e-9);
    // A trigonometric formula's x is an angle, in π.
    QCOMPARE(meetings[0].exact, QStringLiteral("(π/4, √2/2)"));
}

QTEST_APPLESS_MAIN(TestFuncMath)
#include "tst_func_math.moc"
