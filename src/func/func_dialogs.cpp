#include "func/func_dialogs.h"

#include "func/func_windows.h"

namespace quillon {

DialogEntries funcDialogs()
{
    return {{"actFunc", [](PlotHost& host) -> QWidget* { return new frmFunc(host); }}};
}

} // namespace quillon
