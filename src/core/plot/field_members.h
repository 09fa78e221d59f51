#pragma once

#include "core/plot/dialog_fields.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quillon {

// Which member of a plot's fields holds the text of the dialog's field of that control
// name. Code that fills the fields from a dialog or from the command line goes through
// the name, so the order of a dialog's records decides nothing.
template <typename Fields>
struct FieldMember {
    std::string_view name;
    QString Fields::*text;
};

template <typename Fields, std::size_t N>
using FieldMembers = std::array<FieldMember<Fields>, N>;

// Whether the members name the dialog's fields, each field once and nothing else.
template <typename Fields, std::size_t N>
bool namesEveryField(const DialogFields& dialog, const FieldMembers<Fields, N>& members)
{
    if (dialog.fields.size() != N)
        return false;
    for (const FieldRecord& record : dialog.fields) {
        std::size_t found = 0;
        for (const FieldMember<Fields>& member : members)
            found += member.name == record.name ? 1 : 0;
        if (found != 1)
            return false;
    }
    return true;
}

// Puts textOf(record), when it gives one, into the member named after each record.
// A dialog whose records and members differ is a fault of the program: it stops.
template <typename Fields, std::size_t N, typename TextOf>
void fillByName(Fields& fields, const DialogFields& dialog,
                const FieldMembers<Fields, N>& members, TextOf textOf)
{
    if (!namesEveryField(dialog, members))
        qFatal("the fields of %s do not match its records", dialog.window);
    for (const FieldRecord& record : dialog.fields) {
        const std::optional<QString> text = textOf(record);
        if (!text)
            continue;
        for (const FieldMember<Fields>& member : members) {
            if (member.name == record.name)
                fields.*member.text = *text;
        }
    }
}

} // namespace quillon
