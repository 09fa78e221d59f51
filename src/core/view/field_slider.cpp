/*
 * Picks the fields of a dialog that a slider can move and the range each starts with, judged from
 * the field's default text and unit alone.
 */
#include "core/view/field_slider.h"

#include "core/plot/field_reading.h"
#include "core/plot/read_number.h"

namespace quillon {

QString parameterKey(QChar letter)
{
    return QLatin1String(ParameterKeyPrefix) + letter;
}

std::optional<SliderRange> sliderRangeOf(const FieldRecord& field)
{
    const QString text = QString::fromUtf8(field.defaultText);
    // The blank test comes first, so IsWholeNumber is asked only about text that holds something.
    if (text.trimmed().isEmpty() || !IsWholeNumber(text))
        return std::nullopt;
    // In degrees the range is 48 steps of 15 end to end; the default one is 100 of 0.1.
    if (isInDegrees(field))
        return SliderRange{-360, 360, 15};
    return SliderRange{};
}

std::vector<SliderField> slidersOf(const DialogFields& dialog)
{
    std::vector<SliderField> sliders;
    for (const FieldRecord& field : dialog.fields) {
        if (const std::optional<SliderRange> range = sliderRangeOf(field))
            sliders.push_back({QString::fromLatin1(field.name), QString::fromUtf8(field.spoken), *range,
                               QString::fromUtf8(field.defaultText), isInDegrees(field)});
    }
    return sliders;
}

SliderField parameterSlider(QChar letter)
{
    // A parameter not given is 1.
    return {parameterKey(letter), QStringLiteral("参数 ") + letter, SliderRange{}, QStringLiteral("1"), false};
}

} // namespace quillon
