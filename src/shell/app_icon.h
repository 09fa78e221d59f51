#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

class QPainter;

namespace quillon {

// The program's icon, a small graph on arrowed axes, drawn from one picture: as the
// window's 32 x 32, 16-colour image, anti-aliased at any size for the desktop's icon theme,
// and painted as it is designed (appIconDesignSize() pixels square), for its SVG.
QImage appIconImage();
QIcon appIcon();
QImage appIconImage(int size);
int appIconDesignSize();
void paintAppIcon(QPainter& painter);

} // namespace quillon
