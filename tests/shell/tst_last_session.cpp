#include "shell/frm_main.h"
#include "support/dialog_harness.h"
#include "support/plot_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using quillon::frmMain;
using quillon::test::MessageLog;
using namespace quillon::test;

namespace {

// The main window shown, keeping its document at path, with its messages caught.
struct Window {
    explicit Window(const QString& path)
    {
        main.setMessageSink(&messages);
        main.keepLastSession(path);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
    }
    QImage image() { return main.canvas().Image().copy(); }
    QAction* action(const char* name) const { return control<QAction>(&main, name); }
    void press(const char* button, const char* dialog, bool overlay = false)
    {
        control<QCheckBox>(&main, "Check1")->setChecked(overlay);
        QWidget* window = openDialog(main, QString::fromLatin1(button), QString::fromLatin1(dialog));
        QVERIFY(window);
        control<QPushButton>(window, "cmdOK")->click();
        deletePending();
    }
    // The document, its view and options as a session file has them.
    QByteArray session(const QString& path)
    {
        if (!main.saveSession(path))
            return {};
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    frmMain main{quillon::programDialogs()};
    MessageLog messages;
};

// A lesson of three presses, an undo, a view of its own, a view option and a sound
// option, the last change made too late for the window to have written it yet.
void teach(Window& w)
{
    w.press("cmdSin", "frmSin");
    w.press("cmdCos", "frmCos", true);
    w.press("cmdPaoWuXian", "frmPaoWuXian", true);
    w.action("actUndo")->trigger();
    w.action("actgrid")->trigger();
    w.action("actZoomIn")->trigger();
    QTest::qWait(600);
    w.action("actSoundSpeed10")->trigger();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every session file under a folder.
QStringList sessionsUnder(const QString& folder)
{
    QStringList found;
    QDirIterator files(folder, {QStringLiteral("*.quillon")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        found << files.next();
    return found;
}

ino_t inodeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// The program itself, run offscreen with its home and data folders in home.
class Program {
public:
    Program(const QTemporaryDir& home, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(QUILLON_PROGRAM), arguments);
    }
    ~Program()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    bool started() { return process_.waitForStarted(); }
    bool running() const { return process_.state() == QProcess::Running; }
    // SIGKILL: no handler, no quit, no flush.
    void kill()
    {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
};

} // namespace

class TestLastSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void everyWayOutKeepsTheLesson_data();
    void everyWayOutKeepsTheLesson();
    void aStartThatChangesNothingKeepsTheLastLesson();
    void nothingToRestore();
    void aSessionThatCannotBeKeptIsSaidOnce();
    void aKilledProgramKeepsTheLesson();

private:
    QTemporaryDir home_;
};

void TestLastSession::initTestCase()
{
    QVERIFY(home_.isValid());
    // 确定 saves qd.bmp in the home folder; the settings stay away from the user's.
    qputenv("HOME", home_.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    useProgramFonts();
}

void TestLastSession::cleanup()
{
    QSettings().clear();
}

void TestLastSession::everyWayOutKeepsTheLesson_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("确定") << QStringLiteral("cmdOK");
    QTest::newRow("退出") << QStringLiteral("cmdCancel");
    QTest::newRow("the title bar") << QString();
}

void TestLastSession::everyWayOutKeepsTheLesson()
{
    QFETCH(QString, button);
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("kept/last.quillon"));
    QImage taught;
    QByteArray session;
    {
        Window w(kept);
        teach(w);
        taught = w.image();
        session = w.session(dir.filePath(QStringLiteral("taught.quillon")));
        if (button.isEmpty())
            QVERIFY(w.main.close());
        else
            control<QPushButton>(&w.main, qPrintable(button))->click();
        QVERIFY(!w.main.isVisible());
        QVERIFY(w.messages.shown.isEmpty());
    }
    QVERIFY(!session.isEmpty());
    QCOMPARE(contents(kept), session);

    Window w(kept);
    QVERIFY(w.action("actRestoreSession")->isEnabled());
    QVERIFY(w.image() != taught);
    w.action("actRestoreSession")->trigger();
    QCOMPARE(w.image(), taught);
    QCOMPARE(w.session(dir.filePath(QStringLiteral("restored.quillon"))), session);
    // Undo works on the restored lesson as on the one taught.
    w.action("actUndo")->trigger();
    QVERIFY(w.image() != taught);
    QVERIFY(w.messages.shown.isEmpty());
}

void TestLastSession::aStartThatChangesNothingKeepsTheLastLesson()
{
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("last.quillon"));
    {
        Window w(kept);
        teach(w);
        w.main.close();
    }
    const QByteArray lesson = contents(kept);
    QVERIFY(!lesson.isEmpty());
    {
        Window w(kept);
        QTest::qWait(600);
        w.main.close();
    }
    QCOMPARE(contents(kept), lesson);
}

void TestLastSession::nothingToRestore()
{
    QTemporaryDir dir;
    Window w(dir.filePath(QStringLiteral("none.quillon")));
    w.press("cmdSin", "frmSin");
    const QImage sine = w.image();
    QVERIFY(!w.main.restoreLastSession());
    QCOMPARE(w.messages.shown, QStringList{QStringLiteral("还没有上次的图集。")});
    QCOMPARE(w.image(), sine);

    // A window that keeps nothing offers nothing to restore.
    frmMain plain(quillon::programDialogs());
    QVERIFY(!control<QAction>(&plain, "actRestoreSession")->isEnabled());
}

// A kept session that cannot be written is said once, not at every change, and again
// after one could be written.
void TestLastSession::aSessionThatCannotBeKeptIsSaidOnce()
{
    QTemporaryDir dir;
    QFile notAFolder(dir.filePath(QStringLiteral("file")));
    QVERIFY(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const QString kept = dir.filePath(QStringLiteral("file/last.quillon"));
    Window w(kept);
    w.press("cmdSin", "frmSin");
    QTRY_COMPARE(w.messages.shown.size(), 1);
    QVERIFY(w.messages.shown.front().startsWith(QStringLiteral("图集未能自动保存")));
    QVERIFY(w.messages.shown.front().contains(QDir::toNativeSeparators(kept)));
    w.press("cmdCos", "frmCos", true);
    w.main.close();
    QCOMPARE(w.messages.shown.size(), 1);
    QVERIFY(!QFileInfo::exists(kept));

    QVERIFY(notAFolder.remove());
    w.action("actUndo")->trigger();
    QTRY_VERIFY(QFileInfo::exists(kept));
    QCOMPARE(w.messages.shown.size(), 1);
    QVERIFY(QDir(dir.filePath(QStringLiteral("file"))).removeRecursively());
    QVERIFY(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    w.action("actRedo")->trigger();
    QTRY_COMPARE(w.messages.shown.size(), 2);
}

// The program killed after a change keeps it, and `quillon --restore` brings it back.
void TestLastSession::aKilledProgramKeepsTheLesson()
{
    QTemporaryDir home;
    const QString lesson = home.filePath(QStringLiteral("lesson.quillon"));
    QImage taught;
    QByteArray session;
    {
        Window w(home.filePath(QStringLiteral("unused.quillon")));
        teach(w);
        taught = w.image();
        session = w.session(lesson);
    }
    QString kept;
    {
        // Opening a file is a change like any other.
        Program program(home, {lesson});
        QVERIFY(program.started());
        const QString data = home.filePath(QStringLiteral("data"));
        QTRY_VERIFY_WITH_TIMEOUT(sessionsUnder(data).size() == 1 || !program.running(), 30'000);
        QVERIFY(program.running());
        program.kill();
        kept = sessionsUnder(data).constFirst();
    }
    QCOMPARE(contents(kept), session);
    Window w(kept);
    w.action("actRestoreSession")->trigger();
    QCOMPARE(w.image(), taught);

    // Restored, the document changes and is kept again: a new file put in place.
    const ino_t before = inodeOf(kept);
    Program restored(home, {QStringLiteral("--restore")});
    QVERIFY(restored.started());
    QTRY_VERIFY_WITH_TIMEOUT(inodeOf(kept) != before || !restored.running(), 30'000);
    QVERIFY(restored.running());
    restored.kill();
    QCOMPARE(contents(kept), session);
}

QTEST_MAIN(TestLastSession)
#include "tst_last_session.moc"
