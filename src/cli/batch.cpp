#include "cli/batch.h"

#include "cli/access_flags.h"
#include "cli/draw_request.h"
#include "cli/ordered_jobs.h"
#include "cli/request_parser.h"
#include "cli/shell_words.h"
#include "core/sound/graph_sound.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QTextStream>

#include <algorithm>
#include <optional>

namespace quillon::cli {
namespace {

// The characters of a line without the CR of a CRLF line end, each counted once
// however many UTF-16 units it takes.
qsizetype charactersOf(QStringView line)
{
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line.size() - std::count_if(line.begin(), line.end(),
                                       [](QChar unit) { return unit.isLowSurrogate(); });
}

// The most bytes a line that is not too long can take: each character in four, and a CRLF.
constexpr qint64 MaxLineBytes = 4 * MaxBatchLine + 2;

// The lines of a batch, read one at a time with a bound on each: a line is let go when
// the next is read, and one that runs on past the bound is read no further, so memory
// stays the same however many lines the batch has and however long they run.
class BatchLines {
public:
    enum class Read { Line, End, NotText, TooLong, Failed };

    // One buffer for every line: the longest a line may be, with a byte to spare that tells
    // a longer one and the NUL that ends what is read.
    explicit BatchLines(QFileDevice& file) : file_(file), buffer_(MaxLineBytes + 2, '\0') {}

    // The next line, without its line end, in *line.
    Read next(QString* line)
    {
        const qint64 size = file_.readLine(buffer_.data(), buffer_.size());
        if (file_.error() != QFileDevice::NoError)
            return Read::Failed;
        if (size <= 0)
            return Read::End;
        ++number_;
        bytes_ = QByteArrayView(buffer_.constData(), size);
        *line = utf8_(bytes_);
        if (bytes_.contains('\0') || utf8_.hasError())
            return Read::NotText;
        const bool ended = bytes_.endsWith('\n');
        if (ended)
            line->chop(1);
        if ((!ended && size > MaxLineBytes) || charactersOf(*line) > MaxBatchLine)
            return Read::TooLong;
        return Read::Line;
    }
    // The line last read as it is in the file, with its line end.
    QByteArrayView bytes() const { return bytes_; }
    // The line last read, counted from 1.
    qsizetype number() const { return number_; }

private:
    QFileDevice& file_;
    QStringDecoder utf8_{QStringDecoder::Utf8};
    QByteArray buffer_;
    QByteArrayView bytes_;
    qsizetype number_ = 0;
};

// Opens the batch file, standard input for "-"; false with the reason.
bool openBatch(const QString& name, QFile* file, QString* reason)
{
    if (name == QLatin1String("-"))
        file->open(stdin, QIODevice::ReadOnly);
    else if (QFileInfo(name).isDir()) {
        *reason = QStringLiteral("is a folder");
        return false;
    } else {
        file->setFileName(name);
        file->open(QIODevice::ReadOnly);
    }
    if (!file->isOpen())
        *reason = file->errorString();
    return file->isOpen();
}

// How many lines and jobs a batch has once every line is read and split.
struct BatchSize {
    qsizetype lines = 0;
    qsizetype jobs = 0;
};

// Reads and splits every line, keeping a copy of each in keep when it is given; nothing,
// once the fault is reported, when a line cannot be read as text or split.
std::optional<BatchSize> checkBatch(QFile& file, QFile* keep, const QString& shownName,
                                    QTextStream& err)
{
    BatchLines lines(file);
    BatchSize size;
    QString line;
    QString reason;
    for (;;) {
        const BatchLines::Read read = lines.next(&line);
        const auto where = [&] {
            return QStringLiteral("%1:%2: ").arg(shownName).arg(lines.number());
        };
        switch (read) {
        case BatchLines::Read::End:
            return size;
        case BatchLines::Read::Failed:
            err << "quillon-plot: " << shownName << ": " << file.errorString() << '\n';
            return std::nullopt;
        case BatchLines::Read::NotText:
            err << "quillon-plot: " << shownName << ": is not a text file (UTF-8, no NUL bytes)\n";
            return std::nullopt;
        case BatchLines::Read::TooLong:
            err << where() << "the line is longer than " << MaxBatchLine << " characters\n";
            return std::nullopt;
        case BatchLines::Read::Line:
            break;
        }
        const std::optional<QStringList> words = splitShellWords(line, &reason);
        if (!words) {
            err << where() << reason << '\n';
            return std::nullopt;
        }
        if (keep && keep->write(lines.bytes().data(), lines.bytes().size()) != lines.bytes().size()) {
            err << "quillon-plot: " << shownName << ": cannot be kept while it is read: "
                << keep->errorString() << '\n';
            return std::nullopt;
        }
        size.lines = lines.number();
        if (!words->isEmpty())
            ++size.jobs;
    }
}

// The line that a batch shows on a terminal once it runs longer than a second: how many
// jobs are done, redrawn ten times a second at most. It is wiped before anything else
// is written and when the batch ends.
class Progress {
public:
    Progress(QTextStream& err, bool terminal, qsizetype jobs)
        : err_(err), terminal_(terminal), jobs_(jobs)
    {
        clock_.start();
    }
    ~Progress() { wipe(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void wipe()
    {
        if (shown_)
            err_ << "\r\033[K" << Qt::flush;
        shown_ = false;
    }
    void done(qsizetype jobs)
    {
        const qint64 now = clock_.elapsed();
        if (!terminal_ || now < 1000 || (shown_ && now - drawn_ < 100))
            return;
        err_ << "\rquillon-plot: " << jobs << " of " << jobs_ << " jobs done" << Qt::flush;
        shown_ = true;
        drawn_ = now;
    }

private:
    QTextStream& err_;
    bool terminal_;
    qsizetype jobs_;
    QElapsedTimer clock_;
    qint64 drawn_ = 0;
    bool shown_ = false;
};

// The files a job writes, each as one name however the job spells it, so that two jobs
// writing the same file are known to.
QStringList filesWritten(const Request& request)
{
    QStringList files;
    for (const QString& path : {request.output, request.points.value_or(QString()),
                                request.table.value_or(QString())}) {
        if (path.isEmpty() || path == QLatin1String("-"))
            continue;
        const QFileInfo file(path);
        const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
        files << (file.exists() ? file.canonicalFilePath()
                  : folder.isEmpty() ? file.absoluteFilePath()
                                     : folder + QLatin1Char('/') + file.fileName());
    }
    return files;
}

// Whether a job must run with no other beside it: it reads a session an earlier job may
// write, writes to standard output, speaks or writes braille (the speech and braille
// libraries keep one state for the process), or draws text, whose fonts are not the
// workers' to share.
bool runsAlone(const Request& request)
{
    return request.open || request.points == QLatin1String("-") ||
           request.table == QLatin1String("-") || writesAccessible(request) ||
           request.braille || request.tactile || request.soundAsked ||
           isSoundFile(request.output) || request.marks.anyMark();
}

} // namespace

int runBatch(const QString& name, QTextStream& err, bool terminal, int workers)
{
    const QString shownName = name == QLatin1String("-") ? QStringLiteral("(standard input)") : name;
    QFile file;
    QString reason;
    if (!openBatch(name, &file, &reason)) {
        err << "quillon-plot: " << shownName << ": " << reason << '\n';
        return BadUsage;
    }
    // Every line is split before any job runs: a batch that cannot be read runs none. A
    // batch that cannot be read twice (a pipe, a terminal) is kept in an unnamed file
    // meanwhile, so that it needs no memory however long it is.
    QTemporaryFile kept;
    const bool keeps = file.isSequential();
    if (keeps && !kept.open()) {
        err << "quillon-plot: " << shownName << ": cannot be kept while it is read: "
            << kept.errorString() << '\n';
        return BadUsage;
    }
    const std::optional<BatchSize> size = checkBatch(file, keeps ? &kept : nullptr, shownName, err);
    if (!size)
        return BadUsage;
    QFile& jobs = keeps ? kept : file;
    if (!jobs.seek(0)) {
        err << "quillon-plot: " << shownName << ": " << jobs.errorString() << '\n';
        return BadUsage;
    }
    BatchLines lines(jobs);
    int status = Written;
    Progress progress(err, terminal, size->jobs);
    qsizetype done = 0;
    OrderedJobs running(workers, [&](const JobOutcome& job) {
        // A job that wrote its file may still warn: a field read as its leading number.
        if (job.status != Written)
            status = Refused;
        if (!job.messages.isEmpty()) {
            progress.wipe();
            err << job.messages;
        }
        progress.done(++done);
    });
    QString line;
    while (lines.number() < size->lines) {
        QString error;
        std::optional<QStringList> words;
        if (lines.next(&line) == BatchLines::Read::Line)
            words = splitShellWords(line, &error);
        if (words && words->isEmpty())
            continue;
        const QString where = QStringLiteral("%1:%2: ").arg(shownName).arg(lines.number());
        if (!words) {
            // The file changed since it was checked.
            running.finish();
            progress.wipe();
            err << where << "the line changed while the batch ran\n";
            return BadUsage;
        }
        Request request;
        if (!parseRequest(*words, &request, &error)) {
            running.run([where, error] { return JobOutcome{BadUsage, where + error + QLatin1Char('\n')}; },
                        false, {});
            continue;
        }
        if (request.help || request.batch || request.sheet) {
            running.run([where] {
                return JobOutcome{BadUsage, where + QLatin1String("a job is one picture: --help, --batch and --sheet are no jobs\n")};
            }, false, {});
            continue;
        }
        const bool alone = runsAlone(request);
        const QStringList files = filesWritten(request);
        running.run([request = std::move(request), where] {
            JobOutcome job;
            QTextStream jobErr(&job.messages);
            job.status = draw(request, jobErr, where, Flush::Later);
            jobErr.flush();
            return job;
        }, alone, files);
    }
    running.finish();
    return status;
}

} // namespace quillon::cli
