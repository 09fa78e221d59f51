#pragma once

#include "shell/plot_dialog.h"
#include "trig/trig_fields.h"

namespace quillon {

// The window shared by the four angle dialogs: start and end angle, A, W and Fi, OK and
// exit. The curve decides the caption, the places, the defaults and the tab order.
class AngleDialog : public PlotDialog {
    Q_OBJECT
protected:
    AngleDialog(PlotHost& host, AngleCurve curve);
};

// y = A·sin(W·x + Fi).
class frmSin : public AngleDialog {
    Q_OBJECT
public:
    explicit frmSin(PlotHost& host);
};

// y = A·cos(W·x + Fi).
class frmCos : public AngleDialog {
    Q_OBJECT
public:
    explicit frmCos(PlotHost& host);
};

// y = A·tan(W·x + Fi).
class frmTan : public AngleDialog {
    Q_OBJECT
public:
    explicit frmTan(PlotHost& host);
};

// y = 1 / (A·tan(W·x + Fi)).
class frmCtg : public AngleDialog {
    Q_OBJECT
public:
    explicit frmCtg(PlotHost& host);
};

} // namespace quillon
