#pragma once

#include "shell/plot_host.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace quillon {

// How the main window opens the dialog of one of its function buttons or menu entries.
struct DialogEntry {
    const char* button; // objectName of the main window's button or the canvas's action
    std::function<QWidget*(PlotHost&)> create;
};

using DialogEntries = std::vector<DialogEntry>;

} // namespace quillon
