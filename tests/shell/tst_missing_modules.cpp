/*
 * Checks that a job whose module cannot be loaded is refused with one message naming that module
 * and leaves nothing behind. initTestCase() empties the library paths before the rows run, and
 * each row gives a job and the message it expects. The formula row calls plotFunction() on a
 * fixture; the other rows put a line on a main window's canvas and start the job there.
 */
#include "app/program_dialogs.h"
#include "func/func_plots.h"
#include "shell/frm_main.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using quillon::frmMain;
using quillon::test::MessageLog;

namespace {

// Matches by caption among the actions of the widget Picture1 and gives nullptr when none has that
// text; callers check for this before triggering.
QAction* pictureAction(const frmMain& main, const QString& text)
{
    for (QAction* action : main.findChild<QWidget*>(QStringLiteral("Picture1"))->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

// The program's modules where this process cannot find them: each job that needs one
// tells the user which and draws, writes or plays nothing.
class TestMissingModules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void jobSaysWhichModuleIsMissing_data();
    void jobSaysWhichModuleIsMissing();
};

// QTEST_MAIN has built the application by now, so its platform plugin is already loaded and
// windows still work with the paths emptied.
void TestMissingModules::initTestCase()
{
    // Neither beside this test nor in a library path.
    QCoreApplication::setLibraryPaths({});
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
}

// A job other than formula, braille or tactile falls into the listening branch, so a new kind of
// job needs a branch of its own.
void TestMissingModules::jobSaysWhichModuleIsMissing_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("message");
    QTest::newRow("复制盲文图") << "braille" << "无法生成盲文图：找不到盲文模块 quillon-braille。";
    QTest::newRow("tactile page") << "tactile" << "找不到盲文模块 quillon-braille。";
    QTest::newRow("听图 with 朗读说明") << "listen" << "无法朗读说明，没有播放声音。\n找不到朗读模块 quillon-speech。";
    QTest::newRow("typed formula") << "formula" << "找不到公式模块 quillon-formula。";
}

void TestMissingModules::jobSaysWhichModuleIsMissing()
{
    QFETCH(QString, job);
    QFETCH(QString, message);
    if (job == QLatin1String("formula")) {
        quillon::test::PlotFixture f;
        QVERIFY(!quillon::plotFunction({QStringLiteral("x^2"), QStringLiteral("-2"), QStringLiteral("2"), {}, {},
                                        quillon::FuncForm::Graph},
                                       f.context()));
        QCOMPARE(f.messages.shown, QStringList{message});
        QVERIFY(f.canvas.graphs().empty());
        return;
    }
    frmMain main(quillon::programDialogs());
    MessageLog messages;
    main.setMessageSink(&messages);
    quillon::Canvas& canvas = main.canvas();
    canvas.Scale(0, 10, 10, -10);
    canvas.beginGraph({QStringLiteral("line"), {}, std::nullopt}, true);
    canvas.Line(0, 1, 10, 9);
    main.canvasChanged();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("touch.svg"));
    if (job == QLatin1String("braille")) {
        QAction* copy = pictureAction(main, QStringLiteral("复制盲文图"));
        QVERIFY(copy);
        copy->trigger();
    } else if (job == QLatin1String("tactile")) {
        QVERIFY(!main.saveTactileAs(path));
    } else {
        auto* speak = main.findChild<QAction*>(QStringLiteral("actspeak"));
        QVERIFY(speak);
        speak->trigger();
        QVERIFY(speak->isChecked());
        QAction* listen = pictureAction(main, QStringLiteral("听图"));
        QVERIFY(listen);
        listen->trigger();
        QVERIFY(!listen->isChecked());
    }
    QCOMPARE(messages.shown.size(), 1);
    // Just the end is compared, so a job may put words of its own before the module's message; the
    // count checked above guarantees that entry 0 exists.
    QVERIFY2(messages.shown[0].endsWith(message), qPrintable(messages.shown[0]));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestMissingModules)
#include "tst_missing_modules.moc"
