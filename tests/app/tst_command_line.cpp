/*
 * Starts two built programs as child processes and checks their exit status and what they print.
 * Each row of answers_data() holds a program, its arguments, a platform and the expected answer;
 * answers() hands the first three to run() and compares the Outcome that comes back with the rest.
 * The rows cover help, version, refused command lines, a start without a display and one real
 * drawing.
 */
#include "core/desktop/program_identity.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum class Platform { None, Offscreen };

// The initial values double as the result of a failed run: status −1 matches no row, so a program
// that did not start, crashed or hung fails the test.
struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// Runs a program as from a shell outside a desktop session: no runtime folder, and either
// no display at all or Qt's offscreen one.
Outcome run(const QString& program, const QStringList& arguments, Platform platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, because the test may itself run with it set, and a child that
    // inherited it would find a platform in the rows that want none.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    if (platform == Platform::Offscreen)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // waitForFinished() also returns false when the program never started. After 60 seconds the
    // empty Outcome is returned and QProcess's destructor kills the child.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

// The macro must stand at global scope and ahead of the first addColumn<Platform>() or QFETCH of
// the type.
Q_DECLARE_METATYPE(Platform)

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answers_data();
    void answers();

private:
    // A member, since answers_data() only builds the path: the folder must still exist when
    // answers() later runs the program that writes into it.
    QTemporaryDir scratch_;
};

void TestCommandLine::answers_data()
{
    const QString window = QStringLiteral(QUILLON_PROGRAM);
    const QString plot = QStringLiteral(QUILLON_PLOT_PROGRAM);
    const QString version = quillon::programVersion();
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Platform>("platform");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // the start of standard output
    QTest::addColumn<QString>("err");  // all of standard error
    QTest::newRow("help without a display")
        << window << QStringList{"--help"} << Platform::None << 0 << "Usage: " << "";
    QTest::newRow("-h") << window << QStringList{"-h"} << Platform::None << 0 << "Usage: " << "";
    QTest::newRow("version without a display") << window << QStringList{"--version"}
                                               << Platform::None << 0
                                               << "quillon " + version + "\n" << "";
    // The application with its platform, which looks for the runtime folder, says nothing.
    QTest::newRow("version on a display") << window << QStringList{"--version"}
                                          << Platform::Offscreen << 0
                                          << "quillon " + version + "\n" << "";
    QTest::newRow("unknown option")
        << window << QStringList{"--bogus"} << Platform::Offscreen << 1 << ""
        << "quillon: Unknown option 'bogus'.\n";
    // The bad option is reported even though no display exists, so arguments have to be judged
    // before the display is looked for.
    QTest::newRow("unknown option without a display")
        << window << QStringList{"-x"} << Platform::None << 1 << ""
        << "quillon: Unknown option 'x'.\n";
    QTest::newRow("two files") << window << QStringList{"a.quillon", "b.quillon"}
                               << Platform::Offscreen << 1 << ""
                               << "quillon: one session at a time, not 2\n";
    QTest::newRow("a file with --restore") << window << QStringList{"--restore", "a.quillon"}
                                           << Platform::Offscreen << 1 << ""
                                           << "quillon: --restore opens the kept session, not a.quillon\n";
    QTest::newRow("no display") << window << QStringList{} << Platform::None << 1 << ""
                                << "quillon: no display found (DISPLAY and WAYLAND_DISPLAY are "
                                   "unset); start it from a desktop session or under xvfb-run\n";
    QTest::newRow("plot version") << plot << QStringList{"--version"} << Platform::None << 0
                                  << "quillon-plot " + version + "\n" << "";
    QTest::newRow("plot version among others") << plot << QStringList{"-o", "x.png", "--version"}
                                               << Platform::None << 0
                                               << "quillon-plot " + version + "\n" << "";
    // Ticks need fonts, so an application with its platform: no warning either.
    QTest::newRow("plot draws with fonts")
        << plot << QStringList{"--ticks", "-o", scratch_.filePath("sine.png"), "sin"}
        << Platform::None << 0 << "" << "";
}

void TestCommandLine::answers()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(Platform, platform);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Outcome outcome = run(program, arguments, platform);
    QCOMPARE(outcome.err, err);
    QCOMPARE(outcome.status, status);
    // An empty out column accepts whatever was printed. Otherwise it is a prefix, as with "Usage:
    // ", unless it ends in a newline: then the whole output must match, so a version row fails on
    // an extra line.
    QVERIFY2(out.isEmpty() || outcome.out.startsWith(out), qPrintable(outcome.out));
    if (out.endsWith(QLatin1Char('\n')))
        QCOMPARE(outcome.out, out);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
