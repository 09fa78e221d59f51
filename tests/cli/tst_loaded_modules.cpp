/*
 * Runs plot jobs as child processes and checks which shared libraries they map, and what they
 * answer when a module cannot be found. runJob starts a job and turns its standard output into a
 * list of mapped file names; loadedOf then picks out the names that belong to given libraries. The
 * first test points QT_PLUGIN_PATH at the built modules, while the other two copy the program into
 * an empty temporary folder and clear that variable. Results come back through Run, whose status
 * must be looked at before its other fields mean anything.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The libraries a job may bring; each must stay off the jobs that do not need it.
const QStringList Heavy = {QStringLiteral("libespeak-ng"), QStringLiteral("libpulse"),
                           QStringLiteral("libasound"), QStringLiteral("liblouis"),
                           QStringLiteral("libmuparser"), QStringLiteral("libQt6Svg"),
                           QStringLiteral("libginac")};

// A status of -1 means that the process did not start, ran out of time or crashed; the other
// fields are then empty.
struct Run {
    int status = -1;
    QString err;
    QStringList files; // the names of the files the process had mapped
};

// Blocks until the job ends, for two minutes at the longest. Standard output is read as a map of
// loaded files, so a job that prints something else yields names without meaning, or none.
Run runJob(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run run;
    // waitForFinished is also false when the program could not be started. Leaving here keeps
    // status at -1, which matches neither the 0 nor the 1 that the tests ask for.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.err = QString::fromUtf8(process.readAllStandardError());
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // A map line holds addresses and flags before the path, so the path is taken from the
        // first slash on; "… r-xp … /usr/lib/libpulse.so.0" gives "libpulse.so.0". Lines without a
        // slash map no named file and are passed over.
        const qsizetype slash = line.indexOf(QLatin1Char('/'));
        if (slash >= 0)
            run.files << QFileInfo(line.mid(slash)).fileName();
    }
    // A library is mapped in several segments with a line for each, so its name turns up more than
    // once.
    run.files.removeDuplicates();
    return run;
}

// The character after the library's name must be a dot or a hyphen: for "libpulse" both
// "libpulse.so.0" and "libpulse-simple.so.0" count, but "libpulsecommon.so" does not.
QStringList loadedOf(const QStringList& files, const QStringList& libraries)
{
    QStringList loaded;
    for (const QString& library : libraries)
        for (const QString& file : files)
            if (file.startsWith(library + QLatin1Char('.')) || file.startsWith(library + QLatin1Char('-')))
                loaded << file;
    return loaded;
}

} // namespace

class TstLoadedModules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void jobLoadsWhatItNeeds_data();
    void jobLoadsWhatItNeeds();
    void missingModuleRefusesTheJob_data();
    void missingModuleRefusesTheJob();
    void typedFormulaWithoutTheExactModule();
};

// The column "needed" works both ways: the libraries in it must be mapped, and those of Heavy left
// out of it must not be. An empty list therefore forbids all of Heavy.
void TstLoadedModules::jobLoadsWhatItNeeds_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("needed");

    QTest::newRow("picture") << "-o OUT sin" << "sine.png" << QStringList();
    QTest::newRow("svg with ticks") << "--ticks -o OUT sin" << "sine.svg" << QStringList{"libQt6Svg"};
    QTest::newRow("pdf") << "-o OUT sin" << "sine.pdf" << QStringList();
    QTest::newRow("sound") << "-o OUT sin" << "sine.wav" << QStringList();
    QTest::newRow("braille") << "--braille -o OUT sin" << "sine.txt" << QStringList{"liblouis"};
    // The output is an .svg, yet libQt6Svg is not listed, so this row fails if a tactile page
    // loads it.
    QTest::newRow("tactile page") << "--tactile -o OUT sin" << "sine.svg" << QStringList{"liblouis"};
    QTest::newRow("spoken sound") << "--speak -o OUT sin" << "sine.wav" << QStringList{"libespeak-ng"};
    QTest::newRow("typed formula") << "-o OUT func txtExpr=x^2" << "f.png" << QStringList{"libmuparser", "libginac"};
}

// The job runs in a process of its own, which reports its map of loaded files.
void TstLoadedModules::jobLoadsWhatItNeeds()
{
    QFETCH(QString, job);
    QFETCH(QString, output);
    QFETCH(QStringList, needed);
    QTemporaryDir dir;
    const QString path = dir.filePath(output);
    const QStringList arguments = job.replace(QStringLiteral("OUT"), path).split(QLatin1Char(' '));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces an inherited value, so that the modules come from the build under test.
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(QUILLON_MODULES_BUILT));
    const Run run = runJob(QStringLiteral(JOB_WITH_MAPS), arguments, environment);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // QFileInfo gives size 0 for a missing file too, so this covers both no file and an empty one.
    QVERIFY(QFileInfo(path).size() > 0);
    // With an empty list the check for unneeded libraries would pass without having looked at
    // anything.
    QVERIFY2(!run.files.isEmpty(), "no map of loaded files");
    // Begins with the whole of Heavy and takes away what the row needs. For "typed formula"
    // libmuparser and libginac go, and the other five must be absent.
    QStringList unneeded = Heavy;
    for (const QString& library : needed) {
        QVERIFY2(!loadedOf(run.files, {library}).isEmpty(), qPrintable(library + " was not loaded"));
        unneeded.removeAll(library);
    }
    // The speech library brings the sound server's; nothing else does.
    if (needed.contains(QStringLiteral("libespeak-ng"))) {
        unneeded.removeAll(QStringLiteral("libpulse"));
        unneeded.removeAll(QStringLiteral("libasound"));
    }
    const QStringList extra = loadedOf(run.files, unneeded);
    QVERIFY2(extra.isEmpty(), qPrintable(extra.join(QLatin1Char(' '))));
}

// The rows pair a job with the message that names its missing module; the two braille jobs share
// one module and so one message.
void TstLoadedModules::missingModuleRefusesTheJob_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("message");

    QTest::newRow("braille") << "--braille -o OUT sin" << "sine.txt" << "找不到盲文模块 quillon-braille。";
    QTest::newRow("tactile page") << "--tactile -o OUT sin" << "sine.svg" << "找不到盲文模块 quillon-braille。";
    QTest::newRow("spoken sound") << "--speak -o OUT sin" << "sine.wav" << "找不到朗读模块 quillon-speech。";
    QTest::newRow("typed formula") << "-o OUT func txtExpr=x^2" << "f.png" << "找不到公式模块 quillon-formula。";
    QTest::newRow("svg") << "-o OUT sin" << "sine.svg" << "找不到矢量图模块 quillon-svg。";
}

// The program copied where no module is: the job that needs one says so and fails; a
// plain picture is still drawn.
void TstLoadedModules::missingModuleRefusesTheJob()
{
    QFETCH(QString, job);
    QFETCH(QString, output);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("quillon-plot"));
    // QFile::copy carries the permissions over, so the copy can be run.
    QVERIFY(QFile::copy(QStringLiteral(QUILLON_PLOT_PROGRAM), program));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited plugin path could lead the copy back to installed modules, and the job would
    // then succeed.
    environment.remove(QStringLiteral("QT_PLUGIN_PATH"));

    const QString path = dir.filePath(output);
    const Run refused = runJob(program, job.replace(QStringLiteral("OUT"), path).split(QLatin1Char(' ')),
                               environment);
    // runJob's -1 for a crash or a timeout differs from 1, so only an orderly refusal passes.
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
    QVERIFY(!QFileInfo::exists(path));

    const QString picture = dir.filePath(QStringLiteral("sine.png"));
    const Run drawn = runJob(program, {QStringLiteral("-o"), picture, QStringLiteral("sin")}, environment);
    QVERIFY2(drawn.status == 0, qPrintable(drawn.err));
    QVERIFY(QFileInfo(picture).size() > 0);
}

// Beside the formula module alone, a typed formula still answers: its turns found on the
// formula itself, every form unverified, and what has none written with ≈.
void TstLoadedModules::typedFormulaWithoutTheExactModule()
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("quillon-plot"));
    QVERIFY(QFile::copy(QStringLiteral(QUILLON_PLOT_PROGRAM), program));
    // With only this module beside the program, the formula can be read but the exact module is
    // not found.
    QVERIFY(QFile::copy(QStringLiteral(QUILLON_MODULES_BUILT "/quillon-formula.so"),
                        dir.filePath(QStringLiteral("quillon-formula.so"))));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_PLUGIN_PATH"));
    // The text of standard output is checked here, which runJob would cut down to file names, so
    // the process is run directly.
    QProcess process;
    process.setProcessEnvironment(environment);
    // x³ − x² − x is x(x² − x − 1), with zeros at 0 and (1 ± √5)/2. Its slope 3x² − 2x − 1
    // vanishes at −1/3, the local maximum, and at 1. At the right end f(2) = 8 − 4 − 2 = 2, which
    // is the highest value on −2…2.
    process.start(program, {QStringLiteral("--points"), QStringLiteral("-"), QStringLiteral("func"),
                            QStringLiteral("txtExpr=x^3-x^2-x"), QStringLiteral("txtXMin=-2"),
                            QStringLiteral("txtXMax=2")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QString points = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(points.contains(QStringLiteral("\"((1 + √5)/2, 0)\"")), qPrintable(points));
    QVERIFY2(points.contains(QStringLiteral("local maximum")), qPrintable(points));
    QVERIFY2(points.contains(QStringLiteral("1,maximum,2,2,\"(2, 2)\"")), qPrintable(points));
}

QTEST_GUILESS_MAIN(TstLoadedModules)
#include "tst_loaded_modules.moc"
