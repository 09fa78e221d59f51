/*
 * Builds a fixed-size dialog for a typed formula from the records of funcDialog() and keeps the
 * range label in step with the chosen form. The position of the checked button in options_ doubles
 * as the FuncForm value, which the label and the error search both read through form().
 * pressRefused hands the typed texts to errorPlace and moves the caret to the spot it returns.
 */
#include "func/func_windows.h"

#include "func/func_error_place.h"
#include "shell/field_controls.h"
#include "shell/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <optional>

namespace quillon {
namespace {

// The variable each form's range is of, in the order of the option buttons.
constexpr const char* RangeCaptions[] = {"x 从", "y 从", "t 从", "θ 从"};

QLabel* addLabel(QWidget* parent, const char* name, const char* caption, Twips where,
                 QWidget* buddy = nullptr)
{
    auto* label = addControl<QLabel>(parent, name, where);
    label->setText(QString::fromUtf8(caption));
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

} // namespace

frmFunc::frmFunc(PlotHost& host)
    : PlotDialog(host, QString::fromUtf8(funcDialog().caption), 5640, 2880, Border::FixedSingle)
{
    const DialogFields& d = funcDialog();
    setObjectName(QString::fromLatin1(d.window));

    QLineEdit* txtExpr = fieldFrom(this, d.field("txtExpr"));
    addLabel(this, "Label1", "表达式", {240, 270, 780, 255}, txtExpr);
    for (std::size_t i = 0; i < options_.size(); ++i) {
        // The buttons start at 240, 1560, 2880 and 4200; the last ends at 4200 + 1215 = 5415,
        // inside the width of 5640.
        const int left = 240 + 1320 * static_cast<int>(i);
        options_[i] = optionFrom(this, d.options[i], {left, 720, 1215, 300});
        options_[i]->setText(QString::fromUtf8(formCaption(static_cast<FuncForm>(i))));
    }
    // Checked before toggled is connected, or showVariable would run while lblRange_ is still
    // null.
    options_[0]->setChecked(true);
    QLineEdit* txtXMin = fieldFrom(this, d.field("txtXMin"));
    lblRange_ = addLabel(this, "Label2", RangeCaptions[0], {240, 1350, 1140, 255}, txtXMin);
    // A change of choice toggles two buttons, the one left and the one taken, so showVariable runs
    // for both and reads the present state instead of the signal's argument.
    for (QRadioButton* option : options_)
        connect(option, &QRadioButton::toggled, this, &frmFunc::showVariable);
    lblRange_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QLineEdit* txtXMax = fieldFrom(this, d.field("txtXMax"));
    addLabel(this, "Label3", "到", {2400, 1350, 300, 255}, txtXMax);
    QLineEdit* txtYMin = fieldFrom(this, d.field("txtYMin"));
    addLabel(this, "Label4", "纵轴从", {240, 1830, 1140, 255}, txtYMin)
        ->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QLineEdit* txtYMax = fieldFrom(this, d.field("txtYMax"));
    addLabel(this, "Label5", "到", {2400, 1830, 300, 255}, txtYMax);
    addLabel(this, "Label6", "（可不填）", {3720, 1830, 1200, 255});
    QPushButton* cmdOK = addButton(this, "cmdOK", "确定", {1200, 2340, 1095, 375});
    QPushButton* cmdCancel = addButton(this, "cmdCancel", "退出", {3240, 2340, 1095, 375});
    setButtons(cmdOK, cmdCancel);
    sendDecorationsBack(this);

    followRecords(d);
    chainTabOrder({txtExpr, options_[0], options_[1], options_[2], options_[3], txtXMin,
                   txtXMax, txtYMin, txtYMax, cmdOK, cmdCancel});
    txtExpr->setFocus();
}

// Falls back to Graph when no button is checked. The index is cast straight to FuncForm, so
// options_ and RangeCaptions must both keep its order.
FuncForm frmFunc::form() const
{
    for (std::size_t i = 0; i < options_.size(); ++i) {
        if (options_[i]->isChecked())
            return static_cast<FuncForm>(i);
    }
    return FuncForm::Graph;
}

void frmFunc::pressRefused()
{
    // The caret to the place the message names, so that the mistake is where one types.
    const auto text = [this](const char* name) { return findChild<QLineEdit*>(QLatin1String(name))->text(); };
    const std::optional<FieldPlace> place =
        errorPlace({text("txtExpr"), text("txtXMin"), text("txtXMax"), text("txtYMin"), text("txtYMax"), form()});
    if (!place)
        return;
    auto* field = findChild<QLineEdit*>(QLatin1String(place->field));
    field->setFocus();
    field->deselect();
    // The place counts characters from 1 and the caret from 0: character 5 gives position 4, just
    // before it, and a 0 stays at 0.
    field->setCursorPosition(std::max(0, place->character - 1));
}

void frmFunc::showVariable()
{
    lblRange_->setText(QString::fromUtf8(RangeCaptions[static_cast<int>(form())]));
}



} // namespace quillon
