/*
 * Draws a line as a small widget that covers just the line's bounds. The constructor stores the
 * designed ends and width in pixels; setScale derives the geometry and the local ends that
 * paintEvent uses.
 */
#include "shell/form_line.h"

#include "shell/twips.h"

#include <QPainter>

#include <algorithm>

namespace quillon {

FormLine::FormLine(QWidget* parent, const char* objectName, QPoint fromTwips, QPoint toTwips,
                   int width, bool invert)
    : QWidget(parent),
      designed_from_(twipsToPixels(fromTwips.x()), twipsToPixels(fromTwips.y())),
      designed_to_(twipsToPixels(toTwips.x()), twipsToPixels(toTwips.y())),
      designed_width_(width),
      width_(width),
      invert_(invert)
{
    setObjectName(QString::fromLatin1(objectName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setScale(1);
}

void FormLine::setScale(double factor)
{
    const auto scaled = [factor](QPoint designed) {
        return QPoint(scaledPixels(designed.x(), factor), scaledPixels(designed.y(), factor));
    };
    // Scaling starts from the designed values each time, so rounding does not build up over
    // repeated calls.
    const QPoint from = scaled(designed_from_);
    const QPoint to = scaled(designed_to_);
    width_ = qRound(designed_width_ * factor);
    // Ends (10,20) and (50,20) with width 2 give a 43 by 3 rectangle, since QRect counts both
    // corners.
    const QRect bounds = QRect(from, to).normalized().adjusted(0, 0, width_, width_);
    setGeometry(bounds);
    from_ = from - bounds.topLeft();
    to_ = to - bounds.topLeft();
    update();
}

void FormLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // This mode inverts the pixels beneath and ignores the pen's colour.
    if (invert_)
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    QPen pen(palette().color(QPalette::WindowText), width_);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const QPointF offset(width_ / 2.0, width_ / 2.0);
    painter.drawLine(QPointF(from_) + offset, QPointF(to_) + offset);
}

} // namespace quillon
