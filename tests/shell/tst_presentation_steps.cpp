/*
 * Checks the step-by-step display of a transformed sine curve in the presentation window, in both
 * orders of shifting and stretching. Shown presses a dialog in a main window and opens the
 * presentation with F5; the test then walks through the steps by key. After each step forward the
 * live picture must equal the one plainReplay() draws from the same presses on a fresh canvas.
 * Leaving the steps must give back the document's own picture, and a plot that has no steps must
 * be refused with a message.
 */
#include "shell/accessibility.h"
#include "shell/canvas_view.h"
#include "shell/presentation_steps.h"
#include "shell/presentation_window.h"
#include "support/dialog_harness.h"
#include "catalog/plot_catalog.h"
#include "catalog/transform_steps.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using quillon::frmMain;
using quillon::PresentationWindow;
using namespace quillon::test;

namespace {

// The main window with a press of a dialog as typed, and its presentation window.
struct Shown {
    // A failed wait or lookup returns early and leaves present null, because a constructor cannot
    // end the test function that uses it; each test therefore checks present first.
    Shown(const char* button, const char* dialogName, const std::vector<std::pair<const char*, QString>>& typed)
    {
        main.setMessageSink(&messages);
        main.show();
        if (!QTest::qWaitForWindowExposed(&main))
            return;
        QWidget* dialog = openDialog(main, QLatin1String(button), QLatin1String(dialogName));
        if (!dialog)
            return;
        for (const auto& [field, text] : typed)
            setText(dialog, field, text);
        for (QPushButton* ok : dialog->findChildren<QPushButton*>()) {
            if (ok->text() == QStringLiteral("确定"))
                ok->click();
        }
        deletePending();
        // The closed dialog may have held the activation, and Qt fires a window's shortcuts only
        // while that window is active, so F5 has to wait for it.
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main))
            return;
        QTest::keyClick(&main, Qt::Key_F5);
        const QWidgetList shown = topLevelsNamed(QStringLiteral("frmPresentation"));
        if (shown.size() == 1)
            present = qobject_cast<PresentationWindow*>(shown.front());
    }
    QString caption() const { return control<QLabel>(present, "lblStep")->text(); }

    frmMain main{quillon::programDialogs()};
    MessageLog messages;
    PresentationWindow* present = nullptr;
};

// The presses of the first n steps replayed on a canvas of the window's size, as any
// document of them is.
QImage plainReplay(const PresentationWindow& present, const std::vector<quillon::TransformStep>& steps, std::size_t n)
{
    // Size, pixel ratio and fore colour must match the live canvas for the images to compare
    // equal. The canvas is given the logical size: an image of 1600 by 1200 pixels at ratio 2
    // gives 800 by 600.
    const QImage& live = present.canvas().Image();
    quillon::Canvas canvas(live.deviceIndependentSize().toSize(), live.devicePixelRatio(), present.canvas().ForeColor());
    canvas.setAspectKept(true);
    quillon::PlotState state;
    quillon::DocumentView view(canvas, state, present.shownDocument().runner());
    std::vector<std::optional<quillon::Press>> presses;
    for (std::size_t i = 0; i < n; ++i) {
        quillon::Press press = steps[i].press;
        // The first press starts the picture and the later ones are drawn over it: for n = 3 the
        // overlay flags are false, true, true. The press is a copy, so the caller's steps keep
        // their own options.
        press.options.overlay = i > 0;
        presses.emplace_back(press);
    }
    MessageLog silent;
    view.open(presses, std::nullopt, silent);
    return canvas.Image().copy();
}

} // namespace

class TestPresentationSteps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        useProgramFonts();
        quillon::useProgramAccessibility();
    }
    void cleanup() { closeDialogs(); }
    void stepsOneAfterAnother_data();
    void stepsOneAfterAnother();
    void aPressWithoutStepsSaysSo();
};

// Both rows turn sin x into 2 sin(2x + π/3), the typed 60 degrees being π/3. Shifted first, the
// curve moves by the whole π/3; once the x-coordinates are halved, the same phase takes a shift of
// just π/3 ÷ 2 = π/6.
void TestPresentationSteps::stepsOneAfterAnother_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("changes");
    const QString shorter = QStringLiteral("各点的横坐标缩短到原来的 1/2 倍（纵坐标不变）");
    const QString taller = QStringLiteral("各点的纵坐标伸长到原来的 2 倍（横坐标不变）");
    QTest::newRow("shift first") << "actStepsShiftFirst"
                                 << QStringList{QString(), QStringLiteral("向左平移 π/3 个单位"), shorter, taller};
    QTest::newRow("stretch first") << "actStepsStretchFirst"
                                   << QStringList{QString(), shorter, QStringLiteral("向左平移 π/6 个单位"), taller};
}

void TestPresentationSteps::stepsOneAfterAnother()
{
    QFETCH(QString, order);
    QFETCH(QStringList, changes);
    Shown w("cmdSin", "frmSin", {{"txtA", QStringLiteral("2")}, {"txtW", QStringLiteral("2")}, {"txtFi", QStringLiteral("60")}});
    QVERIFY(w.present);
    QVERIFY(QTest::qWaitForWindowExposed(w.present));
    QApplication::processEvents();
    const QImage before = w.present->canvas().Image().copy();
    const auto* shared = &w.present->documentView().document();
    // The size is kept to show after Esc that the steps added no press to the document. The last
    // entry is the sine press just made, from which the expected steps are derived.
    const std::size_t entries = shared->size();
    const auto steps = quillon::transformSteps(*shared->entry(entries - 1).press,
                                               order == QLatin1String("actStepsShiftFirst")
                                                   ? quillon::StepOrder::ShiftFirst
                                                   : quillon::StepOrder::StretchFirst);
    QCOMPARE(steps.size(), std::size_t(changes.size()));

    // Under 视图 ▸ 变换步骤.
    QVERIFY(control<QMenu>(w.present, "mnuPresentationView")->actions().contains(control<QMenu>(w.present, "mnuSteps")->menuAction()));
    control<QAction>(w.present, qPrintable(order))->trigger();
    QAction* next = control<QAction>(w.present, "actStepNext");
    // Triggering the order already shows step 1, so the key is pressed only from n = 2 on: four
    // changes take three key presses, after which there is no next step.
    for (int n = 1; n <= changes.size(); ++n) {
        if (n > 1) {
            QVERIFY(next->isEnabled());
            QTest::keyClick(w.present->view(), Qt::Key_Right, Qt::AltModifier);
        }
        QVERIFY2(w.caption().startsWith(QStringLiteral("第 %1 步").arg(n)), qPrintable(w.caption()));
        QVERIFY2(w.caption().contains(changes[n - 1]), qPrintable(w.caption()));
        QVERIFY(w.present->view()->viewOptions().keyPoints);
        QVERIFY(w.present->canvas().Image() == plainReplay(*w.present, steps, std::size_t(n)));
    }
    QVERIFY(!next->isEnabled());
    // 上一步 takes the last curve away again.
    QTest::keyClick(w.present->view(), Qt::Key_Left, Qt::AltModifier);
    QVERIFY(w.present->canvas().Image() == plainReplay(*w.present, steps, steps.size() - 1));
    // Esc shows the document as it was, its presses and undo never touched.
    QTest::keyClick(w.present->view(), Qt::Key_Escape);
    QVERIFY(!w.present->steps()->running());
    QVERIFY(!w.present->view()->viewOptions().keyPoints);
    QCOMPARE(w.present->documentView().document().size(), entries);
    // Once the window has laid out again without the steps' tool bar.
    QTRY_VERIFY(w.present->canvas().Image() == before);
    QVERIFY(w.messages.shown.isEmpty());
}

void TestPresentationSteps::aPressWithoutStepsSaysSo()
{
    // Nothing is typed, so OK plots the dialog's defaults.
    Shown w("cmdYuan", "frmYuan", {});
    QVERIFY(w.present);
    const QImage before = w.present->canvas().Image().copy();
    control<QAction>(w.present, "actStepsShiftFirst")->trigger();
    QVERIFY(!w.present->steps()->running());
    QCOMPARE(w.messages.shown.size(), 1);
    QVERIFY(w.messages.shown.front().contains(QStringLiteral("没有变换步骤")));
    QVERIFY(w.present->canvas().Image() == before);
}

QTEST_MAIN(TestPresentationSteps)
#include "tst_presentation_steps.moc"
