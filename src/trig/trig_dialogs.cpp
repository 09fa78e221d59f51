/*
 * Pairs each button's name with a caption and a function that makes its window for a given host;
 * no window exists until that function is called. The captions are read from angleDialog, not
 * written again here.
 */
#include "trig/trig_dialogs.h"

#include "trig/trig_windows.h"

namespace quillon {

DialogEntries trigDialogs()
{
    return {
        {"cmdSin", angleDialog(AngleCurve::Sine).caption,
         [](PlotHost& host) -> QWidget* { return new frmSin(host); }},
        {"cmdCos", angleDialog(AngleCurve::Cosine).caption,
         [](PlotHost& host) -> QWidget* { return new frmCos(host); }},
        {"cmdTg", angleDialog(AngleCurve::Tangent).caption,
         [](PlotHost& host) -> QWidget* { return new frmTan(host); }},
        {"cmdCtg", angleDialog(AngleCurve::Cotangent).caption,
         [](PlotHost& host) -> QWidget* { return new frmCtg(host); }},
    };
}

} // namespace quillon
