#include "shell/canvas_view.h"
#include "support/canvas_recorder.h"
#include "support/dialog_harness.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

using quillon::frmMain;
using quillon::test::CanvasRecorder;
using quillon::test::MessageLog;
using namespace quillon::test;

namespace {

// The main window shown, with its messages caught.
struct Window {
    Window()
    {
        main.setMessageSink(&messages);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
    }
    QImage image() { return main.canvas().Image().copy(); }
    QAction* action(const char* name) const { return control<QAction>(&main, name); }
    // Presses the dialog's OK as a user does, with the overlay box as asked.
    void press(const char* button, const char* dialog, bool overlay = false,
               const char* ok = "cmdOK")
    {
        control<QCheckBox>(&main, "Check1")->setChecked(overlay);
        QWidget* window = openDialog(main, QString::fromLatin1(button), QString::fromLatin1(dialog));
        QVERIFY(window);
        control<QPushButton>(window, ok)->click();
        deletePending();
    }
    QWidget* canvas() const { return control(&main, "Picture1"); }
    void wheel(int angle)
    {
        const QPoint at = canvas()->contentsRect().center();
        QWheelEvent event(at, canvas()->mapToGlobal(at), {}, {0, angle}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas(), &event);
    }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        const QPointF local(at);
        QMouseEvent event(type, local, canvas()->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(canvas(), &event);
    }
    // A shortcut of the window, which must be active for it.
    void key(QKeySequence keys)
    {
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::keySequence(&main, keys);
    }

    frmMain main{quillon::programDialogs()};
    MessageLog messages;
};

bool sameFrame(const quillon::WorldFrame& a, const quillon::WorldFrame& b)
{
    return a.left == b.left && a.right == b.right && a.bottom == b.bottom && a.top == b.top;
}

} // namespace

class TestFrmMainDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyDialogsPressReplays_data();
    void everyDialogsPressReplays();
    void undoAndRedoKeys();
    void zoomPanAndBack();
    void wheelStepsAddUp_data();
    void wheelStepsAddUp();
    void aDragReplaysOnceAtItsEnd();
    void sessionRoundTrip();
    void eachWindowKeepsItsOwnPlotState();
};

void TestFrmMainDocument::initTestCase()
{
    // The view options are remembered: start from none, away from the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    useProgramFonts();
}

void TestFrmMainDocument::everyDialogsPressReplays_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("ok");
    const char* const rows[][3] = {
        {"cmdSin", "frmSin", "cmdOK"},          {"cmdCos", "frmCos", "cmdOK"},
        {"cmdTg", "frmTan", "cmdOK"},           {"cmdCtg", "frmCtg", "cmdOK"},
        {"cdmXmn", "frmXmn", "cmdOK"},          {"cmdAx", "frmAx", "cmdOK"},
        {"cmdLogx", "frmLogx", "cmdOK"},        {"cmdYuan", "frmYuan", "Command1"},
        {"cmdTuoYuan", "frmTuoYuan", "Command1"}, {"cmdShuanQuXian", "frmShuangQuXian", "cmdOK"},
        {"cmdPaoWuXian", "frmPaoWuXian", "cmdOK"},
    };
    for (const auto& row : rows)
        QTest::newRow(row[1]) << row[0] << row[1] << row[2];
}

// What a dialog's OK records is a press the program's plots run to the same picture, and
// one a session file takes back.
void TestFrmMainDocument::everyDialogsPressReplays()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, ok);
    Window w;
    w.press("cmdSin", "frmSin");
    w.press(qPrintable(button), qPrintable(dialog), true, qPrintable(ok));
    const QImage pressed = w.image();
    w.key(QKeySequence(QStringLiteral("Ctrl+Z")));
    w.key(QKeySequence(QStringLiteral("Ctrl+Y")));
    QCOMPARE(w.image(), pressed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.quillon"));
    QVERIFY(w.main.saveSession(path));
    Window again;
    QVERIFY(again.main.openSession(path));
    QCOMPARE(again.image(), pressed);
    QVERIFY(w.messages.shown.isEmpty() && again.messages.shown.isEmpty());
}

void TestFrmMainDocument::undoAndRedoKeys()
{
    Window w;
    QVERIFY(!w.action("actUndo")->isEnabled());
    w.press("cmdSin", "frmSin");
    const QImage sine = w.image();
    w.press("cmdCos", "frmCos", true);
    const QImage both = w.image();
    QVERIFY(both != sine);
    control<QPushButton>(&w.main, "cmdCls")->click();
    const QImage blank = w.image();
    w.key(QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(w.image(), both);
    w.key(QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(w.image(), sine);
    QCOMPARE(w.main.canvas().graphs().size(), std::size_t(1));
    w.key(QKeySequence(QStringLiteral("Ctrl+Y")));
    QCOMPARE(w.image(), both);
    w.key(QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    QCOMPARE(w.image(), blank);
    QVERIFY(!w.action("actRedo")->isEnabled());
    QVERIFY(w.messages.shown.isEmpty());
}

void TestFrmMainDocument::zoomPanAndBack()
{
    Window w;
    w.press("cmdSin", "frmSin");
    const QImage own = w.image();
    const quillon::WorldFrame before = w.main.canvas().view();
    w.key(QKeySequence(QStringLiteral("Ctrl+=")));
    const quillon::WorldFrame zoomed = w.main.canvas().view();
    QVERIFY(std::abs((zoomed.right - zoomed.left) - 0.8 * (before.right - before.left)) < 1e-3);
    QVERIFY(std::abs((zoomed.left + zoomed.right) - (before.left + before.right)) < 1e-3);
    QVERIFY(w.image() != own);
    // The graph's record follows the view, so its description does.
    QCOMPARE(w.main.canvas().graphs().front().frame.left, zoomed.left);

    QWidget* canvas = control(&w.main, "Picture1");
    canvas->setFocus();
    w.key(QKeySequence(QStringLiteral("Ctrl+Right")));
    QVERIFY(w.main.canvas().view().left > zoomed.left);
    // The plain arrows still walk the trace point and leave the frame.
    const quillon::WorldFrame panned = w.main.canvas().view();
    QTest::keyClick(canvas, Qt::Key_Right);
    QCOMPARE(w.main.canvas().view().left, panned.left);

    // A notch of the wheel at the top-left corner keeps the world point under it.
    const QPoint corner = canvas->contentsRect().topLeft();
    const QPointF under = w.main.canvas().worldAt({0, 0});
    QWheelEvent wheel(corner, canvas->mapToGlobal(corner), {}, {0, 120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
    QVERIFY(std::abs(w.main.canvas().worldAt({0, 0}).x() - under.x()) < 1e-3);
    QVERIFY(w.main.canvas().view().right - w.main.canvas().view().left < panned.right - panned.left);

    w.key(QKeySequence(QStringLiteral("Ctrl+0")));
    QCOMPARE(w.image(), own);
}

void TestFrmMainDocument::wheelStepsAddUp_data()
{
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QList<int>>("same");
    QTest::newRow("a touchpad's eighths of a notch in") << QList<int>(8, 15) << QList<int>{120};
    QTest::newRow("and out") << QList<int>(8, -15) << QList<int>{-120};
    QTest::newRow("two notches in uneven steps") << QList<int>{50, 100, 90} << QList<int>{120, 120};
    QTest::newRow("less than a notch") << QList<int>(7, 15) << QList<int>{};
    QTest::newRow("a turn back starts afresh") << QList<int>{60, -120} << QList<int>{-120};
}

// Small steps of the wheel zoom as much as the notches they add up to, no more.
void TestFrmMainDocument::wheelStepsAddUp()
{
    QFETCH(QList<int>, steps);
    QFETCH(QList<int>, same);
    Window small, whole;
    small.press("cmdSin", "frmSin");
    whole.press("cmdSin", "frmSin");
    const QImage before = small.image();
    for (const int step : steps)
        small.wheel(step);
    for (const int step : same)
        whole.wheel(step);
    QVERIFY(sameFrame(small.main.canvas().view(), whole.main.canvas().view()));
    QCOMPARE(small.image(), whole.image());
    QCOMPARE(small.image() == before, same.isEmpty());
}

// While the pointer drags, the view moves the picture it has; the document is replayed
// once when the button is let go, to the picture of a single step.
void TestFrmMainDocument::aDragReplaysOnceAtItsEnd()
{
    Window dragged, stepped;
    dragged.press("cmdSin", "frmSin");
    stepped.press("cmdSin", "frmSin");
    const QPoint from = dragged.canvas()->contentsRect().center();
    const QPoint by(-30, 24);
    const QImage before = dragged.image();
    CanvasRecorder replays(dragged.main.canvas());
    dragged.mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 20; ++i)
        dragged.mouse(QEvent::MouseMove, from + by * i / 20, Qt::LeftButton);
    QVERIFY(replays.ops().empty());
    QCOMPARE(dragged.image(), before);
    auto* view = qobject_cast<quillon::CanvasView*>(dragged.canvas());
    QCOMPARE(view->shift(), by);
    dragged.mouse(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    QCOMPARE(view->shift(), QPoint());

    CanvasRecorder replay(stepped.main.canvas());
    stepped.mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    stepped.mouse(QEvent::MouseMove, from + by, Qt::LeftButton);
    stepped.mouse(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    QVERIFY(!replay.ops().empty());
    QVERIFY(replays.ops() == replay.ops());
    QCOMPARE(dragged.image(), stepped.image());
    QVERIFY(dragged.image() != before);

    // A drag whose release went elsewhere ends at the next move without the button.
    dragged.mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    dragged.mouse(QEvent::MouseMove, from + by, Qt::LeftButton);
    replays.clear();
    dragged.mouse(QEvent::MouseMove, from + by, Qt::NoButton);
    QCOMPARE(view->shift(), QPoint());
    QVERIFY(!replays.ops().empty());
}

void TestFrmMainDocument::sessionRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.quillon"));
    QImage saved;
    {
        Window w;
        w.press("cmdPaoWuXian", "frmPaoWuXian");
        w.press("cmdYuan", "frmYuan", true, "Command1");
        w.key(QKeySequence(QStringLiteral("Ctrl+-")));
        w.action("actgrid")->trigger();
        w.action("actspeak")->trigger();
        w.action("actSoundSpeed10")->trigger();
        QVERIFY(w.main.saveSession(path));
        saved = w.image();
        // Off again, so that opening must turn them on.
        w.action("actgrid")->trigger();
        w.action("actspeak")->trigger();
        w.action("actSoundSpeed3")->trigger();
    }
    Window w;
    QVERIFY(!w.action("actgrid")->isChecked());
    QVERIFY(w.main.openSession(path));
    QCOMPARE(w.image(), saved);
    QVERIFY(w.action("actgrid")->isChecked());
    QVERIFY(w.action("actspeak")->isChecked() && w.action("actSoundSpeed10")->isChecked());
    QVERIFY(!w.action("actsound-steps")->isChecked());
    QVERIFY(QSettings().value(QStringLiteral("sound/speak")).toBool());
    QVERIFY(w.messages.shown.isEmpty());

    // Not a session: said, and nothing changes.
    QFile broken(dir.filePath(QStringLiteral("broken.quillon")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{\"format\": \"quillon-session\", \"version\": 7, \"presses\": []}");
    broken.close();
    QVERIFY(!w.main.openSession(broken.fileName()));
    QCOMPARE(w.messages.shown.size(), 1);
    QVERIFY(w.messages.shown.front().startsWith(QStringLiteral("图集未能打开：")));
    QCOMPARE(w.image(), saved);

    // A refused press in a valid file says what the program said, and draws nothing.
    QFile refused(dir.filePath(QStringLiteral("refused.quillon")));
    QVERIFY(refused.open(QIODevice::WriteOnly));
    refused.write("{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [{\"plot\": \"frmLogx\", "
                  "\"texts\": {\"txtD\": \"-1\"}}]}");
    refused.close();
    QVERIFY(w.main.openSession(refused.fileName()));
    QCOMPARE(w.messages.shown.size(), 2);
    QVERIFY(w.main.canvas().graphs().empty());
    QVERIFY(!w.action("actgrid")->isChecked());
    QVERIFY(!w.action("actspeak")->isChecked() && w.action("actSoundSpeed3")->isChecked());

    // A pace the menu does not offer (the command line's) is chosen as the nearest one.
    QFile paced(dir.filePath(QStringLiteral("paced.quillon")));
    QVERIFY(paced.open(QIODevice::WriteOnly));
    paced.write("{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [], "
                "\"options\": {\"sound-speed\": 8}}");
    paced.close();
    QVERIFY(w.main.openSession(paced.fileName()));
    QVERIFY(w.action("actSoundSpeed10")->isChecked());
}

// What one window's presses leave is found by its next press only, not by another
// window's.
void TestFrmMainDocument::eachWindowKeepsItsOwnPlotState()
{
    Window first;
    first.press("cmdPaoWuXian", "frmPaoWuXian");
    const quillon::PlotState left = first.main.plotState();
    QVERIFY(!sameState(left, quillon::PlotState{}));
    Window second;
    QVERIFY(sameState(second.main.plotState(), quillon::PlotState{}));
    second.press("cmdSin", "frmSin");
    QVERIFY(!sameState(second.main.plotState(), quillon::PlotState{}));
    QVERIFY(sameState(first.main.plotState(), left));
}

QTEST_MAIN(TestFrmMainDocument)
#include "tst_frm_main_document.moc"
