#pragma once

#include "func/func_plots.h"
#include "shell/plot_dialog.h"

#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace quillon {

// A function typed as a formula, in one of four forms chosen by option buttons, over
// the range of its variable and, when given, a range of the vertical axis.
class frmFunc : public PlotDialog {
    Q_OBJECT
public:
    explicit frmFunc(PlotHost& host);

protected:
    void okClicked() override;

private:
    FuncFields fields() const;
    FuncForm form() const;
    void showVariable();

    QLineEdit* txtExpr_ = nullptr;
    QLineEdit* txtXMin_ = nullptr;
    QLineEdit* txtXMax_ = nullptr;
    QLineEdit* txtYMin_ = nullptr;
    QLineEdit* txtYMax_ = nullptr;
    std::array<QRadioButton*, 4> options_{};
    QLabel* lblRange_ = nullptr;
};

} // namespace quillon
