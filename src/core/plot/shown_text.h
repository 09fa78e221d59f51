#pragma once

#include <QString>
#include <QStringView>

namespace quillon {

// The text with each control character (C0, DEL and C1) written as \xHH: a name read from
// a file, shown in a message, can then neither steer the terminal it is printed on (set its
// title, its colours) nor break the message's lines.
QString escapedControls(QStringView text);

} // namespace quillon
