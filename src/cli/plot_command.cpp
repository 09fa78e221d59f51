#include "cli/plot_command.h"

#include "catalog/plot_catalog.h"
#include "core/canvas.h"
#include "core/graph_sound.h"
#include "core/messages.h"
#include "core/picture_export.h"
#include "core/plot_procedure.h"
#include "core/plot_state.h"
#include "core/sheet.h"
#include "cli/shell_words.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextStream>

#include <memory>
#include <optional>
#include <vector>

namespace quillon::cli {
namespace {

constexpr int MaxSize = 4096;

const char* const Synopsis =
    "Usage: quillon-plot -o FILE [--size N] PLOT [-- PLOT]...\n"
    "       quillon-plot --sheet COLSxROWS [--page PAGE] -o FILE [--size N] PANEL [// PANEL]...\n"
    "       quillon-plot --batch FILE\n"
    "  where PLOT is  COMMAND [FIELD=TEXT]... [--option NAME] [--overlay] [--no-axes]\n"
    "  and PANEL is   PLOT [-- PLOT]...\n";

// The word between the panels of a sheet.
const char* const PanelSeparator = "//";
constexpr int MaxGrid = 100;           // columns or rows a sheet may ask for
constexpr qsizetype MaxBatchLine = 65536; // characters in one line of a batch

// One press of a dialog's OK, as the command line gives it.
struct PlotRequest {
    const PlotKind* kind = nullptr;
    PlotInput input;
    PlotOptions options;
};

struct Request {
    bool help = false;
    QString output;
    int size = PictureInteriorPixels;
    std::vector<std::vector<PlotRequest>> panels{1}; // one canvas unless a sheet
    std::optional<SheetGrid> sheet;
    std::optional<QString> page;   // the page's name as given
    std::optional<QPageLayout> layout; // that page, once the sheet is checked
    std::optional<QString> batch;
};

QString latin(const char* text)
{
    return QString::fromLatin1(text);
}

QString commandList()
{
    QStringList names;
    for (const PlotKind& plot : plotCatalog())
        names << latin(plot.command);
    return names.join(QLatin1Char(' '));
}

QString fieldList(const PlotKind& plot)
{
    QStringList names;
    for (const PlotField& field : plot.fields)
        names << latin(field.name);
    return names.join(QLatin1Char(' '));
}

bool hasField(const PlotKind& plot, const QString& name)
{
    for (const PlotField& field : plot.fields) {
        if (name == QLatin1String(field.name))
            return true;
    }
    return false;
}

// Reads the command line into a request, word by word. An option's value is attached
// ("--size=300", "-oa.png") or is the next word, taken as it stands even when it begins
// with a dash. Every check that fails sets the error and returns false.
class Parser {
public:
    explicit Parser(const QStringList& words) : words_(words) {}

    bool parse(Request* request);
    const QString& error() const { return error_; }

private:
    bool fail(const QString& message)
    {
        error_ = message;
        return false;
    }

    void advance();
    bool isOption() const { return word_.size() > 1 && word_.startsWith(QLatin1Char('-')); }
    bool option(Request* request, bool* done);
    bool value(QString* value);
    bool noValue();
    bool sizeFrom(const QString& text, int* size);
    bool gridFrom(const QString& text, Request* request);
    bool addField(const QString& word);
    bool closePlot(Request* request, bool atEnd);
    bool check(Request* request);

    const QStringList& words_;
    qsizetype next_ = 0;
    QString word_;
    std::optional<QString> attached_;
    PlotRequest plot_;
    QString error_;
};

bool Parser::parse(Request* request)
{
    while (next_ < words_.size()) {
        advance();
        if (word_ == QLatin1String("--") || word_ == QLatin1String(PanelSeparator)) {
            if (!closePlot(request, false))
                return false;
            if (word_ == QLatin1String(PanelSeparator))
                request->panels.emplace_back();
        } else if (isOption()) {
            bool done = false;
            if (!option(request, &done))
                return false;
            if (done)
                return true;
        } else if (plot_.kind) {
            if (!addField(word_))
                return false;
        } else if (!(plot_.kind = findPlot(word_))) {
            return fail(QStringLiteral("unknown plot '%1'; the commands are %2")
                            .arg(word_, commandList()));
        }
    }
    if (request->batch) {
        if (plot_.kind || !request->panels.front().empty() || !request->output.isEmpty() ||
            request->sheet)
            return fail(QStringLiteral("--batch takes its jobs from FILE, no other arguments"));
        return true;
    }
    return closePlot(request, true) && check(request);
}

// The checks of a whole request, once every word is read.
bool Parser::check(Request* request)
{
    if (request->output.isEmpty())
        return fail(QStringLiteral("no output file given (-o FILE)"));
    if (!request->sheet) {
        if (request->panels.size() > 1)
            return fail(QStringLiteral("'%1' separates the panels of a --sheet")
                            .arg(latin(PanelSeparator)));
        if (request->page)
            return fail(QStringLiteral("--page is for a --sheet"));
        if (!pictureFormatOf(request->output) && !isSoundFile(request->output))
            return fail(QStringLiteral("cannot tell the format of '%1': name it .bmp, .png, .svg, "
                                       ".pdf or .wav")
                            .arg(request->output));
        return true;
    }
    const QString suffix = QFileInfo(request->output).suffix().toLower();
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("png"))
        return fail(QStringLiteral("a sheet is written as .pdf or .png, not '%1'").arg(request->output));
    const QString pageName = request->page.value_or(QStringLiteral("a4"));
    const std::optional<QPageLayout> page = sheetPage(pageName);
    if (!page)
        return fail(QStringLiteral("unknown page '%1'; the pages are %2, each also as NAME-landscape")
                        .arg(pageName, sheetPageNames().join(QLatin1Char(' '))));
    if (const std::optional<QString> misfit = sheetMisfit(*request->sheet, *page))
        return fail(*misfit + QStringLiteral(" on %1").arg(pageName));
    if (suffix == QLatin1String("png") && sheetPages(request->panels.size(), *request->sheet) > 1)
        return fail(QStringLiteral("%1 panels need more than one %2x%3 page; a PNG has one, a PDF "
                                   "as many as needed")
                        .arg(request->panels.size())
                        .arg(request->sheet->columns)
                        .arg(request->sheet->rows));
    request->layout = page;
    return true;
}

void Parser::advance()
{
    word_ = words_[next_++];
    attached_.reset();
    if (word_.startsWith(QLatin1String("--"))) {
        const qsizetype equals = word_.indexOf(QLatin1Char('='));
        if (equals > 2) {
            attached_ = word_.mid(equals + 1);
            word_.truncate(equals);
        }
    } else if (isOption() && word_.size() > 2) {
        attached_ = word_.mid(2);
        word_.truncate(2);
    }
}

// One option; done is set by --help, which ends the reading.
bool Parser::option(Request* request, bool* done)
{
    if (word_ == QLatin1String("-h") || word_ == QLatin1String("--help")) {
        request->help = *done = true;
        return noValue();
    }
    if (word_ == QLatin1String("-o") || word_ == QLatin1String("--output"))
        return value(&request->output);
    if (word_ == QLatin1String("--size")) {
        QString text;
        return value(&text) && sizeFrom(text, &request->size);
    }
    if (word_ == QLatin1String("--option"))
        return value(&plot_.input.option);
    if (word_ == QLatin1String("--sheet")) {
        QString text;
        return value(&text) && gridFrom(text, request);
    }
    if (word_ == QLatin1String("--page"))
        return value(&request->page.emplace());
    if (word_ == QLatin1String("--batch"))
        return value(&request->batch.emplace());
    if (word_ == QLatin1String("--overlay")) {
        plot_.options.overlay = true;
        return noValue();
    }
    if (word_ == QLatin1String("--no-axes")) {
        plot_.options.noAxes = true;
        return noValue();
    }
    return fail(QStringLiteral("unknown option %1").arg(word_));
}

bool Parser::value(QString* value)
{
    if (attached_) {
        *value = *attached_;
    } else if (next_ < words_.size()) {
        *value = words_[next_++];
    } else {
        return fail(QStringLiteral("%1 needs a value").arg(word_));
    }
    return true;
}

bool Parser::noValue()
{
    return !attached_ || fail(QStringLiteral("%1 takes no value").arg(word_));
}

bool Parser::sizeFrom(const QString& text, int* size)
{
    bool ok = false;
    *size = text.toInt(&ok);
    if (!ok || *size < 1 || *size > MaxSize)
        return fail(QStringLiteral("--size takes a whole number of pixels from 1 to %1, not '%2'")
                        .arg(MaxSize)
                        .arg(text));
    return true;
}

bool Parser::gridFrom(const QString& text, Request* request)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    bool columnsOk = false;
    bool rowsOk = false;
    const int columns = parts.size() == 2 ? parts[0].toInt(&columnsOk) : 0;
    const int rows = parts.size() == 2 ? parts[1].toInt(&rowsOk) : 0;
    if (!columnsOk || !rowsOk || columns < 1 || rows < 1 || columns > MaxGrid || rows > MaxGrid)
        return fail(QStringLiteral("--sheet takes COLSxROWS, each a whole number from 1 to %1, "
                                   "not '%2'")
                        .arg(MaxGrid)
                        .arg(text));
    request->sheet = SheetGrid{columns, rows};
    return true;
}

bool Parser::addField(const QString& word)
{
    const QString command = latin(plot_.kind->command);
    const qsizetype equals = word.indexOf(QLatin1Char('='));
    if (equals < 0)
        return fail(QStringLiteral("expected FIELD=TEXT after %1, not '%2'").arg(command, word));
    const QString name = word.left(equals);
    if (!hasField(*plot_.kind, name))
        return fail(QStringLiteral("%1 has no field '%2'; its fields are %3")
                        .arg(command, name, fieldList(*plot_.kind)));
    plot_.input.texts[name] = word.mid(equals + 1);
    return true;
}

// Ends the plot that the words so far describe, at "--" or at the end.
bool Parser::closePlot(Request* request, bool atEnd)
{
    if (!plot_.kind) {
        QString missing = QStringLiteral("no plot given");
        if (!atEnd)
            missing = QStringLiteral("expected a plot command before '%1'").arg(word_);
        else if (request->panels.size() > 1 || !request->panels.back().empty())
            missing = QStringLiteral("expected a plot command after the last '--' or '%1'")
                          .arg(latin(PanelSeparator));
        return fail(QStringLiteral("%1; the commands are %2").arg(missing, commandList()));
    }
    const QString command = latin(plot_.kind->command);
    const QString& option = plot_.input.option;
    const QStringList& options = plot_.kind->options;
    if (!option.isEmpty() && !options.contains(option)) {
        return fail(options.isEmpty()
                        ? QStringLiteral("%1 has no options").arg(command)
                        : QStringLiteral("%1 has no option '%2'; its options are %3")
                              .arg(command, option, options.join(QLatin1Char(' '))));
    }
    request->panels.back().push_back(plot_);
    plot_ = PlotRequest{};
    return true;
}

void printHelp(QTextStream& out)
{
    out << Synopsis
        << "\n"
           "Draws one or more of Quillon's plots without a window, on one canvas, and writes\n"
           "the canvas to FILE. Each plot takes the fields of its dialog, by their names;\n"
           "a field not given keeps the dialog's default text, and a text that is not a\n"
           "number reads as 0, as in the dialog. The plots run in order and share one plot\n"
           "state, as the dialogs of one session do.\n"
           "\n"
           "Options:\n"
           "  -o, --output FILE  the picture to write, replacing FILE; its extension gives\n"
           "                     the format: .bmp, .png, .svg or .pdf (vectors); or .wav,\n"
           "                     the curves as sound (44.1 kHz, 16-bit, stereo): time\n"
           "                     follows each curve as drawn, pitch its height, balance its x\n"
           "  --size N           the canvas's interior in pixels, 1 to "
        << MaxSize << " (default " << PictureInteriorPixels
        << ",\n"
           "                     the window's)\n"
           "  -h, --help         show this help and exit\n"
           "\n"
           "Worksheets: several canvases on paper, each with a caption under it that gives\n"
           "the formula of every plot on it with its coefficients and range. Panels are\n"
           "separated by the word //, the plots of one panel by --; each panel starts from\n"
           "a fresh plot state. The panels fill the pages row by row.\n"
           "  --sheet COLSxROWS  columns and rows of panels to a page, e.g. 3x2; the panels\n"
           "                     must stay at least 25 mm wide; FILE is .pdf (as many pages\n"
           "                     as the panels need) or .png (one page at "
        << SheetPngResolution
        << " dpi)\n"
           "  --page PAGE        a3, a4 (default), a5 or letter, portrait; add -landscape\n"
           "                     for landscape, e.g. a4-landscape\n"
           "\n"
           "Batches: many pictures from one run.\n"
           "  --batch FILE       runs one job for each line of FILE (- for standard input):\n"
           "                     the arguments of one call, -o FILE [--size N] PLOT\n"
           "                     [-- PLOT]..., quoted as a shell quotes them (no\n"
           "                     expansions); blank lines and # comments are skipped.\n"
           "                     Each job starts from a fresh plot state and canvas. A\n"
           "                     failed job is reported as FILE:LINE: message and the\n"
           "                     batch goes on; on a terminal, a batch longer than a second\n"
           "                     shows its progress\n"
           "\n"
           "Options of one plot, as the main window's check boxes would be set for it:\n"
           "  --overlay          draw into the coordinate system already on the canvas,\n"
           "                     without clearing it or drawing axes; on the first plot\n"
           "                     that is the canvas's initial one, in twips, y down\n"
           "  --no-axes          draw no axes\n"
           "  --option NAME      the option button to select (the first one if not given);\n"
           "                     it does what its click in the dialog does, before the\n"
           "                     fields given are applied: it may fill fields (shown\n"
           "                     after its formula below)\n"
           "\n"
           "Commands (or window names), fields with defaults and spoken names, options:\n";
    for (const PlotKind& plot : plotCatalog()) {
        out << "  " << plot.command << " (" << plot.window << ")\n";
        for (const PlotField& field : plot.fields)
            out << "      " << qSetFieldWidth(20) << Qt::left
                << QStringLiteral("%1=%2").arg(QLatin1String(field.name), field.defaultText)
                << qSetFieldWidth(0) << field.spoken << '\n';
        for (const OptionRecord& option : plot.dialog->options) {
            out << "      --option " << option.name << "  " << QString::fromUtf8(option.spoken);
            const char* lead = ", sets";
            for (const FieldPreset& preset : option.presets) {
                out << lead << ' ' << preset.field << '=' << preset.text;
                lead = "";
            }
            out << '\n';
        }
    }
    out << "\n"
           "Exit status: 0 when the picture is written; 1 when a plot refuses its input\n"
           "(its dialog's message goes to standard error, nothing is written), the file\n"
           "cannot be written or a .wav would hold no curve; 2 for a usage error. For a\n"
           "batch, 0 when every job wrote its file, 1 when any job failed, 2 when FILE\n"
           "cannot be read as text or one of its lines cannot be split (an unclosed quote,\n"
           "more than "
        << MaxBatchLine << " characters), and then no job runs.\n"
           "\n"
           "Examples:\n"
           "  quillon-plot -o sine.png sin txtA=2 txtEndAngle=720 -- cos --overlay\n"
           "  quillon-plot --size 600 -o ellipse.svg ellipse txtA=5 txtB=3\n"
           "  quillon-plot -o sine.wav sin\n"

           "  quillon-plot -o sine.pdf sin txtA=2\n"
           "  quillon-plot --sheet 3x2 -o sheet.pdf sin txtA=2 // cos -- sin --overlay //\n"
           "      power // exp // circle txtR=3 // ellipse txtA=5 txtB=4\n"
           "  quillon-plot --batch jobs.txt    # lines such as: -o 'sine 2.png' sin txtA=2\n";
}

// A refused plot's message, on standard error after where it came from and the command
// that refused.
class ErrorSink : public MessageSink {
public:
    ErrorSink(QTextStream& err, const QString& where, const char* command)
        : err_(err), where_(where), command_(command)
    {
    }
    void showMessage(const QString& text) override
    {
        err_ << where_ << command_ << ": " << text << '\n';
    }

private:
    QTextStream& err_;
    const QString& where_;
    const char* command_;
};

// The plots of one panel on a fresh canvas and plot state; nullptr when one refuses.
std::unique_ptr<Canvas> drawPanel(const std::vector<PlotRequest>& plots, int size,
                                  QTextStream& err, const QString& where)
{
    auto canvas = std::make_unique<Canvas>(QSize(size, size));
    PlotState state;
    for (const PlotRequest& plot : plots) {
        ErrorSink messages(err, where, plot.kind->command);
        if (!plot.kind->plot(plot.input, PlotContext{state, *canvas, messages, plot.options}))
            return nullptr;
    }
    return canvas;
}

// Draws the request and writes its file; where begins every message.
int draw(const Request& request, QTextStream& err, const QString& where, Flush flush)
{
    std::vector<std::unique_ptr<Canvas>> canvases;
    for (const std::vector<PlotRequest>& panel : request.panels) {
        canvases.push_back(drawPanel(panel, request.size, err, where));
        if (!canvases.back())
            return Refused;
    }
    QString reason;
    bool written = false;
    if (request.sheet) {
        std::vector<const Canvas*> panels;
        for (const std::unique_ptr<Canvas>& canvas : canvases)
            panels.push_back(canvas.get());
        written = ExportSheet(panels, *request.sheet, *request.layout, request.output, &reason);
    } else if (isSoundFile(request.output)) {
        if (ExportSound(*canvases.front(), request.output, &reason))
            return Written;
        err << where << QDir::toNativeSeparators(request.output) << ": " << reason << '\n';
        return Refused;
    } else {
        written = ExportPicture(*canvases.front(), request.output, &reason, flush);
    }
    if (!written) {
        err << where << QString::fromUtf8(messages::SaveFailed) << '\n'
            << QDir::toNativeSeparators(request.output) << ": " << reason << '\n';
        return Refused;
    }
    return Written;
}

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
        if (line.size() > MaxBatchLine) {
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
        Parser parser(jobs[i].words);
        int job = BadUsage;
        QString messages;
        QTextStream jobErr(&messages);
        if (!parser.parse(&request))
            jobErr << where << parser.error() << '\n';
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

} // namespace

int run(const QStringList& arguments, QTextStream& out, QTextStream& err, bool errIsTerminal)
{
    Request request;
    Parser parser(arguments);
    if (!parser.parse(&request)) {
        err << "quillon-plot: " << parser.error() << '\n'
            << Synopsis << "Try 'quillon-plot --help' for more information.\n";
        return BadUsage;
    }
    if (request.help) {
        printHelp(out);
        return Written;
    }
    if (request.batch)
        return runBatch(*request.batch, err, errIsTerminal);
    return draw(request, err, QStringLiteral("quillon-plot: "), Flush::First);
}

bool needsFonts(const QStringList& arguments)
{
    for (const QString& word : arguments) {
        if (word == QLatin1String("--sheet") || word.startsWith(QLatin1String("--sheet=")))
            return true;
    }
    return false;
}

} // namespace quillon::cli
