/*
 * Drives a real main window through the picture's braille and sound actions and through the
 * tactile save, then checks what each leaves behind: clipboard text, stored settings or a file on
 * disk. Each test builds its own window, and the two that export a picture press a circle first.
 * Settings are shared by the whole run, so they are cleared once before the first test.
 */
#include "app/program_dialogs.h"
#include "catalog/plot_catalog.h"
#include "core/access/braille_view.h"
#include "shell/frm_main.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using quillon::frmMain;
using quillon::test::MessageLog;

namespace {

QWidget* picture(const frmMain& main)
{
    return main.findChild<QWidget*>(QStringLiteral("Picture1"));
}

// A submenu counts as one entry, under its title, because the menu holds it as an action.
QStringList captions(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries << action->text();
    return entries;
}

} // namespace

class TestAccessActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void copyBraillePutsTheBrailleViewOnTheClipboard();
    void soundOptionsAreRemembered();
    void tactileSaveIsAnA4PageForTouch_data();
    void tactileSaveIsAnA4PageForTouch();
};

void TestAccessActions::initTestCase()
{
    // The sound options are remembered: start from none, away from the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    // Must follow the switch to test mode, or it would clear the user's own settings.
    QSettings().clear();
}

void TestAccessActions::copyBraillePutsTheBrailleViewOnTheClipboard()
{
    frmMain main(quillon::programDialogs());
    const quillon::Press circle{QStringLiteral("frmYuan"), {}, {}, main.plotOptions()};
    main.press(circle);
    auto* copy = picture(main)->findChild<QAction*>(QStringLiteral("actCopyBraille"));
    QVERIFY(copy);
    QCOMPARE(copy->text(), QStringLiteral("复制盲文图"));
    copy->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    // Two blank views would be equal too, so the check after this one asks for a raised dot:
    // U+2800 is the empty braille cell, hence a range from U+2801.
    QCOMPARE(text, *quillon::brailleView(main.canvas(), quillon::DefaultBrailleCells, {}));
    // The circle's dots in the picture's 20 lines.
    QVERIFY(text.section(QLatin1Char('\n'), 0, 19).contains(QRegularExpression(QStringLiteral("[\\x{2801}-\\x{28ff}]"))));
}

void TestAccessActions::soundOptionsAreRemembered()
{
    {
        // The inner scope destroys this window before the second is built, so the second can only
        // learn the choices from the settings.
        frmMain main(quillon::programDialogs());
        auto* menu = picture(main)->findChild<QMenu*>(QStringLiteral("mnuSound"));
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("声音"));
        QCOMPARE(captions(menu), (QStringList{QStringLiteral("朗读说明"), QStringLiteral("速度"),
                                              QStringLiteral("参考音"), QStringLiteral("分级音")}));
        auto* speeds = menu->findChild<QMenu*>(QStringLiteral("mnuSoundSpeed"));
        QVERIFY(speeds);
        // The usual pace at first, every option off.
        QVERIFY(speeds->findChild<QAction*>(QStringLiteral("actSoundSpeed3"))->isChecked());
        // Only the top level is walked, so the checked speed inside the submenu does not count
        // here.
        for (QAction* action : menu->actions())
            QVERIFY(!action->isChecked());
        menu->findChild<QAction*>(QStringLiteral("actsound-steps"))->trigger();
        speeds->findChild<QAction*>(QStringLiteral("actSoundSpeed10"))->trigger();
    }
    // A missing key would read as 0.0 and fail.
    QCOMPARE(QSettings().value(QStringLiteral("sound/sound-speed")).toDouble(), 10.0);
    frmMain again(quillon::programDialogs());
    auto* menu = picture(again)->findChild<QMenu*>(QStringLiteral("mnuSound"));
    QVERIFY(menu->findChild<QAction*>(QStringLiteral("actsound-steps"))->isChecked());
    QVERIFY(!menu->findChild<QAction*>(QStringLiteral("actspeak"))->isChecked());
    QVERIFY(menu->findChild<QAction*>(QStringLiteral("actSoundSpeed10"))->isChecked());
    QVERIFY(!menu->findChild<QAction*>(QStringLiteral("actSoundSpeed3"))->isChecked());
}

void TestAccessActions::tactileSaveIsAnA4PageForTouch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("written");
    QTest::newRow("svg") << "touch.svg" << true;
    // The capitals check that the ending is matched whatever its case.
    QTest::newRow("pdf") << "touch.PDF" << true;
    QTest::newRow("png") << "touch.png" << false;
}

void TestAccessActions::tactileSaveIsAnA4PageForTouch()
{
    QFETCH(QString, name);
    QFETCH(bool, written);
    frmMain main(quillon::programDialogs());
    MessageLog messages;
    // A refusal is recorded here instead of opening a message box that would wait for a click.
    main.setMessageSink(&messages);
    const quillon::Press circle{QStringLiteral("frmYuan"), {}, {}, main.plotOptions()};
    main.press(circle);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // One flag decides three results: for "touch.png" the call returns false, no file appears and
    // a message is shown.
    QCOMPARE(main.saveTactileAs(path), written);
    QCOMPARE(QFile::exists(path), written);
    QCOMPARE(messages.shown.isEmpty(), written); // a picture format is refused with a message
    if (!written)
        return;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (name.endsWith(QLatin1String(".svg"))) {
        // A4 upright, given in millimetres so that the page has a physical size.
        QVERIFY(bytes.contains("width=\"210.000mm\" height=\"297.000mm\""));
        QVERIFY(bytes.contains(QStringLiteral("<title>圆 ").toUtf8()));
    } else {
        QVERIFY(bytes.startsWith("%PDF"));
    }
}

// Widgets and the clipboard need the application object that this macro creates.
QTEST_MAIN(TestAccessActions)
#include "tst_access_actions.moc"
