/*
 * Plots curves and conics on a fixture's canvas and compares what is read back from it: exact
 * number texts, key points, value tables, CSV, sentences and painted marks. Each plotting test
 * first builds a fixture and plots through its context, since the results are taken from the
 * graphs held by the canvas. Setting the overlay option between two plots keeps the earlier graph,
 * which is how the meetings of curves are tested. Expected values are mostly whole strings, so
 * order, signs and rounding are checked along with the mathematics.
 */
#include "algebra/algebra_plots.h"
#include "conics/conic_plots.h"
#include "core/math/exact_text.h"
#include "core/math/key_points.h"
#include "core/math/key_words.h"
#include "core/math/value_table.h"
#include "core/plot/pi.h"
#include "core/view/replay_drawing.h"
#include "support/plot_fixture.h"
#include "trig/trig_plots.h"

#include <QPainter>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace quillon;
using quillon::test::PlotFixture;

namespace {

using PlotPress = std::function<bool(const PlotContext&)>;

// Takes the range and the phase in degrees, as the user's text: "0", "360", "2", "2", "30" stands
// for 2sin(2x + 30°) over one full turn. The order of the arguments must follow the order of the
// fields, because the result is built by position.
AngleFields angle(const char* start, const char* end, const char* a, const char* w, const char* fi)
{
    return {QLatin1String(start), QLatin1String(end), QLatin1String(a), QLatin1String(w), QLatin1String(fi)};
}

// The key points of the last graph as "kind exact" rows, in their order.
QStringList rowsOf(const Canvas& canvas)
{
    QStringList rows;
    // At least one graph must have been plotted: on an empty canvas size() - 1 is not the index of
    // any graph.
    for (const KeyPoint& p : keyPointsOf(canvas, canvas.graphs().size() - 1))
        rows << QLatin1String(keyKindName(p.kind)) + QLatin1Char(' ') + p.exact;
    return rows;
}

} // namespace

// Lets QTest carry the callable in a data column. It has to stand at global scope and before the
// first addColumn or QFETCH that names the type.
Q_DECLARE_METATYPE(PlotPress)

class TestKeyPoints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest pairs a slot with the one of the same name ending in _data, and runs the test once for
    // each row that one adds. Renaming one of the two alone breaks the pair.
    void exactText_data();
    void exactText();
    void exactLines_data();
    void exactLines();
    void familyPoints_data();
    void familyPoints();
    void sineMeetsCosine();
    void sameCurveTwiceMeetsNowhere();
    void tables_data();
    void tables();
    void csv();
    void words();
    void marksRingThePoints_data();
    void marksRingThePoints();
};

void TestKeyPoints::exactText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("angle");
    QTest::addColumn<QString>("expected");
    // The angle rows use both Pi and M_PI, so the angle style has to recognise multiples of
    // either. The expected minus is the typographic one, not the ASCII hyphen.
    QTest::newRow("quarter turn") << Pi / 4 << true << QStringLiteral("π/4");
    QTest::newRow("three halves") << 3 * Pi / 2 << true << QStringLiteral("3π/2");
    QTest::newRow("negative twelfth") << -Pi / 12 << true << QStringLiteral("−π/12");
    QTest::newRow("two pi") << 2 * Pi << true << QStringLiteral("2π");
    QTest::newRow("true pi too") << M_PI << true << QStringLiteral("π");
    // The angle style is not limited to π: a value that is no simple multiple of it falls back to
    // the plain forms, here a fraction.
    QTest::newRow("angle not a multiple, plainly exact") << 0.5 << true << QStringLiteral("1/2");
    QTest::newRow("five eighteenths of pi") << 5 * Pi / 18 << true << QStringLiteral("5π/18");
    QTest::newRow("a sixtieth of pi") << -Pi / 60 << true << QStringLiteral("−π/60");
    QTest::newRow("seven halves of pi") << 7 * M_PI / 2 << true << QStringLiteral("7π/2");
    QTest::newRow("a seventh of pi, reduced") << 4 * Pi / 28 << true << QStringLiteral("π/7");
    QTest::newRow("root two over two") << std::sqrt(2.0) / 2 << false << QStringLiteral("√2/2");
    QTest::newRow("root three") << std::sqrt(3.0) << false << QStringLiteral("√3");
    QTest::newRow("two root three, negative") << -2 * std::sqrt(3.0) << false << QStringLiteral("−2√3");
    QTest::newRow("three fifths") << 0.6 << false << QStringLiteral("3/5");
    QTest::newRow("minus a third") << -1.0 / 3 << false << QStringLiteral("−1/3");
    // The division is done in float, which leaves the value about 1e-8 away from a third. That is
    // already too far for a fraction, so the tolerance of the exact forms must be tighter than
    // this.
    QTest::newRow("a third in single precision is not one") << double(-1.0f / 3) << false << QStringLiteral("≈ −0.3333");
    QTest::newRow("sixteenths") << 81.0 / 16 << false << QStringLiteral("81/16");
    QTest::newRow("root over nine") << 2 * std::sqrt(3.0) / 9 << false << QStringLiteral("2√3/9");
    QTest::newRow("root of twenty-one") << std::sqrt(21.0) / 5 << false << QStringLiteral("√21/5");
    QTest::newRow("one plus root three") << 1 + std::sqrt(3.0) << false << QStringLiteral("1 + √3");
    QTest::newRow("two minus root three") << 2 - std::sqrt(3.0) << false << QStringLiteral("2 − √3");
    // A sum over a denominator keeps its brackets, otherwise only the root would seem to be
    // divided. Compare 1 + √3 above, which needs none.
    QTest::newRow("a sum over two") << (1 - std::sqrt(5.0)) / 2 << false << QStringLiteral("(1 − √5)/2");
    // This is −391/100, but two decimals already say it exactly, so neither a fraction nor the ≈
    // sign is wanted.
    QTest::newRow("hundredths are a decimal") << -3.91 << false << QStringLiteral("−3.91");
    // 7π/2 is 10.9956, which rounds to 11.00 at four digits. The ≈ and the two zeros have to stay,
    // or the text would claim the whole number 11. The same value in the angle style is exact.
    QTest::newRow("a rounding is not whole") << 7 * M_PI / 2 << false << QStringLiteral("≈ 11.00");
    QTest::newRow("whole") << -4.0 << false << QStringLiteral("−4");
    // The opposite case to the float third: an error of about 1e-16 is ordinary rounding and must
    // not keep the value from being written as whole.
    QTest::newRow("rounding noise is whole") << 0.9999999999999999 << false << QStringLiteral("1");
    QTest::newRow("four digits") << 2.41666666 << false << QStringLiteral("≈ 2.417");
    // Four significant digits are kept, not four decimals: 0.0123456 becomes 0.01235, where four
    // decimals would leave only 0.0123.
    QTest::newRow("small decimal") << 0.0123456 << false << QStringLiteral("≈ 0.01235");
    QTest::newRow("pi is not plain") << Pi << false << QStringLiteral("≈ 3.142");
    QTest::newRow("near a third is not") << 0.3334 << false << QStringLiteral("≈ 0.3334");
}

void TestKeyPoints::exactText()
{
    QFETCH(double, value);
    QFETCH(bool, angle);
    QFETCH(QString, expected);
    QCOMPARE(exactNumber(value, angle ? ExactStyle::Angle : ExactStyle::Plain), expected);
}

void TestKeyPoints::exactLines_data()
{
    // NaN marks a part that is not given. Each row gives just one of x, y and slope, and that one
    // chooses the form of the line: x = …, y = … or a multiple of x.
    const double none = std::nan("");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("slope");
    QTest::addColumn<QString>("expected");
    QTest::newRow("vertical at an angle") << Pi / 2 << none << none << QStringLiteral("x = π/2");
    QTest::newRow("vertical, approximately") << 3.4482 << none << none << QStringLiteral("x ≈ 3.448");
    QTest::newRow("horizontal") << none << -0.25 << none << QStringLiteral("y = −1/4");
    // The minus stands before the bracket and the fraction inside it, so that x is not read as
    // part of the denominator.
    QTest::newRow("a fraction of x") << none << none << -0.75 << QStringLiteral("y = −(3/4)x");
    QTest::newRow("a root of x") << none << none << std::sqrt(13.0) / 3 << QStringLiteral("y = (√13/3)x");
    QTest::newRow("a slope without a form") << none << none << -1.20206 << QStringLiteral("y ≈ −1.202x");
}

void TestKeyPoints::exactLines()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, slope);
    QFETCH(QString, expected);
    // The angle style is used for every row, also for −0.25 and the slopes. These are no simple
    // multiples of π and so come out as fractions, roots or rounded numbers.
    QCOMPARE(exactLine(x, y, slope, ExactStyle::Angle), expected);
}

void TestKeyPoints::familyPoints_data()
{
    // Each row brings its own plotting call, so curves with quite different fields share one test.
    // The lambdas are wrapped in PlotPress by hand because QTest requires the streamed type to be
    // the column's type.
    QTest::addColumn<PlotPress>("press");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("sine") << PlotPress([](const PlotContext& c) {
        return plotAngleCurve(AngleCurve::Sine, defaultFields(AngleCurve::Sine), c);
    }) << QStringList{"zero (0, 0)", "y-intercept (0, 0)", "maximum (π/2, 1)", "zero (π, 0)",
                      "minimum (3π/2, −1)", "zero (2π, 0)"};
    // The maximum lies where 2x + 30° = 90°, so x = 30° = π/6, and the next zero 45° further at
    // 75° = 5π/12. The period is 180°, so each kind returns after π. At x = 0 the value is 2sin
    // 30° = 1, which is only the y-intercept.
    QTest::newRow("y = 2sin(2x + 30°)") << PlotPress([](const PlotContext& c) {
        return plotAngleCurve(AngleCurve::Sine, angle("0", "360", "2", "2", "30"), c);
    }) << QStringList{"y-intercept (0, 1)", "maximum (π/6, 2)", "zero (5π/12, 0)",
                      "minimum (2π/3, −2)", "zero (11π/12, 0)", "maximum (7π/6, 2)",
                      "zero (17π/12, 0)", "minimum (5π/3, −2)", "zero (23π/12, 0)"};
    // The negative factor turns the cosine over, so both ends of the range become minimum points.
    // The ends count as key points as well as the inside.
    QTest::newRow("y = −cos x") << PlotPress([](const PlotContext& c) {
        return plotAngleCurve(AngleCurve::Cosine, angle("0", "360", "-1", "1", "0"), c);
    }) << QStringList{"minimum (0, −1)", "y-intercept (0, −1)", "zero (π/2, 0)", "maximum (π, 1)",
                      "zero (3π/2, 0)", "minimum (2π, −1)"};
    // No turn reaches the least value: the end of the range is where it lies.
    QTest::newRow("sine over a part of a period") << PlotPress([](const PlotContext& c) {
        // sin 30° = 1/2 is less than sin 120° = √3/2, so the left end is the minimum and the right
        // end is not listed. The range leaves out x = 0, hence no y-intercept.
        return plotAngleCurve(AngleCurve::Sine, angle("30", "120", "1", "1", "0"), c);
    }) << QStringList{"minimum (π/6, 1/2)", "maximum (π/2, 1)"};
    QTest::newRow("tangent") << PlotPress([](const PlotContext& c) {
        return plotAngleCurve(AngleCurve::Tangent, defaultFields(AngleCurve::Tangent), c);
    }) << QStringList{"asymptote x = −π/2", "zero (0, 0)", "asymptote x = π/2"};
    // cot 2x has its poles where 2x is a multiple of 180°, so at 0, π/2 and π. The poles on the
    // two ends of the range are listed too.
    QTest::newRow("cotangent of 2x") << PlotPress([](const PlotContext& c) {
        return plotAngleCurve(AngleCurve::Cotangent, angle("0", "180", "1", "2", "0"), c);
    }) << QStringList{"asymptote x = 0", "zero (π/4, 0)", "asymptote x = π/2", "zero (3π/4, 0)",
                      "asymptote x = π"};
    QTest::newRow("x²") << PlotPress([](const PlotContext& c) { return plotPower(PowerFields{}, c); })
                        << QStringList{"zero (0, 0)", "y-intercept (0, 0)", "minimum (0, 0)"};
    // A negative exponent has no zero and no y-intercept, only the two asymptotes. The vertical
    // one comes first.
    QTest::newRow("x^−1") << PlotPress([](const PlotContext& c) {
        PowerFields f;
        f.txtK = QStringLiteral("-1");
        return plotPower(f, c);
    }) << QStringList{"asymptote x = 0", "asymptote y = 0"};
    // The minimum is the left end of the range, 2 to the −3 = 1/8, because the curve rises
    // throughout. The horizontal asymptote has no x of its own and follows the points.
    QTest::newRow("2^x") << PlotPress([](const PlotContext& c) { return plotExponential(ExponentialFields{}, c); })
                         << QStringList{"minimum (−3, 1/8)", "y-intercept (0, 1)", "asymptote y = 0"};
    // Each coordinate is put into words separately: the left end has the exact x 0.15 but only a
    // rounded y, so the ≈ stands inside the brackets before the y alone.
    QTest::newRow("log₂x") << PlotPress([](const PlotContext& c) { return plotLogarithm(LogarithmFields{}, c); })
                           << QStringList{"asymptote x = 0", "minimum (0.15, ≈ −2.737)", "zero (1, 0)",
                                          "maximum (10, ≈ 3.322)"};
    // Points are ordered by x and, where x is equal, by y: at x = 0 the lower vertex, the centre
    // and the upper vertex follow one another.
    QTest::newRow("circle 3") << PlotPress([](const PlotContext& c) { return plotCircle(CircleFields{}, c); })
                              << QStringList{"vertex (−3, 0)", "vertex (0, −3)", "centre (0, 0)",
                                             "vertex (0, 3)", "vertex (3, 0)"};
    QTest::newRow("ellipse 5, 4") << PlotPress([](const PlotContext& c) { return plotEllipse(EllipseFields{}, c); })
                                  << QStringList{"vertex (−5, 0)", "focus (−3, 0)", "vertex (0, −4)",
                                                 "centre (0, 0)", "vertex (0, 4)", "focus (3, 0)",
                                                 "vertex (5, 0)"};
    // The focus is at √(4 − 1) = √3, so a root has to survive into the text of the point. The row
    // above gives √(25 − 16) = 3.
    QTest::newRow("ellipse 2, 1") << PlotPress([](const PlotContext& c) {
        return plotEllipse({QStringLiteral("2"), QStringLiteral("1")}, c);
    }) << QStringList{"vertex (−2, 0)", "focus (−√3, 0)", "vertex (0, −1)", "centre (0, 0)",
                      "vertex (0, 1)", "focus (√3, 0)", "vertex (2, 0)"};
    // The focus is at √(9 + 16) = 5 and the asymptotes have the slopes ±4/3. Lines through the
    // origin come after the points, the rising one first.
    QTest::newRow("hyperbola 3, 4") << PlotPress([](const PlotContext& c) {
        HyperbolaFields f;
        f.txtA1 = QStringLiteral("3");
        f.txtB1 = QStringLiteral("4");
        return plotHyperbola(f, c);
    }) << QStringList{"focus (−5, 0)", "vertex (−3, 0)", "vertex (3, 0)", "focus (5, 0)",
                      "asymptote y = (4/3)x", "asymptote y = −(4/3)x"};
    // Clearing Option1 puts the vertices on the y axis. The focus is at √(4 + 4) = 2√2, and a
    // slope of 1 or −1 is written without its number: y = x, y = −x.
    QTest::newRow("hyperbola y²/2² − x²/2² = 1") << PlotPress([](const PlotContext& c) {
        HyperbolaFields f;
        f.Option1 = false;
        return plotHyperbola(f, c);
    }) << QStringList{"focus (0, −2√2)", "vertex (0, −2)", "vertex (0, 2)", "focus (0, 2√2)",
                      "asymptote y = x", "asymptote y = −x"};
    QTest::newRow("y² = 4x") << PlotPress([](const PlotContext& c) { return plotParabola(ParabolaFields{}, c); })
                             << QStringList{"vertex (0, 0)", "focus (1, 0)"};
    // In this form the range limits y, not x: at y = −4 the equation gives x² = 8, so the curve
    // ends at ±2√2. The focus is at −2/4 = −1/2 and the directrix as far on the other side. The
    // origin is listed twice, as vertex and as maximum.
    QTest::newRow("x² = −2y") << PlotPress([](const PlotContext& c) {
        ParabolaFields f;
        f.Option1 = false;
        f.txtP2 = QStringLiteral("-2");
        f.txtMin = QStringLiteral("-4");
        f.txtMax = QStringLiteral("0");
        return plotParabola(f, c);
    }) << QStringList{"minimum (−2√2, −4)", "focus (0, −1/2)", "vertex (0, 0)", "maximum (0, 0)",
                      "minimum (2√2, −4)", "directrix y = 1/2"};
}

void TestKeyPoints::familyPoints()
{
    QFETCH(PlotPress, press);
    QFETCH(QStringList, expected);
    // A new fixture for each row, so the canvas holds only the graph of this row and the last
    // graph is the one just plotted.
    PlotFixture f;
    QVERIFY(press(f.context()));
    QCOMPARE(rowsOf(f.canvas), expected);
}

void TestKeyPoints::sineMeetsCosine()
{
    PlotFixture f;
    QVERIFY(plotAngleCurve(AngleCurve::Sine, defaultFields(AngleCurve::Sine), f.context()));
    // Set only after the first plot. From here on a plot is added to the canvas, so the sine stays
    // as graph 0 and the cosine becomes graph 1.
    f.options.overlay = true;
    QVERIFY(plotAngleCurve(AngleCurve::Cosine, defaultFields(AngleCurve::Cosine), f.context()));
    std::vector<KeyPoint> meetings;
    for (const KeyPoint& p : keyPointsOf(f.canvas, 1)) {
        if (p.kind == KeyKind::Intersection)
            meetings.push_back(p);
    }
    // Checked before the two are indexed: QCOMPARE leaves the test when it fails, so meetings[0]
    // and meetings[1] exist below.
    QCOMPARE(meetings.size(), std::size_t(2));
    QVERIFY(std::fabs(meetings[0].x - M_PI / 4) < 1e-9);
    QVERIFY(std::fabs(meetings[0].y - std::sqrt(0.5)) < 1e-9);
    QVERIFY(std::fabs(meetings[1].x - 5 * M_PI / 4) < 1e-9);
    QVERIFY(std::fabs(meetings[1].y + std::sqrt(0.5)) < 1e-9);
    QCOMPARE(meetings[0].exact, QStringLiteral("(π/4, √2/2)"));
    QCOMPARE(meetings[1].exact, QStringLiteral("(5π/4, −√2/2)"));
    // The first curve has no curve before it to meet.
    for (const KeyPoint& p : keyPointsOf(f.canvas, 0))
        QVERIFY(p.kind != KeyKind::Intersection);
    // The trace finds the meetings on it too, at the same places.
    QStringList traced;
    for (const KeyPoint& p : tracedKeyPointsOf(f.canvas, 0)) {
        if (p.kind == KeyKind::Intersection)
            traced << p.exact;
    }
    QCOMPARE(traced, (QStringList{"(π/4, √2/2)", "(5π/4, −√2/2)"}));
}

void TestKeyPoints::sameCurveTwiceMeetsNowhere()
{
    PlotFixture f;
    QVERIFY(plotCircle(CircleFields{}, f.context()));
    f.options.overlay = true;
    QVERIFY(plotCircle(CircleFields{}, f.context()));
    // The third graph touches both circles of radius 3 at (±3, 0).
    QVERIFY(plotEllipse({QStringLiteral("3"), QStringLiteral("1")}, f.context()));
    // Both circles yield the same two points, yet each is expected once, so meetings at equal
    // places have to be merged.
    QCOMPARE(rowsOf(f.canvas).filter(QStringLiteral("intersection")),
             (QStringList{"intersection (−3, 0)", "intersection (3, 0)"}));
    // Graph 1 lies on graph 0 along its whole length. Such curves share every point and must
    // report no single meetings.
    for (const KeyPoint& p : keyPointsOf(f.canvas, 1))
        QVERIFY(p.kind != KeyKind::Intersection);
}

void TestKeyPoints::tables_data()
{
    QTest::addColumn<PlotPress>("press");
    QTest::addColumn<QString>("expected");
    // The five points are a quarter of a period apart, here 45°. The first would be where 2x + 30°
    // = 0, at −15°, which is outside the range, so the table begins with the next one at 30° and
    // runs to 210°.
    QTest::newRow("five points of y = 2sin(2x + 30°), from the first inside the range")
        << PlotPress([](const PlotContext& c) {
               return plotAngleCurve(AngleCurve::Sine, angle("0", "360", "2", "2", "30"), c);
           })
        << QStringLiteral("x\ty\nπ/6（30°）\t2\n5π/12（75°）\t0\n2π/3（120°）\t−2\n11π/12（165°）\t0\n"
                          "7π/6（210°）\t2\n");
    // The negative factor of x reverses the curve, but the rows must still run upwards in x. A
    // zero is written plainly as 0, with neither a minus nor degrees.
    QTest::newRow("five points of y = sin(−x)") << PlotPress([](const PlotContext& c) {
        return plotAngleCurve(AngleCurve::Sine, angle("0", "360", "1", "-1", "0"), c);
    }) << QStringLiteral("x\ty\n0\t0\nπ/2（90°）\t−1\nπ（180°）\t0\n3π/2（270°）\t1\n2π（360°）\t0\n");
    // Eleven values of x, 1/5 apart, each with the upper y before the lower. At x = ±1 the halves
    // meet and give one row, which makes 20 in all. At −2/5 the height is √(1 − 4/25) = √21/5.
    QTest::newRow("circle: both halves") << PlotPress([](const PlotContext& c) {
        return plotCircle({QStringLiteral("1")}, c);
    }) << QStringLiteral("x\ty\n−1\t0\n−4/5\t3/5\n−4/5\t−3/5\n−3/5\t4/5\n−3/5\t−4/5\n−2/5\t√21/5\n"
                         "−2/5\t−√21/5\n−1/5\t2√6/5\n−1/5\t−2√6/5\n0\t1\n0\t−1\n1/5\t2√6/5\n"
                         "1/5\t−2√6/5\n2/5\t√21/5\n2/5\t−√21/5\n3/5\t4/5\n3/5\t−4/5\n4/5\t3/5\n"
                         "4/5\t−3/5\n1\t0\n");
    // Ten steps of 0.75 lead from 0.5 to 8. The zero at x = 1 falls between 0.5 and 1.25 and is
    // put in as an extra row in its place, which makes twelve.
    QTest::newRow("log₂x: key point among the steps") << PlotPress([](const PlotContext& c) {
        LogarithmFields f;
        f.txtMin = QStringLiteral("0.5");
        f.txtMax = QStringLiteral("8");
        return plotLogarithm(f, c);
    }) << QStringLiteral("x\ty\n1/2\t−1\n1\t0\n5/4\t≈ 0.3219\n2\t1\n11/4\t≈ 1.459\n7/2\t≈ 1.807\n"
                         "17/4\t≈ 2.087\n5\t≈ 2.322\n23/4\t≈ 2.524\n13/2\t≈ 2.700\n29/4\t≈ 2.858\n8\t3\n");
    // Steps of 18° land on 90° exactly. The row stays in the table with a word for "undefined" in
    // place of the huge number that rounding would give there.
    QTest::newRow("tangent: no value at its pole") << PlotPress([](const PlotContext& c) {
        return plotAngleCurve(AngleCurve::Tangent, angle("0", "180", "1", "1", "0"), c);
    }) << QStringLiteral("x\ty\n0\t0\nπ/10（18°）\t≈ 0.3249\nπ/5（36°）\t≈ 0.7265\n3π/10（54°）\t≈ 1.376\n"
                         "2π/5（72°）\t≈ 3.078\nπ/2（90°）\t无定义\n3π/5（108°）\t≈ −3.078\n"
                         "7π/10（126°）\t≈ −1.376\n4π/5（144°）\t≈ −0.7265\n9π/10（162°）\t≈ −0.3249\nπ（180°）\t0\n");
}

void TestKeyPoints::tables()
{
    QFETCH(PlotPress, press);
    QFETCH(QString, expected);
    PlotFixture f;
    QVERIFY(press(f.context()));
    QCOMPARE(tabSeparated(valueTable(f.canvas, 0)), expected);
}

void TestKeyPoints::csv()
{
    PlotFixture f;
    QVERIFY(plotAngleCurve(AngleCurve::Sine, defaultFields(AngleCurve::Sine), f.context()));
    f.options.overlay = true;
    QVERIFY(plotAngleCurve(AngleCurve::Tangent, angle("0", "180", "1", "1", "0"), f.context()));
    // The graph numbers start at 1, unlike the indices in the code. The x and y columns have up to
    // 15 digits and an ASCII minus for other programs to read. The exact text of a point is quoted
    // because it contains a comma; an asymptote leaves y empty and needs no quotes.
    QCOMPARE(keyPointsCsv(f.canvas),
             QStringLiteral("graph,kind,x,y,exact\n"
                            "1,zero,0,0,\"(0, 0)\"\n"
                            "1,y-intercept,0,0,\"(0, 0)\"\n"
                            "1,maximum,1.5707963267949,1,\"(π/2, 1)\"\n"
                            "1,zero,3.14159265358979,0,\"(π, 0)\"\n"
                            "1,minimum,4.71238898038469,-1,\"(3π/2, −1)\"\n"
                            "1,zero,6.28318530717958,0,\"(2π, 0)\"\n"
                            "2,zero,0,0,\"(0, 0)\"\n"
                            "2,intersection,0,0,\"(0, 0)\"\n"
                            "2,asymptote,1.5707963267949,,x = π/2\n"
                            "2,zero,3.14159265358979,0,\"(π, 0)\"\n"));
    // Called without an index, this gives the table of the later graph: tan 18° = 0.3249. Only the
    // header and the first two rows are compared.
    QCOMPARE(valueTableCsv(f.canvas).section(QLatin1Char('\n'), 0, 2),
             QStringLiteral("x,y,exact\n0,0,\"(0, 0)\"\n0.314159265358979,0.324919696232906,\"(π/10, ≈ 0.3249)\""));
}

void TestKeyPoints::words()
{
    PlotFixture f;
    QVERIFY(plotAngleCurve(AngleCurve::Sine, defaultFields(AngleCurve::Sine), f.context()));
    // The sentence has an order of its own: maximum, minimum, the zeros gathered by their x alone,
    // then the y-intercept, and last the amplitude, period and initial phase.
    QCOMPARE(keyPointsSentence(f.canvas, 0),
             QStringLiteral("最大值点 (π/2, 1)，最小值点 (3π/2, −1)，零点 0、π、2π，与 y 轴的交点 (0, 0)；"
                            "振幅 1，周期 2π，初相 0。"));
    const std::vector<KeyPoint> points = keyPointsOf(f.canvas, 0);
    // Index 2 relies on the order of the sine's points: zero, y-intercept, maximum.
    QCOMPARE(keyPointSentence(points[2], true), QStringLiteral("最大值点 x = π/2（90°），y = 1"));
}

void TestKeyPoints::marksRingThePoints_data()
{
    QTest::addColumn<bool>("paper");
    QTest::newRow("screen") << false;
    QTest::newRow("paper") << true;
}

void TestKeyPoints::marksRingThePoints()
{
    QFETCH(bool, paper);
    PlotFixture f;
    QVERIFY(plotAngleCurve(AngleCurve::Tangent, defaultFields(AngleCurve::Tangent), f.context()));
    const QSize size = f.canvas.Image().size();
    // Paints nothing but the key points on a white image of the canvas's size, so any other colour
    // in it comes from the marks. The graph itself is not drawn.
    const auto painted = [&](bool on) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        ViewOptions options;
        options.keyPoints = on;
        paintKeyPoints(painter, QRectF(QPointF(0, 0), QSizeF(size)), f.canvas, options,
                       paper ? Medium::Paper : Medium::Screen);
        return image;
    };
    QImage blank(size, QImage::Format_RGB32);
    blank.fill(Qt::white);
    // With the option off not a single pixel may change.
    QVERIFY(painted(false) == blank);
    const QImage marked = painted(true);
    // The key colour (or black on paper) on the ring around the zero at the origin, and
    // on the dashed asymptote x = π/2 somewhere down its length; nothing far from both.
    const auto marking = [&](const QPoint& p) {
        // On paper a mark is dark and without colour; on screen it is told by red clearly
        // exceeding blue, which white and grey never do.
        const QColor c = marked.pixelColor(p);
        return paper ? c.lightness() < 128 && c.saturation() == 0 : c.red() > c.blue() + 60;
    };
    const QPointF origin = f.canvas.imageAt({0, 0});
    bool ring = false;
    // Looks along a short row through the origin instead of at a fixed radius, so one hit on
    // either side of the ring is enough.
    for (int dx = -5; dx <= 5; ++dx)
        ring = ring || marking((origin + QPointF(dx, 0)).toPoint());
    QVERIFY(ring);
    const int asymptote = qRound(f.canvas.imageAt({Pi / 2, 0}).x());
    int dashed = 0;
    // The line may fall between two columns, so the column to its left counts as well, and each
    // row at most once.
    for (int y = 0; y < size.height(); ++y)
        dashed += marking({asymptote, y}) || marking({asymptote - 1, y}) ? 1 : 0;
    // More than a quarter of the height shows that the line runs down the picture; less than all
    // of it shows that it has gaps.
    QVERIFY2(dashed > size.height() / 4 && dashed < size.height(), qPrintable(QString::number(dashed)));
    QVERIFY(!marking({qRound(origin.x()) + 40, 10}));
}

// Supplies main with the Qt application object that painting text needs. The moc file is included
// below because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestKeyPoints)
#include "tst_key_points.moc"
