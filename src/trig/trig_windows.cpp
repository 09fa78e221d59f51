#include "trig/trig_windows.h"

#include "shell/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quillon {
namespace {

// What sets one angle dialog apart from the others.
struct AngleLook {
    const char* caption;
    int clientHeight; // twips
    int shift;        // twips every control stands right of the sine's places
    int okShift;      // the same for the OK button
    bool endAngleFirst; // the end angle leads the tab order, else the start angle does
};

AngleLook lookOf(AngleCurve curve)
{
    switch (curve) {
    case AngleCurve::Sine:
        return {"正弦函数", 1935, 0, 0, true};
    case AngleCurve::Cosine:
        return {"余弦函数", 1935, 240, 720, true};
    case AngleCurve::Tangent:
        return {"正切函数", 1935, 0, 0, false};
    case AngleCurve::Cotangent:
        break;
    }
    return {"余切函数", 1965, 0, 0, false};
}

constexpr int ClientWidth = 4680;

void addLabel(QWidget* parent, const char* name, const char* caption, Twips where)
{
    auto* label = addControl<QLabel>(parent, name, where);
    label->setText(QString::fromUtf8(caption));
    label->adjustSize(); // labels size themselves to their text
}

QLineEdit* addField(QWidget* parent, const char* name, const QString& text, Twips where)
{
    auto* field = addControl<QLineEdit>(parent, name, where);
    field->setText(text);
    return field;
}


} // namespace

AngleDialog::AngleDialog(PlotHost& host, AngleCurve curve)
    : PlotDialog(host, QString::fromUtf8(lookOf(curve).caption), ClientWidth,
                 lookOf(curve).clientHeight, Border::Sizable),
      curve_(curve)
{
    const AngleLook look = lookOf(curve);
    const int s = look.shift;
    const AngleFields defaults = defaultFields(curve);

    addLabel(this, "Label1", "起始角度", {360 + s, 240, 720, 180});
    txtStartAngle_ = addField(this, "txtStartAngle", defaults.txtStartAngle, {1200 + s, 240, 615, 270});
    addLabel(this, "Label2", "终止角度", {2160 + s, 240, 720, 180});
    txtEndAngle_ = addField(this, "txtEndAngle", defaults.txtEndAngle, {3000 + s, 240, 615, 270});
    addLabel(this, "Label3", "A=", {480 + s, 720, 180, 180});
    txtA_ = addField(this, "txtA", defaults.txtA, {840 + s, 720, 615, 270});
    addLabel(this, "Label4", "W=", {1680 + s, 720, 180, 180});
    txtW_ = addField(this, "txtW", defaults.txtW, {1920 + s, 720, 615, 270});
    addLabel(this, "Label5", "Fi=", {2640 + s, 720, 270, 180});
    txtFi_ = addField(this, "txtFi", defaults.txtFi, {3000 + s, 720, 615, 270});
    QPushButton* cmdOK = addButton(this, "cmdOK", "确定", {960 + look.okShift, 1320, 615, 255});
    QPushButton* cmdExit = addButton(this, "cmdExit", "取消", {2400 + s, 1320, 615, 255});
    setButtons(cmdOK, cmdExit);
    sendDecorationsBack(this);

    if (look.endAngleFirst) {
        chainTabOrder({txtEndAngle_, cmdExit, cmdOK, txtFi_, txtW_, txtA_, txtStartAngle_});
        txtEndAngle_->setFocus();
    } else {
        chainTabOrder({txtStartAngle_, txtA_, txtW_, txtFi_, cmdOK, cmdExit, txtEndAngle_});
        txtStartAngle_->setFocus();
    }
}

AngleFields AngleDialog::fields() const
{
    return {txtStartAngle_->text(), txtEndAngle_->text(), txtA_->text(), txtW_->text(),
            txtFi_->text()};
}

void AngleDialog::okClicked()
{
    finishPlot(plotAngleCurve(curve_, fields(), plotContext()));
}

frmSin::frmSin(PlotHost& host) : AngleDialog(host, AngleCurve::Sine)
{
    setObjectName(QStringLiteral("frmSin"));
}

frmCos::frmCos(PlotHost& host) : AngleDialog(host, AngleCurve::Cosine)
{
    setObjectName(QStringLiteral("frmCos"));
}

frmTan::frmTan(PlotHost& host) : AngleDialog(host, AngleCurve::Tangent)
{
    setObjectName(QStringLiteral("frmTan"));
}

frmCtg::frmCtg(PlotHost& host) : AngleDialog(host, AngleCurve::Cotangent)
{
    setObjectName(QStringLiteral("frmCtg"));
}

} // namespace quillon
