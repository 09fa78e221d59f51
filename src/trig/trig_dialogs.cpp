#include "trig/trig_dialogs.h"

#include "trig/trig_windows.h"

namespace quillon {

DialogEntries trigDialogs()
{
    return {
        {"cmdSin", [](PlotHost& host) -> QWidget* { return new frmSin(host); }},
        {"cmdCos", [](PlotHost& host) -> QWidget* { return new frmCos(host); }},
        {"cmdTg", [](PlotHost& host) -> QWidget* { return new frmTan(host); }},
        {"cmdCtg", [](PlotHost& host) -> QWidget* { return new frmCtg(host); }},
    };
}

} // namespace quillon
