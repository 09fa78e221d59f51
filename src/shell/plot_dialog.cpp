#include "shell/plot_dialog.h"

#include "shell/twips.h"

#include <QKeyEvent>
#include <QPushButton>

namespace quillon {

PlotDialog::PlotDialog(PlotHost& host, const QString& caption, int clientWidthTwips,
                       int clientHeightTwips, Border border)
    : QWidget(nullptr), host_(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    const bool fixed = border == Border::FixedSingle;
    if (fixed) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    }
    setClientSize(this, clientWidthTwips, clientHeightTwips, fixed);
}

void PlotDialog::setButtons(QPushButton* ok, QPushButton* exit)
{
    ok_ = ok;
    exit_ = exit;
    connect(ok, &QPushButton::clicked, this, &PlotDialog::okClicked);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

PlotContext PlotDialog::plotContext() const
{
    return PlotContext{programPlotState(), host_.canvas(), host_.messages(), host_.plotOptions()};
}

void PlotDialog::finishPlot(bool drawn)
{
    host_.canvasChanged();
    if (drawn)
        close();
}

void PlotDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()))
            focused->click();
        else if (ok_)
            ok_->click();
        return;
    case Qt::Key_Escape:
        if (exit_)
            exit_->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace quillon
