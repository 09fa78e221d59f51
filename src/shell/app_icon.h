#pragma once

#include <QIcon>
#include <QImage>

namespace quillon {

// The program's 32 x 32, 16-colour icon: a small graph on arrowed axes.
QImage appIconImage();
QIcon appIcon();

} // namespace quillon
