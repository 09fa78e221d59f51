#include "cli/batch.h"

#include "cli/draw_request.h"
#include "cli/request_parser.h"
#include "cli/shell_words.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextStream>

#include <algorithm>
#include <optional>
#include <vector>

namespace quillon::cli {
namespace {

// The lines of a batch file, or nothing with the reason when it cannot be read as text.
std::optional<QStringList> readBatch(const QString& name, QString* reason)
{
    QFile file;
    if (name == QLatin1String("-")) {
        file.open(stdin, QIODevice::ReadOnly);
    } else if (QFileInfo(name).isDir()) {
        *reason = QStringLiteral("is a folder");
        return std::nullopt;
    } else {
        file.setFileName(name);
        file.open(QIODevice::ReadOnly);
    }
    if (!file.isOpen()) {
        *reason = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return std::nullopt;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (bytes.contains('\0') || utf8.hasError()) {
        *reason = QStringLiteral("is not a text file (UTF-8, no NUL bytes)");
        return std::nullopt;
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.constLast().isEmpty())
        lines.removeLast(); // the newline that ends the last line
    return lines;
}

// The characters of a line without the CR of a CRLF line end, each counted once
// however many UTF-16 units it takes.
qsizetype charactersOf(QStringView line)
{
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line.size() - std::count_if(line.begin(), line.end(),
                                       [](QChar unit) { return unit.isLowSurrogate(); });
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

} // namespace

int runBatch(const QString& name, QTextStream& err, bool terminal)
{
    const QString shownName = name == QLatin1String("-") ? QStringLiteral("(standard input)") : name;
    QString reason;
    const std::optional<QStringList> lines = readBatch(name, &reason);
    if (!lines) {
        err << "quillon-plot: " << shownName << ": " << reason << '\n';
        return BadUsage;
    }
    // Every line is split before any job runs: a batch that cannot be read runs none.
    struct Job {
        qsizetype line;
        QStringList words;
    };
    std::vector<Job> jobs;
    for (qsizetype i = 0; i < lines->size(); ++i) {
        const QString& line = lines->at(i);
        const QString where = QStringLiteral("%1:%2: ").arg(shownName).arg(i + 1);
        if (charactersOf(line) > MaxBatchLine) {
            err << where << "the line is longer than " << MaxBatchLine << " characters\n";
            return BadUsage;
        }
        const std::optional<QStringList> words = splitShellWords(line, &reason);
        if (!words) {
            err << where << reason << '\n';
            return BadUsage;
        }
        if (!words->isEmpty())
            jobs.push_back({i + 1, *words});
    }
    int status = Written;
    Progress progress(err, terminal, static_cast<qsizetype>(jobs.size()));
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const QString where = QStringLiteral("%1:%2: ").arg(shownName).arg(jobs[i].line);
        Request request;
        int job = BadUsage;
        QString messages;
        QTextStream jobErr(&messages);
        QString error;
        if (!parseRequest(jobs[i].words, &request, &error))
            jobErr << where << error << '\n';
        else if (request.help || request.batch || request.sheet)
            jobErr << where << "a job is one picture: --help, --batch and --sheet are no jobs\n";
        else
            job = draw(request, jobErr, where, Flush::Later);
        if (job != Written) {
            status = Refused;
            jobErr.flush();
            progress.wipe();
            err << messages;
        }
        progress.done(static_cast<qsizetype>(i + 1));
    }
    return status;
}

} // namespace quillon::cli
