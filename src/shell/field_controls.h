#pragma once

#include "core/plot/dialog_fields.h"
#include "core/plot/field_members.h"

#include <QString>

#include <optional>
#include <vector>

class QLineEdit;
class QRadioButton;
class QWidget;

namespace quillon {

// A dialog's text field as its record describes it: named, placed, with its default
// text and with the name a screen reader says for it.
QLineEdit* fieldFrom(QWidget* parent, const FieldRecord& field);

// An option button named after its record, at its place, that a screen reader names by
// its formula read aloud.
QRadioButton* optionFrom(QWidget* parent, const OptionRecord& option, Twips where);

// Puts each preset's text into the window's field of its name.
void applyPresets(QWidget* window, const std::vector<FieldPreset>& presets);

// The text of the window's field that the record names.
QString fieldText(const QWidget* window, const FieldRecord& field);

// The texts of the window's fields, each read from the field its record names into the
// member of that name.
template <typename Fields, std::size_t N>
Fields textsOf(const QWidget* window, const DialogFields& dialog,
               const FieldMembers<Fields, N>& members)
{
    Fields fields{};
    fillByName(fields, dialog, members, [window](const FieldRecord& record) {
        return std::optional<QString>(fieldText(window, record));
    });
    return fields;
}

} // namespace quillon
