#include "trig/trig_windows.h"

#include "shell/field_controls.h"
#include "shell/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quillon {
namespace {

// What sets one angle dialog apart from the others besides its fields.
struct AngleLook {
    int clientHeight; // twips
    int okShift;      // twips the OK button stands right of the sine's place
    bool endAngleFirst; // the end angle leads the tab order, else the start angle does
};

AngleLook lookOf(AngleCurve curve)
{
    switch (curve) {
    case AngleCurve::Sine:
        return {1935, 0, true};
    case AngleCurve::Cosine:
        return {1935, 720, true};
    case AngleCurve::Tangent:
        return {1935, 0, false};
    case AngleCurve::Cotangent:
        break;
    }
    return {1965, 0, false};
}

constexpr int ClientWidth = 4680;

// A label that stands for the field after it, its buddy.
QLineEdit* addLabelledField(QWidget* parent, const char* name, const char* caption,
                            Twips where, const FieldRecord& field)
{
    auto* label = addControl<QLabel>(parent, name, where);
    label->setText(QString::fromUtf8(caption));
    label->adjustSize(); // labels size themselves to their text
    QLineEdit* edit = fieldFrom(parent, field);
    label->setBuddy(edit);
    return edit;
}

} // namespace

AngleDialog::AngleDialog(PlotHost& host, AngleCurve curve)
    : PlotDialog(host, QString::fromUtf8(angleDialog(curve).caption), ClientWidth,
                 lookOf(curve).clientHeight, Border::Sizable)
{
    const AngleLook look = lookOf(curve);
    const int s = angleShift(curve);
    const DialogFields& d = angleDialog(curve);
    setObjectName(QString::fromLatin1(d.window));
    followRecords(d);

    // The angles' labels read as their fields' spoken names.
    const FieldRecord& start = d.field("txtStartAngle");
    const FieldRecord& end = d.field("txtEndAngle");
    QLineEdit* txtStartAngle = addLabelledField(this, "Label1", start.spoken, {360 + s, 240, 720, 180}, start);
    QLineEdit* txtEndAngle = addLabelledField(this, "Label2", end.spoken, {2160 + s, 240, 720, 180}, end);
    QLineEdit* txtA = addLabelledField(this, "Label3", "A=", {480 + s, 720, 180, 180}, d.field("txtA"));
    QLineEdit* txtW = addLabelledField(this, "Label4", "W=", {1680 + s, 720, 180, 180}, d.field("txtW"));
    QLineEdit* txtFi = addLabelledField(this, "Label5", "Fi=", {2640 + s, 720, 270, 180}, d.field("txtFi"));
    QPushButton* cmdOK = addButton(this, "cmdOK", "确定", {960 + look.okShift, 1320, 615, 255});
    QPushButton* cmdExit = addButton(this, "cmdExit", "取消", {2400 + s, 1320, 615, 255});
    setButtons(cmdOK, cmdExit);
    sendDecorationsBack(this);

    if (look.endAngleFirst) {
        chainTabOrder({txtEndAngle, cmdExit, cmdOK, txtFi, txtW, txtA, txtStartAngle});
        txtEndAngle->setFocus();
    } else {
        chainTabOrder({txtStartAngle, txtA, txtW, txtFi, cmdOK, cmdExit, txtEndAngle});
        txtStartAngle->setFocus();
    }
}



frmSin::frmSin(PlotHost& host) : AngleDialog(host, AngleCurve::Sine) {}

frmCos::frmCos(PlotHost& host) : AngleDialog(host, AngleCurve::Cosine) {}

frmTan::frmTan(PlotHost& host) : AngleDialog(host, AngleCurve::Tangent) {}

frmCtg::frmCtg(PlotHost& host) : AngleDialog(host, AngleCurve::Cotangent) {}

} // namespace quillon
