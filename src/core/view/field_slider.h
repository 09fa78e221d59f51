#pragma once

#include "core/plot/dialog_fields.h"
#include "core/view/press_document.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace quillon {

// Where a slider on a field runs and by how much one step moves it.
struct SliderRange {
    double from = -5;
    double to = 5;
    double step = 0.1;

    bool operator==(const SliderRange& other) const
    {
        return from == other.from && to == other.to && step == other.step;
    }
};

// How a playing slider sweeps its range: there and back, up or down again and again, or
// up once.
enum class SweepMode { BackAndForth, Up, Down, Once };

// Each sweep with its name in a session file and its caption (UTF-8) in the window.
struct SweepModeName {
    SweepMode mode;
    const char* key;
    const char* caption;
};
inline constexpr SweepModeName SweepModeNames[] = {{SweepMode::BackAndForth, "back-and-forth", "往返"},
                                                   {SweepMode::Up, "up", "递增"},
                                                   {SweepMode::Down, "down", "递减"},
                                                   {SweepMode::Once, "once", "一次"}};

// A slider as a session keeps it: on the field of the step'th entry (from 0), its range
// and step, its sweep and the value it was at.
struct SliderSetting {
    std::size_t step = 0;
    QString field;
    SliderRange range;
    int seconds = 5;
    SweepMode mode = SweepMode::BackAndForth;
    double value = 0;
};
inline constexpr int FastestSweepSeconds = 1;
inline constexpr int SlowestSweepSeconds = 20;

// The key a typed formula's parameter keeps its value under in a press's texts.
inline constexpr char ParameterKeyPrefix[] = "param.";
QString parameterKey(QChar letter);

// A field of a press that a slider can move: the key of its text, its spoken name, the
// range a slider starts with, its text when the press has none, whether it reads in
// degrees (see readField) and the sweep its slider starts with.
struct SliderField {
    QString key;
    QString spoken;
    SliderRange range;
    QString absentText;
    bool inDegrees = false;
    SweepMode mode = SweepMode::BackAndForth;
};

// The sliders of one press: what its plot is called and the fields they move.
struct PressSliderSet {
    QString caption;
    std::vector<SliderField> fields;
};

// The range a slider on the field starts with, by its unit: an angle in degrees from
// −360 to 360 by 15, any other number from −5 to 5 by 0.1; none for a field whose text is
// no number (a formula) or may be left empty.
std::optional<SliderRange> sliderRangeOf(const FieldRecord& field);

// The fields of the dialog a slider can move, in the dialog's order.
std::vector<SliderField> slidersOf(const DialogFields& dialog);

// The slider of a typed formula's parameter.
SliderField parameterSlider(QChar letter);

// The parameters a press's formula uses, as letters ("ak"); empty for a press without.
using ParameterLetters = std::function<QString(const Press&)>;
// The sliders a press offers, for the windows that move them.
using PressSliders = std::function<PressSliderSet(const Press&)>;

} // namespace quillon
