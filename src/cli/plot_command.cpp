#include "cli/plot_command.h"

#include "catalog/plot_catalog.h"
#include "core/canvas.h"
#include "core/messages.h"
#include "core/picture_export.h"
#include "core/plot_procedure.h"
#include "core/plot_state.h"

#include <QDir>
#include <QTextStream>

#include <optional>
#include <vector>

namespace quillon::cli {
namespace {

constexpr int MaxSize = 4096;

const char* const Synopsis =
    "Usage: quillon-plot -o FILE [--size N] PLOT [-- PLOT]...\n"
    "  where PLOT is  COMMAND [FIELD=TEXT]... [--option NAME] [--overlay] [--no-axes]\n";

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
    std::vector<PlotRequest> plots;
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
    bool addField(const QString& word);
    bool closePlot(Request* request, bool atEnd);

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
        if (word_ == QLatin1String("--")) {
            if (!closePlot(request, false))
                return false;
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
    if (!closePlot(request, true))
        return false;
    if (request->output.isEmpty())
        return fail(QStringLiteral("no output file given (-o FILE)"));
    if (!pictureFormatOf(request->output))
        return fail(QStringLiteral("cannot tell the format of '%1': name it .bmp, .png, .svg or .pdf")
                        .arg(request->output));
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
        const char* missing = "no plot given";
        if (!atEnd)
            missing = "expected a plot command before '--'";
        else if (!request->plots.empty())
            missing = "expected a plot command after the last '--'";
        return fail(QStringLiteral("%1; the commands are %2").arg(latin(missing), commandList()));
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
    request->plots.push_back(plot_);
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
           "                     the format: .bmp, .png, .svg or .pdf (vectors)\n"
           "  --size N           the canvas's interior in pixels, 1 to "
        << MaxSize << " (default " << PictureInteriorPixels
        << ",\n"
           "                     the window's)\n"
           "  -h, --help         show this help and exit\n"
           "\n"
           "Options of one plot, as the main window's check boxes would be set for it:\n"
           "  --overlay          draw into the coordinate system already on the canvas,\n"
           "                     without clearing it or drawing axes; on the first plot\n"
           "                     that is the canvas's initial one, in twips, y down\n"
           "  --no-axes          draw no axes\n"
           "  --option NAME      the option button to select (the first one if not given)\n"
           "\n"
           "Commands (or their window names), fields with their default texts, options:\n";
    for (const PlotKind& plot : plotCatalog()) {
        out << "  " << plot.command << " (" << plot.window << ")\n     ";
        for (const PlotField& field : plot.fields)
            out << ' ' << field.name << '=' << field.defaultText;
        if (!plot.options.isEmpty())
            out << "  --option " << plot.options.join(QLatin1Char('|'));
        out << '\n';
    }
    out << "\n"
           "Exit status: 0 when the picture is written; 1 when a plot refuses its input\n"
           "(its dialog's message goes to standard error, nothing is written) or the file\n"
           "cannot be written; 2 for a usage error.\n"
           "\n"
           "Examples:\n"
           "  quillon-plot -o sine.png sin txtA=2 txtEndAngle=720 -- cos --overlay\n"
           "  quillon-plot --size 600 -o ellipse.svg ellipse txtA=5 txtB=3\n";
}

// A refused plot's message, on standard error after the command that refused.
class ErrorSink : public MessageSink {
public:
    ErrorSink(QTextStream& err, const char* command) : err_(err), command_(command) {}
    void showMessage(const QString& text) override
    {
        err_ << "quillon-plot: " << command_ << ": " << text << '\n';
    }

private:
    QTextStream& err_;
    const char* command_;
};

int draw(const Request& request, QTextStream& err)
{
    Canvas canvas(QSize(request.size, request.size));
    PlotState state;
    for (const PlotRequest& plot : request.plots) {
        ErrorSink messages(err, plot.kind->command);
        if (!plot.kind->plot(plot.input, PlotContext{state, canvas, messages, plot.options}))
            return Refused;
    }
    QString reason;
    if (!ExportPicture(canvas, request.output, &reason)) {
        err << "quillon-plot: " << QString::fromUtf8(messages::SaveFailed) << '\n'
            << QDir::toNativeSeparators(request.output) << ": " << reason << '\n';
        return Refused;
    }
    return Written;
}

} // namespace

int run(const QStringList& arguments, QTextStream& out, QTextStream& err)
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
    return draw(request, err);
}

} // namespace quillon::cli
