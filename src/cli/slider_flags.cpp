#include "cli/slider_flags.h"

#include "cli/request_words.h"
#include "core/plot/field_reading.h"

#include <cmath>

namespace quillon::cli {
namespace {

// A slider has at most this many steps, as a session keeps it.
constexpr double MostSteps = 100'000;

std::optional<QString> sliderOf(const QString& flag, const PlotRequest& plot, SliderSetting* slider)
{
    const QString usage = QStringLiteral("--slider takes FIELD=FROM:TO:STEP, not '%1'").arg(flag);
    const qsizetype equals = flag.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return usage;
    const QString field = flag.left(equals);
    const QStringList parts = flag.mid(equals + 1).split(QLatin1Char(':'));
    if (parts.size() != 3)
        return usage;
    if (!parsing::hasField(*plot.kind, field))
        return QStringLiteral("--slider: %1 has no field '%2'; its fields are %3")
            .arg(parsing::latin(plot.kind->command), field, parsing::fieldList(*plot.kind));
    const FieldRecord& record = plot.kind->dialog->field(field.toStdString());
    const bool degrees = isInDegrees(record);
    double numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        const FieldReading reading = readField(parts[i], degrees);
        if (parts[i].trimmed().isEmpty() || !reading.whole || !std::isfinite(reading.value))
            return QStringLiteral("--slider %1: '%2' is not a number").arg(flag, parts[i]);
        numbers[i] = reading.value;
    }
    const SliderRange range{numbers[0], numbers[1], numbers[2]};
    if (!(range.from < range.to) || !(range.step > 0))
        return QStringLiteral("--slider %1: FROM must be below TO and the step above 0").arg(flag);
    if ((range.to - range.from) / range.step > MostSteps)
        return QStringLiteral("--slider %1 has more than %2 steps").arg(flag).arg(MostSteps);
    const auto given = plot.input.texts.find(field);
    const QString text = given != plot.input.texts.end() ? given->second : QString::fromUtf8(record.defaultText);
    const double value = readField(text, degrees).value;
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
