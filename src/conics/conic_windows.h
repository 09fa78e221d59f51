#pragma once

#include "conics/conic_fields.h"
#include "shell/plot_dialog.h"

namespace quillon {

// x² + y² = r².
class frmYuan : public PlotDialog {
    Q_OBJECT
public:
    explicit frmYuan(PlotHost& host);
};

// x²/a² + y²/b² = 1.
class frmTuoYuan : public PlotDialog {
    Q_OBJECT
public:
    explicit frmTuoYuan(PlotHost& host);
};

// x²/a² − y²/b² = 1 or y²/a² − x²/b² = 1, side by side behind their option buttons.
class frmShuangQuXian : public PlotDialog {
    Q_OBJECT
public:
    explicit frmShuangQuXian(PlotHost& host);
};

// y² = p·x or x² = p·y over a range; typing a parameter presets the range by its sign.
class frmPaoWuXian : public PlotDialog {
    Q_OBJECT
public:
    explicit frmPaoWuXian(PlotHost& host);
};

} // namespace quillon
