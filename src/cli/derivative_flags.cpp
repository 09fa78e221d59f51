/*
 * Links the command line to the derivative unit: a flag and its value become the field texts of
 * one step, the steps become presses laid over the plot, and the finished canvas can give a
 * monotonicity table. A word must pass isDerivativeFlag before takesValue or derivativeStepOf is
 * asked about it.
 */
#include "cli/derivative_flags.h"

#include "cli/draw_session.h"
#include "core/math/curve_calculus.h"
#include "core/math/monotonicity.h"
#include "core/plot/derivative_press.h"

#include <algorithm>

namespace quillon::cli {
namespace {

struct Flag {
    const char* name;
    const char* step; // the word of its derivative step
};

// Every step word here must also be in derivativeSteps(), because derivativeStepOf uses what it
// finds there unchecked.
constexpr Flag Flags[] = {{"--derivative", "derivative"}, {"--tangent", "tangent"}, {"--normal", "normal"},
                          {"--tangent-through", "through"}, {"--area", "area"}};

const Flag* flagOf(const QString& word)
{
    const auto found = std::find_if(std::begin(Flags), std::end(Flags),
                                    [&word](const Flag& flag) { return word == QLatin1String(flag.name); });
    return found == std::end(Flags) ? nullptr : found;
}

} // namespace

bool isDerivativeFlag(const QString& word)
{
    return flagOf(word) != nullptr;
}

// True for any word but --derivative, even one that is no flag of this unit.
bool takesValue(const QString& flag)
{
    return flag != QLatin1String("--derivative");
}

// The step's own field list decides how the value is read: no field ignores it, one field takes it
// whole, two split it at the comma.
std::optional<std::map<QString, QString>> derivativeStepOf(const QString& flag, const QString& value, QString* error)
{
    const Flag* known = flagOf(flag);
    const auto step = std::find_if(derivativeSteps().begin(), derivativeSteps().end(),
                                   [known](const DerivativeStep& s) { return QLatin1String(s.word) == QLatin1String(known->step); });
    std::map<QString, QString> texts{{QString::fromLatin1(DerivativeWhat), QString::fromLatin1(step->word)}};
    if (!step->fields[0])
        return texts;
    if (!step->fields[1]) {
        texts[QString::fromLatin1(step->fields[0])] = value;
        return texts;
    }
    const QStringList parts = value.split(QLatin1Char(','));
    // "0, 2" gives "0" and "2"; "0", "0," and "0,1,2" are refused. Whether the parts are numbers
    // is not checked here.
    if (parts.size() != 2 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty()) {
        *error = QStringLiteral("%1 takes two values apart by a comma, not '%2'").arg(flag, value);
        return std::nullopt;
    }
    texts[QString::fromLatin1(step->fields[0])] = parts[0].trimmed();
    texts[QString::fromLatin1(step->fields[1])] = parts[1].trimmed();
    return texts;
}

// The plot's own press must come first, as the steps are drawn over it. They follow in the order
// given, each with a copy of the plot's options.
std::vector<Press> pressesOf(const PlotRequest& plot)
{
    std::vector<Press> presses{pressOf(plot)};
    for (const std::map<QString, QString>& step : plot.derivative) {
        PlotOptions options = plot.options;
        options.overlay = true; // over the plot, in its frame
        presses.push_back({QString::fromLatin1(DerivativePlot), step, {}, options});
    }
    return presses;
}

std::optional<QString> monotonicityCsv(const Canvas& canvas, QString* reason)
{
    const std::vector<Graph>& graphs = canvas.graphs();
    // Searches from the back and skips what the derivative unit drew, so a tangent laid over the
    // curve is not taken for the curve itself.
    const auto last = std::find_if(graphs.rbegin(), graphs.rend(),
                                   [](const Graph& graph) { return !drawnByDerivativeUnit(graph); });
    const GraphMath* math = last == graphs.rend() ? nullptr : last->description.math.get();
    if (!math || math->branches.empty()) {
        *reason = QStringLiteral("这条曲线不是函数 y = f(x) 的图像，没有单调性表！");
        return std::nullopt;
    }
    QString csv;
    for (const CurveFormula& branch : math->branches) {
        // One branch that fails drops the whole table, with the reason set by CurveCalculus::of.
        const std::optional<CurveCalculus> curve = CurveCalculus::of(branch, math->xStyle, reason);
        if (!curve)
            return std::nullopt;
        const QString table = monotonicityOf(*curve).csv();
        // Later branches lose their first line, so the heading appears once: "h\na\n" and "h\nb\n"
        // join as "h\na\nb\n".
        csv += csv.isEmpty() ? table : table.mid(table.indexOf(QLatin1Char('\n')) + 1);
    }
    return csv;
}

} // namespace quillon::cli
