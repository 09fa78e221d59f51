#include "shell/guarded_application.h"
#include "shell/sound_player.h"

#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <new>

using quillon::SoundPlayer;
using quillon::SoundSamples;

namespace {

// Set in the environment of the copy of this test that runs out of memory.
constexpr const char* OutOfMemoryChild = "QUILLON_TEST_OUT_OF_MEMORY";

// The program's application with a sound whose building runs out of memory; the box
// that says so is closed as soon as it shows.
int outOfMemory(int argc, char* argv[])
{
    quillon::GuardedApplication app(argc, argv);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    closer.start(20);
    SoundPlayer player(nullptr);
    player.playWhenBuilt([](const std::function<bool()>&) -> SoundSamples { throw std::bad_alloc(); });
    return app.exec();
}

} // namespace

class TestSoundPlayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void builtAwayFromTheWindow_data();
    void builtAwayFromTheWindow();
    void runningOutOfMemoryEndsTheProgram();
};

void TestSoundPlayer::initTestCase()
{
    // Whatever sound server this machine has, the player must find none.
    qputenv("PULSE_SERVER", "unix:/nonexistent/quillon-test");
    QCoreApplication::addLibraryPath(QStringLiteral(QUILLON_AUDIO_DIR));
}

void TestSoundPlayer::builtAwayFromTheWindow_data()
{
    QTest::addColumn<QString>("then"); // what the window does while the sound is built
    QTest::newRow("waits: built, then no output to play it on") << "wait";
    QTest::newRow("stops it") << "stop";
    QTest::newRow("plays another sound") << "play";
}

void TestSoundPlayer::builtAwayFromTheWindow()
{
    QFETCH(QString, then);
    SoundPlayer player(nullptr);
    QSignalSpy failed(&player, &SoundPlayer::failed);
    std::atomic<bool> building{false}, abandoned{false};
    std::atomic<QThread*> thread{nullptr};
    const bool waits = then == QLatin1String("wait");
    player.playWhenBuilt([&](const std::function<bool()>& isAbandoned) {
        thread = QThread::currentThread();
        building = true;
        // Until the window lets it go, unless it waits for it.
        while (!waits && !isAbandoned())
            QThread::msleep(1);
        abandoned = isAbandoned();
        return SoundSamples(2 * 4410);
    });
    QVERIFY(player.isPlaying());
    QTRY_VERIFY(building);
    QVERIFY(thread != QThread::currentThread());
    if (then == QLatin1String("stop")) {
        player.stop();
    } else if (then == QLatin1String("play")) {
        QString reason;
        QVERIFY(!player.play(SoundSamples(200), &reason));
    }
    if (waits) {
        QTRY_COMPARE(failed.size(), 1);
    } else {
        QVERIFY(abandoned);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(failed.size(), 0);
    }
    QVERIFY(!player.isPlaying());
}

void TestSoundPlayer::runningOutOfMemoryEndsTheProgram()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(OutOfMemoryChild), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 1);
    QVERIFY2(child.readAllStandardError().contains("quillon: out of memory"),
             qPrintable(child.readAllStandardError()));
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet(OutOfMemoryChild))
        return outOfMemory(argc, argv);
    QApplication app(argc, argv);
    TestSoundPlayer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sound_player.moc"
