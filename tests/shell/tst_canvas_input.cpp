/*
 * Sends wheel and mouse events straight to the canvas of a real main window and compares the
 * resulting view, picture and recorded drawing calls. Both tests build two like windows, put small
 * steps through one and whole steps through the other, and expect the same end state.
 * QApplication::sendEvent returns only once the event is handled, so a check can follow its event
 * directly.
 */
#include "shell/canvas_view.h"
#include "shell/frm_main.h"
#include "support/canvas_recorder.h"
#include "support/dialog_harness.h"
#include "support/plot_fixture.h"

#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

using quillon::frmMain;
using quillon::test::CanvasRecorder;
using quillon::test::MessageLog;
using namespace quillon::test;

namespace {

// The main window shown with a sine on its canvas.
struct Window {
    Window()
    {
        main.setMessageSink(&messages);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QWidget* dialog = openDialog(main, QStringLiteral("cmdSin"), QStringLiteral("frmSin"));
        QVERIFY(dialog);
        control<QPushButton>(dialog, "cmdOK")->click();
        deletePending();
    }
    QWidget* canvas() const { return control(&main, "Picture1"); }
    // A deep copy, so a picture kept for comparison stays as it was when the canvas draws again.
    QImage image() { return main.canvas().Image().copy(); }
    void wheel(int angle)
    {
        const QPoint at = canvas()->contentsRect().center();
        QWheelEvent event(at, canvas()->mapToGlobal(at), {}, {0, angle}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas(), &event);
    }
    // held is the state after the event, as Qt reports it: the left button for a press or a
    // dragging move, none for a release. A move names no button as its cause.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        const QPointF local(at);
        QMouseEvent event(type, local, canvas()->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(canvas(), &event);
    }

    frmMain main{quillon::programDialogs()};
    MessageLog messages;
};

// Compares the edges exactly, without a tolerance: equal notches must lead to the very same
// numbers.
bool sameFrame(const quillon::WorldFrame& a, const quillon::WorldFrame& b)
{
    return a.left == b.left && a.right == b.right && a.bottom == b.bottom && a.top == b.top;
}

} // namespace

class TestCanvasInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void wheelStepsAddUp_data();
    void wheelStepsAddUp();
    void aDragReplaysOnceAtItsEnd();
};

void TestCanvasInput::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    useProgramFonts();
}

void TestCanvasInput::wheelStepsAddUp_data()
{
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QList<int>>("same");
    // Parentheses make eight steps of 15, together 120 or one notch; braces would make a list of
    // the two numbers 8 and 15.
    QTest::newRow("a touchpad's eighths of a notch in") << QList<int>(8, 15) << QList<int>{120};
    QTest::newRow("and out") << QList<int>(8, -15) << QList<int>{-120};
    // 50 + 100 passes 120 and leaves 30; the last 90 completes the second notch.
    QTest::newRow("two notches in uneven steps") << QList<int>{50, 100, 90} << QList<int>{120, 120};
    QTest::newRow("less than a notch") << QList<int>(7, 15) << QList<int>{};
    // Were the 60 carried over, 60 − 120 would leave −60 and no zoom; with it dropped, the turn
    // back is a full notch out.
    QTest::newRow("a turn back starts afresh") << QList<int>{60, -120} << QList<int>{-120};
}

// Small steps of the wheel zoom as much as the notches they add up to, no more.
void TestCanvasInput::wheelStepsAddUp()
{
    QFETCH(QList<int>, steps);
    QFETCH(QList<int>, same);
    Window small, whole;
    const QImage before = small.image();
    for (const int step : steps)
        small.wheel(step);
    for (const int step : same)
        whole.wheel(step);
    QVERIFY(sameFrame(small.main.canvas().view(), whole.main.canvas().view()));
    QCOMPARE(small.image(), whole.image());
    // Guards against both windows ignoring the wheel: the picture may stay as it was only in the
    // row that expects no notch.
    QCOMPARE(small.image() == before, same.isEmpty());
}

// While the pointer drags, the view moves the picture it has; the document is replayed
// once when the button is let go, to the picture of a single step.
void TestCanvasInput::aDragReplaysOnceAtItsEnd()
{
    Window dragged, stepped;
    const QPoint from = dragged.canvas()->contentsRect().center();
    const QPoint by(-30, 24);
    const QImage before = dragged.image();
    // Attached after the sine is drawn, so it holds only what the drag causes.
    CanvasRecorder replays(dragged.main.canvas());
    dragged.mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Multiplying before dividing keeps the path exact: QPoint rounds to whole pixels, and at i =
    // 20 this gives (−600, 480) / 20 = (−30, 24), the full offset.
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
    // Equal lists also prove the single replay: a second one in the dragged window would make its
    // list longer.
    QVERIFY(replays.ops() == replay.ops());
    QCOMPARE(dragged.image(), stepped.image());
    QVERIFY(dragged.image() != before);

    // A drag whose release went elsewhere ends at the next move without the button.
    dragged.mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    dragged.mouse(QEvent::MouseMove, from + by, Qt::LeftButton);
    replays.clear();
    // The pointer has not moved since the last event, so only the missing button can end the drag.
    dragged.mouse(QEvent::MouseMove, from + by, Qt::NoButton);
    QCOMPARE(view->shift(), QPoint());
    QVERIFY(!replays.ops().empty());
}

QTEST_MAIN(TestCanvasInput)
#include "tst_canvas_input.moc"
