/*
 * Builds the four conic dialogs, each showing its equation as a row of separate letters,
 * exponents, signs and entry fields placed in twips. The constructors share one path: the dialog's
 * record gives the caption, window name and field definitions, small helpers create the child
 * widgets, and the two push buttons are handed to the base class. The record names used here match
 * the keys of the member tables, which ties a widget to the text it supplies. Child widgets must
 * all exist before the closing call that sends the decorations back.
 */
#include "conics/conic_windows.h"

#include "shell/field_controls.h"
#include "shell/fonts.h"
#include "shell/form_line.h"
#include "shell/twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quillon {
namespace {

// The faces of the equations: letters, raised exponents, signs and the fields.
QFont letterFont()
{
    return formFont(TimesFace, 26.25);
}
// Three fifths of the letter size (15.75 to 26.25). The font only makes the digit smaller; what
// raises it is the higher top given in the layout, such as 840 against 907 for the x of the
// circle.
QFont exponentFont()
{
    return formFont(TimesFace, 15.75);
}
QFont signFont()
{
    return formFont(SongFace, 26.25);
}
QFont fieldFont()
{
    return formFont(SongFace, 15);
}

// A label that sizes itself to its text once font and text are set.
QLabel* addLabel(QWidget* parent, const char* name, const char* caption, Twips where,
                 const QFont& font)
{
    auto* label = addControl<QLabel>(parent, name, where);
    label->setFont(font);
    label->setText(QString::fromUtf8(caption));
    // Replaces the width and height passed in, so only the left and top of the layout box last. It
    // has to follow both the font and the text, as the size is worked out from them.
    label->adjustSize();
    return label;
}

enum class Align { Left, Centre };

// No position is passed, unlike for labels: it has to come with the record. Left does nothing here
// and keeps the alignment the field was created with.
QLineEdit* addField(QWidget* parent, const FieldRecord& record, Align align, const QFont& font)
{
    QLineEdit* field = fieldFrom(parent, record);
    field->setFont(font);
    if (align == Align::Centre)
        field->setAlignment(Qt::AlignCenter);
    return field;
}


// Option buttons stand without captions in front of their equations; those of one window
// form one group.
// A fraction bar.
void addBar(QWidget* parent, const char* name, QPoint fromTwips, QPoint toTwips)
{
    // No pointer is kept, so the bar's lifetime rests on the parent handed to it.
    new FormLine(parent, name, fromTwips, toTwips, 2);
}

} // namespace

frmYuan::frmYuan(PlotHost& host)
    : PlotDialog(host, QString::fromUtf8(circleDialog().caption), 4680, 3195, Border::Sizable)
{
    const DialogFields& d = circleDialog();
    setObjectName(QString::fromLatin1(d.window));
    followRecords(d);
    addLabel(this, "labX", "x", {960, 907, 255, 480}, letterFont());
    addLabel(this, "Label1", "2", {1200, 840, 165, 345}, exponentFont());
    addLabel(this, "Label4", "+", {1560, 885, 270, 525}, signFont());
    addLabel(this, "Label2", "y", {2040, 847, 255, 600}, letterFont());
    addLabel(this, "Label3", "2", {2280, 840, 165, 345}, exponentFont());
    addLabel(this, "Label5", "=", {2760, 885, 270, 525}, signFont());
    addField(this, d.field("txtR"), Align::Centre, fieldFont());
    // The exponent stands after the field, so the user enters r itself and not r².
    addLabel(this, "Label7", "2", {3480, 720, 165, 345}, exponentFont());
    QPushButton* ok = addButton(this, "Command1", "确定", {720, 2400, 735, 375});
    QPushButton* exit = addButton(this, "Command2", "退出", {2520, 2400, 735, 375});
    // The OK button goes first. Both arguments have the same type, so swapping them would still
    // compile.
    setButtons(ok, exit);
    // Comes after the last child, because Qt stacks a new child above its older siblings. A label
    // added later could cover a field it overlaps.
    sendDecorationsBack(this);
}



frmTuoYuan::frmTuoYuan(PlotHost& host)
    : PlotDialog(host, QString::fromUtf8(ellipseDialog().caption), 4680, 3195, Border::Sizable)
{
    const DialogFields& d = ellipseDialog();
    setObjectName(QString::fromLatin1(d.window));
    followRecords(d);
    addLabel(this, "labX", "x", {1080, 480, 255, 480}, letterFont());
    addLabel(this, "Label1", "2", {1320, 480, 165, 345}, exponentFont());
    addLabel(this, "Label2", "y", {2280, 360, 255, 600}, letterFont());
    addLabel(this, "Label3", "2", {2520, 360, 165, 345}, exponentFont());
    // Both bars lie at 1080 and are 600 long. The signs are set at 840 with a box 525 high, which
    // puts their middle near 1102, about level with the bars.
    addBar(this, "Line1", {960, 1080}, {1560, 1080});
    addBar(this, "Line2", {2040, 1080}, {2640, 1080});
    addLabel(this, "Label4", "+", {1680, 840, 270, 525}, signFont());
    addLabel(this, "Label5", "=1", {2880, 840, 540, 525}, signFont());
    addField(this, d.field("txtA"), Align::Centre, fieldFont());
    addLabel(this, "Label6", "2", {1320, 1080, 165, 345}, exponentFont());
    addField(this, d.field("txtB"), Align::Centre, fieldFont());
    addLabel(this, "Label7", "2", {2400, 1080, 165, 345}, exponentFont());
    QPushButton* ok = addButton(this, "Command1", "确定", {840, 2400, 735, 375});
    QPushButton* exit = addButton(this, "Command2", "退出", {2640, 2400, 735, 375});
    setButtons(ok, exit);
    sendDecorationsBack(this);
}



// The second equation repeats the first 3360 twips to the right: the option moves from 240 to
// 3600, the first bar from 600 to 3960, the minus from 1320 to 4680. Moving one part means moving
// its partner too. The letters x and y change places, so txtA2 belongs to y.
frmShuangQuXian::frmShuangQuXian(PlotHost& host)
    : PlotDialog(host, QString::fromUtf8(hyperbolaDialog().caption), 6660, 2355, Border::Sizable)
{
    const DialogFields& d = hyperbolaDialog();
    setObjectName(QString::fromLatin1(d.window));
    // The start state agrees with Option1 = true in HyperbolaFields. The lookup result is
    // dereferenced at once, so the record must hold an option of this name.
    optionFrom(this, *d.option(u"Option1"), {240, 600, 255, 375})->setChecked(true);
    addLabel(this, "labX", "x", {720, 240, 255, 480}, letterFont());
    addLabel(this, "Label1", "2", {960, 240, 165, 345}, exponentFont());
    addBar(this, "Line1", {600, 830}, {1200, 830});
    addField(this, d.field("txtA1"), Align::Centre, fieldFont());
    addLabel(this, "Label6", "2", {960, 840, 165, 345}, exponentFont());
    addLabel(this, "Label4", "-", {1320, 580, 270, 525}, signFont());
    addLabel(this, "Label2", "y", {1920, 120, 255, 600}, letterFont());
    addLabel(this, "Label3", "2", {2160, 120, 165, 345}, exponentFont());
    addBar(this, "Line2", {1680, 830}, {2280, 830});
    addField(this, d.field("txtB1"), Align::Centre, fieldFont());
    addLabel(this, "Label7", "2", {2040, 840, 165, 345}, exponentFont());
    addLabel(this, "Label5", "=1", {2520, 600, 540, 525}, signFont());
    // Has no member of its own in HyperbolaFields: choosing it shows there as Option1 being false,
    // which selects txtA2 and txtB2.
    optionFrom(this, *d.option(u"Option2"), {3600, 600, 255, 375});
    addLabel(this, "Label8", "y", {4080, 240, 255, 600}, letterFont());
    addLabel(this, "Label9", "2", {4320, 240, 165, 345}, exponentFont());
    addBar(this, "Line3", {3960, 830}, {4560, 830});
    addField(this, d.field("txtA2"), Align::Centre, fieldFont());
    addLabel(this, "Label13", "2", {4320, 840, 165, 345}, exponentFont());
    addLabel(this, "Label12", "-", {4680, 580, 270, 525}, signFont());
    addLabel(this, "Label10", "x", {5160, 240, 255, 600}, letterFont());
    addLabel(this, "Label11", "2", {5520, 120, 165, 345}, exponentFont());
    addBar(this, "Line4", {5040, 830}, {5640, 830});
    addField(this, d.field("txtB2"), Align::Centre, fieldFont());
    addLabel(this, "Label14", "2", {5400, 840, 165, 345}, exponentFont());
    addLabel(this, "Label15", "=1", {5880, 600, 540, 525}, signFont());
    QPushButton* ok = addButton(this, "cmdOK", "确定", {1800, 1800, 735, 375});
    QPushButton* exit = addButton(this, "cmdCancel", "退出", {3360, 1800, 735, 375});
    setButtons(ok, exit);
    sendDecorationsBack(this);
}



frmPaoWuXian::frmPaoWuXian(PlotHost& host)
    : PlotDialog(host, QString::fromUtf8(parabolaDialog().caption), 4845, 2415, Border::Sizable)
{
    const DialogFields& d = parabolaDialog();
    setObjectName(QString::fromLatin1(d.window));
    optionFrom(this, *d.option(u"Option1"), {240, 465, 255, 375})->setChecked(true);
    addLabel(this, "Label2", "y", {600, 240, 255, 600}, letterFont());
    addLabel(this, "Label3", "2", {840, 240, 165, 345}, exponentFont());
    addLabel(this, "Label5", "=", {960, 360, 270, 525}, signFont());
    // No exponent follows this field or txtP2, so the number is taken as p directly, not squared.
    addField(this, d.field("txtP1"), Align::Left, fieldFont());
    addLabel(this, "labX", "x", {1920, 280, 255, 600}, letterFont());
    optionFrom(this, *d.option(u"Option2"), {2640, 465, 255, 375});
    addLabel(this, "Label11", "x", {3000, 240, 255, 600}, letterFont());
    addLabel(this, "Label10", "2", {3240, 240, 165, 345}, exponentFont());
    addLabel(this, "Label9", "=", {3360, 360, 270, 525}, signFont());
    addField(this, d.field("txtP2"), Align::Left, fieldFont());
    addLabel(this, "Label8", "y", {4320, 240, 255, 600}, letterFont());
    // One range serves both equations, which is why the label beside it reads x(y): the limits
    // apply to x with Option1 and to y with Option2.
    addField(this, d.field("txtMin"), Align::Centre, defaultFormFont());

    // Keeps its size from the layout and stands on the menu colour.
    auto* Label4 = addControl<QLabel>(this, "Label4", {1800, 1200, 1455, 375});
    Label4->setFont(formFont(SongFace, 15.75));
    Label4->setText(QStringLiteral("≤x(y)≤"));
    // The box is not shrunk to its text, so the vertical alignment shows; a QLabel would otherwise
    // centre the text in the height.
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette menuColour = Label4->palette();
    // Changes a copy of the palette, which takes effect only through setPalette below. The colour
    // is read once, while the dialog is built.
    menuColour.setColor(QPalette::Window,
                        QApplication::palette("QMenu").color(QPalette::Window));
    Label4->setPalette(menuColour);
    // Without this a child label leaves its background unpainted and the Window colour just set
    // would not appear.
    Label4->setAutoFillBackground(true);

    addField(this, d.field("txtMax"), Align::Centre, defaultFormFont());
    QPushButton* ok = addButton(this, "cmdOK", "确定", {1320, 1800, 735, 375});
    QPushButton* exit = addButton(this, "cmdCancel", "退出", {2880, 1800, 735, 375});
    setButtons(ok, exit);
    sendDecorationsBack(this);

    followRecords(d);
}



} // namespace quillon
