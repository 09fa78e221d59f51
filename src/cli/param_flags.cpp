/*
 * Handles --param and --steps in two stages. While the words are read, the setters in the flag
 * table only record what was given; checkParamFlags then applies it to the last plot of the last
 * panel. Parameters go in first, because the steps are worked out from that plot's texts, and
 * layOutSteps then puts one panel a step in the last panel's place. Both stages answer with a
 * usage error's message, or with nothing when all is well.
 */
#include "cli/param_flags.h"

#include "cli/draw_session.h"

#include <algorithm>

namespace quillon::cli {
namespace {

std::optional<QString> addParam(Request& request, const QString& value)
{
    // Added unchecked: the formula it belongs to may not be read yet, and the flag may be given
    // once for each parameter.
    request.params << value;
    return std::nullopt;
}

std::optional<QString> setSteps(Request& request, const QString& value)
{
    if (value == QLatin1String("shift-first"))
        request.steps = StepOrder::ShiftFirst;
    else if (value == QLatin1String("stretch-first"))
        request.steps = StepOrder::StretchFirst;
    else
        return QStringLiteral("--steps takes shift-first or stretch-first, not '%1'").arg(value);
    return std::nullopt;
}

constexpr RequestFlag ParamFlags[] = {
    {"param", true, &addParam},
    {"steps", true, &setSteps},
};

// Puts one --param NAME=VALUE in the plot's texts; a usage error's message when it cannot.
std::optional<QString> setParameter(PlotRequest& plot, const QString& param)
{
    const qsizetype equals = param.indexOf(QLatin1Char('='));
    // The first '=' splits the text: a=2 gives the letter a and the value 2. At 0 the name would
    // be empty, so =2 is refused like a text with no '=' at all.
    if (equals <= 0)
        return QStringLiteral("--param takes NAME=VALUE, not '%1'").arg(param);
    const QString letter = param.left(equals);
    const QString value = param.mid(equals + 1);
    const QString field = parameterField(letter);
    if (field.isEmpty())
        return QStringLiteral("--param: '%1' is no parameter; the parameters are %2").arg(letter, parameterNames().join(QLatin1Char(' ')));
    // A known letter is not enough, as this formula has to use it too. The message tells a formula
    // without parameters from one that has others.
    const QStringList used = parametersOf(pressOf(plot));
    if (!used.contains(letter))
        return used.isEmpty() ? QStringLiteral("--param %1: the formula has no parameter").arg(param)
                              : QStringLiteral("--param %1: the formula has no %2; its parameters are %3")
                                    .arg(param, letter, used.join(QLatin1Char(' ')));
    if (!isParameterValue(value))
        return QStringLiteral("--param %1: '%2' is not a number").arg(param, value);
    // Assigning replaces an earlier text, so of two --param for one letter the later one counts.
    plot.input.texts[field] = value;
    return std::nullopt;
}

} // namespace

const RequestFlag* findParamFlag(const QString& word)
{
    return findFlag(ParamFlags, word);
}

// The last panel as one panel a step of its last plot; a usage error's message when it
// has none.
std::optional<QString> layOutSteps(Request& request, StepOrder order)
{
    if (!request.sheet)
        return QStringLiteral("--steps lays out the transformation steps on a --sheet: give --sheet COLSxROWS");
    if (!request.varies.isEmpty())
        return QStringLiteral("--steps and --vary both make the panels of the sheet; give one");
    if (request.writesSession())
        return QStringLiteral("--steps writes its sheet as .pdf or .png, not '%1'").arg(request.output);
    // checkParamFlags has already refused an empty last panel, which back() needs.
    const PlotRequest last = request.panels.back().back();
    const std::vector<TransformStep> steps = transformSteps(pressOf(last), order);
    if (steps.empty())
        return QStringLiteral("--steps: the %1 plot has no transformation steps from y = sin x; they are "
                              "a sine's, a cosine's or a typed a sin(bx + c) + k's, with ω above 0 and A not 0")
            .arg(QLatin1String(last.kind->command));
    // A panel and its view leave together, as both lists share one index; other plots in that
    // panel and its --view go too. The panels kept get empty notes so that the steps' notes line
    // up: three panels whose last has four steps become two kept and four new, with notes[2] the
    // first step's.
    request.panels.pop_back();
    request.views.pop_back();
    request.notes.assign(request.panels.size(), QString());
    for (const TransformStep& step : steps) {
        // Begins with default options and no derivative steps; only the plot's kind, texts and
        // option are taken from the step.
        PlotRequest plot;
        plot.kind = findPlot(step.press.plot);
        plot.input = PlotInput{step.press.texts, step.press.option};
        request.panels.push_back({plot});
        request.views.emplace_back();
        request.notes.push_back(step.change);
    }
    return std::nullopt;
}

std::optional<QString> checkParamFlags(Request& request)
{
    // Besides giving the message, this guards the back().back() calls here and in layOutSteps.
    if ((!request.params.isEmpty() || request.steps) && request.panels.back().empty())
        return QStringLiteral("--param and --steps are for the last plot: give a plot");
    if (!request.params.isEmpty()) {
        PlotRequest& last = request.panels.back().back();
        if (QLatin1String(last.kind->command) != QLatin1String("func"))
            return QStringLiteral("--param gives a parameter of a typed formula (func), not of %1")
                .arg(QLatin1String(last.kind->command));
        for (const QString& param : request.params) {
            if (const std::optional<QString> problem = setParameter(last, param))
                return problem;
        }
    }
    return request.steps ? layOutSteps(request, *request.steps) : std::nullopt;
}

} // namespace quillon::cli
