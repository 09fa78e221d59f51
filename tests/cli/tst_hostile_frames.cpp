/*
 * Runs the plotting program as a separate process on extreme coordinate frames and checks that
 * each run ends in a readable output or a message. The data method crosses frames with output
 * media and adds rows for a session, a batch and the largest frame. The test method turns each row
 * into arguments, writing a session or jobs file first where the entry needs one, and sends
 * refused frames and shown ones through different checks. A row's refusal text decides between the
 * two. Each row has a temporary folder of its own, so no file carries over to another.
 */
#include "support/pdf_pages.h"
#include "support/wav_file.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

namespace {

// How a frame reaches the program: the flag, a session's view, or a job of a batch
// that another job follows.
enum class Entry { View, Session, Batch };

struct Outcome {
    int status;
    QString err;
};

// A crash or a timeout gives status -1, which matches none of the exit codes the test accepts, so
// the row fails with the reason as its message. Running out of process keeps an abort in the
// program from ending the other rows.
Outcome runPlot(const QStringList& arguments, const QString& directory)
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.start(QStringLiteral(QUILLON_PLOT_PROGRAM), arguments);
    // A crashed process has finished too, so the exit status is asked as well as the wait. After a
    // timeout the QProcess destructor kills the program still running.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, QStringLiteral("the program did not finish: ") + process.errorString()};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened and an empty one both give no bytes, so one isEmpty check covers
// both.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A session of the sine in the frame given as XMIN,XMAX,YMIN,YMAX.
QByteArray sineSession(const QString& frame)
{
    // The edges stay text and go into the JSON digit for digit; passing them through a number here
    // could change the very digits a row is about.
    const QStringList edges = frame.split(QLatin1Char(','));
    return QStringLiteral("{\"format\": \"quillon-session\", \"version\": 1, \"presses\": "
                          "[{\"plot\": \"frmSin\", \"texts\": {}, \"overlay\": false, "
                          "\"noAxes\": false}], \"view\": {\"left\": %1, \"right\": %2, "
                          "\"bottom\": %3, \"top\": %4}}")
        .arg(edges[0], edges[1], edges[2], edges[3])
        .toUtf8();
}

// The text is searched because an undefined-behaviour report, "runtime error", may leave the exit
// code at 0. The other sanitizers sign with a name that contains "Sanitizer".
bool sanitizerSpoke(const QString& err)
{
    return err.contains(QLatin1String("runtime error")) || err.contains(QLatin1String("Sanitizer"));
}

} // namespace

Q_DECLARE_METATYPE(Entry)

class TestHostileFrames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void framesInEveryMedium_data();
    void framesInEveryMedium();
};

void TestHostileFrames::framesInEveryMedium_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QString>("refusal"); // what the message says; empty where it is shown
    const QString view = QStringLiteral("视图");
    // Edges are chosen around the precision of float. Near 3 its steps are about 2.4e-7, so 3 and
    // 3.0000000000000004 become one value while 3 and 3.0001 stay some 400 steps apart. Near 5 the
    // steps are about 4.8e-7, wider than the 1e-8 between 5 and 5.00000001. 1e39 lies beyond its
    // largest value, about 3.4e38.
    const struct {
        const char* what;
        const char* frame;
        QString refusal;
    } frames[] = {
        {"edges apart in double, equal in single", "3,3.0000000000000004,-1,1", view},
        {"past the single range", "-1e39,1e39,-1,1", view},
        {"too narrow where it lies", "-1,1,5,5.00000001", view},
        {"below the smallest side", "-1,1,-1e-31,1e-31", view},
        {"x edges at the largest", "-1e30,1e30,-1.5,1.5", {}},
        {"y edges at the largest", "-1,7,-1e30,1e30", {}},
        {"narrow but apart", "3,3.0001,-1,1", {}},
        {"tiny about the origin", "-1e-29,1e-29,-1e-29,1e-29", {}},
    };
    const struct {
        const char* what;
        const char* output;
        QStringList flags;
    } media[] = {
        {"PNG", "a.png", {}},
        {"SVG with its description", "a.svg", {"--ticks", "--grid", "--key-points"}},
        {"PDF", "a.pdf", {"--ticks", "--distinct"}},
        {"WAV", "a.wav", {"--sound-steps", "--sound-reference"}},
        {"TikZ", "a.tex", {"--ticks", "--grid"}},
        {"braille", "a.txt", {"--braille"}},
        {"tactile page", "t.svg", {"--tactile"}},
        {"session", "a.quillon", {}},
    };
    // Eight frames in eight media give 64 rows; the sessions add 8, the batches 4 and the two rows
    // after the loop 2, 78 in all.
    for (const auto& frame : frames) {
        for (const auto& medium : media)
            QTest::addRow("%s, %s", frame.what, medium.what)
                << Entry::View << QString::fromLatin1(frame.frame)
                << QString::fromLatin1(medium.output) << medium.flags << frame.refusal;
        // A refused frame is refused before any medium sees it; one that shows, shows
        // from a session as from the flag.
        QTest::addRow("%s, from a session", frame.what)
            << Entry::Session << QString::fromLatin1(frame.frame) << QStringLiteral("a.wav")
            << QStringList() << frame.refusal;
        // Only refused frames go in a batch, where the question is whether the job after the
        // failed one still runs.
        if (!frame.refusal.isEmpty())
            QTest::addRow("%s, in a batch", frame.what)
                << Entry::Batch << QString::fromLatin1(frame.frame) << QStringLiteral("a.wav")
                << QStringList() << frame.refusal;
    }
    // So far out both ways the whole curve lies in one pixel: a picture of a dot, but
    // nothing to hear, which is said rather than written as an empty sound.
    QTest::newRow("edges at the largest, PNG") << Entry::View << QStringLiteral("-1e30,1e30,-1e30,1e30")
                                               << QStringLiteral("a.png") << QStringList() << QString();
    // The frame itself is accepted, as the PNG row shows; here the refusal is the sound's, and it
    // goes through the same checks as a refused view.
    QTest::newRow("edges at the largest, WAV")
        << Entry::View << QStringLiteral("-1e30,1e30,-1e30,1e30") << QStringLiteral("a.wav")
        << QStringList() << QStringLiteral("没有可以听的图象");
}

// Each frame ends in a picture or a message: never an abort, a sanitizer's report or a
// "nan" in the text, and a refused one writes nothing.
void TestHostileFrames::framesInEveryMedium()
{
    QFETCH(Entry, entry);
    QFETCH(QString, frame);
    QFETCH(QString, output);
    QFETCH(QStringList, flags);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const QString out = dir.filePath(output);
    const QString later = dir.filePath(QStringLiteral("later.png"));
    QStringList arguments = QStringList{QStringLiteral("-o"), out} + flags;
    switch (entry) {
    case Entry::View:
        // The equals sign keeps the value in one word with its flag, since a frame such as
        // -1,1,5,5.00000001 begins with a minus.
        arguments << QStringLiteral("--view=") + frame << QStringLiteral("sin");
        break;
    case Entry::Session: {
        const QString session = dir.filePath(QStringLiteral("in.quillon"));
        QVERIFY(writeFile(session, sineSession(frame)));
        arguments << QStringLiteral("--open") << session;
        break;
    }
    case Entry::Batch: {
        const QString jobs = dir.filePath(QStringLiteral("jobs.txt"));
        // The first line is the job under test with its own -o and flags, the second a plain sine
        // into later.png. The arguments built so far move into the file, and the program gets only
        // --batch.
        QVERIFY(writeFile(jobs, (QStringLiteral("--view=") + frame + QLatin1Char(' ') +
                                 arguments.join(QLatin1Char(' ')) + QStringLiteral(" sin\n-o ") +
                                 later + QStringLiteral(" sin\n"))
                                    .toUtf8()));
        arguments = QStringList{QStringLiteral("--batch"), jobs};
        break;
    }
    }
    const Outcome outcome = runPlot(arguments, dir.path());
    // Checked before the two outcomes part, so a refused frame must be free of reports too.
    QVERIFY2(!sanitizerSpoke(outcome.err), qPrintable(outcome.err));
    if (!refusal.isEmpty()) {
        QVERIFY2(outcome.status == 1 || outcome.status == 2, qPrintable(outcome.err));
        QVERIFY2(outcome.err.contains(refusal), qPrintable(outcome.err));
        QVERIFY(!QFile::exists(out));
        if (entry == Entry::Batch) {
            QVERIFY2(outcome.err.startsWith(dir.filePath(QStringLiteral("jobs.txt:1: "))),
                     qPrintable(outcome.err));
            // A missing or unreadable picture loads with width 0, so this shows that the second
            // job ran.
            QVERIFY(QImage(later).width() > 0);
        }
        return;
    }
    QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
    const QByteArray written = contents(out);
    QVERIFY(!written.isEmpty());
    // Stays empty for WAV, PNG and braille, and the search for "nan" below then finds nothing.
    QString text; // what the medium says in words and numbers
    if (output.endsWith(QLatin1String(".wav"))) {
        const quillon::test::WavFile wav = quillon::test::readWav(out);
        QVERIFY2(wav.error.isEmpty(), qPrintable(wav.error));
        QVERIFY(wav.seconds() > 0);
    } else if (output.endsWith(QLatin1String(".png"))) {
        QVERIFY(!QImage::fromData(written).isNull());
    } else if (output.endsWith(QLatin1String(".pdf"))) {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the PDF is not read back");
        QVERIFY(quillon::test::pdfInfo(out).pages >= 1);
        text = quillon::test::pdfText(out);
    } else if (!output.endsWith(QLatin1String(".txt"))) {
        text = QString::fromUtf8(written);
    }
    // Letters on either side rule a match out: "-inf," and "nan" are found, "information" is not.
    static const QRegularExpression notANumber(QStringLiteral("(^|[^A-Za-z])-?(nan|inf)([^A-Za-z]|$)"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = notANumber.match(text);
    QVERIFY2(!found.hasMatch(), qPrintable(found.captured()));
    // What is written with the frame reads back in it.
    if (output.endsWith(QLatin1String(".quillon"))) {
        // The saved session must open again and draw, so the extreme edges have to survive being
        // written as text.
        const Outcome reread = runPlot({QStringLiteral("--open"), out, QStringLiteral("-o"),
                                        dir.filePath(QStringLiteral("again.png"))},
                                       dir.path());
        QVERIFY2(reread.status == 0 && !sanitizerSpoke(reread.err), qPrintable(reread.err));
    }
}

QTEST_GUILESS_MAIN(TestHostileFrames)
#include "tst_hostile_frames.moc"
