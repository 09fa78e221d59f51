/*
 * Runs the plot program as a child process and checks its exit status, what it says on standard
 * error and which files it leaves behind. Tests given as one line of words go through runPlot,
 * which either passes the words on or puts them in a batch file, and then through runWith, which
 * starts the program. Tests that need their own environment or argument list call runWith
 * themselves, two set up a QProcess directly, and the line length test calls the command's run
 * function inside this process. Rows work in a temporary folder of their own where files are
 * involved, so a folder listing shows whether a save left something beside its target.
 */
#include "cli/plot_command.h"
#include "core/media/unsaved_messages.h"
#include "core/plot/messages.h"
#include "support/file_size_limit.h"
#include "support/pdf_pages.h"

#include <QProcess>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Call { Single, Batch };

// A file saved before, which a failed save must leave byte for byte.
const QByteArray OldBytes("the picture saved before\n");

// status is the program's exit code, or -1 if the run did not finish normally or the batch file
// could not be written. With -1, err holds the helper's own words instead of the program's
// standard error.
struct Outcome {
    int status;
    QString err;
};

// The program run on the arguments as they are, in that environment; limit, when above
// 0, is the largest file it may write.
Outcome runWith(const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                qint64 limit = 0)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // The limit is set before the start, on this process object alone, so that files the test
    // writes itself, jobs.txt among them, do not fall under it.
    if (limit > 0)
        quillon::test::limitFileSize(process, limit);
    process.start(QStringLiteral(QUILLON_PLOT_PROGRAM), arguments);
    // False also when the program could not be started. A crash ends in the same -1, which no exit
    // code of 0 to 255 can be mistaken for.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, QStringLiteral("the program did not finish")};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// The program run on the words, or on a batch of one job of them; OUT in the words is
// the output file's path.
Outcome runPlot(const QString& line, const QString& out, Call call, const QTemporaryDir& dir,
                qint64 limit = 0)
{
    // Split before OUT is replaced, so that a space in the folder's path does not cut the path
    // into two arguments.
    QStringList arguments = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : arguments)
        word.replace(QLatin1String("OUT"), out);
    if (call == Call::Batch) {
        // Placed in the same folder as the output, which is why filesIn takes this name out. The
        // file object lives only in this block: its destructor writes the buffered line to disk
        // before runWith starts the program that reads it.
        QFile batch(dir.filePath(QStringLiteral("jobs.txt")));
        if (!batch.open(QIODevice::WriteOnly) ||
            batch.write(arguments.join(QLatin1Char(' ')).toUtf8() + '\n') < 0)
            return {-1, batch.errorString()};
        arguments = QStringList{QStringLiteral("--batch"), batch.fileName()};
    }
    return runWith(arguments, QProcessEnvironment::systemEnvironment(), limit);
}

// Empty for a file that cannot be opened as well as for an empty one. A comparison with OldBytes,
// which is not empty, therefore fails if the file has vanished; a test for inequality must first
// show that the file is there.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held, as opening with WriteOnly truncates it; false also when fewer bytes
// were taken than given.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList filesIn(const QTemporaryDir& dir)
{
    // Hidden is needed to see temporary files, whose names start with a dot, and System to see a
    // named pipe. The names come sorted, which callers rely on when they compare whole lists or
    // take the first entry.
    QStringList files = QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries |
                                                   QDir::Hidden | QDir::System);
    // The tests' own batch file is no leftover. Without this, the batch rows would need another
    // expected list than the single calls.
    files.removeOne(QStringLiteral("jobs.txt"));
    return files;
}

} // namespace

// QTest keeps a row's values by meta-type, so Call must be known to it before the first
// addColumn<Call>. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Call)

class TestPlotOutput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest pairs the slots by name: it calls the one ending in _data first, then the other once
    // for each row added. QFETCH finds a value by its column's name, so the variable's name and
    // type must match the column.
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void targetKinds_data();
    void targetKinds();
    void batchLineLength_data();
    void batchLineLength();
    void sessionAtTheFieldLimit_data();
    void sessionAtTheFieldLimit();
    void missingFontsAreTold_data();
    void missingFontsAreTold();
    void gridNeedsFonts_data();
    void gridNeedsFonts();
    void curvesLeftWithoutIntroductionAreSaid_data();
    void curvesLeftWithoutIntroductionAreSaid();
    void stoppedSaveLeavesNothingAfterTheNext_data();
    void stoppedSaveLeavesNothingAfterTheNext();
    void standardOutputThatCannotBeWrittenFails_data();
    void standardOutputThatCannotBeWrittenFails();
    void manyOverlaysStayVectors_data();
    void manyOverlaysStayVectors();
    void curvesPastWhatTheCanvasKeepsAreWhole_data();
    void curvesPastWhatTheCanvasKeepsAreWhole();
};

void TestPlotOutput::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("what"); // the line that says what was not saved, if any
    const QString picture = QString::fromUtf8(quillon::messages::SaveFailed);
    const struct {
        const char* what;
        const char* name;
        QString line;
        bool batch; // a sheet is no job of a batch
        QString said;
    } outputs[] = {
        {"PNG", "a.png", "--size 600 -o OUT sin", true, picture},
        // Past the first 64 KiB written, so that the PNG writer itself meets the failure.
        {"large PNG", "a.png", "--size 4096 -o OUT sin", true, picture},
        {"SVG", "a.svg", "--size 600 -o OUT sin", true, picture},
        {"PDF", "a.pdf", "-o OUT sin", true, picture},
        {"BMP", "a.bmp", "-o OUT sin", true, picture},
        {"WAV", "a.wav", "-o OUT sin", true, {}},
        {"PDF sheet", "s.pdf", "--sheet 2x1 -o OUT sin // cos", false, picture},
        {"PNG sheet", "s.png", "--sheet 1x1 -o OUT sin", false, picture},
        {"session", "a.quillon",
         "-o OUT sin -- cos --overlay -- tan --overlay -- cot --overlay -- exp --overlay -- log --overlay",
         true, QString::fromUtf8(quillon::messages::SessionNotSaved)},
        {"braille", "a.txt", "--braille -o OUT sin", true,
         QString::fromUtf8(quillon::messages::BrailleNotSaved)},
        {"key points", "a.csv",
         "--points OUT sin -- cos --overlay -- tan --overlay -- cot --overlay -- exp --overlay", true,
         QString::fromUtf8(quillon::messages::TableNotSaved)},
    };
    // Eleven outputs, nine of which can be a job in a batch, make 20 rows. An output added here
    // must come to more than the 1024 bytes the test allows, or its save succeeds and the row
    // fails.
    for (const auto& output : outputs) {
        QTest::addRow("%s, single call", output.what)
            << output.name << output.line << Call::Single << output.said;
        if (output.batch)
            QTest::addRow("%s, batch", output.what)
                << output.name << output.line << Call::Batch << output.said;
    }
}

void TestPlotOutput::failedWriteKeepsTheOldFile()
{
    QFETCH(QString, name);
    QFETCH(QString, line);
    QFETCH(Call, call);
    QFETCH(QString, what);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // The old file is put in place first: the save has something to lose, and a program that
    // truncated the target before writing would be caught by the comparison below.
    QVERIFY(writeFile(path, OldBytes));
    // Every new file is larger than a kilobyte: its write fails partway.
    const Outcome outcome = runPlot(line, path, call, dir, 1024);
    QCOMPARE(outcome.status, 1);
    // The system's reason in the test's own locale, so that the comparison does not depend on the
    // language; the child inherits the same environment.
    const QString reason = QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                           QString::fromLocal8Bit(std::strerror(EFBIG)) + QLatin1Char('\n');
    const QString where = call == Call::Single ? QStringLiteral("quillon-plot: ")
                                               : dir.filePath(QStringLiteral("jobs.txt:1: "));
    // For the PNG in a single call this is "quillon-plot: ", the sentence in what, a line break,
    // then the path and the system's reason. For the WAV, whose what is empty, the path follows
    // the prefix on the same line.
    const QString message = what.isEmpty() ? where + reason : where + what + '\n' + reason;
    // Nothing after it: no memory the failed write lost, which the sanitizer would report.
    QVERIFY2(outcome.err.endsWith(message), qPrintable(outcome.err));
    // Both are needed: the first shows the old bytes untouched, the second that the half-written
    // new file was removed.
    QCOMPARE(contents(path), OldBytes);
    QCOMPARE(filesIn(dir), QStringList{name});
}

void TestPlotOutput::targetKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Call>("call");
    for (const char* kind : {"named pipe", "symbolic link", "250-byte name", "mode 600"}) {
        QTest::addRow("%s, single call", kind) << kind << Call::Single;
        QTest::addRow("%s, batch", kind) << kind << Call::Batch;
    }
}

void TestPlotOutput::targetKinds()
{
    QFETCH(QString, kind);
    QFETCH(Call, call);
    QTemporaryDir dir;
    QString name = QStringLiteral("a.png");
    // 246 letters and the 4 characters of ".png" make 250 bytes, just under the 255 that common
    // Linux file systems allow. A temporary name made by adding more than 5 bytes to the target's
    // would not fit.
    if (kind == QLatin1String("250-byte name"))
        name = QString(246, QLatin1Char('n')) + QStringLiteral(".png");
    const QString path = dir.filePath(name);
    const QString target = dir.filePath(QStringLiteral("target.png"));
    QStringList expected{name};
    if (kind == QLatin1String("named pipe")) {
        // Nobody opens the pipe's reading end. A program that opened it just for writing would
        // block there, and runWith would give up after 120 seconds with -1 instead of the expected
        // 1.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (kind == QLatin1String("symbolic link")) {
        QVERIFY(writeFile(target, OldBytes));
        // The link holds the bare name, which is resolved from the link's own folder;
        // symLinkTarget below gives it back as a full path.
        QVERIFY(QFile::link(QStringLiteral("target.png"), path));
        expected << QStringLiteral("target.png");
    } else if (kind == QLatin1String("mode 600")) {
        QVERIFY(writeFile(path, OldBytes));
        // Narrower than what a new file usually gets, so a save that replaces the file without
        // carrying its permissions over shows up.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    }

    const Outcome outcome = runPlot(QStringLiteral("-o OUT sin"), path, call, dir);
    QCOMPARE(filesIn(dir), expected); // nothing left beside it
    // Made after the run, since QFileInfo may keep what it once read about a file.
    const QFileInfo info(path);
    if (kind == QLatin1String("named pipe")) {
        QCOMPARE(outcome.status, 1);
        // The expected text says that the path is a named pipe, not an ordinary file, and that
        // nothing was changed.
        QVERIFY2(outcome.err.contains(QDir::toNativeSeparators(path) +
                                      QStringLiteral(": 是命名管道 (FIFO)，不是普通文件，没有改动。")),
                 qPrintable(outcome.err));
        struct stat status {};
        // lstat looks at the name itself without opening it, which on a pipe without a writer
        // could block. It must still be a pipe, not a picture renamed over it.
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
        return;
    }
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    if (kind == QLatin1String("symbolic link")) {
        // The link stays, and leads to the new picture.
        QVERIFY(info.isSymLink());
        QCOMPARE(info.symLinkTarget(), target);
        QVERIFY(!QImage(target).isNull());
        return;
    }
    QVERIFY(!QImage(path).isNull());
    // permissions() also reports what the current user may do. Those two bits are masked out,
    // leaving the owner's, the group's and the others' to compare with mode 600.
    if (kind == QLatin1String("mode 600"))
        QCOMPARE(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
}

void TestPlotOutput::batchLineLength_data()
{
    QTest::addColumn<QString>("filler"); // what pads the line's comment
    QTest::addColumn<int>("characters"); // in the line, without its line end
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("accepted");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    // The limit is 65,536 characters without the line end: these rows sit exactly on it, with CR
    // and LF uncounted, and the last two one character past it.
    QTest::newRow("65,536 characters, CRLF") << "x" << 65536 << "\r\n" << true;
    QTest::newRow("65,536 characters, no line end") << "x" << 65536 << "" << true;
    QTest::newRow("65,536 characters of emoji") << emoji << 65536 << "\n" << true;
    QTest::newRow("65,537 characters, CRLF") << "x" << 65537 << "\r\n" << false;
    QTest::newRow("65,537 characters of emoji") << emoji << 65537 << "\n" << false;
}

void TestPlotOutput::batchLineLength()
{
    QFETCH(QString, filler);
    QFETCH(int, characters);
    QFETCH(QString, end);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.png"));
    // The # starts a comment, so the padding makes the line longer without changing the job.
    QString line = QStringLiteral("-o %1 sin #").arg(path);
    // The number of repeats counts characters, not UTF-16 units. If the start takes 40, a row of
    // 65,536 adds 65,496 emoji: 65,536 characters, though the string's size is then 131,032. The
    // emoji rows thus fail if the reader counts units or bytes.
    line += filler.repeated(characters - line.size());
    const QString batch = dir.filePath(QStringLiteral("jobs.txt"));
    QVERIFY(writeFile(batch, (line + end).toUtf8()));
    QString err;
    QTextStream errStream(&err);
    QTextStream out(stdout);
    // Called in this process, with the error stream going to a string, so no child program is
    // involved here.
    const int status = quillon::cli::run({QStringLiteral("--batch"), batch}, out, errStream);
    errStream.flush();
    if (accepted) {
        QVERIFY2(status == 0, qPrintable(err));
        QVERIFY(QFile::exists(path));
    } else {
        // An overlong line gives 2, where a failed save gives 1 elsewhere in these tests. The job
        // before the # is not carried out either, though it is complete in itself.
        QCOMPARE(status, 2);
        QCOMPARE(err, batch + QStringLiteral(":1: the line is longer than 65536 characters\n"));
        QVERIFY(!QFile::exists(path));
    }
}

void TestPlotOutput::stoppedSaveLeavesNothingAfterTheNext_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    QTest::addColumn<Call>("call");
    QTest::addColumn<bool>("linked"); // the file left has a second name: not only the save's
    QTest::newRow("PNG") << "a.png" << "-o OUT sin" << Call::Single << false;
    QTest::newRow("PNG, batch") << "a.png" << "-o OUT sin" << Call::Batch << false;
    QTest::newRow("session") << "a.quillon" << "-o OUT sin" << Call::Single << false;
    QTest::newRow("table") << "a.csv" << "--table OUT sin" << Call::Single << false;
    QTest::newRow("left file with a second name") << "a.png" << "-o OUT sin" << Call::Single << true;
}

void TestPlotOutput::stoppedSaveLeavesNothingAfterTheNext()
{
    QFETCH(QString, name);
    QFETCH(QString, line);
    QFETCH(Call, call);
    QFETCH(bool, linked);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(writeFile(path, OldBytes));
    // Started by hand because runWith reports a run that was killed as one that did not finish. In
    // the batch row too, the killed run is a plain call; only the save after it goes through
    // jobs.txt.
    QStringList arguments = line.split(QLatin1Char(' '));
    arguments.replaceInStrings(QStringLiteral("OUT"), path);
    // Killed once its new file has a name beside the old one, before it is renamed.
    QProcess stopped;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUILLON_KILL_BEFORE_RENAME));
    // The sanitizer's runtime comes after the library then, which it takes for a mistake.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":verify_asan_link_order=0"));
    stopped.setProcessEnvironment(environment);
    stopped.start(QStringLiteral(QUILLON_PLOT_PROGRAM), arguments);
    QVERIFY(stopped.waitForFinished(120000));
    // CrashExit proves that the kill took place. Had the library not been loaded, the program
    // would have ended normally with the picture already saved.
    QCOMPARE(stopped.exitStatus(), QProcess::CrashExit);
    QCOMPARE(contents(path), OldBytes);
    const QStringList left = filesIn(dir);
    // The old file and the new one that was not yet renamed. The dot sorts before the letters of
    // the other name, so the leftover comes first in the list.
    QCOMPARE(left.size(), 2);
    QVERIFY2(left.constFirst().startsWith(QStringLiteral(".quillon-")), qPrintable(left.join(' ')));
    QStringList expected{name};
    if (linked) {
        // A hard link raises the leftover's link count to 2. The next save must then leave both
        // names, so the expected list is taken again, with three entries: the leftover, the target
        // and "kept".
        QCOMPARE(::link(QFile::encodeName(dir.filePath(left.constFirst())).constData(),
                        QFile::encodeName(dir.filePath(QStringLiteral("kept"))).constData()),
                 0);
        expected = filesIn(dir);
    }

    const Outcome next = runPlot(line, path, call, dir);
    QVERIFY2(next.status == 0, qPrintable(next.err));
    // Without the second name just the target remains, so the save has also cleared away what the
    // killed one left. This comes before the comparison of contents, which a missing file would
    // pass as well.
    QCOMPARE(filesIn(dir), expected);
    QVERIFY(contents(path) != OldBytes);
}

void TestPlotOutput::standardOutputThatCannotBeWrittenFails_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("said");
    // /dev/full refuses writes with this error, as a full disk would.
    const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC)) + QLatin1Char('\n');
    QTest::newRow("help") << "--help" << "quillon-plot: the help could not be written: " + full;
    QTest::newRow("table") << "--table - sin"
                           << "quillon-plot: " + QString::fromUtf8(quillon::messages::TableNotWritten) +
                                  "\n(standard output): " + full;
}

void TestPlotOutput::standardOutputThatCannotBeWrittenFails()
{
    QFETCH(QString, line);
    QFETCH(QString, said);
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("this machine has no /dev/full");
    // Set up here and not through runWith, which has no way to redirect standard output. The
    // redirection has to be made before the start.
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(QUILLON_PLOT_PROGRAM), line.split(QLatin1Char(' ')));
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    // Compared whole, so a second message or a stray warning fails the row too.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), said);
}

void TestPlotOutput::sessionAtTheFieldLimit_data()
{
    QTest::addColumn<int>("length"); // of txtA: a number and spaces after it
    QTest::newRow("as long as a field holds") << 32767;
    QTest::newRow("one character more") << 32768;
}

// What the program writes as a session it reads back; a field longer than the reader
// takes is refused when the session is written, and no file is left.
void TestPlotOutput::sessionAtTheFieldLimit()
{
    QFETCH(int, length);
    QTemporaryDir dir;
    const QString session = dir.filePath(QStringLiteral("long.quillon"));
    // length counts the value after "txtA=": the digit 1 and length - 1 spaces, so 32,766 spaces
    // for 32,767 characters.
    const QString field = QStringLiteral("txtA=1") + QString(length - 1, QLatin1Char(' '));
    // Passed as a ready list: runPlot splits its line at spaces and would throw the padding away.
    const Outcome written = runWith({QStringLiteral("-o"), session, QStringLiteral("sin"), field});
    if (length > 32767) {
        QCOMPARE(written.status, 1);
        // The message says that in step 1 of the session the text of the text box txtA is too
        // long, over 32,767 characters.
        QVERIFY2(written.err.contains(QStringLiteral("图集第 1 步：文本框“txtA”的文字过长（超过 32767 个字符）")),
                 qPrintable(written.err));
        QCOMPARE(filesIn(dir), QStringList{});
        return;
    }
    QCOMPARE(written.status, 0);
    const Outcome opened = runWith({QStringLiteral("--open"), session, QStringLiteral("-o"),
                                    dir.filePath(QStringLiteral("long.png"))});
    // Status 0 is not enough: the word looked for is the one the refusal above starts with, so a
    // complaint about the session's steps fails the row even if a picture was written.
    QVERIFY2(opened.status == 0 && !opened.err.contains(QStringLiteral("图集")), qPrintable(opened.err));
}

void TestPlotOutput::missingFontsAreTold_data()
{
    QTest::addColumn<QString>("fonts"); // the folder fontconfig is given, or none at all
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("warning"); // empty: none
    const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu");
    const QString none = QStringLiteral("no fonts found; the picture's text will be missing");
    const QString chinese = QStringLiteral("no Chinese font found; the picture's Chinese text will be missing");
    // OUT carries its extension here, unlike in runPlot's lines, and SESSION stands for the
    // session file the test writes. The rows without a warning either draw no text or leave the
    // text to TeX.
    QTest::newRow("no fonts, ticks") << "" << "--ticks -o OUT.png sin" << none;
    QTest::newRow("no fonts, a legend in an SVG") << "" << "--distinct -o OUT.svg sin -- cos --overlay" << none;
    QTest::newRow("no fonts, a sheet") << "" << "--sheet 1x1 -o OUT.pdf sin" << none;
    QTest::newRow("no fonts, a session's ticks")
        << "" << "--open SESSION -o OUT.png" << none;
    QTest::newRow("no fonts, no text") << "" << "--grid -o OUT.png sin" << "";
    QTest::newRow("no fonts, ticks in TikZ (TeX sets them)") << "" << "--ticks -o OUT.tex sin" << "";
    QTest::newRow("Latin fonts only, a sheet") << dejaVu << "--sheet 1x1 -o OUT.pdf sin" << chinese;
}

// Text drawn without a font to draw it in is empty boxes: the picture is written, with a
// warning.
void TestPlotOutput::missingFontsAreTold()
{
    QFETCH(QString, fonts);
    QFETCH(QString, line);
    QFETCH(QString, warning);
    // An empty folder name is no reason to skip: it stands for the rows in which there are to be
    // no fonts.
    if (!fonts.isEmpty() && !QFileInfo(fonts).isDir())
        QSKIP(qPrintable(fonts + QStringLiteral(" is not installed here")));
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("fonts.conf"));
    const QString folder = fonts.isEmpty() ? QString() : QStringLiteral("<dir>%1</dir>").arg(fonts);
    // With no dir element fontconfig has no folder to look in and finds nothing. The cache goes to
    // the temporary folder, so the run neither uses nor changes the machine's own.
    QVERIFY(writeFile(config, QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>%1<cachedir>%2</cachedir></fontconfig>\n")
                                  .arg(folder, dir.filePath(QStringLiteral("cache")))
                                  .toUtf8()));
    const QString session = dir.filePath(QStringLiteral("ticks.quillon"));
    // Ticks are switched on in the session itself, so the row that opens it has text to draw
    // without --ticks among its arguments.
    QVERIFY(writeFile(session, "{\"format\": \"quillon-session\", \"version\": 1, \"presses\": [{\"plot\": \"frmSin\"}], "
                               "\"options\": {\"ticks\": true}}"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Makes fontconfig read this file in place of the system's configuration, for the child alone.
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    QStringList arguments = line.split(QLatin1Char(' '));
    QString out;
    // "OUT.png" becomes a file of that very name in the temporary folder, keeping the extension
    // that decides the format; its path is remembered for the size check at the end.
    for (QString& word : arguments) {
        if (word.startsWith(QLatin1String("OUT")))
            out = word = dir.filePath(word);
        word.replace(QLatin1String("SESSION"), session);
    }
    const Outcome outcome = runWith(arguments, environment);
    QCOMPARE(outcome.status, 0);
    const QString told = warning.isEmpty() ? QString() : QStringLiteral("quillon-plot: warning: ") + warning;
    // A row that expects no warning rejects warnings of every kind, not just those about fonts.
    QVERIFY2(told.isEmpty() ? !outcome.err.contains(QLatin1String("warning:")) : outcome.err.contains(told),
             qPrintable(outcome.err));
    QVERIFY(QFileInfo(out).size() > 0);
}

void TestPlotOutput::gridNeedsFonts_data()
{
    QTest::addColumn<Call>("call");
    QTest::newRow("single call") << Call::Single;
    QTest::newRow("batch") << Call::Batch;
}

// The grid is spaced as the ticks' numbers would be, so it needs fonts as they do: drawn
// in a call of its own, refused with a message in a batch, where there are none.
void TestPlotOutput::gridNeedsFonts()
{
    QFETCH(Call, call);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.png"));
    // Fonts are left as the machine has them, unlike in missingFontsAreTold, so the two rows
    // differ solely in how the job is handed over.
    const Outcome outcome = runPlot(QStringLiteral("--grid -o OUT sin"), path, call, dir);
    if (call == Call::Single) {
        QCOMPARE(outcome.status, 0);
        QVERIFY(QFileInfo(path).size() > 0);
        return;
    }
    QCOMPARE(outcome.status, 1);
    QVERIFY2(outcome.err.contains(QStringLiteral("--grid, --distinct and --key-points are not available here")),
             qPrintable(outcome.err));
}

void TestPlotOutput::curvesLeftWithoutIntroductionAreSaid_data()
{
    QTest::addColumn<QString>("view"); // a view makes the call a document's
    QTest::newRow("plots alone") << "";
    QTest::newRow("plots in a view") << "--view=-1,7,-4,4";
}

// Twenty overlaid sines take more than the introductions' 30 s: the sound is written, and
// the curves left without one are said beside it.
void TestPlotOutput::curvesLeftWithoutIntroductionAreSaid()
{
    QFETCH(QString, view);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.wav"));
    QStringList arguments = {QStringLiteral("--speak"), QStringLiteral("-o"), path, QStringLiteral("sin")};
    if (!view.isEmpty())
        arguments.prepend(view);
    // Counts from 1 because the first sine is already in the list: 19 overlays make 20 curves.
    for (int i = 1; i < 20; ++i)
        arguments << QStringLiteral("--") << QStringLiteral("sin") << QStringLiteral("--overlay");
    const Outcome outcome = runWith(arguments);
    // Without a Mandarin voice the program fails and names espeak; that says nothing about the
    // introductions, so the row is skipped.
    if (outcome.status == 1 && outcome.err.contains(QLatin1String("espeak")))
        QSKIP(qPrintable(QStringLiteral("no Mandarin speech here: ") + outcome.err));
    QCOMPARE(outcome.status, 0);
    // The message says that the spoken introductions together exceed 30 seconds and that the last
    // so many curves have none. How many fit depends on the voice, so 0 to 19 is accepted; 20
    // would mean that not one curve was introduced.
    const QRegularExpression said(QStringLiteral("quillon-plot: .*many.wav: 朗读说明合起来超过 30 秒，最后 1?[0-9] 条曲线没有说明。"));
    QVERIFY2(said.match(outcome.err).hasMatch(), qPrintable(outcome.err));
    QVERIFY(QFileInfo(path).size() > 0);
}

namespace {

// 600 sines overlaid: more points than the canvas keeps as strokes.
QStringList manySines(int count = 600)
{
    QStringList words{QStringLiteral("sin")};
    // The first sine counts as one, so 599 overlays follow. txtA runs 2, 3 and so on to 7, then 1
    // and round again, so neighbouring overlays differ.
    for (int i = 1; i < count; ++i)
        words << QStringLiteral("--") << QStringLiteral("sin")
              << QStringLiteral("txtA=%1").arg(i % 7 + 1) << QStringLiteral("--overlay");
    return words;
}

} // namespace

void TestPlotOutput::manyOverlaysStayVectors_data()
{
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QString>("name");
    QTest::newRow("svg") << QStringList() << "many.svg";
    QTest::newRow("pdf") << QStringList() << "many.pdf";
    QTest::newRow("svg with ticks") << QStringList{QStringLiteral("--ticks")} << "many.svg";
    QTest::newRow("sheet") << QStringList{QStringLiteral("--sheet"), QStringLiteral("1x1")} << "sheet.pdf";
}

void TestPlotOutput::manyOverlaysStayVectors()
{
    QFETCH(QStringList, flags);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // Options such as --sheet come before the plots' words, where they apply to the whole call.
    const Outcome outcome = runWith(flags + QStringList{QStringLiteral("-o"), path} + manySines());
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    // Every curve is a line of its own (a long one may be cut in parts), none a picture.
    qsizetype lines = 0, images = 0;
    if (name.endsWith(QLatin1String(".svg"))) {
        const QByteArray svg = contents(path);
        lines = svg.count("<polyline");
        images = svg.count("<image");
    } else {
        // Empty when the tool that reads the PDF back is missing; the row is then skipped, though
        // the program's success has been checked already.
        const std::optional<quillon::test::PdfShapes> shapes = quillon::test::pdfShapes(path);
        if (!shapes)
            QSKIP("pdftocairo (poppler-utils) is not installed: the PDF is not read back");
        lines = shapes->paths;
        images = shapes->images;
    }
    // One image would mean that curves were put into the file as pixels.
    QCOMPARE(images, qsizetype(0));
    QVERIFY2(lines >= 600, qPrintable(QString::number(lines)));
}

void TestPlotOutput::curvesPastWhatTheCanvasKeepsAreWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("sound") << "sine.wav";
    QTest::newRow("LaTeX picture") << "sine.tex";
}

// A circle after more curves than the canvas keeps: the sound and the LaTeX picture are
// made from a replay that keeps them all, so the circle is heard and drawn.
void TestPlotOutput::curvesPastWhatTheCanvasKeepsAreWhole()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // The circle comes last, after 600 sines, so it is the curve that would be lost first if the
    // output were made from what the canvas kept.
    const Outcome outcome =
        runWith(QStringList{QStringLiteral("-o"), path} + manySines() +
                QStringList{QStringLiteral("--"), QStringLiteral("circle"), QStringLiteral("--overlay")});
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    QVERIFY(QFile::exists(path));
    if (name.endsWith(QLatin1String(".tex"))) {
        // The circle's curve is the last; every curve has its coordinates.
        const QByteArray tex = contents(path);
        // 600 sines and the circle make 601 curves; at least that many sets of coordinates must be
        // there.
        QVERIFY2(tex.count("plot coordinates") >= 601, qPrintable(QString::number(tex.count("plot coordinates"))));
    }
}

// Supplies main and the application object, which the line length test needs too, as it runs the
// command in this process. The moc output follows because the Q_OBJECT class is defined in this
// source and must come before it.
QTEST_MAIN(TestPlotOutput)
#include "tst_plot_output.moc"
