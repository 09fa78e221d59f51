#include "shell/accessibility.h"
#include "shell/canvas_view.h"
#include "shell/presentation_window.h"
#include "shell/slider_panel.h"
#include "shell/slider_row.h"
#include "shell/spoken_news.h"
#include "support/dialog_harness.h"
#include "catalog/plot_catalog.h"
#include "core/view/session_file.h"
#include "support/plot_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using quillon::frmMain;
using quillon::PresentationWindow;
using quillon::SliderRow;
using namespace quillon::test;

namespace {

// The main window with a press of a dialog, as typed.
struct Window {
    explicit Window(const char* button, const char* dialog, const char* field = nullptr, const QString& typed = {})
    {
        main.setMessageSink(&messages);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QWidget* window = openDialog(main, QString::fromLatin1(button), QString::fromLatin1(dialog));
        QVERIFY(window);
        if (field)
            setText(window, field, typed);
        // Its OK, whatever the dialog names it.
        for (QPushButton* ok : window->findChildren<QPushButton*>()) {
            if (ok->text() == QStringLiteral("确定"))
                ok->click();
        }
        deletePending();
    }
    PresentationWindow* present()
    {
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main))
            return nullptr;
        QTest::keyClick(&main, Qt::Key_F5);
        const QWidgetList shown = topLevelsNamed(QStringLiteral("frmPresentation"));
        return shown.size() == 1 ? qobject_cast<PresentationWindow*>(shown.front()) : nullptr;
    }
    QImage image() { return main.canvas().Image().copy(); }

    frmMain main{quillon::programDialogs()};
    MessageLog messages;
};

} // namespace

class TestPresentationWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        useProgramFonts();
        quillon::useProgramAccessibility();
    }
    void cleanup() { closeDialogs(); }
    void showsTheDocumentAtItsSize_data();
    void showsTheDocumentAtItsSize();
    void aSliderStepIsThePressWithThatValue_data();
    void aSliderStepIsThePressWithThatValue();
    void aDragOrAPlayIsOneUndoStep_data();
    void aDragOrAPlayIsOneUndoStep();
    void sessionsKeepTheSliders();
    void undoWhilePlayingTakesThePlayBack();
    void theTracePointKeepsItsX();
    void tabReachesTheSliders();
};

void TestPresentationWindow::showsTheDocumentAtItsSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("projector") << QSize(1920, 1080);
    QTest::newRow("small") << QSize(480, 360);
}

void TestPresentationWindow::showsTheDocumentAtItsSize()
{
    QFETCH(QSize, size);
    Window w("cmdYuan", "frmYuan");
    const QImage before = w.image();
    auto* later = new QAction(QStringLiteral("新条目…"), control(&w.main, "Picture1"));
    later->setObjectName(QStringLiteral("actLater"));
    control(&w.main, "Picture1")->addAction(later);
    PresentationWindow* present = w.present();
    QVERIFY(present);
    present->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(present));
    QTRY_COMPARE(present->size(), size);
    QApplication::processEvents();
    // The canvas fills the view, replayed at that size: the circle's curve and axes.
    const QSize interior = present->view()->contentsRect().size();
    QCOMPARE(present->canvas().Image().deviceIndependentSize().toSize(), interior);
    QCOMPARE(present->canvas().graphs().size(), 1u);
    // A unit keeps its shape: the circle's frame is as wide per pixel as it is high.
    const quillon::WorldFrame f = present->canvas().view();
    QVERIFY(qAbs((f.right - f.left) / interior.width() - (f.top - f.bottom) / interior.height()) < 1e-3 * (f.top - f.bottom));
    QStringList menus;
    for (QAction* entry : present->menuBar()->actions())
        menus << entry->text();
    QCOMPARE(menus, (QStringList{"文件", "编辑", "视图", "图形", "声音", "帮助"}));
    for (QAction* entry : present->menuBar()->actions()) {
        QVERIFY(!entry->menu()->actions().isEmpty());
        QVERIFY(!entry->menu()->actions().contains(nullptr));
    }
    QStringList plots;
    for (QAction* entry : control<QMenu>(present, "mnuPlots")->actions())
        plots << entry->text();
    // The twelve plots' dialogs, the table, relations, the derivative unit and an entry
    // added to the canvas's menu later.
    QCOMPARE(plots.size(), 17);
    QCOMPARE(plots.mid(11), (QStringList{"自定义函数…", "数值表…", "关系…", "导数", "新条目…", "清屏"}));
    // Its zoom is its own; the main window stays as it was.
    control<QAction>(present, "actZoomIn")->trigger();
    QVERIFY(present->documentView().viewFrame().has_value());
    QVERIFY(w.image() == before);
    QVERIFY(!w.main.findChild<QObject*>(QStringLiteral("picPresentation"), Qt::FindDirectChildrenOnly));
    // Closing the main window closes it too, so that the program ends.
    w.main.close();
    QVERIFY(!present->isVisible());
}

void TestPresentationWindow::aSliderStepIsThePressWithThatValue_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said");
    QTest::newRow("amplitude one step") << "cmdSin" << "frmSin" << "txtA" << int(Qt::Key_Right) << "1.1" << "振幅 A 一点一";
    QTest::newRow("phase ten steps") << "cmdCos" << "frmCos" << "txtFi" << int(Qt::Key_PageUp) << "150" << "初相 Fi 150";
    QTest::newRow("radius at its end") << "cmdYuan" << "frmYuan" << "txtR" << int(Qt::Key_End) << "5.0" << "半径 r 五点零";
}

void TestPresentationWindow::aSliderStepIsThePressWithThatValue()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, said);
    Window slid(qPrintable(button), qPrintable(dialog));
    PresentationWindow* present = slid.present();
    QVERIFY(present);
    present->resize(800, 600);
    QVERIFY(QTest::qWaitForWindowExposed(present));
    SliderRow* row = present->sliders()->row(field);
    QVERIFY(row);
    QTest::keyClick(row->slider(), static_cast<Qt::Key>(key));
    QCOMPARE(row->text(), typed);
    // The main window shows it once the events in hand are done.
    Window pressed(qPrintable(button), qPrintable(dialog), qPrintable(field), typed);
    QTRY_VERIFY(slid.image() == pressed.image());
    QVERIFY(slid.image() != Window(qPrintable(button), qPrintable(dialog)).image());
    // A screen reader hears the slider's name and its new value, which is the field's
    // number, not the slider's position.
    QCOMPARE(present->view()->findChild<quillon::SpokenNews*>()->news(), said);
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(row->slider());
    QVERIFY(slider && slider->valueInterface());
    QCOMPARE(slider->text(QAccessible::Value), typed);
    QCOMPARE(slider->valueInterface()->currentValue().toDouble(), typed.toDouble());
    // One undo there takes the step back here too.
    control<QAction>(present, "actUndo")->trigger();
    QTRY_VERIFY(slid.image() == Window(qPrintable(button), qPrintable(dialog)).image());
}

void TestPresentationWindow::aDragOrAPlayIsOneUndoStep_data()
{
    QTest::addColumn<bool>("play");
    QTest::newRow("drag") << false;
    QTest::newRow("play once") << true;
}

void TestPresentationWindow::aDragOrAPlayIsOneUndoStep()
{
    QFETCH(bool, play);
    Window w("cmdSin", "frmSin");
    const QImage original = w.image();
    PresentationWindow* present = w.present();
    QVERIFY(present);
    SliderRow* row = present->sliders()->row(QStringLiteral("txtA"));
    QVERIFY(row);
    // A screen reader hears the value once the drag or the play is over, not on the way.
    const auto news = [present] { return present->view()->findChild<quillon::SpokenNews*>()->news(); };
    const QString before = news();
    if (play) {
        row->setSweep(1, quillon::SweepMode::Once);
        row->setPlaying(true);
        QTRY_VERIFY(row->text() != QStringLiteral("1.0"));
        QCOMPARE(news(), before);
        QTRY_VERIFY_WITH_TIMEOUT(!row->isPlaying(), 5000);
        QCOMPARE(row->text(), QStringLiteral("5.0"));
        QCOMPARE(news(), QStringLiteral("振幅 A 五点零"));
    } else {
        row->slider()->setSliderDown(true);
        for (int position : {70, 20, 90})
            row->slider()->setValue(position);
        QCOMPARE(news(), before);
        row->slider()->setSliderDown(false);
        QCOMPARE(row->text(), QStringLiteral("4.0"));
        QCOMPARE(news(), QStringLiteral("振幅 A 四点零"));
    }
    QTRY_VERIFY(w.image() == Window("cmdSin", "frmSin", "txtA", row->text()).image());
    control<QAction>(present, "actUndo")->trigger();
    QTRY_VERIFY(w.image() == original);
    QCOMPARE(row->text(), QStringLiteral("1.0"));
    // Undo there is undo here: the press itself is the one step left.
    QVERIFY(w.main.findChild<QAction*>(QStringLiteral("actUndo"))->isEnabled());
    w.main.findChild<QAction*>(QStringLiteral("actUndo"))->trigger();
    QCOMPARE(w.main.canvas().graphs().size(), 0u);
    QTRY_COMPARE(present->canvas().graphs().size(), 0u);
}

// A session written with --slider opens with that slider; what the window changes of it
// is saved and read back.
void TestPresentationWindow::sessionsKeepTheSliders()
{
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("written.quillon"));
    QProcess plot;
    plot.start(QStringLiteral(QUILLON_PLOT_PROGRAM),
               {QStringLiteral("-o"), written, QStringLiteral("sin"), QStringLiteral("txtA=2"),
                QStringLiteral("--slider"), QStringLiteral("txtA=-3:3:0.5")});
    QVERIFY(plot.waitForFinished());
    QCOMPARE(plot.exitCode(), 0);
    // The window is open on the second of two graphs as the session of one replaces them.
    Window w("cmdCos", "frmCos");
    w.main.press(quillon::Press{QStringLiteral("frmTan"), {}, {}, {true, false}});
    PresentationWindow* present = w.present();
    QVERIFY(present);
    QCOMPARE(present->sliders()->chosen(), std::optional<std::size_t>(1));
    QVERIFY(w.main.openSession(written));
    QCOMPARE(present->sliders()->chosen(), std::optional<std::size_t>(0));
    SliderRow* row = present->sliders()->row(QStringLiteral("txtA"));
    QVERIFY(row);
    QCOMPARE(row->field().range, (quillon::SliderRange{-3, 3, 0.5}));
    QCOMPARE(row->text(), QStringLiteral("2.0"));
    row->setSweep(12, quillon::SweepMode::Down);
    QTest::keyClick(row->slider(), Qt::Key_Left);

    const QString saved = dir.filePath(QStringLiteral("saved.quillon"));
    QVERIFY(w.main.saveSession(saved));
    QString problem;
    const std::optional<quillon::Session> read = quillon::LoadSession(saved, quillon::pressProblem, &problem);
    QVERIFY2(read, qPrintable(problem));
    QCOMPARE(read->presses.back()->texts.at(QStringLiteral("txtA")), QStringLiteral("1.5"));
    const auto kept = std::find_if(read->sliders.begin(), read->sliders.end(), [](const quillon::SliderSetting& s) {
        return s.field == QStringLiteral("txtA");
    });
    QVERIFY(kept != read->sliders.end());
    QCOMPARE(kept->step, 0u);
    QCOMPARE(kept->range, (quillon::SliderRange{-3, 3, 0.5}));
    QCOMPARE(kept->seconds, 12);
    QCOMPARE(kept->mode, quillon::SweepMode::Down);
    QCOMPARE(kept->value, 1.5);
}

// Undo in the middle of a play ends it there and takes it back as one step.
void TestPresentationWindow::undoWhilePlayingTakesThePlayBack()
{
    Window w("cmdSin", "frmSin");
    const QImage original = w.image();
    PresentationWindow* present = w.present();
    QVERIFY(present);
    SliderRow* row = present->sliders()->row(QStringLiteral("txtA"));
    QVERIFY(row);
    row->setSweep(2, quillon::SweepMode::BackAndForth);
    row->setPlaying(true);
    QTRY_VERIFY(row->text() != QStringLiteral("1.0"));
    control<QAction>(present, "actUndo")->trigger();
    QVERIFY(!present->sliders()->row(QStringLiteral("txtA"))->isPlaying());
    QTRY_VERIFY(w.image() == original);
    QCOMPARE(present->sliders()->row(QStringLiteral("txtA"))->text(), QStringLiteral("1.0"));
    // Redo brings back where the play was; one more undo, the press itself.
    QVERIFY(present->documentView().document().canRedo());
    control<QAction>(present, "actRedo")->trigger();
    QTRY_VERIFY(w.image() != original);
    control<QAction>(present, "actUndo")->trigger();
    control<QAction>(present, "actUndo")->trigger();
    QTRY_COMPARE(w.main.canvas().graphs().size(), 0u);
}

// A slider's step moves the curve under the trace point: it stays at its x and says the
// new y.
void TestPresentationWindow::theTracePointKeepsItsX()
{
    Window w("cmdSin", "frmSin");
    PresentationWindow* present = w.present();
    QVERIFY(present);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(present->view(), Qt::Key_Right);
    const QString before = present->view()->note();
    const qsizetype y = before.indexOf(QStringLiteral("，y = "));
    QVERIFY2(before.startsWith(QStringLiteral("描点 x = ")) && y > 0, qPrintable(before));
    QTest::keyClick(present->sliders()->row(QStringLiteral("txtA"))->slider(), Qt::Key_PageUp);
    const QString after = present->view()->note();
    QCOMPARE(after.left(y), before.left(y));
    QVERIFY2(after != before, qPrintable(after));
}

// The window opens on its canvas, and Tab goes on to the list of graphs and the sliders.
void TestPresentationWindow::tabReachesTheSliders()
{
    Window w("cdmXmn", "frmXmn");
    PresentationWindow* present = w.present();
    QVERIFY(present);
    QVERIFY(QTest::qWaitForWindowActive(present));
    QTRY_COMPARE(QApplication::focusWidget(), present->view());
    const QStringList chain = tabChain(present);
    QCOMPARE(chain.mid(0, 3), (QStringList{"picPresentation", "lstPresses", "slider"}));
}

QTEST_MAIN(TestPresentationWindow)
#include "tst_presentation_window.moc"
