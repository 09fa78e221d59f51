/*
 * Draws a sine on the main window's canvas, opens the value table from the canvas's menu entry and
 * checks what is shown, spoken and copied. The curve is plotted directly, without its dialog, so
 * the main window has to be told of the change before the table is opened. A second test opens the
 * table over an empty canvas. Each test builds its own main window.
 */
#include "core/plot/plot_state.h"
#include "shell/frm_main.h"
#include "shell/value_table_window.h"
#include "support/dialog_harness.h"
#include "support/plot_fixture.h"
#include "trig/trig_plots.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace quillon;

namespace {

// Searches below Picture1 rather than the whole window, so the entry is found only if it belongs
// there.
QAction* valueTableEntry(const frmMain& main)
{
    return main.findChild<QWidget*>(QStringLiteral("Picture1"))->findChild<QAction*>(QStringLiteral("actValueTable"));
}

} // namespace

class TestValueTableWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheLastCurveAndCopiesIt();
    void withoutACurveSaysSo();
};

void TestValueTableWindow::showsTheLastCurveAndCopiesIt()
{
    frmMain main(programDialogs());
    test::MessageLog messages;
    main.show();
    PlotState state;
    // The texts are the range 0 to 360, then 2, 2 and 30, which give y = 2sin(2x + 30°) in the
    // caption below.
    QVERIFY(plotAngleCurve(AngleCurve::Sine, {QStringLiteral("0"), QStringLiteral("360"), QStringLiteral("2"),
                                              QStringLiteral("2"), QStringLiteral("30")},
                           {state, main.canvas(), messages, {}}));
    main.canvasChanged();
    QAction* entry = valueTableEntry(main);
    QVERIFY(entry);
    entry->trigger();
    auto* window = main.findChild<ValueTableWindow*>(QStringLiteral("frmValueTable"));
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("数值表"));
    // Every control of its record, named, placed and spoken.
    for (const TableControl& c : ValueTableControls) {
        auto* control = window->findChild<QWidget*>(QLatin1String(c.name));
        QVERIFY2(control, c.name);
        QCOMPARE(control->accessibleName(), QString::fromUtf8(c.spoken));
    }
    // The period is 360° / 2 = 180°, written π, and the initial phase of 30° is π/6.
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lblCurve"))->text(),
             QStringLiteral("正弦函数 y = 2sin(2x + 30°)；振幅 2，周期 π，初相 π/6（30°）"));
    // A reader hears the caption and the first row as the window opens, in words.
    QCOMPARE(QAccessible::queryAccessibleInterface(window)->text(QAccessible::Description),
             QStringLiteral("正弦函数 y 等于 2sin(2x 加 30 度)；振幅 2，周期派，初相 6 分之派（30 度）。"
                            "第一行 x 等于 6 分之派（30 度），y 等于 2"));
    auto* table = window->findChild<QTableWidget*>(QStringLiteral("tblValues"));
    // The five points lie where 2x + 30° is a multiple of 90°. Its value 0° would need x = −15°,
    // outside the range, so the first is 90° at x = 30°. Steps of 45° then give 75°, 120°, 165°
    // and 210°, one full period.
    QCOMPARE(table->rowCount(), 5);
    // One period from the first of its five points inside the drawn range, 0° to 360°,
    // shown as written and read in words.
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("π/6（30°）"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("2"));
    // Cells are asked through the accessibility interface, since the spoken name differs from the
    // text shown.
    QAccessibleTableInterface* cells = QAccessible::queryAccessibleInterface(table)->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("6 分之派（30 度）"));
    // The table has the focus; nothing selected copies all of it, with its header.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    table->setFocus();
    // Any selection left from opening the window would narrow the copy to the selected cells.
    table->clearSelection();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    // Every row ends in a line break, the last one too, and the negative value carries the sign −
    // and not a hyphen.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("x\ty\nπ/6（30°）\t2\n5π/12（75°）\t0\n2π/3（120°）\t−2\n11π/12（165°）\t0\n"
                            "7π/6（210°）\t2\n"));
    // Two rows selected by keyboard: those two, tab-separated.
    table->setCurrentCell(1, 0);
    // From row 1, column 0, Shift+Right takes in column 1 and Shift+Down the row below, so rows 1
    // and 2 are selected whole. The copy then leaves out the header.
    QTest::keyClick(table, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    window->findChild<QPushButton*>(QStringLiteral("cmdCopy"))->click();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("5π/12（75°）\t0\n2π/3（120°）\t−2\n"));
    // Esc closes it, as it closes a dialog.
    QTest::keyClick(table, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

void TestValueTableWindow::withoutACurveSaysSo()
{
    frmMain main(programDialogs());
    main.show();
    valueTableEntry(main)->trigger();
    auto* window = main.findChild<ValueTableWindow*>(QStringLiteral("frmValueTable"));
    QVERIFY(window);
    // The window still opens without a curve; the caption carries the message and the table stays
    // empty.
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lblCurve"))->text(), QStringLiteral("画布上还没有曲线。"));
    QCOMPARE(window->findChild<QTableWidget*>(QStringLiteral("tblValues"))->rowCount(), 0);
    // Sent to the window itself, not to the table: Return must close it here.
    QTest::keyClick(window, Qt::Key_Return);
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(TestValueTableWindow)
#include "tst_value_table_window.moc"
