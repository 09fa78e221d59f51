#pragma once

#include "algebra/algebra_fields.h"
#include "shell/plot_dialog.h"

namespace quillon {

// y = x^k or y = x^(n/m) over xmin..xmax; the fields stand in the formulas.
class frmXmn : public PlotDialog {
    Q_OBJECT
public:
    explicit frmXmn(PlotHost& host);
};

// y = d^x or y = (n/m)^x over xmin..xmax, on light cyan with the bases printed in.
class frmAx : public PlotDialog {
    Q_OBJECT
public:
    explicit frmAx(PlotHost& host);
};

// y = log_d x or y = log_(n/m) x over xmin..xmax; the bases are reached by clicking.
class frmLogx : public PlotDialog {
    Q_OBJECT
public:
    explicit frmLogx(PlotHost& host);
};

} // namespace quillon
