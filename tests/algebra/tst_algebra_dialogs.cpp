/*
 * Opens the power, exponential and logarithm dialogs from a real main window and works them with
 * simulated clicks and keys. A row names the button to press and the dialog expected; the test
 * then finds controls by object name and compares texts, focus, stacking and tab order. Where OK
 * or Esc matters, a message log and a canvas recorder are attached before the dialog opens, so
 * drawing and complaints can both be counted. Tests build their own main window, and a dialog
 * still open at the end is closed in cleanup before the next row.
 */
#include "core/plot/messages.h"
#include "shell/frm_main.h"
#include "support/canvas_recorder.h"
#include "support/dialog_harness.h"
#include "support/plot_fixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using quillon::frmMain;
using namespace quillon::test;


// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row. The
// columns are fetched by name, so a renamed column must be renamed in its QFETCH too.
class TestAlgebraDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void opensWithDefaults_data();
    void opensWithDefaults();
    void printedFieldsStandInFront_data();
    void printedFieldsStandInFront();
    void optionButtons_data();
    void optionButtons();
    void okDrawsAndCloses_data();
    void okDrawsAndCloses();
    void rejectedOkKeepsTheDialog_data();
    void rejectedOkKeepsTheDialog();
    void enterPressesOkAndEscExits();
};

// Qt Test calls this once before the first test, so it precedes the building of any window here.
void TestAlgebraDialogs::initTestCase()
{
    useProgramFonts();
}

// Runs after each data row, also when a QVERIFY has returned early, so a failed row does not leave
// its dialog to the next one.
void TestAlgebraDialogs::cleanup()
{
    // Dialogs have no owner: close what a test left open.
    closeDialogs();
}

void TestAlgebraDialogs::opensWithDefaults_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QStringList>("texts"); // name=text of every field
    QTest::addColumn<QStringList>("tabs");  // from the focus on opening
    QTest::addColumn<bool>("cyan");

    // Option2 is missing from the tab list in all three rows: at opening the checked Option1 alone
    // stands for the pair.
    QTest::newRow("power") << "cdmXmn" << "frmXmn" << "幂函数" << QSize(312, 213)
                           << QStringList{"txtK=2", "txtN=1", "txtM=2", "txtMin=-2", "txtMax=2"}
                           << QStringList{"Option1", "txtK", "txtN", "txtM", "txtMin", "txtMax",
                                          "cmdOK", "cmdCancel"}
                           << false;
    QTest::newRow("exponential")
        << "cmdAx" << "frmAx" << "指数函数" << QSize(312, 213)
        << QStringList{"txtD=2", "txtN=1", "txtM=2", "txtMin=-3", "txtMax=3"}
        << QStringList{"Option1", "txtD", "txtN", "txtM", "txtMin", "txtMax", "cmdOK",
                       "cmdCancel"}
        << true;
    // The three base fields have texts to check but no place in the tab list. As the chain is
    // compared whole, giving one of them a tab stop fails this row.
    QTest::newRow("logarithm") << "cmdLogx" << "frmLogx" << "对数函数" << QSize(343, 213)
                               << QStringList{"txtD=2", "txtN=1", "txtM=2", "txtMin=0.15",
                                              "txtMax=10"}
                               << QStringList{"cmdOK", "cmdCancel", "txtMin", "txtMax",
                                              "Option1"}
                               << true;
}

void TestAlgebraDialogs::opensWithDefaults()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, tabs);
    QFETCH(bool, cyan);

    frmMain main(quillon::programDialogs());
    main.show();
    QWidget* window = openDialog(main, button, dialog);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->size(), client);
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    for (const QString& entry : texts) {
        // Splits "txtMin=-2" into the name txtMin and the text -2. A default that itself held an
        // equals sign would be cut short here.
        const QStringList nameText = entry.split(QLatin1Char('='));
        QCOMPARE(control<QLineEdit>(window, qPrintable(nameText[0]))->text(), nameText[1]);
    }
    QVERIFY(control<QRadioButton>(window, "Option1")->isChecked());
    QVERIFY(!control<QRadioButton>(window, "Option2")->isChecked());
    QCOMPARE(control<QPushButton>(window, "cmdOK")->text(), QStringLiteral("确定"));
    QCOMPARE(control<QPushButton>(window, "cmdCancel")->text(), QStringLiteral("退出"));
    const QColor background = window->palette().color(QPalette::Window);
    // Compares both ways: a row with cyan false fails if the dialog turns cyan, not just a cyan
    // row that loses its colour.
    QCOMPARE(background == QColor(128, 255, 255), cyan);
    QCOMPARE(tabChain(window), tabs);
}

void TestAlgebraDialogs::printedFieldsStandInFront_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("name");

    // The large parentheses cover the fraction of the exponential's base.
    QTest::newRow("exponential txtD") << "cmdAx" << "frmAx" << "txtD";
    QTest::newRow("exponential txtN") << "cmdAx" << "frmAx" << "txtN";
    QTest::newRow("exponential txtM") << "cmdAx" << "frmAx" << "txtM";
    QTest::newRow("logarithm txtD") << "cmdLogx" << "frmLogx" << "txtD";
    QTest::newRow("logarithm txtN") << "cmdLogx" << "frmLogx" << "txtN";
    QTest::newRow("logarithm txtM") << "cmdLogx" << "frmLogx" << "txtM";
}

// A printed field has no frame and takes the dialog's cyan as its base colour, so its number looks
// like part of the formula, yet it must still take the focus when clicked.
void TestAlgebraDialogs::printedFieldsStandInFront()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, name);

    frmMain main(quillon::programDialogs());
    main.show();
    QWidget* window = openDialog(main, button, dialog);
    QVERIFY(window);
    QLineEdit* printed = control<QLineEdit>(window, qPrintable(name));
    QVERIFY(!printed->hasFrame());
    QCOMPARE(printed->palette().color(QPalette::Base), QColor(128, 255, 255));
    // childAt returns the topmost child at a point, so a label stacked above the field would be
    // returned instead. The click below is sent straight to the field and would not notice such a
    // cover.
    QCOMPARE(window->childAt(printed->geometry().center()), printed);
    QTest::mouseClick(printed, Qt::LeftButton);
    QCOMPARE(window->focusWidget(), printed);
}

void TestAlgebraDialogs::optionButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("min"); // the range after the click, "5" to "7" typed before
    QTest::addColumn<QString>("max");

    // Just the power dialog ties a range to each form: 0 to 3 for the second and -2 to 2 for the
    // first. The other two dialogs leave the typed 5 and 7 alone.
    QTest::newRow("power Option2 resets the range")
        << "cdmXmn" << "frmXmn" << "Option2" << "txtM" << "0" << "3";
    // Option1 is already checked when the dialog opens, so this row also demands that clicking the
    // chosen button again resets the range.
    QTest::newRow("power Option1 resets the range")
        << "cdmXmn" << "frmXmn" << "Option1" << "txtK" << "-2" << "2";
    QTest::newRow("exponential Option2 keeps the range")
        << "cmdAx" << "frmAx" << "Option2" << "txtM" << "5" << "7";
    QTest::newRow("exponential Option1") << "cmdAx" << "frmAx" << "Option1" << "txtD" << "5"
                                         << "7";
    QTest::newRow("logarithm Option2 keeps the range")
        << "cmdLogx" << "frmLogx" << "Option2" << "txtM" << "5" << "7";
    QTest::newRow("logarithm Option1") << "cmdLogx" << "frmLogx" << "Option1" << "txtD" << "5"
                                       << "7";
}

void TestAlgebraDialogs::optionButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, clicked);
    QFETCH(QString, focus);
    QFETCH(QString, min);
    QFETCH(QString, max);

    frmMain main(quillon::programDialogs());
    main.show();
    QWidget* window = openDialog(main, button, dialog);
    QVERIFY(window);
    // 5 and 7 are no dialog's defaults, so a range that was kept can be told from one that was
    // reset.
    control<QLineEdit>(window, "txtMin")->setText(QStringLiteral("5"));
    control<QLineEdit>(window, "txtMax")->setText(QStringLiteral("7"));
    QRadioButton* target = control<QRadioButton>(window, qPrintable(clicked));
    // mouseClick aims at the widget's centre by default, which may lie beyond the part of a radio
    // button that reacts. A point 8 pixels from the left edge, at half height, aims at the
    // indicator.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));
    QVERIFY(target->isChecked());
    QCOMPARE(window->focusWidget()->objectName(), focus);
    QCOMPARE(control<QLineEdit>(window, "txtMin")->text(), min);
    QCOMPARE(control<QLineEdit>(window, "txtMax")->text(), max);
}

void TestAlgebraDialogs::okDrawsAndCloses_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("option2");

    QTest::newRow("power") << "cdmXmn" << "frmXmn" << false;
    QTest::newRow("power, second form") << "cdmXmn" << "frmXmn" << true;
    QTest::newRow("exponential") << "cmdAx" << "frmAx" << false;
    QTest::newRow("exponential, second form") << "cmdAx" << "frmAx" << true;
    QTest::newRow("logarithm") << "cmdLogx" << "frmLogx" << false;
    QTest::newRow("logarithm, second form") << "cmdLogx" << "frmLogx" << true;
}

void TestAlgebraDialogs::okDrawsAndCloses()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(bool, option2);

    frmMain main(quillon::programDialogs());
    MessageLog log;
    main.setMessageSink(&log);
    CanvasRecorder recorder(main.canvas());
    main.show();
    // QPointer turns null when its widget is destroyed, which lets the test see that the dialog
    // was deleted and not merely hidden.
    QPointer<QWidget> window = openDialog(main, button, dialog);
    QVERIFY(window);
    if (option2)
        control<QRadioButton>(window, "Option2")->click();
    control<QPushButton>(window, "cmdOK")->click();
    // Deferred deletions have to be carried out before the pointer is examined, or a closed dialog
    // could still seem alive.
    deletePending();
    QVERIFY(log.shown.isEmpty());
    QVERIFY(recorder.lines().size() > 6 + 100); // axes and a curve
    QVERIFY(window.isNull());

    // Reopened, it shows its defaults again.
    QWidget* again = openDialog(main, button, dialog);
    QVERIFY(again);
    QVERIFY(control<QRadioButton>(again, "Option1")->isChecked());
}

void TestAlgebraDialogs::rejectedOkKeepsTheDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    // Each row changes one field of otherwise default input, so the message can come from that
    // field alone.
    QTest::newRow("power: k not whole") << "cdmXmn" << "frmXmn" << "txtK" << "2.5"
                                        << "指数必须为整数！请检查。";
    QTest::newRow("exponential: base 1") << "cmdAx" << "frmAx" << "txtD" << "1"
                                         << quillon::messages::InvalidBase;
    QTest::newRow("logarithm: xmin 0") << "cmdLogx" << "frmLogx" << "txtMin" << "0"
                                       << "对数的真数必须为正实数！请检查。";
}

void TestAlgebraDialogs::rejectedOkKeepsTheDialog()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, message);

    frmMain main(quillon::programDialogs());
    MessageLog log;
    main.setMessageSink(&log);
    CanvasRecorder recorder(main.canvas());
    main.show();
    QPointer<QWidget> window = openDialog(main, button, dialog);
    QVERIFY(window);
    control<QLineEdit>(window, qPrintable(name))->setText(typed);
    control<QPushButton>(window, "cmdOK")->click();
    deletePending();
    // Comparing the whole list demands exactly one message; a second complaint about the same
    // press would fail.
    QCOMPARE(log.shown, QStringList{message});
    // No operation at all may be recorded, not even a clearing of the canvas, so the previous
    // picture survives a refused press.
    QVERIFY(recorder.ops().empty());
    QVERIFY(!window.isNull());
    QVERIFY(window->isVisible());
    QCOMPARE(control<QLineEdit>(window, qPrintable(name))->text(), typed);
}

void TestAlgebraDialogs::enterPressesOkAndEscExits()
{
    frmMain main(quillon::programDialogs());
    MessageLog log;
    main.setMessageSink(&log);
    CanvasRecorder recorder(main.canvas());
    main.show();

    QPointer<QWidget> power = openDialog(main, QStringLiteral("cdmXmn"), QStringLiteral("frmXmn"));
    QVERIFY(power);
    // Return is typed in a text field, not on the button, so the dialog itself has to pass it on
    // to OK.
    QTest::keyClick(control<QLineEdit>(power, "txtMax"), Qt::Key_Return);
    deletePending();
    QVERIFY(power.isNull());
    QVERIFY(!recorder.lines().empty());

    // Drops the power curve's operations; otherwise the emptiness check after Esc would fail on
    // them.
    recorder.clear();
    QPointer<QWidget> logarithm = openDialog(main, QStringLiteral("cmdLogx"), QStringLiteral("frmLogx"));
    QVERIFY(logarithm);
    // This dialog opens with the focus on cmdOK, so the row also shows that Esc on the OK button
    // leaves without drawing.
    QTest::keyClick(logarithm->focusWidget(), Qt::Key_Escape);
    deletePending();
    QVERIFY(logarithm.isNull());
    QVERIFY(recorder.ops().empty());
    QVERIFY(log.shown.isEmpty());
}

// The tests create widgets, so they need the full application object that this macro sets up.
QTEST_MAIN(TestAlgebraDialogs)
#include "tst_algebra_dialogs.moc"
