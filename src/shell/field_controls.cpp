/*
 * Turns the records that describe a dialog's fields and option buttons into named, placed and
 * accessible widgets. applyPresets later finds the fields again by the object names given here.
 */
#include "shell/field_controls.h"

#include "shell/twips.h"

#include <QLineEdit>
#include <QRadioButton>

namespace quillon {

QLineEdit* fieldFrom(QWidget* parent, const FieldRecord& field)
{
    auto* edit = addControl<QLineEdit>(parent, field.name, field.place);
    edit->setText(QString::fromUtf8(field.defaultText));
    edit->setAccessibleName(QString::fromUtf8(field.spoken));
    // A null unit means the field has none, and no description is set.
    if (field.unit)
        edit->setAccessibleDescription(QStringLiteral("单位 ") + QString::fromUtf8(field.unit));
    return edit;
}

void applyPresets(QWidget* window, const std::vector<FieldPreset>& presets)
{
    for (const FieldPreset& preset : presets) {
        auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(preset.field),
                                                   Qt::FindDirectChildrenOnly);
        // A preset naming a missing field is a programming error and ends the program. If two
        // presets name one field, the later text stays.
        if (!edit)
            qFatal("%s has no field %s", qPrintable(window->objectName()), preset.field);
        edit->setText(QString::fromUtf8(preset.text));
    }
}

QRadioButton* optionFrom(QWidget* parent, const OptionRecord& option, Twips where)
{
    auto* button = addControl<QRadioButton>(parent, option.name, where);
    button->setAccessibleName(QString::fromUtf8(option.spoken));
    return button;
}

} // namespace quillon
