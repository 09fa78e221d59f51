/*
 * Writes the sliders of one step as a JSON list and reads such a list back, testing each entry
 * against the press it belongs to. Both directions count steps from 0, and only messages count
 * from 1. An entry's keys are tested first, then its values are read, with defaults for missing
 * ones, and then the field, range, sweep and value are tested. The first bad entry ends the
 * reading, and no slider of the step is returned.
 */
#include "core/view/session_sliders.h"

#include "core/plot/shown_text.h"

#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

// The most steps a range may hold: 0 to 10 by 0.5 is 20 steps, while by 0.00001 it is about a
// million and refused. The message in readSliders spells out the number, so the two must change
// together.
constexpr double MostSteps = 100'000;

// The first key of the slider's object this program does not know, or one that is not
// of its kind; empty when there is none.
QString unknownKey(const QJsonObject& object)
{
    static const char* const numbers[] = {"from", "to", "step", "seconds", "value"};
    for (auto member = object.begin(); member != object.end(); ++member) {
        const QString& key = member.key();
        const bool number = std::any_of(std::begin(numbers), std::end(numbers),
                                        [&key](const char* n) { return key == QLatin1String(n); });
        const bool text = key == QLatin1String("field") || key == QLatin1String("mode");
        if (!number && !text)
            return QStringLiteral("“%1”无法识别").arg(escapedControls(key));
        // Missing keys are not reported here; readSliders gives them defaults or, for field,
        // refuses the empty name.
        if ((number && !member.value().isDouble()) || (text && !member.value().isString()))
            return QStringLiteral("“%1”应为%2").arg(key, number ? QStringLiteral("数") : QStringLiteral("文字"));
    }
    return {};
}

} // namespace

QJsonArray slidersJson(const std::vector<SliderSetting>& sliders, std::size_t step)
{
    QJsonArray listed;
    for (const SliderSetting& s : sliders) {
        if (s.step != step)
            continue;
        // s.mode must have an entry in SweepModeNames, since mode is dereferenced below.
        const auto mode = std::find_if(std::begin(SweepModeNames), std::end(SweepModeNames),
                                       [&s](const SweepModeName& m) { return m.mode == s.mode; });
        listed.append(QJsonObject{{QStringLiteral("field"), s.field},
                                  {QStringLiteral("from"), s.range.from},
                                  {QStringLiteral("to"), s.range.to},
                                  {QStringLiteral("step"), s.range.step},
                                  {QStringLiteral("seconds"), s.seconds},
                                  {QStringLiteral("mode"), QLatin1String(mode->key)},
                                  {QStringLiteral("value"), s.value}});
    }
    return listed;
}

std::optional<std::vector<SliderSetting>> readSliders(const QJsonValue& value, std::size_t step,
                                                      const Press& press,
                                                      const std::function<QString(const Press&)>& check,
                                                      QString* problem)
{
    std::vector<SliderSetting> sliders;
    if (value.isUndefined())
        return sliders;
    const QJsonArray listed = value.toArray();
    if (listed.size() > MaxSlidersPerStep) {
        *problem = QStringLiteral("图集第 %1 步的滑块多于 %2 个。").arg(step + 1).arg(MaxSlidersPerStep);
        return std::nullopt;
    }
    for (qsizetype i = 0; i < listed.size(); ++i) {
        // Sets problem and gives std::nullopt, so a refusal is one return statement. With step 0
        // and i 1 the message names step 1, slider 2.
        const auto wrong = [&](const QString& why) {
            *problem = QStringLiteral("图集第 %1 步的第 %2 个滑块不对：%3。").arg(step + 1).arg(i + 1).arg(why);
            return std::nullopt;
        };
        if (!listed.at(i).isObject())
            return wrong(QStringLiteral("应为对象 {…}"));
        const QJsonObject object = listed.at(i).toObject();
        if (const QString key = unknownKey(object); !key.isEmpty())
            return wrong(key);
        SliderSetting s;
        s.step = step;
        s.field = object.value(QStringLiteral("field")).toString();
        s.range = {object.value(QStringLiteral("from")).toDouble(s.range.from),
                   object.value(QStringLiteral("to")).toDouble(s.range.to),
                   object.value(QStringLiteral("step")).toDouble(s.range.step)};
        const double seconds = object.value(QStringLiteral("seconds")).toDouble(s.seconds);
        // from must be read before this, as it is the value when the file gives none.
        s.value = object.value(QStringLiteral("value")).toDouble(s.range.from);
        const QString mode = object.value(QStringLiteral("mode")).toString(QLatin1String(SweepModeNames[0].key));
        const auto known = std::find_if(std::begin(SweepModeNames), std::end(SweepModeNames),
                                        [&mode](const SweepModeName& m) { return mode == QLatin1String(m.key); });
        // The probe is the step's press, which has already passed check, with "0" in the slider's
        // field. A name the press did not have is added to texts, and check decides whether the
        // plot takes it.
        Press probe = press;
        probe.texts[s.field] = QStringLiteral("0");
        if (s.field.isEmpty() || !check(probe).isEmpty())
            return wrong(QStringLiteral("没有文本框“%1”").arg(escapedControls(s.field)));
        // Ends such as -1e308 and 1e308 are refused because their difference overflows to
        // infinity.
        if (!(s.range.from < s.range.to) || !(s.range.step > 0) || !std::isfinite(s.range.to - s.range.from) ||
            (s.range.to - s.range.from) / s.range.step > MostSteps)
            return wrong(QStringLiteral("范围应从小到大，步长大于 0，最多 100000 步"));
        // seconds is still a double here, so 2.5 is refused instead of being cut to 2 by the cast
        // below.
        if (!(seconds >= FastestSweepSeconds && seconds <= SlowestSweepSeconds) || seconds != std::floor(seconds))
            return wrong(QStringLiteral("“seconds”应为 %1 到 %2 的整数").arg(FastestSweepSeconds).arg(SlowestSweepSeconds));
        if (known == std::end(SweepModeNames))
            return wrong(QStringLiteral("“mode”应为 back-and-forth、up、down 或 once"));
        // The value may equal either end and need not fall on a step: 2.5 is accepted in 0 to 10
        // by 1.
        if (!(s.value >= s.range.from && s.value <= s.range.to))
            return wrong(QStringLiteral("“value”应在范围之内"));
        s.seconds = static_cast<int>(seconds);
        s.mode = known->mode;
        sliders.push_back(std::move(s));
    }
    return sliders;
}

} // namespace quillon
