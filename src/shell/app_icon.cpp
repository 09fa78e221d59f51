#include "shell/app_icon.h"

#include "core/plot/pi.h"

#include <QPainter>
#include <QPainterPath>
#include <QVector>

#include <cmath>

namespace quillon {

namespace {

constexpr int DesignSize = 32;

// The picture on a 32 x 32 grid; a painter scaled to another size draws it larger. The
// window's image is drawn aliased, where a line through whole coordinates fills the
// pixels after them; drawn smooth, the lines go through the pixels' centres instead
// (centre = 0.5), so that both show the same picture.
void paintIcon(QPainter& painter, double centre)
{
    const auto line = [&](double x1, double y1, double x2, double y2) {
        painter.drawLine(QLineF(x1 + centre, y1 + centre, x2 + centre, y2 + centre));
    };
    painter.fillRect(QRect(0, 0, DesignSize, DesignSize), QColor(0, 255, 255));
    painter.fillRect(QRect(2, 2, 28, 28), Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(QRectF(2 + centre, 2 + centre, 27, 27));
    // Axes with arrowheads at their positive ends.
    painter.setPen(QPen(QColor(0, 0, 255), 1));
    line(4, 16, 27, 16);
    line(24, 13, 27, 16);
    line(24, 19, 27, 16);
    line(8, 27, 8, 4);
    line(5, 7, 8, 4);
    line(11, 7, 8, 4);
    // One period of a sine.
    painter.setPen(QPen(QColor(255, 0, 0), 2));
    QPainterPath wave;
    for (int x = 0; x <= 18; ++x) {
        const QPointF point(8 + x + centre, 16 - 7 * std::sin(x * 2 * Pi / 18) + centre);
        x == 0 ? wave.moveTo(point) : wave.lineTo(point);
    }
    painter.drawPath(wave);
}

} // namespace

QImage appIconImage()
{
    QImage image(DesignSize, DesignSize, QImage::Format_RGB32);
    QPainter painter(&image);
    paintIcon(painter, 0);
    painter.end();

    QVector<QRgb> palette;
    for (const QRgb color : {qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0),
                             qRgb(0, 0, 128), qRgb(128, 0, 128), qRgb(0, 128, 128),
                             qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0),
                             qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(0, 0, 255),
                             qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)})
        palette.push_back(color);
    return image.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

QIcon appIcon()
{
    return QIcon(QPixmap::fromImage(appIconImage()));
}

QImage appIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(size) / DesignSize, double(size) / DesignSize);
    paintIcon(painter, 0.5);
    return image;
}

int appIconDesignSize()
{
    return DesignSize;
}

void paintAppIcon(QPainter& painter)
{
    paintIcon(painter, 0.5);
}

} // namespace quillon
