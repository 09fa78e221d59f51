/*
 * Runs quillon-plot as a separate process on inputs that are endless, huge, not regular files or
 * full of control characters, and checks its exit code, its standard error and whether a picture
 * appeared. The batch rows go through a shell under a memory and a time limit, so a reader that
 * held its input would fail; the other tests start the program directly. Each row gets a fresh
 * temporary folder, which keeps one row's a.png from being taken for another's.
 */
#include "support/memory_limit.h"

#include <QProcess>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The program's own limit here: a few times what it takes to start and draw a sine.
constexpr int MemoryMegabytes = 200;

// status is the shell's exit code, or -1 when the shell did not end normally or ran out of time.
// No row expects -1, so both fail the status check.
struct Outcome {
    int status;
    QString err;
};

// The shell command run with the memory limit and a time limit; PROGRAM in it stands for
// quillon-plot and OUT for the folder.
Outcome runLimited(QString command, const QTemporaryDir& dir)
{
    command.replace(QLatin1String("PROGRAM"), QStringLiteral(QUILLON_PLOT_PROGRAM))
        .replace(QLatin1String("OUT"), dir.path());
    QProcess process;
    quillon::test::limitMemory(process, MemoryMegabytes);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    // kill() only sends the signal; the second wait lets the process end before its QProcess is
    // destroyed.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {-1, QStringLiteral("still running after two minutes")};
    }
    // A pipeline's exit code is its last command's, here PROGRAM's, so tr or yes dying on a closed
    // pipe does not count. A program killed by a signal gives a code above 128 through the shell,
    // which no row expects either. Standard error is shared by the whole command.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestSpecialInputs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void batchStreamsItsLines_data();
    void batchStreamsItsLines();
    void sessionThatIsNoFileIsRefused_data();
    void sessionThatIsNoFileIsRefused();
    void namesFromAFileAreShownEscaped_data();
    void namesFromAFileAreShownEscaped();
};

void TestSpecialInputs::batchStreamsItsLines_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("complaint"); // the start of standard error, or nothing at all
    // A million lines of comments would take the program past its limit were they held.
    const QString comments = QStringLiteral(
        "{ echo '-o OUT/a.png sin'; yes '# %1' | head -n 1000000; }").arg(QString(60, QLatin1Char('c')));
    // tr turns the zero bytes into x and never writes a newline, so the input is one line without
    // end: only a reader that gives up at some length can answer at all.
    QTest::newRow("an endless line on standard input")
        << "tr '\\0' x < /dev/zero | PROGRAM --batch -" << 2
        << "(standard input):1: the line is longer than 65536 characters\n";
    QTest::newRow("endless zeros") << "PROGRAM --batch /dev/zero" << 2
                                   << "quillon-plot: /dev/zero: is not a text file";
    // A line here is '# ', 60 letters and a newline, 63 bytes, so a million make 63 MB, and twice
    // that if held as UTF-16.
    QTest::newRow("a million comments on standard input")
        << comments + QStringLiteral(" | PROGRAM --batch -") << 0 << "";
    QTest::newRow("a million comments in a file")
        << comments + QStringLiteral(" > OUT/jobs.txt && PROGRAM --batch OUT/jobs.txt") << 0 << "";
    // The bad line's number is 1 for the -o line, 1000000 for the comments and 1 for itself:
    // 1000002. The first line is a good job, yet it must not have drawn its picture.
    QTest::newRow("a bad line after a million comments runs nothing")
        << QStringLiteral("{ echo '-o OUT/a.png sin'; yes '#' | head -n 1000000; echo \"'\"; } | "
                          "PROGRAM --batch -")
        << 2 << "(standard input):1000002: the quote ' at column 1 is not closed\n";
}

void TestSpecialInputs::batchStreamsItsLines()
{
    QFETCH(QString, command);
    QFETCH(int, status);
    QFETCH(QString, complaint);
    QTemporaryDir dir;
    const Outcome outcome = runLimited(command, dir);
    QVERIFY2(outcome.status == status, qPrintable(outcome.err));
    // startsWith would accept any text for an empty complaint, so silence is compared exactly.
    if (complaint.isEmpty())
        QCOMPARE(outcome.err, QString());
    else
        QVERIFY2(outcome.err.startsWith(complaint), qPrintable(outcome.err));
    QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("a.png"))), status == 0);
}

void TestSpecialInputs::sessionThatIsNoFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("complaint");
    // fifo and folder are marks the test turns into paths of its own; /dev/zero is used as it
    // stands.
    QTest::newRow("named pipe") << "fifo" << "is a named pipe (FIFO), not a regular file";
    QTest::newRow("device") << "/dev/zero" << "is a device, not a regular file";
    QTest::newRow("folder") << "folder" << "Is a directory";
}

void TestSpecialInputs::sessionThatIsNoFileIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, complaint);
    QTemporaryDir dir;
    QString session = kind;
    if (kind == QLatin1String("fifo")) {
        session = dir.filePath(QStringLiteral("s.quillon"));
        QCOMPARE(::mkfifo(QFile::encodeName(session).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        session = dir.path();
    }
    QProcess process;
    process.start(QStringLiteral(QUILLON_PLOT_PROGRAM),
                  {QStringLiteral("--open"), session, QStringLiteral("-o"),
                   dir.filePath(QStringLiteral("a.png"))});
    // Nothing writes to the pipe: opening it as a session would wait for ever.
    const bool ended = process.waitForFinished(30000);
    // QVERIFY2 returns from the test when it fails, so the stuck process is ended before the
    // check.
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    QVERIFY2(ended, "still waiting on the session after 30 seconds");
    QCOMPARE(process.exitCode(), 1);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("quillon-plot: %1: ").arg(session)) && err.contains(complaint),
             qPrintable(err));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("a.png"))));
}

void TestSpecialInputs::namesFromAFileAreShownEscaped_data()
{
    QTest::addColumn<QByteArray>("file");  // what it holds
    QTest::addColumn<QString>("name");     // a session's, or a batch's .txt
    QTest::addColumn<QString>("shown");    // in the message, escaped
    const QByteArray session = R"({"format": "quillon-session", "version": 1, "presses": [%1]})";
    QTest::newRow("a session's plot")
        << QByteArray(session).replace("%1", R"({"plot": "\u001b]0;owned\u0007frmSin"})")
        << "s.quillon" << "未知的函数“\\x1b]0;owned\\x07frmSin”";
    QTest::newRow("a session's field")
        << QByteArray(session).replace("%1",
                                       R"({"plot": "frmSin", "texts": {"\u001b[31mtxtA": "1"}})")
        << "s.quillon" << "没有文本框“\\x1b[31mtxtA”";
    QTest::newRow("a batch's word") << QByteArray("-o OUT/a.png sin --\x1b[2J\n") << "jobs.txt"
                                    << "unknown option --\\x1b[2J";
}

void TestSpecialInputs::namesFromAFileAreShownEscaped()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    QFile in(dir.filePath(name));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(file.replace("OUT", QFile::encodeName(dir.path())));
    in.close();
    // The file's ending picks the way in: .txt is run as a batch, which names its own output, and
    // anything else is opened as a session.
    const bool batch = name.endsWith(QLatin1String(".txt"));
    QProcess process;
    process.start(QStringLiteral(QUILLON_PLOT_PROGRAM),
                  batch ? QStringList{QStringLiteral("--batch"), in.fileName()}
                        : QStringList{QStringLiteral("--open"), in.fileName(), QStringLiteral("-o"),
                                      dir.filePath(QStringLiteral("a.png"))});
    QVERIFY(process.waitForFinished(60000));
    QVERIFY(process.exitCode() != 0);
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(QString::fromUtf8(err).contains(shown), err.constData());
    // Checked on the raw bytes: neither an escape nor a bell may come through as it is.
    QVERIFY(!err.contains('\x1b') && !err.contains('\x07'));
}

QTEST_GUILESS_MAIN(TestSpecialInputs)
#include "tst_special_inputs.moc"
