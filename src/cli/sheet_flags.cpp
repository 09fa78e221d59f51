/*
 * Handles the flags that belong to a sheet, from the word on the command line to the finished
 * document. Setters named in a table store each flag's value in the request as it is read, and
 * checkSheetFlags judges them together once the other words are known. sheetDocumentOf then turns
 * the checked request into the document, and sheetVoice supplies the callbacks that print its
 * messages. A setter returns nothing on success and the usage message otherwise.
 */
#include "cli/sheet_flags.h"

#include "cli/derivative_flags.h"
#include "cli/draw_session.h"
#include "cli/request_parser.h"
#include "cli/shell_words.h"
#include "core/view/view_option_names.h"

#include <QTextStream>

#include <algorithm>

namespace quillon::cli {
namespace {

// One instance for each on/off choice: the member pointer is a template argument, so the table can
// hold a plain function pointer. The value is ignored.
template <bool SheetChoices::*member>
std::optional<QString> setChoice(Request& request, const QString&)
{
    request.sheetOptions.choices.*member = true;
    return std::nullopt;
}

template <std::optional<TickStep> TickSteps::*axis>
std::optional<QString> setStep(Request& request, const QString& value)
{
    const std::optional<TickStep> step = readTickStep(value);
    if (!step) {
        // The axis is known only as a member pointer, so comparing it recovers which flag the
        // message should name.
        const char* flag = axis == &TickSteps::x ? "--x-step" : "--y-step";
        return QStringLiteral("%1 takes a step above 0, a number or a fraction of π such as π/6, "
                              "2π or 0.5, not '%2'")
            .arg(QLatin1String(flag), value);
    }
    request.marks.steps.*axis = step;
    return std::nullopt;
}

// One plot with its fields, as its words on the command line give it ("sin txtA=2").
std::optional<QString> setReference(Request& request, const QString& value)
{
    QString reason;
    const std::optional<QStringList> words = splitShellWords(value, &reason);
    if (!words)
        return QStringLiteral("--reference '%1': %2").arg(value, reason);
    // Every word is tested, even one after a separate --option, so a value beginning with a dash
    // has to be attached as --option=VALUE. This also refuses a --reference inside the reference,
    // so the parse below cannot nest further.
    for (const QString& word : *words) {
        if (word.startsWith(QLatin1Char('-')) && word != QLatin1String("--option") &&
            !word.startsWith(QLatin1String("--option=")))
            return QStringLiteral("--reference takes one plot with its fields (and --option), not '%1'").arg(word);
    }
    Request plot;
    QString error;
    // Runs the value through the same parser as a whole command line: "sin txtA=2" becomes "-o
    // reference.png sin txtA=2". The file name is there to satisfy the check for an output file;
    // only the plot is taken from the result.
    if (!parseRequest(QStringList{QStringLiteral("-o"), QStringLiteral("reference.png")} + *words, &plot, &error))
        return QStringLiteral("--reference '%1': %2").arg(value, error);
    request.reference = plot.panels.front().front();
    return std::nullopt;
}

// The second column is true for the flags whose setter reads a value.
constexpr RequestFlag SheetFlags[] = {
    {"radians", false, &setChoice<&SheetChoices::radians>},
    {"facts", false, &setChoice<&SheetChoices::facts>},
    {"x-step", true, &setStep<&TickSteps::x>},
    {"y-step", true, &setStep<&TickSteps::y>},
    {"reference", true, &setReference},
};

} // namespace

const RequestFlag* findSheetFlag(const QString& word)
{
    return findFlag(SheetFlags, word);
}

std::optional<QString> checkSheetFlags(const Request& request)
{
    const SheetChoices& choices = request.sheetOptions.choices;
    if (!request.sheet && (choices.radians || choices.facts || request.reference))
        return QStringLiteral("--radians, --facts and --reference are for a --sheet");
    if (choices.facts && !request.sheetOptions.answers)
        return QStringLiteral("--facts lists the facts on the answer key: give --answers too");
    const TickSteps& steps = request.marks.steps;
    // A sheet that is not --plain counts as having something to space, even without --ticks or
    // --grid.
    const bool spaced = request.marks.ticks || request.marks.grid || (request.sheet && !request.plain);
    if ((steps.x || steps.y) && !spaced)
        return QStringLiteral("--x-step and --y-step space the ticks and the grid: give --ticks or --grid");
    return std::nullopt;
}

// Needs request.sheet to be set and a view for each panel. Notes may be fewer than the panels; a
// panel beyond the last note gets an empty one.
SheetDocument sheetDocumentOf(const Request& request)
{
    SheetDocument sheet;
    for (std::size_t i = 0; i < request.panels.size(); ++i) {
        SheetPanelPresses panel{{}, request.views[i], i < request.notes.size() ? request.notes[i] : QString()};
        for (const PlotRequest& plot : request.panels[i]) {
            for (Press& press : pressesOf(plot))
                panel.presses.push_back(std::move(press));
        }
        sheet.panels.push_back(std::move(panel));
    }
    sheet.grid = *request.sheet;
    sheet.page = request.page.value_or(QStringLiteral("a4"));
    sheet.canvasSize = request.size;
    // The handout's own options come first and the request's are laid over them. Marks are joined
    // with "or", so a flag can add a mark to the handout's set but not take one away.
    SheetOptions options = handoutOptions(request.plain);
    options.title = request.sheetOptions.title;
    options.nameLine = request.sheetOptions.nameLine;
    options.answers = request.sheetOptions.answers;
    options.studentBlank = request.sheetOptions.studentBlank;
    options.choices = request.sheetOptions.choices;
    options.linePoints = request.lineWidth.value_or(0);
    for (const ViewOptionName& mark : ViewOptionNames)
        options.marks.*mark.member = options.marks.*mark.member || request.marks.*mark.member;
    // Steps are values rather than on/off marks, so they are copied over whole instead of being
    // joined.
    options.marks.steps = request.marks.steps;
    sheet.options = options;
    if (request.reference)
        sheet.reference = pressOf(*request.reference);
    return sheet;
}

// The callbacks hold err by reference and where by copy, so the stream must outlive the returned
// voice. A plot name that findPlot does not know is printed as it stands.
SheetVoice sheetVoice(QTextStream& err, const QString& where)
{
    return {[&err, where](const Press& press, const QString& message) {
                const PlotKind* kind = findPlot(press.plot);
                err << where << (kind ? QLatin1String(kind->command) : press.plot) << ": " << message << '\n';
            },
            [&err, where] { refuseTooMuchWork(err, where); },
            [&err, where](const Press& press, const QStringList& readings) {
                const PlotKind* kind = findPlot(press.plot);
                for (const QString& reading : readings)
                    err << where << (kind ? QLatin1String(kind->command) : press.plot) << ": warning: "
                        << reading << '\n';
            }};
}

} // namespace quillon::cli
