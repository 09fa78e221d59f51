#pragma once

#include "algebra/algebra_plots.h"
#include "shell/plot_dialog.h"

class QLineEdit;
class QRadioButton;

namespace quillon {

// y = x^k or y = x^(n/m) over xmin..xmax; the fields stand in the formulas.
class frmXmn : public PlotDialog {
    Q_OBJECT
public:
    explicit frmXmn(PlotHost& host);

protected:
    void okClicked() override;

private:
    PowerFields fields() const;

    QRadioButton* Option1_ = nullptr;
    QRadioButton* Option2_ = nullptr;
    QLineEdit* txtK_ = nullptr;
    QLineEdit* txtN_ = nullptr;
    QLineEdit* txtM_ = nullptr;
    QLineEdit* txtMin_ = nullptr;
    QLineEdit* txtMax_ = nullptr;
};

// y = d^x or y = (n/m)^x over xmin..xmax, on light cyan with the bases printed in.
class frmAx : public PlotDialog {
    Q_OBJECT
public:
    explicit frmAx(PlotHost& host);

protected:
    void okClicked() override;

private:
    ExponentialFields fields() const;

    QRadioButton* Option2_ = nullptr;
    QLineEdit* txtD_ = nullptr;
    QLineEdit* txtN_ = nullptr;
    QLineEdit* txtM_ = nullptr;
    QLineEdit* txtMin_ = nullptr;
    QLineEdit* txtMax_ = nullptr;
};

// y = log_d x or y = log_(n/m) x over xmin..xmax; the bases are reached by clicking.
class frmLogx : public PlotDialog {
    Q_OBJECT
public:
    explicit frmLogx(PlotHost& host);

protected:
    void okClicked() override;

private:
    LogarithmFields fields() const;

    QRadioButton* Option2_ = nullptr;
    QLineEdit* txtD_ = nullptr;
    QLineEdit* txtN_ = nullptr;
    QLineEdit* txtM_ = nullptr;
    QLineEdit* txtMin_ = nullptr;
    QLineEdit* txtMax_ = nullptr;
};

} // namespace quillon
