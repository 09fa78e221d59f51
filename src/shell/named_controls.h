#pragma once

#include "core/plot/place.h"
#include "shell/twips.h"

#include <QPushButton>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace quillon {

// One control of a window built from records: its name, caption (UTF-8), place and spoken
// name (empty for a label that names the field beside it).
struct NamedControl {
    const char* name;
    const char* caption;
    Twips place;
    const char* spoken;
};

// The record of that name among a window's records.
template <typename Records>
const NamedControl& namedControl(const Records& records, const char* name)
{
    return *std::find_if(std::begin(records), std::end(records),
                         [name](const NamedControl& c) { return qstrcmp(c.name, name) == 0; });
}

// The control of the record, made at its place with its spoken name; the parent owns it.
template <typename Control, typename Records>
Control* addNamed(QWidget* parent, const Records& records, const char* name)
{
    const NamedControl& c = namedControl(records, name);
    auto* widget = addControl<Control>(parent, c.name, c.place);
    if (*c.spoken)
        widget->setAccessibleName(QString::fromUtf8(c.spoken));
    return widget;
}

// The command button of the record, with its caption and spoken name.
template <typename Records>
QPushButton* addNamedButton(QWidget* parent, const Records& records, const char* name)
{
    const NamedControl& c = namedControl(records, name);
    QPushButton* button = addButton(parent, c.name, c.caption, c.place);
    button->setAccessibleName(QString::fromUtf8(c.spoken));
    return button;
}

} // namespace quillon
