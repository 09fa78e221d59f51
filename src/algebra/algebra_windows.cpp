/*
 * Builds the three dialog windows. Field positions come from the records of the dialog functions,
 * while option buttons, captions, fraction bars and push buttons are placed by literal positions
 * here, so moving one side means moving the other. Each constructor makes its controls first, then
 * registers the two buttons, sends the decorations back, hands the records to followRecords, and
 * sets the tab order and the focus last.
 */
#include "algebra/algebra_windows.h"

#include "shell/fonts.h"
#include "shell/field_controls.h"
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

// Shared by all three windows; the lowest buttons end at 2520 + 375 = 2895, which leaves 300 below
// them.
constexpr int ClientHeight = 3195;
constexpr qreal CaptionPoints = 26.25; // the large "y=" captions and "≤x≤"

// Captions such as "≤x≤" and "确定" are UTF-8 bytes; a Latin-1 conversion would turn each byte into
// a character of its own.
QString text(const char* caption)
{
    return QString::fromUtf8(caption);
}

// The caption is passed apart from the record because the record spells the formula out in words,
// while the button shows only the part that the fields complete.
QRadioButton* addOption(QWidget* parent, const OptionRecord& record, const char* caption,
                        Twips where)
{
    QRadioButton* option = optionFrom(parent, record, where);
    option->setText(text(caption));
    option->setFont(formFont(SongFace, CaptionPoints));
    return option;
}

// QLabel centres text vertically by default; top alignment keeps the glyphs at the given corner
// whatever height the box has.
QLabel* addLabel(QWidget* parent, const char* name, const char* caption, qreal points,
                 Twips where)
{
    auto* label = addControl<QLabel>(parent, name, where);
    label->setText(text(caption));
    label->setFont(formFont(SongFace, points));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Passing false for centred leaves the alignment as fieldFrom set it; only the logarithm's txtD
// does so.
QLineEdit* addField(QWidget* parent, const FieldRecord& record, bool centred = true)
{
    QLineEdit* field = fieldFrom(parent, record);
    if (centred)
        field->setAlignment(Qt::AlignCenter);
    return field;
}

// A field without a border on the window's cyan, as if printed into the formula.
QLineEdit* addPrintedField(QWidget* parent, const FieldRecord& record, bool centred = true)
{
    QLineEdit* field = addField(parent, record, centred);
    field->setFrame(false);
    // Only the Base role changes, on a copy of the palette, so the text and selection colours stay
    // as they were.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor(FormulaCyan));
    field->setPalette(palette);
    return field;
}


// Changes the Window role only. Line edits paint their background with Base, so addPrintedField
// colours its own fields, and the range fields made with addField do not turn cyan.
void paintCyan(QWidget* window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(FormulaCyan));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

} // namespace

frmXmn::frmXmn(PlotHost& host)
    : PlotDialog(host, text(powerDialog().caption), 4680, ClientHeight, Border::FixedSingle)
{
    const DialogFields& d = powerDialog();
    setObjectName(QString::fromLatin1(d.window));

    // The result of option() is dereferenced unchecked, so the name must exist in the dialog's
    // records.
    QRadioButton* Option1 = addOption(this, *d.option(u"Option1"), "y=x", {480, 540, 1215, 555});
    // Agrees with Option2 = false, the default in PowerFields.
    Option1->setChecked(true);
    QLineEdit* txtK = addField(this, d.field("txtK"));
    QRadioButton* Option2 = addOption(this, *d.option(u"Option2"), "y=x", {2760, 600, 1215, 495});
    QLineEdit* txtN = addField(this, d.field("txtN"));
    // The fraction bar at y = 555 lies between txtN, which ends at 240 + 270 = 510, and txtM,
    // which starts at 600.
    new FormLine(this, "Line1", {3900, 555}, {4260, 555}, 2, true);
    QLineEdit* txtM = addField(this, d.field("txtM"));
    QLineEdit* txtMin = addField(this, d.field("txtMin"));
    addLabel(this, "Label1", "≤x≤", CaptionPoints, {1440, 1440, 1455, 615});
    QLineEdit* txtMax = addField(this, d.field("txtMax"));
    QPushButton* cmdOK = addButton(this, "cmdOK", "确定", {480, 2520, 1095, 375});
    QPushButton* cmdCancel = addButton(this, "cmdCancel", "退出", {2640, 2520, 1095, 375});
    setButtons(cmdOK, cmdCancel);
    sendDecorationsBack(this);

    followRecords(d);
    // Tab follows the formulas: each option button, then the fields that belong to it, then the
    // range and the buttons.
    chainTabOrder({Option1, txtK, Option2, txtN, txtM, txtMin, txtMax, cmdOK, cmdCancel});
    // The window is not shown yet; Qt remembers this choice and gives the focus once the window
    // becomes active.
    Option1->setFocus();
}



frmAx::frmAx(PlotHost& host)
    : PlotDialog(host, text(exponentialDialog().caption), 4680, ClientHeight, Border::FixedSingle)
{
    const DialogFields& d = exponentialDialog();
    setObjectName(QString::fromLatin1(d.window));
    paintCyan(this);

    QRadioButton* Option1 = addOption(this, *d.option(u"Option1"), "y=", {360, 600, 975, 495});
    Option1->setChecked(true);
    QLineEdit* txtD = addPrintedField(this, d.field("txtD"));
    txtD->setFont(formFont(SongFace, 18));
    // Stands as the exponent of d: it starts at 1680, where txtD ends (1320 + 375 = 1695), and its
    // top is 240 above the field's.
    addLabel(this, "Label2", "x", 15.75, {1680, 480, 255, 375});
    QRadioButton* Option2 = addOption(this, *d.option(u"Option2"), "y=", {2280, 600, 975, 495});
    addLabel(this, "Label3", "( )", 36, {3120, 480, 1695, 855});
    QLineEdit* txtN = addPrintedField(this, d.field("txtN"));
    txtN->setFont(formFont(SongFace, 12));
    // The bar at y = 860 lies between txtN, which ends at 735, and txtM, which starts at 960.
    new FormLine(this, "Line1", {3500, 860}, {3750, 860}, 2);
    QLineEdit* txtM = addPrintedField(this, d.field("txtM"));
    txtM->setFont(formFont(SongFace, 12));
    addLabel(this, "Label1", "x", 15.75, {3960, 240, 255, 375});
    QLineEdit* txtMin = addField(this, d.field("txtMin"));
    addLabel(this, "Label4", "≤x≤", CaptionPoints, {1440, 1560, 1455, 615});
    QLineEdit* txtMax = addField(this, d.field("txtMax"));
    QPushButton* cmdOK = addButton(this, "cmdOK", "确定", {480, 2520, 1095, 375});
    QPushButton* cmdCancel = addButton(this, "cmdCancel", "退出", {2640, 2520, 1095, 375});
    setButtons(cmdOK, cmdCancel);
    // The large parentheses cover the fraction's fields, which must still take clicks.
    sendDecorationsBack(this);

    followRecords(d);
    chainTabOrder({Option1, txtD, Option2, txtN, txtM, txtMin, txtMax, cmdOK, cmdCancel});
    Option1->setFocus();
}



frmLogx::frmLogx(PlotHost& host)
    : PlotDialog(host, text(logarithmDialog().caption), 5145, ClientHeight, Border::FixedSingle)
{
    const DialogFields& d = logarithmDialog();
    setObjectName(QString::fromLatin1(d.window));
    paintCyan(this);

    QRadioButton* Option1 = addOption(this, *d.option(u"Option1"), "y=log", {120, 360, 1815, 585});
    Option1->setChecked(true);
    addLabel(this, "Label2", "x", 15.75, {1920, 360, 255, 375});
    // Left uncentred so that a short base stands close to "log" instead of in the middle of a
    // field 495 wide.
    QLineEdit* txtD = addPrintedField(this, d.field("txtD"), false);
    txtD->setFont(formFont(SongFace, 15));
    QRadioButton* Option2 = addOption(this, *d.option(u"Option2"), "y=log", {2520, 360, 1815, 585});
    addLabel(this, "Label1", "x", 15.75, {4320, 360, 255, 375});
    QLineEdit* txtN = addPrintedField(this, d.field("txtN"));
    // Only 60 separates txtN's end at 900 from txtM's start at 960, and the bar runs midway at
    // 930.
    new FormLine(this, "Line1", {4260, 930}, {4520, 930}, 2, true);
    QLineEdit* txtM = addPrintedField(this, d.field("txtM"));
    QLineEdit* txtMin = addField(this, d.field("txtMin"));
    addLabel(this, "Label4", "≤x≤", CaptionPoints, {1560, 1320, 1455, 615});
    QLineEdit* txtMax = addField(this, d.field("txtMax"));
    QPushButton* cmdOK = addButton(this, "cmdOK", "确定", {600, 2280, 1095, 375});
    QPushButton* cmdCancel = addButton(this, "cmdCancel", "退出", {2880, 2280, 1095, 375});
    setButtons(cmdOK, cmdCancel);
    sendDecorationsBack(this);

    followRecords(d);
    // Tab skips the bases; a click, or one on an option button, reaches them.
    for (QLineEdit* base : {txtD, txtN, txtM})
        base->setFocusPolicy(Qt::ClickFocus);
    // The bases are left out of the chain because ClickFocus already keeps Tab from stopping at
    // them; setFocus called from code works whatever the policy.
    chainTabOrder({cmdOK, cmdCancel, txtMin, txtMax, Option1, Option2});
    // Unlike the other two windows, this one starts on OK, the head of its tab chain, so Space
    // plots the default texts at once.
    cmdOK->setFocus();
}



} // namespace quillon
