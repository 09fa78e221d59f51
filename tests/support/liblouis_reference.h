#pragma once

#include <QString>

namespace quillon::test {

// The text as liblouis itself translates it with the program's table, as Unicode braille
// cells: what the program's braille is checked against.
QString louis(const QString& text);

} // namespace quillon::test
