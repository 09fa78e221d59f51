#pragma once

#include "core/plot/dialog_fields.h"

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

} // namespace quillon
