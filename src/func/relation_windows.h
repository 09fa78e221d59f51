#pragma once

#include "shell/plot_dialog.h"

namespace quillon {

// A relation in x and y typed as one line, over the ranges of both axes.
class frmRelation : public PlotDialog {
    Q_OBJECT
public:
    explicit frmRelation(PlotHost& host);

protected:
    void pressRefused() override;
};

} // namespace quillon
