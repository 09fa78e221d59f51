#pragma once

#include "shell/plot_host.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace quillon {

// How the main window opens the dialog of one of its function buttons.
struct DialogEntry {
    const char* button;  // objectName of the main window's button
    const char* caption; // UTF-8, the button's caption: the dialog's function
    std::function<QWidget*(PlotHost&)> create;
};

using DialogEntries = std::vector<DialogEntry>;

} // namespace quillon
