/*
 * Drives the circle, ellipse, hyperbola and parabola dialogs through the main window: a button
 * opens a dialog, the test changes fields or options and presses a button, then looks at the
 * dialog, the message log, the recorded canvas operations or the plot state. Tests shared by
 * several dialogs are table-driven: a _data slot gives control names and expected values, and the
 * slot it is named after runs once per row. Three further tests cover how the parabola's
 * parameters, range and options affect each other. Every run builds its own frmMain, so no plot
 * state passes from one row to the next.
 */
#include "core/plot/messages.h"
#include "core/plot/plot_state.h"
#include "shell/form_line.h"
#include "shell/frm_main.h"
#include "support/canvas_recorder.h"
#include "support/dialog_harness.h"
#include "support/plot_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <cmath>

using quillon::frmMain;
using namespace quillon::test;

namespace {

// The user's own typing: the field's text is replaced key by key.
void typeInto(QLineEdit* edit, const QString& keys)
{
    // The selection makes the first key replace the old text; without it the keys would be added
    // to what is there. Key events count as an edit by the user, which setText does not, and the
    // parabola tests depend on that difference.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, keys);
}

// About 1.309. With a = b = 2 the hyperbola is taken to reach 2 / cos(T1), about 7.727, along its
// own axis and 2 * tan(T1), about 7.464, across it.
const double T1 = 15.70796326794895 / 12;

} // namespace

// Qt Test finds the private slots by name. A _data slot must be called exactly like its test plus
// _data; otherwise the test gets no rows and its QFETCH lines fail.
class TestConicDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void opensWithDefaults_data();
    void opensWithDefaults();
    void okDrawsAndCloses_data();
    void okDrawsAndCloses();
    void exitClosesWithoutDrawing_data();
    void exitClosesWithoutDrawing();
    void rejectedOkKeepsTheDialog_data();
    void rejectedOkKeepsTheDialog();
    void parabolaPresetsTheRange_data();
    void parabolaPresetsTheRange();
    void parabolaEditKeepsWhatWasTyped();
    void parabolaOptionsMoveTheFocus();
};

void TestConicDialogs::initTestCase()
{
    // Runs once, before the first window is built.
    useProgramFonts();
}

void TestConicDialogs::cleanup()
{
    // Runs after each test function and each data row, also when a check has failed and the
    // function returned early with its dialog still open.
    closeDialogs();
}

void TestConicDialogs::opensWithDefaults_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("caption");
    // Compared with QWidget::size(), which leaves out the window frame and title bar.
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QStringList>("fields"); // name, text, name, text, ...
    QTest::addColumn<QStringList>("buttons"); // OK, exit
    // Object names of the FormLine children that must exist; an empty list skips the check.
    QTest::addColumn<QStringList>("bars");
    QTest::addColumn<bool>("options");

    // Qt Test reads these literals as UTF-8 when it fills the QString columns, so the source has
    // to stay in that encoding for the captions to match.
    QTest::newRow("circle") << "cmdYuan" << "frmYuan" << "圆" << QSize(312, 213)
                            << QStringList{"txtR", "3"} << QStringList{"Command1", "Command2"}
                            << QStringList{} << false;
    QTest::newRow("ellipse") << "cmdTuoYuan" << "frmTuoYuan" << "椭圆" << QSize(312, 213)
                             << QStringList{"txtA", "5", "txtB", "4"}
                             << QStringList{"Command1", "Command2"}
                             << QStringList{"Line1", "Line2"} << false;
    // The button and dialog names differ in spelling (Shuan, Shuang). Both are lookup keys and are
    // used as they stand.
    QTest::newRow("hyperbola") << "cmdShuanQuXian" << "frmShuangQuXian" << "双曲线"
                               << QSize(444, 157)
                               << QStringList{"txtA1", "2", "txtB1", "2", "txtA2", "2", "txtB2", "2"}
                               << QStringList{"cmdOK", "cmdCancel"}
                               << QStringList{"Line1", "Line2", "Line3", "Line4"} << true;
    QTest::newRow("parabola") << "cmdPaoWuXian" << "frmPaoWuXian" << "抛物线" << QSize(323, 161)
                              << QStringList{"txtP1", "4", "txtP2", "4", "txtMin", "0", "txtMax", "4"}
                              << QStringList{"cmdOK", "cmdCancel"} << QStringList{} << true;
}

void TestConicDialogs::opensWithDefaults()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, bars);
    QFETCH(bool, options);

    frmMain main(quillon::programDialogs());
    main.show();
    // QVERIFY returns from the test on failure, so the lines after the null check can use the
    // pointer freely.
    QWidget* window = openDialog(main, button, dialog);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->parentWidget());
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->size(), client);
    // Names sit at even positions and their texts right behind them, so every row needs an even
    // number of entries; an odd one would read past the end.
    for (int i = 0; i < fields.size(); i += 2) {
        QLineEdit* edit = control<QLineEdit>(window, fields[i]);
        QVERIFY2(edit, qPrintable(fields[i]));
        QCOMPARE(edit->text(), fields[i + 1]);
    }
    QCOMPARE(control<QPushButton>(window, buttons[0])->text(), QStringLiteral("确定"));
    QCOMPARE(control<QPushButton>(window, buttons[1])->text(), QStringLiteral("退出"));
    for (const QString& bar : bars)
        QVERIFY2(window->findChild<quillon::FormLine*>(bar), qPrintable(bar));
    if (options) {
        // okDrawsAndCloses relies on this starting choice: its rows with option2 false press OK
        // without touching the radio buttons.
        QVERIFY(control<QRadioButton>(window, "Option1")->isChecked());
        QVERIFY(!control<QRadioButton>(window, "Option2")->isChecked());
        QVERIFY(control<QRadioButton>(window, "Option1")->text().isEmpty());
    }
}

void TestConicDialogs::okDrawsAndCloses_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<bool>("option2");
    QTest::addColumn<double>("top"); // FrameTop as the plot leaves it

    // The circle's top edge is 3 + 0.5. The ellipse's is 5 + 1.5, taken from the larger half-axis
    // because the frame is squared when axes are drawn.
    QTest::newRow("circle") << "cmdYuan" << "frmYuan" << "Command1" << false << 3.5;
    QTest::newRow("ellipse") << "cmdTuoYuan" << "frmTuoYuan" << "Command1" << false << 6.5;
    QTest::newRow("hyperbola") << "cmdShuanQuXian" << "frmShuangQuXian" << "cmdOK" << false
                               << 2 * std::tan(T1) + 1.5;
    // Here the hyperbola's own axis is vertical, so the top comes from the cosine: about 7.727 +
    // 1.5 = 9.227, against 7.464 + 1.5 = 8.964 in the row before.
    QTest::newRow("hyperbola y²/a²") << "cmdShuanQuXian" << "frmShuangQuXian" << "cmdOK" << true
                                     << 2 / std::cos(T1) + 1.5;
    // With y² = 4x and x up to 4 the curve reaches y = 4, and 0.5 is added. With x² = 4y the width
    // of 9 also sets the height, which runs from -0.5 to 8.5.
    QTest::newRow("parabola") << "cmdPaoWuXian" << "frmPaoWuXian" << "cmdOK" << false << 4.5;
    QTest::newRow("parabola x² = py") << "cmdPaoWuXian" << "frmPaoWuXian" << "cmdOK" << true
                                      << 8.5;
}

void TestConicDialogs::okDrawsAndCloses()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, ok);
    QFETCH(bool, option2);
    QFETCH(double, top);

    frmMain main(quillon::programDialogs());
    MessageLog log;
    main.setMessageSink(&log);
    main.show();
    // Attached before the dialog opens, so anything the dialog draws from its opening on is
    // recorded.
    CanvasRecorder recorder(main.canvas());
    // A QPointer turns null when the dialog is destroyed, which is how closing is detected below;
    // a plain pointer would dangle instead.
    QPointer<QWidget> window = openDialog(main, button, dialog);
    QVERIFY(window);
    if (option2)
        control<QRadioButton>(window, "Option2")->click();
    control<QPushButton>(window, ok)->click();
    // Deferred deletions have to run before the check, or a closed dialog could still exist and
    // look as if it had stayed.
    deletePending();

    QVERIFY(!window);
    QVERIFY(log.shown.isEmpty());
    // Also guards the index on the next line.
    QVERIFY(recorder.ops().size() > 2);
    QCOMPARE(recorder.ops()[0].kind, CanvasOp::Kind::Cls);
    QVERIFY(std::fabs(main.plotState().FrameTop - top) < 1e-12);

    // Unloaded, so the button opens a new one.
    QVERIFY(openDialog(main, button, dialog));
}

void TestConicDialogs::exitClosesWithoutDrawing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("exit");

    QTest::newRow("circle") << "cmdYuan" << "frmYuan" << "Command2";
    QTest::newRow("ellipse") << "cmdTuoYuan" << "frmTuoYuan" << "Command2";
    QTest::newRow("hyperbola") << "cmdShuanQuXian" << "frmShuangQuXian" << "cmdCancel";
    QTest::newRow("parabola") << "cmdPaoWuXian" << "frmPaoWuXian" << "cmdCancel";
}

void TestConicDialogs::exitClosesWithoutDrawing()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, exit);

    frmMain main(quillon::programDialogs());
    main.show();
    CanvasRecorder recorder(main.canvas());
    QPointer<QWidget> window = openDialog(main, button, dialog);
    QVERIFY(window);
    control<QPushButton>(window, exit)->click();
    deletePending();
    QVERIFY(!window);
    // Not a single operation is allowed: leaving by the exit button must not even clear the
    // canvas.
    QVERIFY(recorder.ops().empty());
}

void TestConicDialogs::rejectedOkKeepsTheDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString bad = QString::fromUtf8(quillon::messages::BadData);
    QTest::newRow("circle") << "cmdYuan" << "frmYuan" << "Command1" << "txtR" << "abc" << bad;
    QTest::newRow("ellipse") << "cmdTuoYuan" << "frmTuoYuan" << "Command1" << "txtB" << "-2"
                             << bad;
    // The minimum keeps its default of 0, so a maximum of -1 lies below it.
    QTest::newRow("parabola") << "cmdPaoWuXian" << "frmPaoWuXian" << "cmdOK" << "txtMax" << "-1"
                              << QString::fromUtf8(quillon::messages::MinAboveMax);
}

void TestConicDialogs::rejectedOkKeepsTheDialog()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, ok);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);

    frmMain main(quillon::programDialogs());
    MessageLog log;
    main.setMessageSink(&log);
    main.show();
    CanvasRecorder recorder(main.canvas());
    QPointer<QWidget> window = openDialog(main, button, dialog);
    QVERIFY(window);
    control<QLineEdit>(window, field)->setText(text);
    control<QPushButton>(window, ok)->click();
    // Gives a dialog that wrongly closed itself the chance to disappear, so that the next check
    // would notice.
    deletePending();

    QVERIFY(window);
    QVERIFY(window->isVisible());
    // Comparing the whole list also catches a message shown twice.
    QCOMPARE(log.shown, QStringList{message});
    QCOMPARE(control<QLineEdit>(window, field)->text(), text);
    QVERIFY(recorder.ops().empty());
}

void TestConicDialogs::parabolaPresetsTheRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");

    // The sign of the parameter picks the range: in y² = px, x has the sign of p, so -2 gives -4
    // to 0 and 3 gives 0 to 4.
    QTest::newRow("-2 into txtP1") << "txtP1" << "txtP2" << "-2" << "-4" << "0";
    QTest::newRow("3 into txtP1") << "txtP1" << "txtP2" << "3" << "0" << "4";
    QTest::newRow("-2 into txtP2") << "txtP2" << "txtP1" << "-2" << "-4" << "0";
    QTest::newRow("3 into txtP2") << "txtP2" << "txtP1" << "3" << "0" << "4";
    // Text that is no number still empties the other parameter and presets 0 to 4.
    QTest::newRow("not a number") << "txtP1" << "txtP2" << "x" << "0" << "4";
}

void TestConicDialogs::parabolaPresetsTheRange()
{
    QFETCH(QString, typed);
    QFETCH(QString, other);
    QFETCH(QString, keys);
    QFETCH(QString, min);
    QFETCH(QString, max);

    frmMain main(quillon::programDialogs());
    main.show();
    QWidget* window = openDialog(main, QStringLiteral("cmdPaoWuXian"), QStringLiteral("frmPaoWuXian"));
    QVERIFY(window);
    // A range that no preset gives, to see the preset replace it.
    control<QLineEdit>(window, QStringLiteral("txtMin"))->setText(QStringLiteral("7"));
    control<QLineEdit>(window, QStringLiteral("txtMax"))->setText(QStringLiteral("9"));
    typeInto(control<QLineEdit>(window, typed), keys);

    QCOMPARE(control<QLineEdit>(window, typed)->text(), keys);
    // The other parameter held its default 4 until the first key arrived.
    QCOMPARE(control<QLineEdit>(window, other)->text(), QString());
    QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtMin"))->text(), min);
    QCOMPARE(control<QLineEdit>(window, QStringLiteral("txtMax"))->text(), max);
}

void TestConicDialogs::parabolaEditKeepsWhatWasTyped()
{
    frmMain main(quillon::programDialogs());
    main.show();
    QWidget* window = openDialog(main, QStringLiteral("cmdPaoWuXian"), QStringLiteral("frmPaoWuXian"));
    QVERIFY(window);
    QLineEdit* txtP1 = control<QLineEdit>(window, QStringLiteral("txtP1"));
    QLineEdit* txtP2 = control<QLineEdit>(window, QStringLiteral("txtP2"));
    QLineEdit* txtMin = control<QLineEdit>(window, QStringLiteral("txtMin"));
    QLineEdit* txtMax = control<QLineEdit>(window, QStringLiteral("txtMax"));

    // Both parameters hold text: emptying the other one must not empty this one in turn.
    typeInto(txtP2, QStringLiteral("-5"));
    // The field still holds its own text although txtP1 was emptied because of it.
    QCOMPARE(txtP2->text(), QStringLiteral("-5"));
    QCOMPARE(txtP1->text(), QString());
    QCOMPARE(txtMin->text(), QStringLiteral("-4"));
    QCOMPARE(txtMax->text(), QStringLiteral("0"));

    // Text set by code presets nothing.
    txtP1->setText(QStringLiteral("6"));
    // Had setText counted as typing, txtP2 would now be empty and the range 0 to 4.
    QCOMPARE(txtP2->text(), QStringLiteral("-5"));
    QCOMPARE(txtMin->text(), QStringLiteral("-4"));

    // The same link in the other direction, starting again with text in both parameters.
    typeInto(txtP1, QStringLiteral("7"));
    QCOMPARE(txtP1->text(), QStringLiteral("7"));
    QCOMPARE(txtP2->text(), QString());
    QCOMPARE(txtMin->text(), QStringLiteral("0"));
    QCOMPARE(txtMax->text(), QStringLiteral("4"));
}

void TestConicDialogs::parabolaOptionsMoveTheFocus()
{
    frmMain main(quillon::programDialogs());
    main.show();
    QWidget* window = openDialog(main, QStringLiteral("cmdPaoWuXian"), QStringLiteral("frmPaoWuXian"));
    QVERIFY(window);
    window->activateWindow();
    // Focus is settled by the window system, so the clicks wait until the window is really active.
    QVERIFY(QTest::qWaitForWindowActive(window));

    // Option2 goes first because Option1 is already checked when the dialog opens; clicking that
    // one would change nothing.
    QTest::mouseClick(control<QRadioButton>(window, "Option2"), Qt::LeftButton);
    QVERIFY(control<QRadioButton>(window, "Option2")->isChecked());
    // The focus must end up in the parameter field of the chosen equation, not on the radio button
    // just clicked.
    QCOMPARE(window->focusWidget(), control<QLineEdit>(window, QStringLiteral("txtP2")));
    QTest::mouseClick(control<QRadioButton>(window, "Option1"), Qt::LeftButton);
    QVERIFY(control<QRadioButton>(window, "Option1")->isChecked());
    QCOMPARE(window->focusWidget(), control<QLineEdit>(window, QStringLiteral("txtP1")));
}

// Creates a QApplication, which the widgets need. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestConicDialogs)
#include "tst_conic_dialogs.moc"
