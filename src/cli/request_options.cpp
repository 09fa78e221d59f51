/*
 * Reads the options and fields of the command line into a Request, a word at a time. advance()
 * takes a word and splits off a value attached to it; option() matches the word, gets its value
 * through value() or noValue() and passes it to a reader that checks it. What belongs to one plot
 * gathers in plot_ until closePlot() adds it to the last panel. Problems go through fail(), whose
 * result the methods hand back to their caller.
 */
#include "cli/request_words.h"

#include "cli/access_flags.h"
#include "cli/param_flags.h"
#include "cli/derivative_flags.h"
#include "cli/sheet_flags.h"
#include "cli/slider_flags.h"
#include "cli/vary_flags.h"
#include "core/plot/field_reading.h"
#include "core/plot/frame_limits.h"
#include "core/view/view_option_names.h"

#include <cmath>
#include <utility>

namespace quillon::cli::parsing {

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
        // The match is exact, with upper and lower case told apart.
        if (name == QLatin1String(field.name))
            return true;
    }
    return false;
}

// Splits the text at '=' and ':' and reads the three numbers, so a=0:10:2 gives the field a and 0,
// 10 and 2. steps is filled only at the end, so it is untouched when a message is returned. The
// order of FROM and TO and the sign of STEP are not checked here.
std::optional<QString> readFieldSteps(const char* flag, const QString& value, const PlotKind& plot,
                                      const QStringList& parameters, FieldSteps* steps)
{
    const QString name = QLatin1String(flag);
    const QString usage = QStringLiteral("%1 takes FIELD=FROM:TO:STEP, not '%2'").arg(name, value);
    const qsizetype equals = value.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return usage;
    const QString field = value.left(equals);
    const QStringList parts = value.mid(equals + 1).split(QLatin1Char(':'));
    if (parts.size() != 3)
        return usage;
    // The part after the first dot, empty when there is no dot. A parameter counts only if
    // parameterField() turns that letter back into the very name given and the letter is among the
    // parameters passed in.
    const QString letter = field.section(QLatin1Char('.'), 1);
    const bool parameter = !letter.isEmpty() && parameterField(letter) == field && parameters.contains(letter);
    if (!parameter && !hasField(plot, field)) {
        QString fields = fieldList(plot);
        for (const QString& used : parameters)
            fields += QLatin1Char(' ') + parameterField(used);
        return QStringLiteral("%1: %2 has no field '%3'; its fields are %4")
            .arg(name, latin(plot.command), field, fields);
    }
    // Only a field of the dialog can be in degrees; the dialog is not asked about a parameter,
    // which is read as a plain number.
    const bool degrees = !parameter && isInDegrees(plot.dialog->field(field.toStdString()));
    double numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        const FieldReading reading = readField(parts[i], degrees);
        // An empty part, as in a=0::2, is refused here whatever readField() makes of it.
        if (parts[i].trimmed().isEmpty() || !reading.whole || !std::isfinite(reading.value))
            return QStringLiteral("%1 %2: '%3' is not a number").arg(name, value, parts[i]);
        numbers[i] = reading.value;
    }
    *steps = {field, numbers[0], numbers[1], numbers[2], parts};
    return std::nullopt;
}

// Needs a word left to read: next_ is not checked against the end. --size=200 becomes the word
// --size with 200 attached.
void Parser::advance()
{
    word_ = words_[next_++];
    // Without this, a value attached to the word before would be taken for this one's.
    attached_.reset();
    if (word_.startsWith(QLatin1String("--"))) {
        const qsizetype equals = word_.indexOf(QLatin1Char('='));
        // The name needs at least one letter after the dashes: in --=x the '=' is at 2, so the
        // word stays whole. In --title= it is further on, and the attached value is there but
        // empty, which is not the same as none.
        if (equals > 2) {
            attached_ = word_.mid(equals + 1);
            word_.truncate(equals);
        }
    } else if (isOption() && word_.size() > 2) {
        // A short option is a dash and one letter, and the rest is its value: -oa.png is read as
        // -o with a.png.
        attached_ = word_.mid(2);
        word_.truncate(2);
    }
}

// One option; done is set by --help and --version, which end the reading.
bool Parser::option(Request* request, bool* done)
{
    if (word_ == QLatin1String("-h") || word_ == QLatin1String("--help")) {
        // noValue() still has its say, so --help=x is an error even though both flags are already
        // set.
        request->help = *done = true;
        return noValue();
    }
    if (word_ == QLatin1String("--version")) {
        request->version = *done = true;
        return noValue();
    }
    if (word_ == QLatin1String("-o") || word_ == QLatin1String("--output"))
        return value(&request->output);
    if (word_ == QLatin1String("--size")) {
        QString text;
        return value(&text) && sizeFrom(text, &request->size);
    }
    // Checked against the plot's own options only in closePlot(), when the plot's kind is sure to
    // be known.
    if (word_ == QLatin1String("--option"))
        return value(&plot_.input.option);
    if (word_ == QLatin1String("--sheet")) {
        QString text;
        return value(&text) && gridFrom(text, request);
    }
    // emplace() marks the option as given and makes the string that value() fills. Given twice,
    // the later value replaces the earlier.
    if (word_ == QLatin1String("--page"))
        return value(&request->page.emplace());
    if (word_ == QLatin1String("--batch"))
        return value(&request->batch.emplace());
    if (word_ == QLatin1String("--open"))
        return value(&request->open.emplace());
    if (word_ == QLatin1String("--points"))
        return value(&request->points.emplace());
    if (word_ == QLatin1String("--table"))
        return value(&request->table.emplace());
    if (word_ == QLatin1String("--monotonicity"))
        return value(&request->monotonicity.emplace());
    if (isDerivativeFlag(word_)) {
        QString text;
        if (!(takesValue(word_) ? value(&text) : noValue()))
            return false;
        QString problem;
        std::optional<std::map<QString, QString>> step = derivativeStepOf(word_, text, &problem);
        if (!step)
            return fail(problem);
        // Appended, so a plot keeps its derivative steps in the order they were given, repeated
        // ones included.
        plot_.derivative.push_back(std::move(*step));
        return true;
    }
    if (word_ == QLatin1String("--view")) {
        QString text;
        return value(&text) && viewFrom(text, request);
    }
    if (word_ == QLatin1String("--line-width")) {
        QString text;
        return value(&text) && lineWidthFrom(text, request);
    }
    if (word_ == QLatin1String("--title"))
        return value(&request->sheetOptions.title);
    for (const auto& [name, flag] : {std::pair{"--name-line", &request->sheetOptions.nameLine},
                                     std::pair{"--answers", &request->sheetOptions.answers},
                                     std::pair{"--student-blank", &request->sheetOptions.studentBlank},
                                     std::pair{"--plain", &request->plain}}) {
        if (word_ == QLatin1String(name)) {
            *flag = true;
            return noValue();
        }
    }
    if (word_ == QLatin1String("--fit")) {
        request->fit = true;
        return noValue();
    }
    if (word_ == QLatin1String("--scale")) {
        QString text;
        return value(&text) && scaleFrom(text, &request->scale);
    }
    // The option's name is the table's key with two dashes before it, and the member pointer picks
    // the flag to set, so an entry added to the table is read here as well.
    for (const ViewOptionName& mark : ViewOptionNames) {
        if (word_ == QStringLiteral("--") + QLatin1String(mark.key)) {
            request->marks.*mark.member = true;
            return noValue();
        }
    }
    // A flag of a table: its value read, then set by its own function.
    const auto setFlag = [&](const auto* flag) {
        QString text;
        if (!(flag->takesValue ? value(&text) : noValue()))
            return false;
        const std::optional<QString> problem = flag->set(*request, text);
        // No message from the setter means success; fail() is called only when there is one.
        return !problem || fail(*problem);
    };
    if (const RequestFlag* flag = findSheetFlag(word_))
        return setFlag(flag);
    if (const RequestFlag* flag = findAccessFlag(word_))
        return setFlag(flag);
    if (const RequestFlag* flag = findVaryFlag(word_))
        return setFlag(flag);
    if (isSliderFlag(word_)) {
        QString text;
        if (!value(&text))
            return false;
        // Kept as text, to be checked once the plot it is for has been read.
        request->sliders << text;
        return true;
    }
    if (const RequestFlag* flag = findParamFlag(word_))
        return setFlag(flag);
    if (word_ == QLatin1String("--overlay")) {
        // Set on the plot being gathered, so it goes with the plot that the next closePlot() adds.
        plot_.options.overlay = true;
        return noValue();
    }
    if (word_ == QLatin1String("--no-axes")) {
        plot_.options.noAxes = true;
        return noValue();
    }
    return fail(QStringLiteral("unknown option %1").arg(word_));
}

// Takes the attached value, or else uses up the next word, whatever it looks like: --title --fit
// makes --fit the title and does not fit the view. An attached value that is empty counts as
// given.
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

// size is overwritten before the check, with 0 when the text is no number, so it may be used only
// after true is returned.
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
    // With other than two parts both flags stay false, so 3 and 3x4x5 fail the same test as a bad
    // number. 3x4 means three columns and four rows.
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

bool Parser::viewFrom(const QString& text, Request* request)
{
    const QStringList parts = text.split(QLatin1Char(','));
    double edges[4] = {};
    bool ok = parts.size() == 4;
    for (qsizetype i = 0; ok && i < 4; ++i) {
        edges[i] = parts[i].trimmed().toDouble(&ok);
        ok = ok && std::isfinite(edges[i]);
    }
    // The edges must differ, not just be in order: 0,0,-1,1 is refused, as it has no width.
    if (!ok || !(edges[0] < edges[1]) || !(edges[2] < edges[3]))
        return fail(QStringLiteral("--view takes XMIN,XMAX,YMIN,YMAX, four numbers with XMIN < XMAX "
                                   "and YMIN < YMAX, not '%1'")
                        .arg(text));
    const WorldFrame frame{edges[0], edges[1], edges[2], edges[3]};
    if (const std::optional<QString> why = whyFrameUnusable(frame))
        return fail(QStringLiteral("--view '%1': %2").arg(text, *why));
    // The last entry is the frame of the panel being read, so a second --view for the same panel
    // replaces the first.
    request->views.back() = frame;
    return true;
}

bool Parser::scaleFrom(const QString& text, int* scale)
{
    bool ok = false;
    *scale = text.toInt(&ok);
    // As with --size, the number is stored before it is checked and counts only when this returns
    // true.
    if (!ok || *scale < 1 || *scale > MaxScale)
        return fail(QStringLiteral("--scale takes a whole number from 1 to %1, not '%2'")
                        .arg(MaxScale)
                        .arg(text));
    return true;
}

bool Parser::lineWidthFrom(const QString& text, Request* request)
{
    bool ok = false;
    const double width = text.toDouble(&ok);
    // Written as a negation so that nan, for which every comparison is false, is refused too;
    // infinity fails the upper limit.
    if (!ok || !(width > 0) || width > MaxLineWidth)
        return fail(QStringLiteral("--line-width takes a width above 0 and at most %1, not '%2'")
                        .arg(MaxLineWidth)
                        .arg(text));
    request->lineWidth = width;
    return true;
}

// Needs a plot command already read, as plot_.kind is used without a check.
bool Parser::addField(const QString& word)
{
    const QString command = latin(plot_.kind->command);
    const qsizetype equals = word.indexOf(QLatin1Char('='));
    // Only the first '=' divides the word, so the text itself may hold more of them.
    if (equals < 0)
        return fail(QStringLiteral("expected FIELD=TEXT after %1, not '%2'").arg(command, word));
    const QString name = word.left(equals);
    if (!hasField(*plot_.kind, name))
        return fail(QStringLiteral("%1 has no field '%2'; its fields are %3")
                        .arg(command, name, fieldList(*plot_.kind)));
    // The text is stored as given, even when empty, and a field given twice keeps the later text.
    plot_.input.texts[name] = word.mid(equals + 1);
    return true;
}

// Ends the plot that the words so far describe, at "--" or at the end.
bool Parser::closePlot(Request* request, bool atEnd)
{
    // The message depends on where the command is missing. Before a separator it names that
    // separator; at the end, earlier plots or panels mean that a separator was left with nothing
    // after it, and otherwise no plot was given at all.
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
    // An empty option means that none was chosen, which suits a plot with options and one without.
    if (!option.isEmpty() && !options.contains(option)) {
        return fail(options.isEmpty()
                        ? QStringLiteral("%1 has no options").arg(command)
                        : QStringLiteral("%1 has no option '%2'; its options are %3")
                              .arg(command, option, options.join(QLatin1Char(' '))));
    }
    request->panels.back().push_back(plot_);
    // The next plot must start empty, or it would take over this one's fields, options and
    // derivative steps.
    plot_ = PlotRequest{};
    return true;
}

} // namespace quillon::cli::parsing
