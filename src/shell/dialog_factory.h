#pragma once

#include "core/view/press_document.h"
#include "core/view/field_slider.h"
#include "core/view/session_file.h"
#include "core/view/transform_step.h"
#include "shell/plot_host.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace quillon {

// How the main window opens the dialog of one of its function buttons or menu entries.
struct DialogEntry {
    const char* button;  // objectName of the main window's button or the canvas's action
    const char* caption; // UTF-8, the button's caption: the dialog's function
    std::function<QWidget*(PlotHost&)> create;
};

using DialogEntries = std::vector<DialogEntry>;

// What the composition root gives the main window: the dialogs of its buttons, the
// runner that replays their presses from the document and the check of a session's.
struct ProgramPlots {
    DialogEntries dialogs;
    PressRunner runner;
    PressCheck check;
    // The sliders a press offers in the presentation window; none when not given.
    PressSliders sliders = {};
    // The transformation steps the presentation window shows; none when not given.
    PressSteps steps = {};
};

} // namespace quillon
