/*
 * Pairs each dialog's entry name with its caption and a function that builds a new window for the
 * given plot host on every call.
 */
#include "algebra/algebra_dialogs.h"

#include "algebra/algebra_windows.h"

namespace quillon {

DialogEntries algebraDialogs()
{
    return {
        {"cdmXmn", powerDialog().caption, [](PlotHost& host) -> QWidget* { return new frmXmn(host); }},
        {"cmdAx", exponentialDialog().caption, [](PlotHost& host) -> QWidget* { return new frmAx(host); }},
        {"cmdLogx", logarithmDialog().caption,
         [](PlotHost& host) -> QWidget* { return new frmLogx(host); }},
    };
}

} // namespace quillon
