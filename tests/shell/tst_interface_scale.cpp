/*
 * Checks that the main window and its dialogs grow by the chosen percentage and return exactly to
 * their designed layout at 100 %. Layouts are read into plain values at the designed size first,
 * then the scale action is triggered and the windows are read again and compared. The chosen size
 * outlives a window, so cleanup() wipes the settings and resets the fonts after every row; without
 * that a row would take its designed layout from a window already enlarged.
 */
#include "shell/frm_main.h"
#include "support/dialog_harness.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <map>

using quillon::frmMain;
using quillon::test::MessageLog;
using namespace quillon::test;

namespace {

// A window's size, and the place and font of each of its named controls.
struct Layout {
    QSize size;
    qreal font = 0;
    // Keyed by object name, so the same control is found again in another instance of the window.
    // The place is relative to the control's parent.
    std::map<QString, std::pair<QRect, qreal>> controls;
};

Layout layoutOf(const QWidget* window)
{
    Layout layout{window->size(), window->font().pointSizeF(), {}};
    // The search goes down through all descendants, so a dialog owned by the main window would
    // bring its controls along; comparing window() keeps them out. isVisibleTo() also holds for a
    // window not shown yet, as theSizeIsRemembered() needs. Names beginning with qt_ belong to
    // Qt's inner widgets.
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (widget->window() == window && widget->isVisibleTo(window) && !name.isEmpty() &&
            !name.startsWith(QLatin1String("qt_")))
            layout.controls[name] = {widget->geometry(), widget->font().pointSizeF()};
    }
    return layout;
}

bool within(int scaled, int designed, double factor)
{
    // Pixels are whole, so a scaled edge may be rounded either way: 75 at 1.5 is 112.5, and both
    // 112 and 113 pass.
    return std::abs(scaled - designed * factor) <= 1;
}

// Every control at factor times its designed place and size, and its font too; the
// window has at least `least` controls.
void compareScaled(const Layout& scaled, const Layout& designed, double factor, std::size_t least = 6)
{
    // A check that fails here leaves only this function; the test is marked as failed, but its
    // caller goes on.
    QVERIFY(within(scaled.size.width(), designed.size.width(), factor));
    QVERIFY(within(scaled.size.height(), designed.size.height(), factor));
    QCOMPARE(scaled.font, designed.font * factor);
    QCOMPARE(scaled.controls.size(), designed.controls.size());
    // Without a least number, a layout read from an empty or wrong window would pass, having
    // nothing to compare.
    QVERIFY(designed.controls.size() >= least);
    for (const auto& [name, place] : designed.controls) {
        const auto& [rect, font] = scaled.controls.at(name);
        const QRect& was = place.first;
        if (!within(rect.x(), was.x(), factor) || !within(rect.y(), was.y(), factor) ||
            !within(rect.width(), was.width(), factor) || !within(rect.height(), was.height(), factor))
            QFAIL(qPrintable(QStringLiteral("%1 is at %2,%3 %4×%5, designed %6,%7 %8×%9")
                                 .arg(name).arg(rect.x()).arg(rect.y()).arg(rect.width())
                                 .arg(rect.height()).arg(was.x()).arg(was.y()).arg(was.width())
                                 .arg(was.height())));
        QCOMPARE(font, place.second * factor);
    }
}

void compareDesigned(const Layout& now, const Layout& designed)
{
    // No pixel of tolerance here: going back to 100 % must restore the designed numbers, not scale
    // the enlarged ones down with their rounding.
    QCOMPARE(now.size, designed.size);
    QCOMPARE(now.font, designed.font);
    for (const auto& [name, place] : designed.controls) {
        QCOMPARE(now.controls.at(name).first, place.first);
        QCOMPARE(now.controls.at(name).second, place.second);
    }
}

// The layout of the window an entry of 导数 ▸ opens: its modal dialog, read and
// cancelled while it is open, or the window it leaves shown.
Layout layoutOpenedBy(frmMain& main, const char* action, const char* window)
{
    Layout layout;
    // Has to be queued before the trigger, because a modal dialog keeps trigger() from returning
    // until it is closed. The timer fires inside the dialog's event loop, reads it and cancels it.
    QTimer::singleShot(0, [&layout] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            layout = layoutOf(dialog);
            dialog->reject();
        }
    });
    control<QAction>(&main, action)->trigger();
    // For a window that is not modal the timer has not fired yet. It runs here and finds no
    // dialog, while the layout it refers to still exists.
    QCoreApplication::processEvents();
    // A dialog just cancelled is no longer visible, so its layout is not overwritten. If nothing
    // opened, the layout stays empty and the caller's count of controls fails.
    if (const QWidget* shown = control(&main, window); shown && !shown->isModal() && shown->isVisible())
        layout = layoutOf(shown);
    return layout;
}

} // namespace

class TestInterfaceScale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void windowsGrowAsDesigned_data();
    void windowsGrowAsDesigned();
    void theSizeIsRemembered();
    void derivativeWindowsGrow_data();
    void derivativeWindowsGrow();
};

void TestInterfaceScale::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // A size kept from an earlier run would otherwise decide how the first window opens.
    QSettings().clear();
    useProgramFonts();
}

void TestInterfaceScale::cleanup()
{
    closeDialogs();
    QSettings().clear();
    useProgramFonts();
}

void TestInterfaceScale::windowsGrowAsDesigned_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    for (const int percent : {150, 200}) {
        QTest::addRow("%d %% 正弦函数", percent) << percent << QStringLiteral("cmdSin") << QStringLiteral("frmSin");
        QTest::addRow("%d %% 圆", percent) << percent << QStringLiteral("cmdYuan") << QStringLiteral("frmYuan");
        QTest::addRow("%d %% 幂函数", percent) << percent << QStringLiteral("cdmXmn") << QStringLiteral("frmXmn");
    }
}

// The main window and a dialog, open or opened later, keep their layout at the larger
// size, the canvas is drawn at it, and 100 % puts everything back as it was.
void TestInterfaceScale::windowsGrowAsDesigned()
{
    QFETCH(int, percent);
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    const double factor = percent / 100.0;
    frmMain main(quillon::programDialogs());
    MessageLog messages;
    main.setMessageSink(&messages);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const Layout designed = layoutOf(&main);
    QWidget* pressed = openDialog(main, button, dialog);
    QVERIFY(pressed);
    // Read before OK is pressed, as the dialog may be gone once deletePending() has run.
    const Layout designedDialog = layoutOf(pressed);
    // The dialogs do not agree on the name of their OK button, so the second name is tried when
    // the first is not found.
    auto* ok = control<QPushButton>(pressed, "cmdOK");
    (ok ? ok : control<QPushButton>(pressed, "Command1"))->click();
    deletePending();
    const QImage graph = main.canvas().Image().copy();
    const QSize canvas = main.canvas().Image().deviceIndependentSize().toSize();
    // Opened again so that one dialog is on screen while the size changes; the one reopened
    // further down tests being built at the new size.
    QWidget* open = openDialog(main, button, dialog);
    QVERIFY(open);

    control<QAction>(&main, qPrintable(QStringLiteral("actScale%1").arg(percent)))->trigger();
    compareScaled(layoutOf(&main), designed, factor);
    // Exact this time: the canvas must fill the inside of its frame, or the picture would be cut
    // or leave a margin.
    QCOMPARE(main.canvas().Image().deviceIndependentSize().toSize(), canvas * factor);
    QCOMPARE(control(&main, "Picture1")->contentsRect().size(), canvas * factor);
    // The graph drawn again at that size.
    QCOMPARE(main.canvas().graphs().size(), std::size_t(1));
    // A count of graphs alone does not show that anything was painted, so the picture is also
    // compared with an all-white one of the same size and format.
    QImage blank(main.canvas().Image().size(), main.canvas().Image().format());
    blank.fill(Qt::white);
    QVERIFY(main.canvas().Image() != blank);
    compareScaled(layoutOf(open), designedDialog, factor);
    closeDialogs();
    QWidget* reopened = openDialog(main, button, dialog);
    QVERIFY(reopened);
    compareScaled(layoutOf(reopened), designedDialog, factor);

    control<QAction>(&main, "actScale100")->trigger();
    compareDesigned(layoutOf(&main), designed);
    compareDesigned(layoutOf(reopened), designedDialog);
    // Equal pixel by pixel to the picture taken at first, which an enlarged image merely shrunk
    // would hardly be.
    QCOMPARE(main.canvas().Image(), graph);
    QVERIFY(messages.shown.isEmpty());
}

void TestInterfaceScale::theSizeIsRemembered()
{
    Layout designed;
    {
        frmMain main(quillon::programDialogs());
        designed = layoutOf(&main);
        QVERIFY(control<QAction>(&main, "actScale100")->isChecked());
        control<QAction>(&main, "actScale150")->trigger();
        QVERIFY(!control<QAction>(&main, "actScale100")->isChecked());
    }
    // The first window is gone by now, and with the fonts reset the second can have its larger
    // size only from what was remembered.
    useProgramFonts();
    frmMain main(quillon::programDialogs());
    QVERIFY(control<QAction>(&main, "actScale150")->isChecked());
    compareScaled(layoutOf(&main), designed, 1.5);
    // 294 is 1.5 times the designed 196.
    QCOMPARE(main.canvas().Image().deviceIndependentSize().toSize(), QSize(294, 294));
}

void TestInterfaceScale::derivativeWindowsGrow_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("controls");
    // The last column is the exact number of named controls. Two of the windows have only 5, below
    // the default minimum of compareScaled(), so the number is passed on to it.
    QTest::newRow("切线…") << "actTangent" << "frmDerivativeInput" << 5;
    QTest::newRow("面积…") << "actArea" << "frmDerivativeInput" << 6;
    QTest::newRow("单调性表") << "actMonotonicity" << "frmMonotonicity" << 5;
}

// The derivative unit's dialog and 单调性表 open at the size chosen, and a table left
// open follows a change of size.
void TestInterfaceScale::derivativeWindowsGrow()
{
    QFETCH(QString, action);
    QFETCH(QString, window);
    QFETCH(int, controls);
    frmMain main(quillon::programDialogs());
    MessageLog messages;
    main.setMessageSink(&messages);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // The entries work on a drawn function, so one is plotted through the window before the first
    // of them is triggered.
    QVERIFY(main.press({QStringLiteral("frmFunc"), {{QStringLiteral("txtExpr"), QStringLiteral("x^3-3x")}}, {}, {}}));
    const QByteArray act = action.toLatin1(), name = window.toLatin1();
    const Layout designed = layoutOpenedBy(main, act, name);
    QCOMPARE(designed.controls.size(), std::size_t(controls));
    control<QAction>(&main, "actScale200")->trigger();
    // Holds for the table, which stays open across the change. The modal dialog was cancelled
    // while it was read, so its rows skip this and are compared only after opening again.
    if (const QWidget* open = control(&main, window); open && open->isVisible())
        compareScaled(layoutOf(open), designed, 2, controls);
    compareScaled(layoutOpenedBy(main, act, name), designed, 2, controls);
    control<QAction>(&main, "actScale100")->trigger();
    compareDesigned(layoutOpenedBy(main, act, name), designed);
    QVERIFY(messages.shown.isEmpty());
}

QTEST_MAIN(TestInterfaceScale)
#include "tst_interface_scale.moc"
