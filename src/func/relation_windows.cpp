/*
 * Builds the dialog for a relation and puts the caret at the error when its text is refused. The
 * constructor makes the line edits from the records of relationDialog() and keeps them by name;
 * captions, tab order and initial focus then look them up by that name, so the fields have to be
 * made first.
 */
#include "func/relation_windows.h"

#include "func/relation_fields.h"
#include "func/relation_reader.h"
#include "shell/field_controls.h"
#include "shell/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <map>

namespace quillon {
namespace {

// The captions beside the fields, each naming the field it stands before.
struct Caption {
    const char* name;
    const char* text;
    Twips where;
    const char* field; // nullptr: a note
    bool right;        // set against the field after it
};

constexpr Caption Captions[] = {
    {"Label1", "关系", {240, 270, 780, 255}, "txtExpr", false},
    {"Label2", "横轴从", {240, 870, 1140, 255}, "txtXMin", true},
    {"Label3", "到", {2400, 870, 300, 255}, "txtXMax", false},
    {"Label4", "纵轴从", {240, 1350, 1140, 255}, "txtYMin", true},
    {"Label5", "到", {2400, 1350, 300, 255}, "txtYMax", false},
    {"Label6", "（各行用“;”隔开）", {3720, 1350, 1860, 255}, nullptr, false},
};

} // namespace

frmRelation::frmRelation(PlotHost& host)
    : PlotDialog(host, QString::fromUtf8(relationDialog().caption), 5640, 2400, Border::FixedSingle)
{
    const DialogFields& d = relationDialog();
    setObjectName(QString::fromLatin1(d.window));
    std::map<QString, QLineEdit*> fields;
    for (const FieldRecord& record : d.fields)
        fields[QLatin1String(record.name)] = fieldFrom(this, record);
    for (const Caption& c : Captions) {
        auto* label = addControl<QLabel>(this, c.name, c.where);
        label->setText(QString::fromUtf8(c.text));
        if (c.field)
            label->setBuddy(fields[QLatin1String(c.field)]);
        if (c.right)
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    QPushButton* cmdOK = addButton(this, "cmdOK", "确定", {1200, 1860, 1095, 375});
    QPushButton* cmdCancel = addButton(this, "cmdCancel", "退出", {3240, 1860, 1095, 375});
    setButtons(cmdOK, cmdCancel);
    sendDecorationsBack(this);
    followRecords(d);
    // operator[] of the map yields a null pointer for a name without a record, so the names used
    // here and in Captions must match the records.
    const auto field = [&fields](const char* name) { return fields[QLatin1String(name)]; };
    chainTabOrder({field("txtExpr"), field("txtXMin"), field("txtXMax"), field("txtYMin"), field("txtYMax"), cmdOK, cmdCancel});
    field("txtExpr")->setFocus();
}

void frmRelation::pressRefused()
{
    // The caret to the place the message names.
    auto* field = findChild<QLineEdit*>(QStringLiteral("txtExpr"));
    // The relation is read again because this call brings no error with it.
    const auto read = readRelation(field->text());
    const auto* error = std::get_if<RelationError>(&read);
    // The relation itself reads well, so the refusal has another cause and the focus stays where
    // it is.
    if (!error)
        return;
    field->setFocus();
    field->deselect();
    // Position 5 puts the caret at 4, in front of the fifth character; position 0 is held at 0.
    field->setCursorPosition(std::max(0, error->expression.position - 1));
}

} // namespace quillon
