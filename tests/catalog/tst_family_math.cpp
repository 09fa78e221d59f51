/*
 * Runs plot commands with typed field texts and checks the mathematics the resulting graph
 * carries: values, key points, table rows, facts and the spoken sentence. drawn() runs a command
 * on a canvas of its own and gathers the results in a Drawn, which the tests compare with exact
 * texts or numbers; the last test keeps its own fixture because it needs the canvas itself. Fields
 * that a row leaves out are filled by presets, so many expected values depend on those too, such
 * as base 2 for the logarithm.
 */
#include "catalog/plot_catalog.h"
#include "core/math/key_points.h"
#include "core/math/key_words.h"
#include "core/math/value_table.h"
#include "support/plot_fixture.h"

#include <QtTest>

#include <cmath>

using namespace quillon;
using quillon::test::PlotFixture;

namespace {

using Texts = std::map<QString, QString>;

// math stays null when the command did not run, which callers can test with QVERIFY(d.math). It
// shares ownership, so it outlives the fixture and canvas it was read from.
struct Drawn {
    QStringList points; // "kind exact"
    QString facts;
    std::vector<ValueRow> table;
    std::shared_ptr<const GraphMath> math;
};

Drawn drawn(const char* command, const Texts& texts, const char* option = "")
{
    PlotFixture fixture;
    Drawn result;
    if (!runPress({QLatin1String(command), texts, QLatin1String(option), {}}, fixture.context()))
        return result;
    // The canvas belongs to the local fixture, so whatever a test needs from it must be taken out
    // before returning.
    const Canvas& canvas = fixture.canvas;
    for (const KeyPoint& p : keyPointsOf(canvas, 0))
        result.points << QLatin1String(keyKindName(p.kind)) + QLatin1Char(' ') + p.exact;
    result.facts = curveFacts(canvas, 0);
    result.table = valueTable(canvas, 0);
    result.math = canvas.graphs().front().description.math;
    return result;
}

bool hasRowAt(const std::vector<ValueRow>& table, double x, double y)
{
    // The tolerance is absolute, which suits the small coordinates looked up here; large ones
    // would need a relative one.
    return std::any_of(table.begin(), table.end(), [x, y](const ValueRow& row) {
        return std::fabs(row.x - x) < 1e-12 && std::fabs(row.y - y) < 1e-12;
    });
}

// The greatest and least values the plot names over its whole range, not only the
// frame's part, in order of x: "maximum (1, 2)".
QStringList extremesOf(const GraphMath& math)
{
    std::vector<KeyPoint> points;
    for (const KeyPoint& p : math.points) {
        if (p.kind == KeyKind::Maximum || p.kind == KeyKind::Minimum || p.kind == KeyKind::LocalMaximum ||
            p.kind == KeyKind::LocalMinimum)
            points.push_back(p);
    }
    // Stable, so that points with equal x keep the order in which the plot listed them and the
    // expected lists stay predictable.
    std::stable_sort(points.begin(), points.end(), [](const KeyPoint& a, const KeyPoint& b) { return a.x < b.x; });
    QStringList texts;
    for (const KeyPoint& p : points)
        texts << QLatin1String(keyKindName(p.kind)) + QLatin1Char(' ') + p.exact;
    return texts;
}

} // namespace

// The families' mathematics: the coefficients as typed, to full precision, and the cases
// at the edge of each family.
class TestFamilyMath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void baseToFullPrecision_data();
    void baseToFullPrecision();
    void keyPointsAtTheEdges_data();
    void keyPointsAtTheEdges();
    void eccentricityOfANegativeA();
    void parabolaTableHoldsItsRangeEnds_data();
    void parabolaTableHoldsItsRangeEnds();
    void greatestAndLeastWithTheEnds_data();
    void greatestAndLeastWithTheEnds();
    void endsAreSpokenAsGreatestAndLeast();
};

void TestFamilyMath::baseToFullPrecision_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("option");
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // 0.8 has no exact single-precision form: there (4/5)^−4 came out as 2.44140610448085.
    QTest::newRow("exponential, base n/m") << "exp" << "Option2" << Texts{{"txtN", "4"}, {"txtM", "5"}}
                                           << -4.0 << 625.0 / 256;
    QTest::newRow("exponential, base d") << "exp" << "" << Texts{{"txtD", "0.8"}} << 3.0 << 0.512;
    // (4/5)⁴ = 256/625 = 0.4096, so the logarithm is 4. A base below 1 gives positive values left
    // of x = 1.
    QTest::newRow("logarithm, base n/m") << "log" << "Option2" << Texts{{"txtN", "4"}, {"txtM", "5"}}
                                         << 0.4096 << 4.0;
    QTest::newRow("logarithm, base d as a formula") << "log" << "" << Texts{{"txtD", "1/10"}} << 0.001 << 3.0;
}

void TestFamilyMath::baseToFullPrecision()
{
    QFETCH(QString, command);
    QFETCH(QString, option);
    QFETCH(Texts, texts);
    QFETCH(double, x);
    QFETCH(double, y);
    const Drawn d = drawn(qPrintable(command), texts, qPrintable(option));
    QVERIFY(d.math);
    const std::vector<double> values = d.math->valuesAt(x);
    QCOMPARE(values.size(), std::size_t(1));
    // The bound is relative. A base rounded to single precision puts the first row off by about
    // 6·10⁻⁸, far outside 10⁻¹⁴, while a few roundings in double, about 10⁻¹⁶ each, fit.
    QVERIFY2(std::fabs(values.front() - y) <= 1e-14 * std::fabs(y), qPrintable(QString::number(values.front(), 'g', 17)));
}

void TestFamilyMath::keyPointsAtTheEdges_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("option");
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QStringList>("points");
    // x⁰ has no value at 0: no y-intercept, and the table has no row there.
    QTest::newRow("x⁰") << "power" << "" << Texts{{"txtK", "0"}} << QStringList{};
    QTest::newRow("x^(0/2)") << "power" << "Option2" << Texts{{"txtN", "0"}} << QStringList{};
    // The origin is expected twice, once as the zero and once as the y-intercept, and the whole
    // list runs by rising x.
    QTest::newRow("x¹ still meets the origin") << "power" << "" << Texts{{"txtK", "1"}}
                                               << QStringList{"minimum (−2, −2)", "zero (0, 0)",
                                                              "y-intercept (0, 0)", "maximum (2, 2)"};
    // y = 0 meets the y axis at the origin; its zeros are the whole range, not listed.
    QTest::newRow("sine with A = 0") << "sin" << "" << Texts{{"txtA", "0"}} << QStringList{"y-intercept (0, 0)"};
    QTest::newRow("tangent with A = 0") << "tan" << "" << Texts{{"txtA", "0"}} << QStringList{"y-intercept (0, 0)"};
    QTest::newRow("sine with A = 0 right of 0") << "sin" << "" << Texts{{"txtA", "0"}, {"txtStartAngle", "30"}}
                                                << QStringList{};
    // With txtW at 0 the curve is sin 30° = 1/2 for every x, which crosses the y axis but has no
    // zero; a constant gets no greatest or least value either.
    QTest::newRow("constant sine") << "sin" << "" << Texts{{"txtW", "0"}, {"txtFi", "30"}}
                                   << QStringList{"y-intercept (0, 1/2)"};
}

void TestFamilyMath::keyPointsAtTheEdges()
{
    QFETCH(QString, command);
    QFETCH(QString, option);
    QFETCH(Texts, texts);
    QFETCH(QStringList, points);
    const Drawn d = drawn(qPrintable(command), texts, qPrintable(option));
    QVERIFY(d.math);
    QCOMPARE(d.points, points);
    // Picks out the two rows with exponent 0. Their curve is 1 wherever it exists, so x = 2 gives
    // exactly 1.0, while x = 0 gives no value and no table row (0, 1).
    if (points.isEmpty() && command == QLatin1String("power")) {
        QVERIFY(d.math->valuesAt(0).empty());
        QCOMPARE(d.math->valuesAt(2), std::vector<double>{1.0});
        QVERIFY(!hasRowAt(d.table, 0, 1));
    }
}

void TestFamilyMath::eccentricityOfANegativeA()
{
    // Each option reads its own pair of fields, so the names change with it. Here c = √(3² + 2²) =
    // √13 and the eccentricity (离心率) is √13/3; the sign of a vanishes in the square and must not
    // come back through the division.
    for (const auto& [option, a, b] : {std::tuple{"Option1", "txtA1", "txtB1"}, std::tuple{"Option2", "txtA2", "txtB2"}}) {
        const Drawn negative = drawn("hyperbola", {{a, "-3"}, {b, "2"}}, option);
        const Drawn positive = drawn("hyperbola", {{a, "3"}, {b, "2"}}, option);
        QVERIFY2(negative.facts.contains(QStringLiteral("离心率 √13/3")), qPrintable(negative.facts));
        QCOMPARE(negative.facts, positive.facts);
        QCOMPARE(negative.points, positive.points);
    }
}

void TestFamilyMath::parabolaTableHoldsItsRangeEnds_data()
{
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<double>("end"); // the range's end of larger size, y there
    QTest::addColumn<double>("inner"); // its other end
    // y at the outer end, computed back from x, rounds just past it.
    QTest::newRow("p = 1.3") << Texts{{"txtP2", "1.3"}} << 4.0 << 0.0;
    QTest::newRow("p = 5") << Texts{{"txtP2", "5"}} << 4.0 << 0.0;
    QTest::newRow("p = −1.3") << Texts{{"txtP2", "-1.3"}} << -4.0 << 0.0;
    // A range that stops short of the vertex ends inside the steps.
    QTest::newRow("y from 1 to 4") << Texts{{"txtP2", "3"}, {"txtMin", "1"}, {"txtMax", "4"}} << 4.0 << 1.0;
    QTest::newRow("y from −4 to −1") << Texts{{"txtP2", "-3"}, {"txtMin", "-4"}, {"txtMax", "-1"}} << -4.0 << -1.0;
}

void TestFamilyMath::parabolaTableHoldsItsRangeEnds()
{
    QFETCH(Texts, texts);
    QFETCH(double, end);
    QFETCH(double, inner);
    const double p = texts.at(QStringLiteral("txtP2")).toDouble();
    const Drawn d = drawn("parabola", texts, "Option2");
    QVERIFY(d.math);
    for (double y : {end, inner}) {
        // The root is real only if p and y share a sign or y is 0: p = −3, y = −4 gives √12 ≈
        // 3.4641. Both mirror points are looked up; at y = 0 they are the same row.
        const double x = std::sqrt(p * y);
        QVERIFY2(hasRowAt(d.table, -x, y) && hasRowAt(d.table, x, y), qPrintable(QString::number(y)));
    }
}

void TestFamilyMath::greatestAndLeastWithTheEnds_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("option");
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QStringList>("extremes");
    const auto range = [](const char* from, const char* to) { return Texts{{"txtMin", from}, {"txtMax", to}}; };
    // Angles are typed in degrees, while the expected points are in radians: −45 comes back as
    // −π/4.
    const auto angles = [](const char* from, const char* to) {
        return Texts{{"txtStartAngle", from}, {"txtEndAngle", to}};
    };
    QTest::newRow("exponential rises") << "exp" << "" << range("-1", "1")
                                       << QStringList{"minimum (−1, 1/2)", "maximum (1, 2)"};
    QTest::newRow("exponential of base 1/2 falls")
        << "exp" << "Option2" << Texts{{"txtN", "1"}, {"txtM", "2"}, {"txtMin", "-1"}, {"txtMax", "1"}}
        << QStringList{"maximum (−1, 2)", "minimum (1, 1/2)"};
    // 2¹⁵⁰⁰ is past a double: no greatest value is named, the least still is.
    QTest::newRow("exponential past a double") << "exp" << "" << range("-3", "1500")
                                               << QStringList{"minimum (−3, 1/8)"};
    QTest::newRow("logarithm") << "log" << "" << range("1/2", "2")
                               << QStringList{"minimum (1/2, −1)", "maximum (2, 1)"};
    QTest::newRow("x³") << "power" << "" << Texts{{"txtK", "3"}, {"txtMin", "-1"}, {"txtMax", "2"}}
                        << QStringList{"minimum (−1, −1)", "maximum (2, 8)"};
    QTest::newRow("x² turns at 0") << "power" << "" << range("-1", "3")
                                   << QStringList{"minimum (0, 0)", "maximum (3, 9)"};
    QTest::newRow("x² greatest at both ends") << "power" << "" << range("-2", "2")
                                              << QStringList{"maximum (−2, 4)", "minimum (0, 0)", "maximum (2, 4)"};
    QTest::newRow("√x from its end at 0")
        << "power" << "Option2" << Texts{{"txtN", "1"}, {"txtM", "2"}, {"txtMin", "0"}, {"txtMax", "2"}}
        << QStringList{"minimum (0, 0)", "maximum (2, √2)"};
    // The cube root admits negative x: (∛−8)² = 4. The right end is not named, since its value 1
    // lies between the least, 0, and the greatest, 4.
    QTest::newRow("x^(2/3) both sides")
        << "power" << "Option2" << Texts{{"txtN", "2"}, {"txtM", "3"}, {"txtMin", "-8"}, {"txtMax", "1"}}
        << QStringList{"maximum (−8, 4)", "minimum (0, 0)"};
    QTest::newRow("1/x up to its pole") << "power" << "" << Texts{{"txtK", "-1"}, {"txtMin", "0"}, {"txtMax", "2"}}
                                        << QStringList{"minimum (2, 1/2)"};
    QTest::newRow("1/x left of its pole") << "power" << "" << Texts{{"txtK", "-1"}, {"txtMin", "-1"}, {"txtMax", "0"}}
                                          << QStringList{"maximum (−1, −1)"};
    // The curve falls without bound left of 0 and rises without bound right of it, so neither end
    // counts, although each is the extreme of its own side.
    QTest::newRow("1/x across its pole") << "power" << "" << Texts{{"txtK", "-1"}, {"txtMin", "-1"}, {"txtMax", "2"}}
                                         << QStringList{};
    // Both sides rise at the pole, so a least value still exists: 1/4 at x = −2 against 1 at x =
    // 1.
    QTest::newRow("1/x² across its pole") << "power" << "" << Texts{{"txtK", "-2"}, {"txtMin", "-2"}, {"txtMax", "1"}}
                                          << QStringList{"minimum (−2, 1/4)"};
    QTest::newRow("x⁰ is a constant") << "power" << "" << Texts{{"txtK", "0"}} << QStringList{};
    QTest::newRow("tangent between its poles") << "tan" << "" << angles("-45", "45")
                                               << QStringList{"minimum (−π/4, −1)", "maximum (π/4, 1)"};
    QTest::newRow("tangent up to its pole") << "tan" << "" << angles("0", "90") << QStringList{"minimum (0, 0)"};
    QTest::newRow("−tangent up to its pole") << "tan" << "" << Texts{{"txtA", "-1"}, {"txtStartAngle", "0"},
                                                                   {"txtEndAngle", "90"}}
                                             << QStringList{"maximum (0, 0)"};
    QTest::newRow("tangent across a pole") << "tan" << "" << angles("45", "225") << QStringList{};
    // Too many poles to list them still leave no greatest value.
    QTest::newRow("tangent over 555 periods") << "tan" << "" << angles("0", "100000") << QStringList{};
    QTest::newRow("cotangent from its pole") << "cot" << "" << angles("0", "90") << QStringList{"minimum (π/2, 0)"};
    // 270° is both the range's end and a trough of the sine, which could yield the same point
    // twice.
    QTest::newRow("sine's turn at its end, named once") << "sin" << "" << angles("0", "270")
                                                << QStringList{"maximum (π/2, 1)", "minimum (3π/2, −1)"};
    QTest::newRow("x² = 3y from the vertex")
        << "parabola" << "Option2" << Texts{{"txtP2", "3"}, {"txtMin", "0"}, {"txtMax", "4"}}
        << QStringList{"maximum (−2√3, 4)", "minimum (0, 0)", "maximum (2√3, 4)"};
    // Without the vertex the curve falls into two separate arcs, so the least value 1 is reached
    // at both inner ends, x = ±√3.
    QTest::newRow("x² = 3y short of the vertex")
        << "parabola" << "Option2" << Texts{{"txtP2", "3"}, {"txtMin", "1"}, {"txtMax", "4"}}
        << QStringList{"maximum (−2√3, 4)", "minimum (−√3, 1)", "minimum (√3, 1)", "maximum (2√3, 4)"};
    // One x can have two values of y here, so no greatest or least value is named; the circle and
    // hyperbola below follow the same rule.
    QTest::newRow("y² = 4x is no function of x") << "parabola" << "Option1" << Texts{} << QStringList{};
    QTest::newRow("circle") << "circle" << "" << Texts{} << QStringList{};
    QTest::newRow("hyperbola") << "hyperbola" << "" << Texts{} << QStringList{};
}

void TestFamilyMath::greatestAndLeastWithTheEnds()
{
    QFETCH(QString, command);
    QFETCH(QString, option);
    QFETCH(Texts, texts);
    QFETCH(QStringList, extremes);
    const Drawn d = drawn(qPrintable(command), texts, qPrintable(option));
    QVERIFY(d.math);
    QCOMPARE(extremesOf(*d.math), extremes);
}

// The ends are named with the words for the greatest and least value, never a turn's.
void TestFamilyMath::endsAreSpokenAsGreatestAndLeast()
{
    PlotFixture fixture;
    QVERIFY(runPress({QStringLiteral("log"), {{"txtMin", "0.5"}, {"txtMax", "2"}}, QString(), {}}, fixture.context()));
    const QString sentence = keyPointsSentence(fixture.canvas, 0);
    // The sentence must name the greatest value first, then the least, then the zero, not in order
    // of x; the typed 0.5 is spoken as 1/2.
    QVERIFY2(sentence.startsWith(QStringLiteral("最大值点 (2, 1)，最小值点 (1/2, −1)，零点 1")),
             qPrintable(sentence));
    // 极 begins the words for a local maximum and minimum (极大值, 极小值), so its absence rules out
    // both.
    QVERIFY2(!sentence.contains(QStringLiteral("极")), qPrintable(sentence));
}

QTEST_MAIN(TestFamilyMath)
#include "tst_family_math.moc"
