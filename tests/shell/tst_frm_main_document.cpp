#include "shell/canvas_view.h"
#include "catalog/plot_catalog.h"
#include "core/view/session_file.h"
#include "shell/spoken_news.h"
#include "support/dialog_harness.h"
#include "support/pipe_watch.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QStandardPaths>
#include <QToolTip>
#include <QtTest>

using quillon::frmMain;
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
    void viewStopsAtItsLimits_data();
    void viewStopsAtItsLimits();
    void sessionRoundTrip();
    void keysRunTheirEntries_data();
    void keysRunTheirEntries();
    void titleNamesTheSession();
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
    const quillon::WorldFrame start = dragged.main.canvas().view();
    dragged.mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 20; ++i)
        dragged.mouse(QEvent::MouseMove, from + by * i / 20, Qt::LeftButton);
    // No replay while dragging: the canvas keeps its frame and its picture.
    QVERIFY(sameFrame(dragged.main.canvas().view(), start));
    QCOMPARE(dragged.image(), before);
    auto* view = qobject_cast<quillon::CanvasView*>(dragged.canvas());
    QCOMPARE(view->shift(), by);
    dragged.mouse(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    QCOMPARE(view->shift(), QPoint());

    stepped.mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    stepped.mouse(QEvent::MouseMove, from + by, Qt::LeftButton);
    stepped.mouse(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    QVERIFY(!sameFrame(stepped.main.canvas().view(), start));
    QVERIFY(sameFrame(dragged.main.canvas().view(), stepped.main.canvas().view()));
    QCOMPARE(dragged.image(), stepped.image());
    QVERIFY(dragged.image() != before);

    // A drag whose release went elsewhere ends at the next move without the button.
    const quillon::WorldFrame moved = dragged.main.canvas().view();
    dragged.mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    dragged.mouse(QEvent::MouseMove, from + by, Qt::LeftButton);
    dragged.mouse(QEvent::MouseMove, from + by, Qt::NoButton);
    QCOMPARE(view->shift(), QPoint());
    QVERIFY(!sameFrame(dragged.main.canvas().view(), moved));
}

void TestFrmMainDocument::viewStopsAtItsLimits_data()
{
    QTest::addColumn<int>("before"); // notches of one turn of the wheel first
    QTest::addColumn<int>("notches"); // of each step's turn of the wheel, else the key
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("said");
    // Zoomed out, the whole curve lies about the centre, and must still be seen there.
    QTest::addColumn<bool>("inked");
    const QString in = QStringLiteral("已放大到极限，不能再放大。");
    const QString out = QStringLiteral("已缩小到极限，不能再缩小。");
    QTest::newRow("wheel in, one long turn") << 0 << 500 << QString() << 1 << in << false;
    QTest::newRow("wheel out, one long turn") << 0 << -500 << QString() << 1 << out << true;
    QTest::newRow("zoom key, step by step") << 0 << 0 << QStringLiteral("Ctrl+=") << 70 << in << false;
    QTest::newRow("pan key past the far edge")
        << -500 << 0 << QStringLiteral("Ctrl+Right") << 10
        << QStringLiteral("视图已移到极限，不能再移动。") << true;
}

// Past the frames the canvas can hold the view stops, still showing the curve, and says
// so; a step more changes nothing.
void TestFrmMainDocument::viewStopsAtItsLimits()
{
    QFETCH(int, before);
    QFETCH(int, notches);
    QFETCH(QString, key);
    QFETCH(int, steps);
    QFETCH(QString, said);
    QFETCH(bool, inked);
    Window w;
    w.press("cmdSin", "frmSin");
    QWidget* canvas = control(&w.main, "Picture1");
    const auto turn = [canvas](int by) {
        const QPoint centre = canvas->contentsRect().center();
        QWheelEvent wheel(centre, canvas->mapToGlobal(centre), {}, {0, 120 * by}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &wheel);
    };
    const auto step = [&] {
        if (notches != 0)
            turn(notches);
        else
            w.key(QKeySequence(key));
    };
    if (before != 0)
        turn(before);
    for (int i = 0; i < steps; ++i)
        step();
    const quillon::WorldFrame reached = w.main.canvas().view();
    // The frame reached is one a session keeps and opens again.
    QTemporaryDir dir;
    const QString session = dir.filePath(QStringLiteral("far.quillon"));
    QVERIFY(w.main.saveSession(session));
    QString problem;
    QVERIFY2(quillon::LoadSession(session, quillon::pressProblem, &problem), qPrintable(problem));
    QCOMPARE(canvas->findChild<quillon::SpokenNews*>()->news(), said);
    QCOMPARE(QToolTip::text(), said);
    const QImage image = w.image();
    bool ink = false; // the live canvas, without the view's marks
    for (int y = 0; y < image.height() && !ink; ++y) {
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = image.pixel(x, y) != qRgb(255, 255, 255);
    }
    QVERIFY(ink || !inked);
    step();
    const quillon::WorldFrame again = w.main.canvas().view();
    const double width = reached.right - reached.left, height = reached.top - reached.bottom;
    QVERIFY(std::fabs(again.left - reached.left) <= 1e-6 * width &&
            std::fabs(again.right - reached.right) <= 1e-6 * width &&
            std::fabs(again.bottom - reached.bottom) <= 1e-6 * height &&
            std::fabs(again.top - reached.top) <= 1e-6 * height);
    QVERIFY(w.messages.shown.isEmpty());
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

    // A named pipe is no session: refused without waiting for something to write to it.
    const QString pipePath = dir.filePath(QStringLiteral("pipe.quillon"));
    quillon::test::PipeWatch pipe(pipePath, quillon::test::PipeWatch::End::Writing);
    QVERIFY(pipe.made());
    const qsizetype said = w.messages.shown.size();
    QVERIFY(!w.main.openSession(pipePath));
    QVERIFY(!pipe.opened());
    QCOMPARE(w.messages.shown.size(), said + 1);
    QVERIFY2(w.messages.shown.last().contains(QStringLiteral("is a named pipe (FIFO), not a regular file")),
             qPrintable(w.messages.shown.last()));
}

void TestFrmMainDocument::keysRunTheirEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("keys");
    QTest::newRow("保存图集") << "actSaveSession" << "Ctrl+S";
    QTest::newRow("打开图集") << "actOpenSession" << "Ctrl+O";
    QTest::newRow("数值表") << "actValueTable" << "Ctrl+T";
    QTest::newRow("关键点") << "actkey-points" << "Ctrl+K";
    QTest::newRow("复制盲文图") << "actCopyBraille" << "Ctrl+B";
    QTest::newRow("帮助") << "actHelp" << "F1";
    // Listed twice once (the platform's zoom-out key is the same), it ran neither.
    QTest::newRow("缩小") << "actZoomOut" << "Ctrl+-";
    QTest::newRow("放大") << "actZoomIn" << "Ctrl+=";
}

// Each key runs its entry once, from the window, and is the one its entry shows.
void TestFrmMainDocument::keysRunTheirEntries()
{
    QFETCH(QString, entry);
    QFETCH(QString, keys);
    Window w;
    w.press("cmdSin", "frmSin");
    QAction* action = w.action(entry.toLatin1().constData());
    QCOMPARE(action->shortcut(), QKeySequence(keys));
    QSignalSpy ran(action, &QAction::triggered);
    // A file dialog the entry opens is cancelled.
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    cancel.start(50);
    control<QPushButton>(&w.main, "cmdCls")->setFocus();
    w.key(QKeySequence(keys));
    QCOMPARE(ran.count(), 1);
    if (entry == QLatin1String("actHelp")) {
        QCOMPARE(w.messages.shown.size(), 1);
        QVERIFY(w.messages.shown.front().contains(QStringLiteral("Ctrl+Z 撤销")));
    }
}

void TestFrmMainDocument::titleNamesTheSession()
{
    QTemporaryDir dir;
    const QString caption = QStringLiteral("Quillon（作者：Orvek）");
    Window w;
    QCOMPARE(w.main.windowTitle(), caption);
    // A file that is no session names nothing.
    QVERIFY(!w.main.openSession(dir.filePath(QStringLiteral("none.quillon"))));
    QCOMPARE(w.main.windowTitle(), caption);
    const QString path = dir.filePath(QStringLiteral("lesson.quillon"));
    QVERIFY(w.main.saveSession(path));
    QCOMPARE(w.main.windowTitle(), QStringLiteral("lesson.quillon — ") + caption);
    Window again;
    QVERIFY(again.main.openSession(path));
    QCOMPARE(again.main.windowTitle(), QStringLiteral("lesson.quillon — ") + caption);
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
