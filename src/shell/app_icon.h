#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace quillon {

// The program's icon, a small graph on arrowed axes, drawn from one picture: as the
// window's 32 x 32, 16-colour image, anti-aliased at any size for the desktop's icon theme,
// and as SVG.
QImage appIconImage();
QIcon appIcon();
QImage appIconImage(int size);
bool writeAppIconSvg(const QString& path);

} // namespace quillon
