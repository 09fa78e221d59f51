#pragma once

#include "core/view/field_slider.h"
#include "core/view/press_document.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quillon {

// The sliders of the step'th step (from 0) as its object in a session file lists them.
QJsonArray slidersJson(const std::vector<SliderSetting>& sliders, std::size_t step);

// The sliders a step lists (none when it lists none), each on a field of press that check
// accepts; nothing, with the problem set, when one is not a slider the window could keep
// (its range, its sweep, a field no dialog has), named by its place in the file.
std::optional<std::vector<SliderSetting>> readSliders(const QJsonValue& value, std::size_t step,
                                                      const Press& press,
                                                      const std::function<QString(const Press&)>& check,
                                                      QString* problem);

// A slider a step may list, at most: more than any plot has fields and parameters.
inline constexpr qsizetype MaxSlidersPerStep = 32;

} // namespace quillon
