#include "app/program_dialogs.h"
#include "core/view/session_file.h"
#include "shell/frm_main.h"
#include "support/dialog_harness.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <optional>

using quillon::Press;
using quillon::Session;
using namespace quillon::test;

namespace {

// A curve that jumps across the canvas at every step: each press refines to the most
// points a curve may have, so that a hundred of them replay for seconds in any build.
Press jagged(bool overlay)
{
    return Press{QStringLiteral("frmFunc"), {{QStringLiteral("txtExpr"), QStringLiteral("tan(1e6x)")}},
                 {}, {overlay, false}};
}

constexpr int HeavyPresses = 100;

Session heavySession()
{
    Session session;
    for (int i = 0; i < HeavyPresses; ++i)
        session.presses.push_back(jagged(i > 0));
    return session;
}

// While a change of the document runs: the ticks of a timer, which only come when the
// program answers, and an Esc to the progress dialog once it shows.
class Canceller : public QObject {
public:
    Canceller()
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            ++ticks;
            for (QWidget* widget : topLevelsNamed(QStringLiteral("dlgReplayProgress"))) {
                if (widget->isVisible() && !cancelled) {
                    cancelled = true;
                    widget->activateWindow();
                    QTest::keyClick(widget, Qt::Key_Escape);
                }
            }
        });
        timer_.start();
    }
    int ticks = 0;
    bool cancelled = false;

private:
    QTimer timer_;
};

// Counts the progress dialogs that show anywhere in the program while it lives.
class ShownDialogs : public QObject {
public:
    ShownDialogs() { qApp->installEventFilter(this); }
    ~ShownDialogs() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched))
            ++count;
        return false;
    }
    int count = 0;
};

} // namespace

class TestReplayProgress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void escCancelsLongChange_data();
    void escCancelsLongChange();
    void fastChangeShowsNoProgress();
};

void TestReplayProgress::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    useProgramFonts();
}

void TestReplayProgress::escCancelsLongChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("undo back to the heavy picture") << "undo";
    QTest::newRow("opening a heavy session") << "open";
}

// A long replay lets the program answer, shows its progress, and Esc there stops it with
// the document, its picture and the menu entries as they were before the change.
void TestReplayProgress::escCancelsLongChange()
{
    QFETCH(QString, change);
    QTemporaryDir dir;
    const QString heavy = dir.filePath(QStringLiteral("heavy.quillon"));
    QString reason;
    Session session = heavySession();
    if (change == QLatin1String("undo")) {
        // Shown: the sine after a clear; two undos back, the heavy picture.
        session.presses.push_back(std::nullopt);
        session.presses.push_back(Press{QStringLiteral("frmSin"), {}, {}, {}});
    }
    QVERIFY2(quillon::SaveSession(session, heavy, &reason), qPrintable(reason));

    quillon::frmMain main{quillon::programDialogs()};
    MessageLog messages;
    main.setMessageSink(&messages);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QAction* undo = control<QAction>(&main, "actUndo");
    QAction* redo = control<QAction>(&main, "actRedo");
    if (change == QLatin1String("undo")) {
        QVERIFY(main.openSession(heavy));
        undo->trigger(); // to the clear: quick
    } else {
        QWidget* sine = openDialog(main, QStringLiteral("cmdSin"), QStringLiteral("frmSin"));
        QVERIFY(sine);
        control<QPushButton>(sine, "cmdOK")->click();
        deletePending();
    }
    const QImage before = main.canvas().Image().copy();
    const std::size_t graphs = main.canvas().graphs().size();
    const bool couldUndo = undo->isEnabled(), couldRedo = redo->isEnabled();

    bool done = true;
    int ticks = 0;
    {
        Canceller canceller;
        if (change == QLatin1String("undo"))
            undo->trigger();
        else
            done = main.openSession(heavy);
        ticks = canceller.ticks;
        QVERIFY2(canceller.cancelled, "no progress was shown");
    }
    QVERIFY2(ticks >= 2, qPrintable(QStringLiteral("%1 ticks while it ran").arg(ticks)));
    QVERIFY(topLevelsNamed(QStringLiteral("dlgReplayProgress")).isEmpty());
    QCOMPARE(done, change != QLatin1String("open"));
    QCOMPARE(main.canvas().Image(), before);
    QCOMPARE(main.canvas().graphs().size(), graphs);
    QCOMPARE(undo->isEnabled(), couldUndo);
    QCOMPARE(redo->isEnabled(), couldRedo);
    QVERIFY(messages.shown.isEmpty());

    // The document is the one before the change: a step either way is quick again.
    if (change == QLatin1String("undo")) {
        redo->trigger();
        QCOMPARE(main.canvas().graphs().size(), std::size_t(1));
    } else {
        undo->trigger();
        QVERIFY(main.canvas().graphs().empty());
    }
}

// Ordinary changes replay at once: no dialog comes and goes.
void TestReplayProgress::fastChangeShowsNoProgress()
{
    quillon::frmMain main{quillon::programDialogs()};
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QWidget* sine = openDialog(main, QStringLiteral("cmdSin"), QStringLiteral("frmSin"));
    QVERIFY(sine);
    control<QPushButton>(sine, "cmdOK")->click();
    deletePending();
    const QImage sineShown = main.canvas().Image().copy();
    ShownDialogs shown;
    for (const char* action : {"actZoomIn", "actZoomOut", "actFit", "actOriginalView", "actUndo", "actRedo"})
        control<QAction>(&main, action)->trigger();
    QCOMPARE(shown.count, 0);
    QCOMPARE(main.canvas().Image(), sineShown);
}

QTEST_MAIN(TestReplayProgress)
#include "tst_replay_progress.moc"
