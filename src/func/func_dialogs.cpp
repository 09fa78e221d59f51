/*
 * Pairs each menu action with the caption from its dialog's field table and a function that builds
 * a new window for the host.
 */
#include "func/func_dialogs.h"

#include "func/func_fields.h"
#include "func/func_windows.h"
#include "func/relation_fields.h"
#include "func/relation_windows.h"

namespace quillon {

DialogEntries funcDialogs()
{
    return {{"actFunc", funcDialog().caption, [](PlotHost& host) -> QWidget* { return new frmFunc(host); }},
            {"actRelation", relationDialog().caption, [](PlotHost& host) -> QWidget* { return new frmRelation(host); }}};
}

} // namespace quillon
