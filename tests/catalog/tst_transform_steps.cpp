/*
 * Compares the steps that turn y = sin x or y = cos x into a given curve with lists written out in
 * full, for both orders of shifting and stretching. Each step is flattened into one line of text,
 * so a whole sequence is compared at once. The press carried by each step is then run on a canvas
 * of its own to see that it draws the formula it claims. Presses that have no such sequence must
 * give an empty list.
 */
#include "catalog/plot_catalog.h"
#include "catalog/transform_steps.h"
#include "core/media/sheet.h"
#include "support/plot_fixture.h"

#include <QtTest>

using namespace quillon;
using quillon::test::PlotFixture;

Q_DECLARE_METATYPE(quillon::Press)
Q_DECLARE_METATYPE(quillon::StepOrder)

namespace {

using Texts = std::map<QString, QString>;

// Builds a press from its plot name and texts, leaving the option and the last member empty.
Press press(const char* plot, Texts texts)
{
    return {QString::fromLatin1(plot), std::move(texts), {}, {}};
}

// A step as one line: its formula, its change and its five points.
QString line(const TransformStep& step)
{
    QStringList points;
    for (const FivePoint& point : step.points)
        points << point.exact;
    // The starting curve has no change, which leaves two spaces between its bars. The call with
    // three arguments fills the places in one pass, so a % inside a text is not taken for a place.
    return QStringLiteral("%1 | %2 | %3").arg(step.formula, step.change, points.join(QLatin1Char(' ')));
}

} // namespace

// The steps from y = sin x to a sine's curve, in the order the teacher picks.
class TestTransformSteps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stepsInEitherOrder_data();
    void stepsInEitherOrder();
    void noSteps_data();
    void noSteps();
};

void TestTransformSteps::stepsInEitherOrder_data()
{
    QTest::addColumn<Press>("pressed");
    QTest::addColumn<StepOrder>("order");
    QTest::addColumn<QStringList>("steps");
    // txtFi is in degrees: 60 appears as π/3 in the formulas.
    const Press sine = press("frmSin", {{"txtA", "2"}, {"txtW", "2"}, {"txtFi", "60"}});
    const QString base = "y = sin x |  | (0, 0) (π/2, 1) (π, 0) (3π/2, −1) (2π, 0)";
    // Both orders must end with this same line, as they only differ in how they get there.
    const QString last = "y = 2sin(2x + π/3) | 各点的纵坐标伸长到原来的 2 倍（横坐标不变） | "
                         "(−π/6, 0) (π/12, 2) (π/3, 0) (7π/12, −2) (5π/6, 0)";
    // The shift is the full π/3 here because x still has the factor 1. The first point goes from 0
    // to −π/3, and halving then takes it to −π/6.
    QTest::newRow("shift first") << sine << StepOrder::ShiftFirst
                                 << QStringList{base,
                                                "y = sin(x + π/3) | 向左平移 π/3 个单位 | "
                                                "(−π/3, 0) (π/6, 1) (2π/3, 0) (7π/6, −1) (5π/3, 0)",
                                                "y = sin(2x + π/3) | 各点的横坐标缩短到原来的 1/2 倍（纵坐标不变） | "
                                                "(−π/6, 0) (π/12, 1) (π/3, 0) (7π/12, −1) (5π/6, 0)",
                                                last};
    // Once x carries the factor 2, the shift is (π/3) / 2 = π/6. The first point stays at 0 when
    // halved and then moves to −π/6, the same place as in the other order.
    QTest::newRow("stretch first") << sine << StepOrder::StretchFirst
                                   << QStringList{base,
                                                  "y = sin(2x) | 各点的横坐标缩短到原来的 1/2 倍（纵坐标不变） | "
                                                  "(0, 0) (π/4, 1) (π/2, 0) (3π/4, −1) (π, 0)",
                                                  "y = sin(2x + π/3) | 向左平移 π/6 个单位 | "
                                                  "(−π/6, 0) (π/12, 1) (π/3, 0) (7π/12, −1) (5π/6, 0)",
                                                  last};
    // A typed formula's parameters, a negative A and the vertical shift last; a = 1 and
    // the steps that change nothing are left out.
    const Press typed = press("frmFunc", {{"txtExpr", "y = a cos(bx + c) + k"},
                                          {"param.a", "-3"},
                                          {"param.b", "1/2"},
                                          {"param.c", "-π/4"}});
    // The last step adds 1 to the heights −3, 0, 3, 0, −3, which gives −2, 1, 4, 1, −2. The press
    // gives no value for k, so the 1 here is what an unset parameter counts as.
    const QString cosLast = "y = −3cos((1/2)x − π/4) + 1 | 向上平移 1 个单位 | "
                            "(π/2, −2) (3π/2, 1) (5π/2, 4) (7π/2, 1) (9π/2, −2)";
    // The shift after the stretch is (π/4) / (1/2) = π/2, to the right because c is negative.
    QTest::newRow("typed, stretch first")
        << typed << StepOrder::StretchFirst
        << QStringList{"y = cos x |  | (0, 1) (π/2, 0) (π, −1) (3π/2, 0) (2π, 1)",
                       "y = cos((1/2)x) | 各点的横坐标伸长到原来的 2 倍（纵坐标不变） | "
                       "(0, 1) (π, 0) (2π, −1) (3π, 0) (4π, 1)",
                       "y = cos((1/2)x − π/4) | 向右平移 π/2 个单位 | "
                       "(π/2, 1) (3π/2, 0) (5π/2, −1) (7π/2, 0) (9π/2, 1)",
                       "y = −3cos((1/2)x − π/4) | 各点的纵坐标变为原来的 −3 倍（横坐标不变） | "
                       "(π/2, −3) (3π/2, 0) (5π/2, 3) (7π/2, 0) (9π/2, −3)",
                       cosLast};
    // The same curve typed with numbers and without "y =". 0.5 must come back as 1/2 and the typed
    // hyphen as a minus sign. Shifting first moves by π/4, and doubling then takes π/4 to π/2.
    QTest::newRow("typed, numbers, shift first")
        << press("frmFunc", {{"txtExpr", "-3cos(0.5x - π/4) + 1"}}) << StepOrder::ShiftFirst
        << QStringList{"y = cos x |  | (0, 1) (π/2, 0) (π, −1) (3π/2, 0) (2π, 1)",
                       "y = cos(x − π/4) | 向右平移 π/4 个单位 | "
                       "(π/4, 1) (3π/4, 0) (5π/4, −1) (7π/4, 0) (9π/4, 1)",
                       "y = cos((1/2)x − π/4) | 各点的横坐标伸长到原来的 2 倍（纵坐标不变） | "
                       "(π/2, 1) (3π/2, 0) (5π/2, −1) (7π/2, 0) (9π/2, 1)",
                       "y = −3cos((1/2)x − π/4) | 各点的纵坐标变为原来的 −3 倍（横坐标不变） | "
                       "(π/2, −3) (3π/2, 0) (5π/2, 3) (7π/2, 0) (9π/2, −3)",
                       cosLast};
    // A factor of −1 is described as a reflection in the x axis, not as a stretch. With nothing to
    // shift or stretch sideways, two changes are left: the first point goes from 1 to −1 and back
    // up to 1.
    QTest::newRow("a reflection, then up")
        << press("frmFunc", {{"txtExpr", "−cos x + 2"}}) << StepOrder::ShiftFirst
        << QStringList{"y = cos x |  | (0, 1) (π/2, 0) (π, −1) (3π/2, 0) (2π, 1)",
                       "y = −cos x | 作关于 x 轴的对称图形 | (0, −1) (π/2, 0) (π, 1) (3π/2, 0) (2π, −1)",
                       "y = −cos x + 2 | 向上平移 2 个单位 | (0, 1) (π/2, 2) (π, 3) (3π/2, 2) (2π, 1)"};
}

void TestTransformSteps::stepsInEitherOrder()
{
    QFETCH(Press, pressed);
    QFETCH(StepOrder, order);
    QFETCH(QStringList, steps);
    const std::vector<TransformStep> made = transformSteps(pressed, order);
    QStringList lines;
    for (const TransformStep& step : made)
        lines << line(step);
    // Comparing whole lists also checks the number of steps and their order.
    QCOMPARE(lines, steps);
    // Each step's press draws its curve, captioned with the step's formula.
    for (const TransformStep& step : made) {
        // A fresh canvas for each step, so the last caption below belongs to this step's curve.
        PlotFixture fixture;
        QVERIFY2(runPress(step.press, fixture.context()), qPrintable(fixture.messages.shown.join(QLatin1Char('\n'))));
        const QString caption = captionsOf(fixture.canvas).back().linear();
        // The full-width comma closes the formula: without it "y = −cos x" would also match a
        // caption that begins with "y = −cos x + 2".
        QVERIFY2(caption.startsWith(step.formula + QStringLiteral("，")), qPrintable(caption));
    }
}

void TestTransformSteps::noSteps_data()
{
    QTest::addColumn<Press>("pressed");
    // The rows without steps are of three kinds: curves that are no sine or cosine, a sine or
    // cosine with a factor that is refused (ω below 0, A of 0), and a formula that gives x from y.
    QTest::newRow("tangent") << press("frmTan", {});
    QTest::newRow("a typed parabola") << press("frmFunc", {{"txtExpr", "x^2"}});
    // The typed text contains the letters of "sin" after an "a", so it must be read as one
    // function name and not as a product.
    QTest::newRow("arcsin is no a·sin") << press("frmFunc", {{"txtExpr", "asin(x)"}});
    QTest::newRow("ω below 0") << press("frmSin", {{"txtW", "-1"}});
    QTest::newRow("A of 0") << press("frmCos", {{"txtA", "0"}});
    QTest::newRow("x = f(y)") << Press{"frmFunc", {{"txtExpr", "sin(y)"}}, "Option2", {}};
}

void TestTransformSteps::noSteps()
{
    QFETCH(Press, pressed);
    QVERIFY(transformSteps(pressed, StepOrder::ShiftFirst).empty());
}

QTEST_MAIN(TestTransformSteps)
#include "tst_transform_steps.moc"
