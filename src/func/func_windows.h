#pragma once

#include "func/func_fields.h"
#include "shell/plot_dialog.h"

#include <array>

class QLabel;
class QRadioButton;

namespace quillon {

// A function typed as a formula, in one of four forms chosen by option buttons, over
// the range of its variable and, when given, a range of the vertical axis.
class frmFunc : public PlotDialog {
    Q_OBJECT
public:
    explicit frmFunc(PlotHost& host);

protected:
    void pressRefused() override;

private:
    FuncForm form() const;
    void showVariable();

    std::array<QRadioButton*, 4> options_{};
    QLabel* lblRange_ = nullptr;
};

} // namespace quillon
