/*
 * Builds a SliderRow for each ordered pair of unlike sweep modes and reads its mode twice, first
 * as constructed and then after a setting with the other mode is applied.
 */
#include "shell/slider_row.h"

#include <QtTest>

using namespace quillon;

// A slider starts in the sweep its field asks for (a secant's h plays down toward 0),
// and a session's kept sweep still wins over it.
class TestSliderRow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsInItsFieldsSweep_data();
    void startsInItsFieldsSweep();
};

void TestSliderRow::startsInItsFieldsSweep_data()
{
    // Modes travel as int, a type that test data can hold without registering the enum.
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("kept");
    for (const SweepModeName& asked : SweepModeNames) {
        for (const SweepModeName& kept : SweepModeNames) {
            // Equal pairs are left out because they would pass even if apply() ignored the mode.
            // Three modes, for instance, would give 3 × 2 = 6 rows.
            if (kept.mode != asked.mode)
                QTest::addRow("%s, kept %s", asked.key, kept.key)
                    << static_cast<int>(asked.mode) << static_cast<int>(kept.mode);
        }
    }
}

void TestSliderRow::startsInItsFieldsSweep()
{
    QFETCH(int, asked);
    QFETCH(int, kept);
    SliderField field{QStringLiteral("h"), QStringLiteral("h"), SliderRange{0.001, 1, 0.001}, QStringLiteral("1"),
                      false, static_cast<SweepMode>(asked)};
    SliderRow row(nullptr, field, 0.5);
    QCOMPARE(static_cast<int>(row.sweepMode()), asked);
    QCOMPARE(row.text(), QStringLiteral("0.500"));
    // Starts from the row's own setting and changes nothing but the mode.
    SliderSetting setting = row.setting(0);
    setting.mode = static_cast<SweepMode>(kept);
    row.apply(setting);
    QCOMPARE(static_cast<int>(row.sweepMode()), kept);
}

QTEST_MAIN(TestSliderRow)
#include "tst_slider_row.moc"
