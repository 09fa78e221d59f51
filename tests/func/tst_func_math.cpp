#include "core/math/key_points.h"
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
    QTest::addColumn<QStringList>("facts");
    QTest::newRow("touching zero at the minimum")
        << "x^2-2x+1" << "-1" << "3"
        << QStringList{"y-intercept (0, 1)", "minimum (1, 0)", "zero (1, 0)"} << QStringList{};
    // The turns lie at ±1/√3 ≈ ±0.5774, where y = ∓2√3/9.
    QTest::newRow("three zeros and two turns")
        << "x^3-x" << "-2" << "2"
        << QStringList{"zero (−1, 0)", "maximum (−0.5774, 2√3/9)", "zero (0, 0)", "y-intercept (0, 0)",
                       "minimum (0.5774, −2√3/9)", "zero (1, 0)"}
        << QStringList{};
    // Halved to the last bit: exact enough to be written √2.
    QTest::newRow("a zero between samples") << "x^2-2" << "0.3" << "2"
                                            << QStringList{"zero (√2, 0)"} << QStringList{};
    QTest::newRow("a turn at a corner, y-intercept in the range")
        << "|x-0.5|" << "-1" << "1"
        << QStringList{"y-intercept (0, 1/2)", "minimum (1/2, 0)", "zero (1/2, 0)"} << QStringList{};
    QTest::newRow("a pole is no zero") << "1/x" << "-2" << "2" << QStringList{} << QStringList{};
    QTest::newRow("no y-intercept outside the range") << "x^2-1" << "2" << "3" << QStringList{} << QStringList{};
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

void TestFuncMath::noPieceCrossesAPole()
{
    PlotFixture f;
    QVERIFY(plotFunction(graphOf("1/x", "-2", "2"), f.context()));
    const GraphMath& math = *f.canvas.graphs()[0].description.math;
    QCOMPARE(math.pieces.size(), std::size_t(2));
    for (const CurvePiece& piece : math.pieces)
        QVERIFY2(!(piece.from < 0 && piece.to > 0), qPrintable(QStringLiteral("%1 to %2").arg(piece.from).arg(piece.to)));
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
    const auto typed = [&] { return plotFunction(graphOf("sin(x)", "0", "2\u03c0"), f.context()); };
    const auto cosine = [&] { return plotAngleCurve(AngleCurve::Cosine, defaultFields(AngleCurve::Cosine), f.context()); };
    QVERIFY(typedFirst ? typed() : cosine());
    f.options.overlay = true;
    QVERIFY(typedFirst ? cosine() : typed());
    std::vector<KeyPoint> meetings;
    for (const KeyPoint& p : keyPointsOf(f.canvas, 1)) {
        if (p.kind == KeyKind::Intersection)
            meetings.push_back(p);
    }
    QCOMPARE(meetings.size(), std::size_t(2));
    QVERIFY(std::fabs(meetings[0].x - M_PI / 4) < 1e-9);
    QVERIFY(std::fabs(meetings[0].y - std::sqrt(0.5)) < 1e-9);
    QVERIFY(std::fabs(meetings[1].x - 5 * M_PI / 4) < 1e-9);
    QVERIFY(std::fabs(meetings[1].y + std::sqrt(0.5)) < 1e-9);
    // x is written plainly: the typed curve's x is a number, not an angle.
    QCOMPARE(meetings[0].exact, QStringLiteral("(0.7854, √2/2)"));
}

QTEST_APPLESS_MAIN(TestFuncMath)
#include "tst_func_math.moc"
