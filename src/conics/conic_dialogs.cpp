#include "conics/conic_dialogs.h"

#include "conics/conic_windows.h"

namespace quillon {

DialogEntries conicDialogs()
{
    return {
        {"cmdYuan", [](PlotHost& host) -> QWidget* { return new frmYuan(host); }},
        {"cmdTuoYuan", [](PlotHost& host) -> QWidget* { return new frmTuoYuan(host); }},
        {"cmdShuanQuXian", [](PlotHost& host) -> QWidget* { return new frmShuangQuXian(host); }},
        {"cmdPaoWuXian", [](PlotHost& host) -> QWidget* { return new frmPaoWuXian(host); }},
    };
}

} // namespace quillon
