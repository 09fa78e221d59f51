#pragma once

#include <QString>

#include <optional>

namespace quillon {

// A step between ticks chosen by hand: a plain number (0.5, 2) or a multiple of π over a
// whole number (π/6, 2π, 3π/4), kept as typed so that it can be written back.
struct TickStep {
    QString text;         // as typed, e.g. "π/6"
    double value = 0;     // world units
    long long piTimes = 0; // the step is piTimes·π/piOver …
    long long piOver = 0;  // … when piOver > 0, else plain
    bool inPi() const { return piOver > 0; }
};

// The steps of the two axes; an axis without one chooses its own.
struct TickSteps {
    std::optional<TickStep> x;
    std::optional<TickStep> y;
};

// The step in the text ("π/6", "pi/12", "2π", "0.5", full-width digits too), or nothing
// when it is none or not above 0.
std::optional<TickStep> readTickStep(const QString& text);

} // namespace quillon
