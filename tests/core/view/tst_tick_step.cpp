/*
 * Checks how the text of a tick step is read and how the ticks made from it are labelled. A step
 * that reads well is passed on to steppedTicks, so its value and the wording of its multiples are
 * tested together. The second test keeps the step fixed and shortens the axis, to see labels thin
 * out while the ticks stay. Label widths come from small lambdas, so no font is involved.
 */
#include "core/plot/pi.h"
#include "core/view/stepped_ticks.h"

#include <QtTest>

#include <cmath>

using quillon::Pi;
using quillon::TickStep;

// Lets Qt Test hold this type in a table column; addColumn and QFETCH need it known to the
// meta-type system.
Q_DECLARE_METATYPE(std::optional<double>)

class TestTickStep : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
    void crowdedLabelsThin_data();
    void crowdedLabelsThin();
};

void TestTickStep::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("value"); // none: refused
    QTest::addColumn<QString>("second"); // the label of the second multiple
    QTest::newRow("π/6") << "π/6" << std::optional<double>(Pi / 6) << "π/3";
    QTest::newRow("pi/12") << "pi/12" << std::optional<double>(Pi / 12) << "π/6";
    QTest::newRow("2π") << "2π" << std::optional<double>(2 * Pi) << "4π";
    // Spaces inside the text are allowed, and the label is reduced: 2 * 3π/4 = 6π/4 = 3π/2.
    QTest::newRow("3π/4") << " 3π / 4 " << std::optional<double>(3 * Pi / 4) << "3π/2";
    QTest::newRow("full-width") << "π／６" << std::optional<double>(Pi / 6) << "π/3";
    QTest::newRow("a half") << "0.5" << std::optional<double>(0.5) << "1";
    // The label must read 0.2, without digits left over from binary rounding.
    QTest::newRow("a tenth stays a tenth") << "0.1" << std::optional<double>(0.1) << "0.2";
    QTest::newRow("a fraction") << "1/4" << std::optional<double>(0.25) << "0.5";
    QTest::newRow("zero") << "0" << std::optional<double>() << "";
    QTest::newRow("negative") << "-1" << std::optional<double>() << "";
    QTest::newRow("over zero") << "π/0" << std::optional<double>() << "";
    // A decimal factor of π is refused, though whole factors and fractions are read.
    QTest::newRow("a part of π") << "1.5π" << std::optional<double>() << "";
    QTest::newRow("words") << "半" << std::optional<double>() << "";
    QTest::newRow("empty") << "" << std::optional<double>() << "";
}

void TestTickStep::read()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, value);
    QFETCH(QString, second);
    const std::optional<TickStep> step = quillon::readTickStep(text);
    QCOMPARE(step.has_value(), value.has_value());
    if (!step)
        return;
    QVERIFY(std::abs(step->value - *value) < 1e-12);
    // Ticks at 0, one step and two: the labels as the axis writes them.
    const auto narrow = [](const QString&) { return 1.0; };
    // The range runs a tenth of a step past 0 and past the second multiple, so rounding cannot
    // drop a tick at either end. Labels 1 wide on a length of 1000 leave no cause for thinning.
    const std::optional<std::vector<quillon::AxisTick>> ticks =
        quillon::steppedTicks(-0.1 * *value, 2.1 * *value, 1000, *step, narrow, 1);
    QVERIFY(ticks);
    QCOMPARE(ticks->size(), std::size_t(3));
    QCOMPARE(ticks->at(2).label, second);
}

// With twelve steps, 2000 puts ticks about 167 apart, room for every label of 30. At 300 they are
// 25 apart, so every second one gets 50; at 150 they are 12.5 apart, where two steps give 25,
// still too few, and three give 37.5.
void TestTickStep::crowdedLabelsThin_data()
{
    QTest::addColumn<double>("length"); // of the axis, for labels 30 wide
    QTest::addColumn<int>("every");     // the ticks numbered
    QTest::newRow("room for all") << 2000.0 << 1;
    QTest::newRow("every second") << 300.0 << 2;
    QTest::newRow("every third") << 150.0 << 3;
}

void TestTickStep::crowdedLabelsThin()
{
    QFETCH(double, length);
    QFETCH(int, every);
    // Twelve steps of π/6 over 0…2π.
    const TickStep step = *quillon::readTickStep(QStringLiteral("π/6"));
    const auto wide = [](const QString&) { return 30.0; };
    const std::optional<std::vector<quillon::AxisTick>> ticks = quillon::steppedTicks(0, 2 * Pi, length, step, wide, 4);
    QVERIFY(ticks);
    QCOMPARE(ticks->size(), std::size_t(13)); // every tick keeps its mark
    // The first and last ticks are left out, so what happens to labels at the ends is not fixed
    // here. With every = 3, ticks 3, 6 and 9 must have labels and the others between the ends
    // none.
    for (std::size_t k = 1; k + 1 < ticks->size(); ++k)
        QCOMPARE(!ticks->at(k).label.isEmpty(), k % static_cast<std::size_t>(every) == 0);
}

QTEST_MAIN(TestTickStep)
#include "tst_tick_step.moc"
