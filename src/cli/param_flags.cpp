#include "cli/param_flags.h"

#include "cli/draw_session.h"

#include <algorithm>

namespace quillon::cli {
namespace {

std::optional<QString> addParam(Request& request, const QString& value)
{
    request.params << value;
    return std::nullopt;
}

constexpr ParamFlag ParamFlags[] = {
    {"param", true, &addParam},
};

// Puts one --param NAME=VALUE in the plot's texts; a usage error's message when it cannot.
std::optional<QString> setParameter(PlotRequest& plot, const QString& param)
{
    const qsizetype equals = param.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return QStringLiteral("--param takes NAME=VALUE, not '%1'").arg(param);
    const QString letter = param.left(equals);
    const QString value = param.mid(equals + 1);
    const QString field = parameterField(letter);
    if (field.isEmpty())
        return QStringLiteral("--param: '%1' is no parameter; the parameters are %2").arg(letter, parameterNames().join(QLatin1Char(' ')));
    const QStringList used = parametersOf(pressOf(plot));
    if (!used.contains(letter))
        return used.isEmpty() ? QStringLiteral("--param %1: the formula has no parameter").arg(param)
                              : QStringLiteral("--param %1: the formula has no %2; its parameters are %3")
                                    .arg(param, letter, used.join(QLatin1Char(' ')));
    if (!isParameterValue(value))
        return QStringLiteral("--param %1: '%2' is not a number").arg(param, value);
    plot.input.texts[field] = value;
    return std::nullopt;
}

} // namespace

const ParamFlag* findParamFlag(const QString& word)
{
    const auto flag = std::find_if(std::begin(ParamFlags), std::end(ParamFlags), [&word](const ParamFlag& f) {
        return word == QStringLiteral("--") + QLatin1String(f.name);
    });
    return flag == std::end(ParamFlags) ? nullptr : flag;
}

std::optional<QString> checkParamFlags(Request& request)
{
    if (request.params.isEmpty())
        return std::nullopt;
    if (request.panels.back().empty())
        return QStringLiteral("--param gives a parameter of the last plot: give a plot");
    PlotRequest& last = request.panels.back().back();
    if (QLatin1String(last.kind->command) != QLatin1String("func"))
        return QStringLiteral("--param gives a parameter of a typed formula (func), not of %1")
            .arg(QLatin1String(last.kind->command));
    for (const QString& param : request.params) {
        if (const std::optional<QString> problem = setParameter(last, param))
            return problem;
    }
    return std::nullopt;
}

} // namespace quillon::cli
