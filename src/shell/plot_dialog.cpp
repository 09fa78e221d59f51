#include "shell/plot_dialog.h"

#include "shell/field_controls.h"
#include "shell/twips.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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

void PlotDialog::followOptions(const DialogFields& dialog)
{
    options_ = &dialog;
    for (const OptionRecord& option : dialog.options) {
        if (!option.focus && option.presets.empty())
            continue;
        auto* button = findChild<QRadioButton*>(QString::fromLatin1(option.name));
        connect(button, &QRadioButton::clicked, this, [this, &option] { chooseOption(option); });
        button->installEventFilter(this);
    }
}

void PlotDialog::chooseOption(const OptionRecord& option)
{
    if (option.focus)
        findChild<QWidget*>(QString::fromLatin1(option.focus))->setFocus();
    applyPresets(this, option.presets);
}

// An arrow key clicks the next option button and only then gives it the focus, which
// would undo the focus move of its handler: move the focus again once the key is done.
bool PlotDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    watched->event(event);
    auto* chosen = qobject_cast<QRadioButton*>(focusWidget());
    if (chosen && chosen != watched && chosen->isChecked()) {
        const OptionRecord* option = options_->option(chosen->objectName());
        if (option && option->focus)
            findChild<QWidget*>(QString::fromLatin1(option->focus))->setFocus();
    }
    return true;
}

PlotContext PlotDialog::plotContext() const
{
    return PlotContext{programPlotState(), host_.canvas(), host_.messages(), host_.plotOptions()};
}

Press PlotDialog::pressOfControls() const
{
    Press press{objectName(), {}, {}, host_.plotOptions()};
    for (const QLineEdit* field : findChildren<QLineEdit*>())
        press.texts[field->objectName()] = field->text();
    for (const QRadioButton* option : findChildren<QRadioButton*>()) {
        if (option->isChecked())
            press.option = option->objectName();
    }
    return press;
}

void PlotDialog::finishPlot(bool drawn)
{
    host_.pressed(pressOfControls(), drawn);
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
