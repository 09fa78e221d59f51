/*
 * Builds the table that ties each conic's command name to its dialog caption, taken from the
 * shared field descriptions, and to a function that makes a new window for a plot host.
 */
#include "conics/conic_dialogs.h"

#include "conics/conic_windows.h"

namespace quillon {

DialogEntries conicDialogs()
{
    return {
        {"cmdYuan", circleDialog().caption, [](PlotHost& host) -> QWidget* { return new frmYuan(host); }},
        {"cmdTuoYuan", ellipseDialog().caption,
         [](PlotHost& host) -> QWidget* { return new frmTuoYuan(host); }},
        {"cmdShuanQuXian", hyperbolaDialog().caption,
         [](PlotHost& host) -> QWidget* { return new frmShuangQuXian(host); }},
        {"cmdPaoWuXian", parabolaDialog().caption,
         [](PlotHost& host) -> QWidget* { return new frmPaoWuXian(host); }},
    };
}

} // namespace quillon
