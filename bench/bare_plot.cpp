// The floor for quillon-plot's plain picture: a program that links QtGui alone, draws the
// default sine (0 to 2π, 629 steps) as a polyline into a 196 x 196 image and saves it as
// PNG. bare_plot FILE.png
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    // PNG is written by Qt's built-in writer, with no look through the image plugins: the
    // floor quillon-plot is held to does what it does.
    QCoreApplication::setLibraryPaths({});
    constexpr int Side = 196;
    constexpr int Steps = 629;
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPolygonF sine;
    for (int i = 0; i < Steps; ++i) {
        const double x = 2 * M_PI * i / (Steps - 1);
        sine << QPointF(x / (2 * M_PI) * (Side - 1), (1 - std::sin(x)) / 2 * (Side - 1));
    }
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawPolyline(sine);
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
