#pragma once

#include "core/plot/plot_procedure.h"
#include "core/view/press_document.h"

namespace quillon {

// What a dialog's OK hands its press to: the main window, which runs it on its canvas and
// plot state through the runner that replays its document, records it and shows it. It
// outlives every dialog.
class PlotHost {
public:
    virtual ~PlotHost() = default;
    // The main window's two check boxes, which every press carries.
    virtual PlotOptions plotOptions() const = 0;
    // Runs the press of a dialog's OK; returns whether it drew.
    virtual bool press(const Press& press) = 0;
};

} // namespace quillon
