#include "algebra/algebra_windows.h"

#include "shell/fonts.h"
#include "shell/form_line.h"
#include "shell/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quillon {
namespace {

// The light cyan of the exponential and logarithm windows, on which their borderless
// fields look printed into the formula.
constexpr QRgb FormulaCyan = qRgb(128, 255, 255);

constexpr int ClientHeight = 3195;
constexpr qreal CaptionPoints = 26.25; // the large "y=" captions and "≤x≤"

QString text(const char* caption)
{
    return QString::fromUtf8(caption);
}

QRadioButton* addOption(QWidget* parent, const char* name, const char* caption, Twips where)
{
    auto* option = addControl<QRadioButton>(parent, name, where);
    option->setText(text(caption));
    option->setFont(formFont(SongFace, CaptionPoints));
    return option;
}

QLabel* addLabel(QWidget* parent, const char* name, const char* caption, qreal points,
                 Twips where)
{
    auto* label = addControl<QLabel>(parent, name, where);
    label->setText(text(caption));
    label->setFont(formFont(SongFace, points));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLineEdit* addField(QWidget* parent, const char* name, const QString& value, Twips where,
                    bool centred = true)
{
    auto* field = addControl<QLineEdit>(parent, name, where);
    field->setText(value);
    if (centred)
        field->setAlignment(Qt::AlignCenter);
    return field;
}

// A field without a border on the window's cyan, as if printed into the formula.
QLineEdit* addPrintedField(QWidget* parent, const char* name, const QString& value,
                           Twips where, bool centred = true)
{
    QLineEdit* field = addField(parent, name, value, where, centred);
    field->setFrame(false);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor(FormulaCyan));
    field->setPalette(palette);
    return field;
}


void paintCyan(QWidget* window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(FormulaCyan));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

} // namespace

frmXmn::frmXmn(PlotHost& host)
    : PlotDialog(host, text("幂函数"), 4680, ClientHeight, Border::FixedSingle)
{
    setObjectName(QStringLiteral("frmXmn"));
    const PowerFields defaults;

    Option1_ = addOption(this, "Option1", "y=x", {480, 540, 1215, 555});
    Option1_->setChecked(true);
    txtK_ = addField(this, "txtK", defaults.txtK, {1680, 600, 255, 270});
    Option2_ = addOption(this, "Option2", "y=x", {2760, 600, 1215, 495});
    txtN_ = addField(this, "txtN", defaults.txtN, {3960, 240, 255, 270});
    new FormLine(this, "Line1", {3900, 555}, {4260, 555}, 2, true);
    txtM_ = addField(this, "txtM", defaults.txtM, {3960, 600, 255, 270});
    txtMin_ = addField(this, "txtMin", defaults.txtMin, {840, 1560, 495, 270});
    addLabel(this, "Label1", "≤x≤", CaptionPoints, {1440, 1440, 1455, 615});
    txtMax_ = addField(this, "txtMax", defaults.txtMax, {2880, 1560, 495, 270});
    QPushButton* cmdOK = addButton(this, "cmdOK", "确定", {480, 2520, 1095, 375});
    QPushButton* cmdCancel = addButton(this, "cmdCancel", "退出", {2640, 2520, 1095, 375});
    setButtons(cmdOK, cmdCancel);
    sendDecorationsBack(this);

    connect(Option1_, &QRadioButton::clicked, this, &frmXmn::option1Clicked);
    connect(Option2_, &QRadioButton::clicked, this, &frmXmn::option2Clicked);
    chainTabOrder({Option1_, txtK_, Option2_, txtN_, txtM_, txtMin_, txtMax_, cmdOK, cmdCancel});
    Option1_->setFocus();
}

PowerFields frmXmn::fields() const
{
    return {txtK_->text(),   txtN_->text(),   txtM_->text(),
            txtMin_->text(), txtMax_->text(), Option2_->isChecked()};
}

// Each form comes with a range that suits it, whatever had been typed.
void frmXmn::option1Clicked()
{
    txtK_->setFocus();
    txtMin_->setText(QStringLiteral("-2"));
    txtMax_->setText(QStringLiteral("2"));
}

void frmXmn::option2Clicked()
{
    txtM_->setFocus();
    txtMin_->setText(QStringLiteral("0"));
    txtMax_->setText(QStringLiteral("3"));
}

void frmXmn::okClicked()
{
    finishPlot(plotPower(fields(), plotContext()));
}

frmAx::frmAx(PlotHost& host)
    : PlotDialog(host, text("指数函数"), 4680, ClientHeight, Border::FixedSingle)
{
    setObjectName(QStringLiteral("frmAx"));
    paintCyan(this);
    const ExponentialFields defaults;

    QRadioButton* Option1 = addOption(this, "Option1", "y=", {360, 600, 975, 495});
    Option1->setChecked(true);
    txtD_ = addPrintedField(this, "txtD", defaults.txtD, {1320, 720, 375, 375});
    txtD_->setFont(formFont(SongFace, 18));
    addLabel(this, "Label2", "x", 15.75, {1680, 480, 255, 375});
    Option2_ = addOption(this, "Option2", "y=", {2280, 600, 975, 495});
    addLabel(this, "Label3", "( )", 36, {3120, 480, 1695, 855});
    txtN_ = addPrintedField(this, "txtN", defaults.txtN, {3500, 480, 255, 255});
    txtN_->setFont(formFont(SongFace, 12));
    new FormLine(this, "Line1", {3500, 860}, {3750, 860}, 2);
    txtM_ = addPrintedField(this, "txtM", defaults.txtM, {3500, 960, 255, 255});
    txtM_->setFont(formFont(SongFace, 12));
    addLabel(this, "Label1", "x", 15.75, {3960, 240, 255, 375});
    txtMin_ = addField(this, "txtMin", defaults.txtMin, {840, 1680, 495, 270});
    addLabel(this, "Label4", "≤x≤", CaptionPoints, {1440, 1560, 1455, 615});
    txtMax_ = addField(this, "txtMax", defaults.txtMax, {2880, 1680, 495, 270});
    QPushButton* cmdOK = addButton(this, "cmdOK", "确定", {480, 2520, 1095, 375});
    QPushButton* cmdCancel = addButton(this, "cmdCancel", "退出", {2640, 2520, 1095, 375});
    setButtons(cmdOK, cmdCancel);
    // The large parentheses cover the fraction's fields, which must still take clicks.
    sendDecorationsBack(this);

    connect(Option1, &QRadioButton::clicked, this, [this] { txtD_->setFocus(); });
    connect(Option2_, &QRadioButton::clicked, this, [this] { txtM_->setFocus(); });
    chainTabOrder({Option1, txtD_, Option2_, txtN_, txtM_, txtMin_, txtMax_, cmdOK, cmdCancel});
    Option1->setFocus();
}

ExponentialFields frmAx::fields() const
{
    return {txtD_->text(),   txtN_->text(),   txtM_->text(),
            txtMin_->text(), txtMax_->text(), Option2_->isChecked()};
}

void frmAx::okClicked()
{
    finishPlot(plotExponential(fields(), plotContext()));
}

frmLogx::frmLogx(PlotHost& host)
    : PlotDialog(host, text("对数函数"), 5145, ClientHeight, Border::FixedSingle)
{
    setObjectName(QStringLiteral("frmLogx"));
    paintCyan(this);
    const LogarithmFields defaults;

    QRadioButton* Option1 = addOption(this, "Option1", "y=log", {120, 360, 1815, 585});
    Option1->setChecked(true);
    addLabel(this, "Label2", "x", 15.75, {1920, 360, 255, 375});
    txtD_ = addPrintedField(this, "txtD", defaults.txtD, {1920, 720, 495, 300}, false);
    txtD_->setFont(formFont(SongFace, 15));
    Option2_ = addOption(this, "Option2", "y=log", {2520, 360, 1815, 585});
    addLabel(this, "Label1", "x", 15.75, {4320, 360, 255, 375});
    txtN_ = addPrintedField(this, "txtN", defaults.txtN, {4260, 720, 375, 180});
    new FormLine(this, "Line1", {4260, 930}, {4520, 930}, 2, true);
    txtM_ = addPrintedField(this, "txtM", defaults.txtM, {4260, 960, 375, 270});
    txtMin_ = addField(this, "txtMin", defaults.txtMin, {960, 1440, 495, 270});
    addLabel(this, "Label4", "≤x≤", CaptionPoints, {1560, 1320, 1455, 615});
    txtMax_ = addField(this, "txtMax", defaults.txtMax, {3000, 1440, 495, 270});
    QPushButton* cmdOK = addButton(this, "cmdOK", "确定", {600, 2280, 1095, 375});
    QPushButton* cmdCancel = addButton(this, "cmdCancel", "退出", {2880, 2280, 1095, 375});
    setButtons(cmdOK, cmdCancel);
    sendDecorationsBack(this);

    connect(Option1, &QRadioButton::clicked, this, [this] { txtD_->setFocus(); });
    connect(Option2_, &QRadioButton::clicked, this, [this] { txtM_->setFocus(); });
    // Tab skips the bases; a click, or one on an option button, reaches them.
    for (QLineEdit* base : {txtD_, txtN_, txtM_})
        base->setFocusPolicy(Qt::ClickFocus);
    chainTabOrder({cmdOK, cmdCancel, txtMin_, txtMax_, Option1, Option2_});
    cmdOK->setFocus();
}

LogarithmFields frmLogx::fields() const
{
    return {txtD_->text(),   txtN_->text(),   txtM_->text(),
            txtMin_->text(), txtMax_->text(), Option2_->isChecked()};
}

void frmLogx::okClicked()
{
    finishPlot(plotLogarithm(fields(), plotContext()));
}

} // namespace quillon
