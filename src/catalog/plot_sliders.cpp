/*
 * Builds a press's sliders, trying the secant's special set first and otherwise listing the
 * dialog's own sliders before those of the parameters.
 */
#include "catalog/plot_sliders.h"

#include "catalog/plot_catalog.h"
#include "catalog/secant_sliders.h"

namespace quillon {

PressSliderSet pressSliders(const Press& press, const ParameterLetters& used)
{
    if (std::optional<PressSliderSet> secant = secantSliders(press))
        return *secant;
    const PlotKind* plot = findPlot(press.plot);
    if (!plot)
        return {};
    std::vector<SliderField> sliders = slidersOf(*plot->dialog);
    QString letters = used ? used(press) : QString();
    const QLatin1String prefix(ParameterKeyPrefix);
    for (const auto& [key, text] : press.texts) {
        // The length test admits one-letter keys alone: "param.a" passes, "param." and "param.ab"
        // do not.
        if (key.startsWith(prefix) && key.size() == prefix.size() + 1)
            letters += key.back();
    }
    QString listed;
    // Repeated letters keep their first place: "ab" from used, with b and c given, yields a, b, c.
    for (const QChar letter : letters) {
        if (!listed.contains(letter)) {
            listed += letter;
            sliders.push_back(parameterSlider(letter));
        }
    }
    return {QString::fromUtf8(plot->dialog->caption), sliders};
}

} // namespace quillon
