#include "catalog/plot_catalog.h"
#include "core/access/canvas_description.h"
#include "shell/canvas_view.h"
#include "shell/frm_main.h"
#include "support/dialog_harness.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <set>
#include <vector>

using quillon::frmMain;
using quillon::test::MessageLog;
using quillon::test::topLevelsNamed;

namespace {

// Under the sanitizers a dialog takes milliseconds to build; these counts are what the
// leak checks run, the figures the reliability goal names.
constexpr int OpenCloseRounds = 1'000;
constexpr int OverlayPlots = 10'000;

struct FunctionButton {
    std::function<void()> press;
    QString dialog;
};

// The eleven function buttons and the canvas's entry of the typed function, and the
// dialog each opens, found by pressing them.
std::vector<FunctionButton> functionButtons(frmMain& main)
{
    std::vector<FunctionButton> found;
    std::vector<std::function<void()>> presses;
    const QStringList commands = {"cmdOK", "cmdCancel", "cmdCls"};
    for (QPushButton* button : main.findChildren<QPushButton*>()) {
        if (!commands.contains(button->objectName()))
            presses.push_back([button] { button->click(); });
    }
    for (const char* name : {"actFunc", "actRelation"}) {
        QAction* typed = main.findChild<QAction*>(QLatin1String(name));
        presses.push_back([typed] { typed->trigger(); });
    }
    for (const std::function<void()>& press : presses) {
        const QWidgetList before = QApplication::topLevelWidgets();
        press();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!before.contains(window))
                found.push_back({press, window->objectName()});
        }
    }
    return found;
}

// The one open dialog of that name, or nullptr.
QWidget* dialogNamed(const QString& name)
{
    const QWidgetList found = topLevelsNamed(name);
    return found.size() == 1 ? found.front() : nullptr;
}

// The dialog's OK button, cmdOK or Command1 by dialog, is the one captioned 确定.
void clickOK(QWidget* dialog)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("确定"))
            return button->click();
    }
    QFAIL(qPrintable(dialog->objectName() + QStringLiteral(" has no OK button")));
}

// The test library's handler, which the filter below passes messages on to.
QtMessageHandler& testMessageHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// Raising a window is not in the offscreen platform, and every opening asks for it.
void dropRaiseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text != QStringLiteral("This plugin does not support raise()"))
        testMessageHandler()(type, context, text);
}

// What the event loop does between two presses: it delivers the posted events (a
// repaint, a layout) and then the deletions of closed dialogs. Without it they pile up
// and each deletion searches the whole queue.
void settle()
{
    QCoreApplication::sendPostedEvents();
    quillon::test::deletePending();
}

} // namespace

class TestLifecycle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void everyButtonOpensOneDialog();
    void openingAndClosingLeavesNothing();
    void overlayPlotsInARow();
    void destroyingTheMainWindowLeavesNothingReferringToIt();
    // Last: it runs the event loop until the program ends.
    void dialogsPlotAfterTheMainWindowClosedAndTheLastOneEndsTheProgram();
};

void TestLifecycle::initTestCase()
{
    quillon::test::useProgramFonts();
    testMessageHandler() = qInstallMessageHandler(dropRaiseWarnings);
}

void TestLifecycle::cleanup()
{
    quillon::test::closeDialogs();
}

void TestLifecycle::everyButtonOpensOneDialog()
{
    frmMain main(quillon::programDialogs());
    std::set<QString> dialogs;
    for (const FunctionButton& entry : functionButtons(main))
        dialogs.insert(entry.dialog);
    std::set<QString> windows;
    for (const quillon::PlotKind& kind : quillon::plotCatalog())
        windows.insert(QString::fromLatin1(kind.window));
    QCOMPARE(dialogs, windows);
}

void TestLifecycle::openingAndClosingLeavesNothing()
{
    frmMain main(quillon::programDialogs());
    main.show();
    const std::vector<FunctionButton> buttons = functionButtons(main);
    quillon::test::closeDialogs();
    const qsizetype windows = QApplication::topLevelWidgets().size();
    QElapsedTimer timer;
    timer.start();
    for (const FunctionButton& entry : buttons) {
        for (int round = 0; round < OpenCloseRounds; ++round) {
            entry.press();
            QPointer<QWidget> dialog = dialogNamed(entry.dialog);
            QVERIFY(dialog);
            QVERIFY(dialog->isVisible());
            QVERIFY(dialog->close());
            settle();
            QVERIFY(!dialog);
        }
    }
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    qInfo("%d dialogs opened and closed in %lld ms", int(buttons.size()) * OpenCloseRounds,
          timer.elapsed());
}

void TestLifecycle::overlayPlotsInARow()
{
    frmMain main(quillon::programDialogs());
    MessageLog log;
    main.setMessageSink(&log);
    main.show();
    const std::vector<FunctionButton> buttons = functionButtons(main);
    quillon::test::closeDialogs();
    const qsizetype windows = QApplication::topLevelWidgets().size();
    main.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    QElapsedTimer timer;
    timer.start();
    for (int plot = 0; plot < OverlayPlots; ++plot) {
        const FunctionButton& entry = buttons[std::size_t(plot) % buttons.size()];
        entry.press();
        QPointer<QWidget> dialog = dialogNamed(entry.dialog);
        QVERIFY(dialog);
        clickOK(dialog); // the defaults draw, so OK closes the dialog
        settle();
        QVERIFY2(!dialog, qPrintable(entry.dialog));
    }
    QVERIFY(log.shown.isEmpty());
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    qsizetype points = 0;
    for (const quillon::Stroke& stroke : main.canvas().strokes())
        points += stroke.points.size();
    qInfo("%d overlay plots in %lld ms; the canvas keeps %lld stroke points", OverlayPlots,
          timer.elapsed(), qlonglong(points));
}

namespace {

// Reads the canvas's description at every event of its view, as a screen reader may
// ask for it while the view is hidden and destroyed on the way out.
class DescriptionReader : public QObject {
public:
    QString last;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (const auto* view = qobject_cast<quillon::CanvasView*>(watched))
            last = quillon::describeCanvas(view->canvas());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void TestLifecycle::destroyingTheMainWindowLeavesNothingReferringToIt()
{
    auto* main = new frmMain(quillon::programDialogs());
    MessageLog log;
    main->setMessageSink(&log);
    main->show();
    QWidget* sine = quillon::test::openDialog(*main, QStringLiteral("cmdSin"), QStringLiteral("frmSin"));
    QVERIFY(sine);
    clickOK(sine);
    settle();
    QVERIFY(!main->canvas().graphs().empty());
    const QPointer<QWidget> open =
        quillon::test::openDialog(*main, QStringLiteral("cmdYuan"), QStringLiteral("frmYuan"));
    QVERIFY(open);

    DescriptionReader reader;
    main->findChild<quillon::CanvasView*>()->installEventFilter(&reader);
    // Under ASan a view that reads its canvas after the canvas is gone stops the test here.
    delete main;
    // A dialog holds its main window as the host it plots for: it goes with it.
    settle();
    QVERIFY(!open);
}

void TestLifecycle::dialogsPlotAfterTheMainWindowClosedAndTheLastOneEndsTheProgram()
{
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
    frmMain main(quillon::programDialogs());
    MessageLog log;
    main.setMessageSink(&log);
    main.show();
    const std::vector<FunctionButton> buttons = functionButtons(main);
    QCOMPARE(buttons.size(), quillon::plotCatalog().size());
    std::vector<QPointer<QWidget>> dialogs;
    for (const FunctionButton& entry : buttons)
        dialogs.emplace_back(dialogNamed(entry.dialog));
    QVERIFY(main.close());
    QVERIFY(!main.isVisible());

    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    std::vector<int> closedBefore;
    bool timedOut = false;
    QTimer::singleShot(0, qApp, [&] {
        for (const QPointer<QWidget>& dialog : dialogs) {
            closedBefore.push_back(int(lastClosed.count()));
            if (dialog)
                clickOK(dialog);
        }
    });
    QTimer::singleShot(30'000, qApp, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();

    QVERIFY(!timedOut);
    QCOMPARE(lastClosed.count(), 1);
    QCOMPARE(closedBefore, std::vector<int>(buttons.size(), 0));
    quillon::test::deletePending();
    for (const QPointer<QWidget>& dialog : dialogs)
        QVERIFY(!dialog);
    QVERIFY(log.shown.isEmpty());
    // They drew into the canvas of the hidden main window.
    QVERIFY(!main.canvas().strokes().empty());
}

QTEST_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
