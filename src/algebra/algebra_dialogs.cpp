#include "algebra/algebra_dialogs.h"

#include "algebra/algebra_windows.h"

namespace quillon {

DialogEntries algebraDialogs()
{
    return {
        {"cdmXmn", [](PlotHost& host) -> QWidget* { return new frmXmn(host); }},
        {"cmdAx", [](PlotHost& host) -> QWidget* { return new frmAx(host); }},
        {"cmdLogx", [](PlotHost& host) -> QWidget* { return new frmLogx(host); }},
    };
}

} // namespace quillon
