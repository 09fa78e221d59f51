/*
 * Drives the derivative entries of the canvas's menu from a pressed cubic to their results: new
 * graphs in the document, the tangent that follows the trace point, and the monotonicity table.
 * Each test builds its own main window, presses the cubic first, so that it is graph 0, and
 * triggers actions by object name without opening the menu. Where an entry opens a modal dialog,
 * the answer is queued on a timer before the trigger.
 */
#include "shell/canvas_view.h"
#include "shell/derivative_windows.h"
#include "shell/frm_main.h"
#include "support/dialog_harness.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <QClipboard>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>

using namespace quillon;

namespace {

// Searches the actions below the canvas, at any depth; a name that is not there gives null.
QAction* entry(const frmMain& main, const char* name)
{
    return main.findChild<QWidget*>(QStringLiteral("Picture1"))->findChild<QAction*>(QLatin1String(name));
}

// f(x) = x³ − 3x has f′(x) = 3x² − 3, zero at −1 and 1, so the range −2.5 to 2.5 holds a maximum
// of 2 at −1 and a minimum of −2 at 1. The expected texts below rest on these numbers.
Press cubic()
{
    return {QStringLiteral("frmFunc"),
            {{QStringLiteral("txtExpr"), QStringLiteral("x^3-3x")},
             {QStringLiteral("txtXMin"), QStringLiteral("-2.5")},
             {QStringLiteral("txtXMax"), QStringLiteral("2.5")}},
            {},
            {}};
}

} // namespace

class TestDerivativeMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // 导函数 draws f′ as a press of the document, with its formula; undo takes it away.
    void derivativeIsADocumentEntry()
    {
        frmMain main(programDialogs());
        main.show();
        QVERIFY(main.press(cubic()));
        auto* menu = main.findChild<QMenu*>(QStringLiteral("mnuDerivative"));
        QVERIFY(menu);
        QCOMPARE(menu->accessibleName(), QStringLiteral("导数"));
        entry(main, "actDerivative")->trigger();
        QCOMPARE(main.canvas().graphs().size(), std::size_t(2));
        QCOMPARE(main.canvas().graphs().back().description.formula.linear(), QStringLiteral("y′ = 3x² − 3"));
        entry(main, "actUndo")->trigger();
        QCOMPARE(main.canvas().graphs().size(), std::size_t(1));
    }

    // 切线… takes x₀, or a point off the curve for every tangent through it, typed in its
    // dialog; the tangent's equation is said. What it drew, a normal too, is one undo.
    void tangentDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("normal");
        QTest::addColumn<QStringList>("drawn");
        // f(2) = 2 and f′(2) = 9 give y = 9x − 16; the normal has slope −1/9 through the same
        // point (2, 2).
        QTest::newRow("x₀ with its normal") << "2" << true << QStringList{"y = 9x − 16", "y = −(1/9)x + 20/9"};
        // The tangent at t meets x = 0 at −2t³, which is −2 only for t = 1, so a single line is
        // drawn, the flat one at the minimum.
        QTest::newRow("through (0, −2)") << "(0, -2)" << false << QStringList{"y = −2"};
    }
    void tangentDialog()
    {
        QFETCH(QString, typed);
        QFETCH(bool, normal);
        frmMain main(programDialogs());
        main.show();
        QVERIFY(main.press(cubic()));
        // Must be queued before the trigger: the modal dialog runs its own event loop, and the
        // timer fires inside it to fill in and confirm the input. Queued afterwards, it would come
        // too late.
        QTimer::singleShot(0, [&] {
            auto* input = qobject_cast<DerivativeInput*>(QApplication::activeModalWidget());
            QVERIFY(input);
            input->findChild<QLineEdit*>(QStringLiteral("txtFirst"))->setText(typed);
            input->findChild<QCheckBox*>(QStringLiteral("chkNormal"))->setChecked(normal);
            input->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        entry(main, "actTangent")->trigger();
        QStringList drawn;
        // Starts at 1 to pass over the cubic itself.
        for (std::size_t i = 1; i < main.canvas().graphs().size(); ++i)
            drawn << main.canvas().graphs()[i].description.formula.linear();
        QTEST(drawn, "drawn");
        entry(main, "actUndo")->trigger();
        // With the normal, one undo goes from three graphs back to one.
        QCOMPARE(main.canvas().graphs().size(), std::size_t(1));
    }

    // After a tangent, a step of the trace point along the curve moves a tangent with it.
    void tangentFollowsTheTracePoint()
    {
        frmMain main(programDialogs());
        main.show();
        QVERIFY(main.press(cubic()));
        // Confirms the dialog with whatever it opened with; nothing is typed here.
        QTimer::singleShot(0, [] {
            if (auto* input = qobject_cast<DerivativeInput*>(QApplication::activeModalWidget()))
                input->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        auto* canvas = main.findChild<CanvasView*>(QStringLiteral("Picture1"));
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_Right);
        entry(main, "actTangent")->trigger();
        QCOMPARE(main.canvas().graphs().size(), std::size_t(2));
        QVERIFY(canvas->guide());
        // The canvas's description names the tangent as it names every curve.
        const QString description = QAccessible::queryAccessibleInterface(canvas)->text(QAccessible::Description);
        QVERIFY2(description.contains(QStringLiteral("切线")), qPrintable(description));
        // Copies the line, to compare it with the guide after the next step.
        const QLineF drawn = *canvas->guide();
        QTest::keyClick(canvas, Qt::Key_Right);
        QVERIFY(canvas->guide() && *canvas->guide() != drawn);
    }

    // 单调性表 shows the textbook's rows and copies them as text.
    void monotonicityTableCopies()
    {
        frmMain main(programDialogs());
        main.show();
        QVERIFY(main.press(cubic()));
        // No timer is needed here: the trigger returns with the window still open.
        entry(main, "actMonotonicity")->trigger();
        auto* window = main.findChild<MonotonicityWindow*>(QStringLiteral("frmMonotonicity"));
        QVERIFY(window && window->isVisible());
        auto* table = window->findChild<QTableWidget*>(QStringLiteral("tblSigns"));
        QCOMPARE(table->rowCount(), 3);
        // The third column stands for x = −1, where f(−1) = −1 + 3 = 2.
        QCOMPARE(table->item(2, 2)->text(), QStringLiteral("极大值 2"));
        for (const NamedControl& c : MonotonicityControls)
            QCOMPARE(window->findChild<QWidget*>(QLatin1String(c.name))->accessibleName(), QString::fromUtf8(c.spoken));
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdCopy")), Qt::LeftButton);
        // Columns are parted by tabs, and the range's end −2.5 is written as the fraction −5/2.
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("x\t(−5/2, −1)\t−1\t")));
    }
};

QTEST_MAIN(TestDerivativeMenu)
#include "tst_derivative_menu.moc"
