#pragma once

#include "core/plot/place.h"

#include <QString>
#include <QStringView>

#include <string_view>
#include <vector>

namespace quillon {

// One text field of a dialog: its control name, the text it opens with, its place, the
// name a screen reader says for it (UTF-8) and the unit its number is in, if it has one.
struct FieldRecord {
    const char* name;
    const char* defaultText;
    Twips place;
    const char* spoken;
    const char* unit = nullptr; // UTF-8: "度"
};

// A text that a click on an option button puts into a field.
struct FieldPreset {
    const char* field;
    const char* text;
};

// An option button: its control name, its formula read aloud (UTF-8), the field that
// its click moves the focus to (none when it has no handler) and the texts its click
// puts into fields.
struct OptionRecord {
    const char* name;
    const char* spoken;
    const char* focus = nullptr;
    std::vector<FieldPreset> presets = {};
};

// What typing into a field does to the others, as the field's change handler does: the
// texts that suit the sign of the number typed go into them.
struct TypingRule {
    const char* field;
    std::vector<FieldPreset> negative;
    std::vector<FieldPreset> otherwise; // zero, positive or no number at all
};

// What a dialog is, field by field: its window builds its fields and option buttons
// from it, the plots without a window read their defaults and options from it, and
// quillon-plot's help lists it.
struct DialogFields {
    const char* window;  // the window's name, e.g. "frmSin"
    const char* caption; // UTF-8, the window's title and the function's name
    std::vector<FieldRecord> fields;
    std::vector<OptionRecord> options; // the first is selected on opening; empty if none
    std::vector<TypingRule> typing = {};
    // The formula its fields fill in, said as the window opens, when it has one:
    // "y = A sin(Wx + Fi)". A dialog of several forms says each with its option.
    const char* formula = nullptr;

    // The field of that control name; it must be one of this dialog's.
    const FieldRecord& field(std::string_view name) const;
    QString defaultText(std::string_view name) const;
    // The option button of that control name, or nullptr.
    const OptionRecord* option(QStringView name) const;
    // What typing text into the field of that name puts into the others; nothing when
    // typing there changes no other field.
    std::vector<FieldPreset> typed(std::string_view field, QStringView text) const;
};

} // namespace quillon
