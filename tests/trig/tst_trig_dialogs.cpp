/*
 * Drives the dialogs of the four trigonometric functions through the main window, as a user would:
 * a button opens one, fields are typed into, OK or a key ends it. Each test builds its own main
 * window, so nothing typed in one reaches the next. What a press does is read from three places: a
 * canvas recorder for the drawing, a message log for complaints, and a guarded pointer that turns
 * null once the dialog is deleted. The data tables name the buttons, dialogs and fields by their
 * object names.
 */
#include "core/plot/messages.h"
#include "shell/frm_main.h"
#include "support/canvas_recorder.h"
#include "support/dialog_harness.h"
#include "support/plot_fixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using quillon::frmMain;
using namespace quillon::test;


// Qt Test runs the private slots in this order and pairs a test with its table by the _data
// ending, so the two must be renamed together. initTestCase runs once before the tests, cleanup
// after each test and each row of its table.
class TestTrigDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void opensWithDefaults_data();
    void opensWithDefaults();
    void secondPressRaisesTheSameDialog();
    void okDrawsClosesAndReopensWithDefaults_data();
    void okDrawsClosesAndReopensWithDefaults();
    void rejectedOkKeepsTheDialog_data();
    void rejectedOkKeepsTheDialog();
    void enterPressesOkAndEscExits();
};

void TestTrigDialogs::initTestCase()
{
    // Before the first test, so that the dialogs are all opened after it.
    useProgramFonts();
}

void TestTrigDialogs::cleanup()
{
    // Dialogs have no owner: close what a test left open.
    closeDialogs();
}

void TestTrigDialogs::opensWithDefaults_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("shift"); // twips right of the sine's places
    QTest::addColumn<int>("okLeft");
    QTest::addColumn<QStringList>("tabs");

    // The order in which Tab reaches the controls, from the one that comes first.
    const QStringList endFirst = {"txtEndAngle", "cmdExit", "cmdOK", "txtFi",
                                  "txtW", "txtA", "txtStartAngle"};
    // The same chain read backwards.
    const QStringList startFirst = {"txtStartAngle", "txtA", "txtW", "txtFi",
                                    "cmdOK", "cmdExit", "txtEndAngle"};
    QTest::newRow("sine") << "cmdSin" << "frmSin" << "正弦函数" << QSize(312, 129) << "0"
                          << "360" << 0 << 960 << endFirst;
    // The cosine's controls sit 240 twips further right, but its OK button 720 (1680 against 960),
    // so okLeft needs a column of its own.
    QTest::newRow("cosine") << "cmdCos" << "frmCos" << "余弦函数" << QSize(312, 129) << "0"
                            << "360" << 240 << 1680 << endFirst;
    // The default ranges of this row and the next each run from one pole of the function to the
    // next, half the range of the sine.
    QTest::newRow("tangent") << "cmdTg" << "frmTan" << "正切函数" << QSize(312, 129) << "-90"
                             << "90" << 0 << 960 << startFirst;
    // This dialog is two pixels higher than the others.
    QTest::newRow("cotangent") << "cmdCtg" << "frmCtg" << "余切函数" << QSize(312, 131) << "0"
                               << "180" << 0 << 960 << startFirst;
}

void TestTrigDialogs::opensWithDefaults()
{
    // The names and types must match the columns of the table, or the fetch fails.
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, shift);
    QFETCH(int, okLeft);
    QFETCH(QStringList, tabs);

    frmMain main(quillon::programDialogs());
    main.show();
    QWidget* window = openDialog(main, button, dialog);
    // A failed check returns from the test, so a missing dialog is not used below.
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    // No parent: the dialog is a window of its own, and closing it is left to cleanup.
    QVERIFY(!window->parentWidget());
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->size(), client);
    // A window of fixed size would have the two equal.
    QVERIFY(window->minimumSize() != window->maximumSize()); // resizable
    QVERIFY(!(window->windowFlags() & Qt::CustomizeWindowHint)); // default decorations

    QCOMPARE(text(window, "txtStartAngle"), start);
    QCOMPARE(text(window, "txtEndAngle"), end);
    QCOMPARE(text(window, "txtA"), QStringLiteral("1"));
    QCOMPARE(text(window, "txtW"), QStringLiteral("1"));
    QCOMPARE(text(window, "txtFi"), QStringLiteral("0"));
    QCOMPARE(tabChain(window), tabs);

    const auto geometry = [window](const char* name) {
        return window->findChild<QWidget*>(QString::fromLatin1(name))->geometry();
    };
    // For the cosine this is 1200 + 240 = 1440 twips from the left.
    QCOMPARE(geometry("txtStartAngle"), twips(1200 + shift, 240, 615, 270));
    QCOMPARE(geometry("txtFi"), twips(3000 + shift, 720, 615, 270));
    QCOMPARE(geometry("cmdOK"), twips(okLeft, 1320, 615, 255));
    QCOMPARE(geometry("cmdExit"), twips(2400 + shift, 1320, 615, 255));
    // The label's place alone is compared, hence the zero size.
    QCOMPARE(geometry("Label1").topLeft(), twips(360 + shift, 240, 0, 0).topLeft());
    auto* ok = window->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    auto* exit = window->findChild<QPushButton*>(QStringLiteral("cmdExit"));
    QCOMPARE(ok->text(), QStringLiteral("确定"));
    QCOMPARE(exit->text(), QStringLiteral("取消"));
}

void TestTrigDialogs::secondPressRaisesTheSameDialog()
{
    frmMain main(quillon::programDialogs());
    main.show();
    QWidget* first = openDialog(main, QStringLiteral("cmdTg"), QStringLiteral("frmTan"));
    QVERIFY(first);
    // A value other than the default 1, so that a dialog built anew on the second press would
    // show.
    setText(first, "txtA", QStringLiteral("2.5"));
    QWidget* second = openDialog(main, QStringLiteral("cmdTg"), QStringLiteral("frmTan"));
    QCOMPARE(second, first);
    QCOMPARE(text(second, "txtA"), QStringLiteral("2.5"));
}

void TestTrigDialogs::okDrawsClosesAndReopensWithDefaults_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("passes");
    // The lines the curve itself should take with the default angles: 360 degrees here and for the
    // cosine, 180 for the other two, which need about half.
    QTest::newRow("sine") << "cmdSin" << "frmSin" << 629;
    QTest::newRow("cosine") << "cmdCos" << "frmCos" << 629;
    QTest::newRow("tangent") << "cmdTg" << "frmTan" << 314;
    QTest::newRow("cotangent") << "cmdCtg" << "frmCtg" << 314;
}

void TestTrigDialogs::okDrawsClosesAndReopensWithDefaults()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(int, passes);

    frmMain main(quillon::programDialogs());
    MessageLog log;
    main.setMessageSink(&log);
    main.show();
    // Declared after main, so it is destroyed before the canvas it records.
    CanvasRecorder recorder(main.canvas());
    QPointer<QWidget> window = openDialog(main, button, dialog);
    QVERIFY(window);
    // Changed from the default so that the reopened dialog can be told from one that kept its
    // fields.
    setText(window, "txtW", QStringLiteral("2"));
    control<QPushButton>(window, "cmdOK")->click();
    // Pending deletions must have run before the pointer is asked whether the dialog is gone.
    deletePending();
    QVERIFY(!window);
    QVERIFY(log.shown.isEmpty());
    // The canvas is cleared before anything is drawn on it.
    QCOMPARE(recorder.ops().front().kind, CanvasOp::Kind::Cls);
    // 636 lines for the sine and 321 for the tangent; doubling W must not change the count.
    QCOMPARE(int(recorder.lines().size()), 6 + 1 + passes);

    QWidget* reopened = openDialog(main, button, dialog);
    QVERIFY(reopened);
    QCOMPARE(text(reopened, "txtW"), QStringLiteral("1"));
}

void TestTrigDialogs::rejectedOkKeepsTheDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // 400 lies above the end angle of 360 that the dialog opens with, so one changed field is
    // enough.
    QTest::newRow("sine, start above end") << "cmdSin" << "frmSin" << "txtStartAngle" << "400"
                                           << "起始角度大于终止角度！请检查";
    QTest::newRow("cotangent, A = 0") << "cmdCtg" << "frmCtg" << "txtA" << "0"
                                      << QString::fromUtf8(quillon::messages::BadData);
}

void TestTrigDialogs::rejectedOkKeepsTheDialog()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);

    frmMain main(quillon::programDialogs());
    MessageLog log;
    main.setMessageSink(&log);
    main.show();
    CanvasRecorder recorder(main.canvas());
    QPointer<QWidget> window = openDialog(main, button, dialog);
    QVERIFY(window);
    setText(window, qPrintable(field), typed);
    control<QPushButton>(window, "cmdOK")->click();
    // Run here too: a dialog wrongly set to be deleted would otherwise still seem open.
    deletePending();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // The whole list is compared, so a second message would fail as well.
    QCOMPARE(log.shown, QStringList{message});
    // Not even a clear: a refused press leaves the earlier plot on the canvas.
    QVERIFY(recorder.ops().empty());
    QCOMPARE(text(window, qPrintable(field)), typed);
}

void TestTrigDialogs::enterPressesOkAndEscExits()
{
    frmMain main(quillon::programDialogs());
    MessageLog log;
    main.setMessageSink(&log);
    main.show();
    CanvasRecorder recorder(main.canvas());

    QPointer<QWidget> escaped = openDialog(main, QStringLiteral("cmdCos"), QStringLiteral("frmCos"));
    QVERIFY(escaped);
    // The key goes to a text field, not to the dialog, to show that it works while the user is
    // typing.
    QTest::keyClick(escaped->findChild<QLineEdit*>(QStringLiteral("txtEndAngle")), Qt::Key_Escape);
    deletePending();
    QVERIFY(!escaped);
    // Leaving draws nothing.
    QVERIFY(recorder.ops().empty());

    // The same main window opens the dialog again after the first one is gone.
    QPointer<QWidget> entered = openDialog(main, QStringLiteral("cmdCos"), QStringLiteral("frmCos"));
    QVERIFY(entered);
    QTest::keyClick(entered->findChild<QLineEdit*>(QStringLiteral("txtEndAngle")), Qt::Key_Return);
    deletePending();
    QVERIFY(!entered);
    // That something was drawn is enough here; okDrawsClosesAndReopensWithDefaults counts the
    // lines.
    QVERIFY(!recorder.lines().empty());
    QVERIFY(log.shown.isEmpty());
}

// Supplies main with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source and not in a header.
QTEST_MAIN(TestTrigDialogs)
#include "tst_trig_dialogs.moc"
