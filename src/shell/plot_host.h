#pragma once

#include "core/plot/canvas.h"
#include "core/plot/plot_procedure.h"
#include "core/view/press_document.h"

namespace quillon {

// What a dialog's OK draws on and reads: the main window's canvas, its check boxes and
// its way of showing messages. It outlives every dialog.
class PlotHost {
public:
    virtual ~PlotHost() = default;
    virtual Canvas& canvas() = 0;
    virtual PlotOptions plotOptions() const = 0;
    virtual MessageSink& messages() = 0;
    // The canvas was drawn on and must be shown again.
    virtual void canvasChanged() = 0;
    // A dialog's OK has just run this press on the canvas: it goes into the document.
    virtual void pressed(const Press& press, bool drawn) = 0;
};

} // namespace quillon
