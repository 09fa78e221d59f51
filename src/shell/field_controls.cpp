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
    return edit;
}

QRadioButton* optionFrom(QWidget* parent, const OptionRecord& option, Twips where)
{
    auto* button = addControl<QRadioButton>(parent, option.name, where);
    button->setAccessibleName(QString::fromUtf8(option.spoken));
    return button;
}

} // namespace quillon
