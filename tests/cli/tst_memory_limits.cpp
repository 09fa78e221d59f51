#include "support/address_space_limit.h"

#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

constexpr qint64 MiB = 1024 * 1024;

// The limits tried, from below what the program needs to start to above what the largest
// picture needs; the steps are finer than the stretch over which any one allocation or
// thread fails, so that every place that runs out is met under some limit.
constexpr qint64 LowestLimit = 64 * MiB;
constexpr qint64 HighestLimit = 704 * MiB;
constexpr qint64 LimitStep = 16 * MiB;

// Runs at a time: the machine is shared.
constexpr std::size_t Together = 4;

// Far beyond a run's time: a program still running then waits for something that never
// comes.
constexpr int RunMilliseconds = 90000;

// What a complete file of its kind holds.
bool complete(const QString& suffix, const QByteArray& bytes)
{
    if (suffix == QLatin1String("png"))
        return bytes.startsWith("\x89PNG") && bytes.contains("IEND");
    if (suffix == QLatin1String("pdf"))
        return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
    if (suffix == QLatin1String("svg"))
        return bytes.trimmed().endsWith("</svg>");
    if (suffix == QLatin1String("wav")) {
        // The RIFF header counts every byte after its first eight.
        QDataStream header(bytes.mid(4, 4));
        header.setByteOrder(QDataStream::LittleEndian);
        quint32 size = 0;
        header >> size;
        return bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE" && size == bytes.size() - 8;
    }
    if (suffix == QLatin1String("txt")) {
        // Dots raised somewhere: a view of nothing but blank cells is a picture that was
        // never there.
        const QString text = QString::fromUtf8(bytes);
        return std::any_of(text.begin(), text.end(),
                           [](QChar c) { return c.unicode() > 0x2800 && c.unicode() <= 0x28FF; });
    }
    return false;
}

// The text's own lines as liblouis spells them hold "sin" as its letters' cells; the view
// of the canvas's pixels alone does not.
constexpr const char* SpelledSine = "\u280e\u280a\u281d";

struct Run {
    qint64 limit;
    QString output;
    std::unique_ptr<QProcess> process;
};

} // namespace

// quillon-plot under a limit on its address space, as `ulimit -v` sets it: whatever the
// limit, the program writes a complete file with status 0, or says why not with status 1
// and leaves no file; it never aborts, crashes, waits forever or reports a damaged file
// as written.
class TestMemoryLimits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void outOfMemoryIsSaid_data();
    void outOfMemoryIsSaid();
};

void TestMemoryLimits::outOfMemoryIsSaid_data()
{
    QTest::addColumn<QString>("words"); // OUT is the output file
    QTest::addColumn<QString>("suffix");
    // What a written file shows of the module the job loads: "braille" (text liblouis
    // spelled) or "speech" (longer than the same sound without its spoken introduction).
    QTest::addColumn<QString>("module");
    // The raster engine splits a large picture over threads, and its ticks' text.
    QTest::newRow("large PNG with ticks") << "--size 4096 --ticks -o OUT sin" << "png" << "";
    // The PDF and SVG engines allocate most when the drawing ends.
    QTest::newRow("large PDF") << "--size 4096 -o OUT sin" << "pdf" << "";
    QTest::newRow("large SVG with marks") << "--size 4096 --ticks --key-points -o OUT sin" << "svg" << "";
    QTest::newRow("sheet PDF") << "--sheet 2x2 -o OUT sin // cos // tan // exp" << "pdf" << "";
    QTest::newRow("tactile PDF") << "--tactile -o OUT sin" << "pdf" << "";
    // espeak-ng starts a thread of its own.
    QTest::newRow("spoken sound") << "--speak --size 2048 -o OUT sin" << "wav" << "speech";
    // The view is read from the canvas's pixels, and liblouis reads its tables.
    QTest::newRow("braille view") << "--size 4096 --braille -o OUT sin" << "txt" << "braille";
}

void TestMemoryLimits::outOfMemoryIsSaid()
{
    QFETCH(QString, words);
    QFETCH(QString, suffix);
    QFETCH(QString, module);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    qint64 unspokenBytes = 0;
    if (module == QLatin1String("speech")) {
        const QString unspoken = dir.filePath(QStringLiteral("unspoken.wav"));
        QStringList arguments = words.split(QLatin1Char(' '));
        arguments.removeAll(QStringLiteral("--speak"));
        arguments.replaceInStrings(QStringLiteral("OUT"), unspoken);
        QProcess process;
        process.start(QStringLiteral(QUILLON_MEMORY_LIMITED_PROGRAM), arguments);
        QVERIFY(process.waitForFinished(RunMilliseconds));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        unspokenBytes = QFileInfo(unspoken).size();
    }
    std::vector<Run> runs;
    for (qint64 limit = LowestLimit; limit <= HighestLimit; limit += LimitStep)
        runs.push_back({limit, dir.filePath(QStringLiteral("%1.%2").arg(limit / MiB).arg(suffix)), nullptr});
    int written = 0;
    int refused = 0;
    for (std::size_t first = 0; first < runs.size(); first += Together) {
        const std::size_t end = std::min(runs.size(), first + Together);
        for (std::size_t i = first; i < end; ++i) {
            Run& run = runs[i];
            QStringList arguments = words.split(QLatin1Char(' '));
            arguments.replaceInStrings(QStringLiteral("OUT"), run.output);
            run.process = std::make_unique<QProcess>();
            quillon::test::limitAddressSpace(*run.process, run.limit);
            run.process->start(QStringLiteral(QUILLON_MEMORY_LIMITED_PROGRAM), arguments);
        }
        for (std::size_t i = first; i < end; ++i) {
            Run& run = runs[i];
            QProcess& process = *run.process;
            const QByteArray limit = QByteArray::number(run.limit / MiB) + " MiB";
            if (!process.waitForFinished(RunMilliseconds)) {
                process.kill();
                process.waitForFinished();
                QFAIL("still running after 90 s under " + limit);
            }
            const QByteArray err = process.readAllStandardError();
            QVERIFY2(process.exitStatus() == QProcess::NormalExit,
                     "ended by a signal under " + limit + ": " + err);
            if (process.exitCode() == 127 && err.contains("error while loading shared libraries"))
                continue; // too little even to load the libraries: the program never ran
            QFile file(run.output);
            if (process.exitCode() == 0) {
                QVERIFY2(file.open(QIODevice::ReadOnly), "status 0 without the file under " + limit);
                const QByteArray bytes = file.readAll();
                QVERIFY2(complete(suffix, bytes), "status 0 with a damaged file under " + limit);
                if (module == QLatin1String("braille"))
                    QVERIFY2(QString::fromUtf8(bytes).contains(QString::fromUtf8(SpelledSine)),
                             "no text in braille under " + limit);
                if (module == QLatin1String("speech"))
                    QVERIFY2(bytes.size() > unspokenBytes, "nothing spoken under " + limit);
                ++written;
                continue;
            }
            QVERIFY2(process.exitCode() == 1,
                     "status " + QByteArray::number(process.exitCode()) + " under " + limit + ": " + err);
            QVERIFY2(err.contains("quillon-plot: "), "status 1 without a word under " + limit);
            QVERIFY2(!file.exists(), "a file left by a failed run under " + limit);
            if (err.contains("quillon-plot: out of memory"))
                ++refused;
        }
    }
    // The limits span both outcomes, else the runs show nothing.
    QVERIFY2(refused > 0, "memory never ran out");
    QVERIFY2(written > 0, "no limit was enough");
}

QTEST_GUILESS_MAIN(TestMemoryLimits)
#include "tst_memory_limits.moc"
