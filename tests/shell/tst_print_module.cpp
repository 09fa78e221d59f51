// The window's printing comes with the module quillon-print: its start maps no
// QtPrintSupport, a print loads it, and a window without the module says so. This test
// links no QtPrintSupport of its own, so the map of the process shows what the window
// loaded.
#include "app/program_dialogs.h"
#include "core/modules/program_module.h"
#include "core/plot/messages.h"
#include "shell/frm_main.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QtTest>

using quillon::frmMain;
using quillon::test::MessageLog;

namespace {

bool printingMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("libQt6PrintSupport");
}

// The canvas menu's 打印预览…, closed as soon as its modal preview is up; the preview's
// title, empty when none came up.
QString previewOnce(frmMain& main)
{
    QString title;
    QTimer::singleShot(0, &main, [&title] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            title = dialog->windowTitle();
            dialog->close();
        }
    });
    main.findChild<QWidget*>(QStringLiteral("Picture1"))->actions().at(3)->trigger();
    return title;
}

} // namespace

class TestPrintModule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadedOnlyToPrint_data();
    void loadedOnlyToPrint();
    // Run on its own, where the module cannot be found (tests/shell/CMakeLists.txt).
    void missingModuleIsReported();
};

void TestPrintModule::loadedOnlyToPrint_data()
{
    QTest::addColumn<bool>("preview"); // opens 打印预览… before looking
    QTest::addColumn<bool>("mapped");
    // In this order: the module stays loaded once a print has brought it.
    QTest::newRow("the window started") << false << false;
    QTest::newRow("打印预览… opened") << true << true;
}

void TestPrintModule::loadedOnlyToPrint()
{
    QFETCH(bool, preview);
    QFETCH(bool, mapped);
    if (!QFile::exists(QStringLiteral("/proc/self/maps")))
        QSKIP("no /proc/self/maps to read the loaded libraries from");
    frmMain main(quillon::programDialogs());
    MessageLog messages;
    main.setMessageSink(&messages);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    if (preview)
        QVERIFY(!previewOnce(main).isEmpty());
    QCOMPARE(printingMapped(), mapped);
    QCOMPARE(messages.shown, QStringList());
}

void TestPrintModule::missingModuleIsReported()
{
    for (const QString& candidate : quillon::moduleCandidates(QStringLiteral("quillon-print"))) {
        if (QFile::exists(candidate + QStringLiteral(".so")))
            QSKIP("the module is on the library path here; tst_print_module_missing runs without it");
    }
    frmMain main(quillon::programDialogs());
    MessageLog messages;
    main.setMessageSink(&messages);
    main.show();
    QVERIFY(previewOnce(main).isEmpty());
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown.constFirst(), QString::fromUtf8(quillon::messages::SaveFailed) +
                                              QStringLiteral("\nquillon-print: 找不到打印模块 quillon-print。"));
    QVERIFY(main.isVisible());
}

QTEST_MAIN(TestPrintModule)
#include "tst_print_module.moc"
