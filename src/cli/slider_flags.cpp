/*
 * Checks the --slider flags and turns them into the settings a session keeps. checkSliders first
 * makes sure that there is a session and a plot to hold them, then passes each flag to sliderOf,
 * which reads the range and finds the field's present value in it. The flags were stored as text,
 * because the plot they refer to is known only after the last word.
 */
#include "cli/slider_flags.h"

#include "cli/draw_session.h"
#include "cli/request_words.h"
#include "core/plot/field_reading.h"

#include <cmath>

namespace quillon::cli {
namespace {

// A slider has at most this many steps, as a session keeps it.
constexpr double MostSteps = 100'000;

std::optional<QString> sliderOf(const QString& flag, const PlotRequest& plot, SliderSetting* slider)
{
    parsing::FieldSteps read;
    const QStringList parameters = parametersOf(pressOf(plot));
    if (std::optional<QString> problem = parsing::readFieldSteps("--slider", flag, *plot.kind, parameters, &read))
        return problem;
    const QString& field = read.field;
    const QStringList& parts = read.written;
    // A typed formula's parameter is a plain number, 1 unless given.
    const bool parameter = !parsing::hasField(*plot.kind, field);
    // Stays null for a formula's parameter, which has no record in the dialog; the degrees and the
    // default text below depend on that.
    const FieldRecord* record = parameter ? nullptr : &plot.kind->dialog->field(field.toStdString());
    const bool degrees = record && isInDegrees(*record);
    const SliderRange range{read.from, read.to, read.step};
    // Written as negations so that a NaN, which fails every comparison, is refused too.
    if (!(range.from < range.to) || !(range.step > 0))
        return QStringLiteral("--slider %1: FROM must be below TO and the step above 0").arg(flag);
    // 0:10:0.5 makes 20 steps.
    if ((range.to - range.from) / range.step > MostSteps)
        return QStringLiteral("--slider %1 has more than %2 steps").arg(flag).arg(MostSteps);
    // The slider starts at the text given for the field, else at the field's default, else at 1
    // for a parameter.
    const auto given = plot.input.texts.find(field);
    const QString text = given != plot.input.texts.end() ? given->second
                         : record                     ? QString::fromUtf8(record->defaultText)
                                                      : QStringLiteral("1");
    const double value = readField(text, degrees).value;
    // Both ends are allowed: a parameter left at 1 fits 1:5:1 but not 2:5:1.
    if (!(value >= range.from && value <= range.to))
        return QStringLiteral("--slider %1: the field's value %2 is outside %3 to %4")
            .arg(flag, text, parts[0], parts[1]);
    slider->field = field;
    slider->range = range;
    slider->value = value;
    return std::nullopt;
}

} // namespace

bool isSliderFlag(const QString& word)
{
    return word == QLatin1String("--slider");
}

std::optional<QString> checkSliders(Request& request)
{
    // Leaves first, so that a request without sliders is not held to the rules below.
    if (request.sliders.isEmpty())
        return std::nullopt;
    if (request.sheet || !request.writesSession())
        return QStringLiteral("--slider is kept in a session: -o FILE.quillon");
    if (request.panels.back().empty())
        return QStringLiteral("--slider is on a field of the last plot: give a plot");
    for (const QString& flag : request.sliders) {
        SliderSetting slider;
        if (std::optional<QString> problem = sliderOf(flag, request.panels.back().back(), &slider))
            return problem;
        request.keptSliders.push_back(slider);
    }
    return std::nullopt;
}

} // namespace quillon::cli
