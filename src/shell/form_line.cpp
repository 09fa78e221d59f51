#include "shell/form_line.h"

#include "shell/twips.h"

#include <QPainter>

#include <algorithm>

namespace quillon {

FormLine::FormLine(QWidget* parent, const char* objectName, QPoint fromTwips, QPoint toTwips,
                   int width, bool invert)
    : QWidget(parent), width_(width), invert_(invert)
{
    setObjectName(QString::fromLatin1(objectName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPoint from(twipsToPixels(fromTwips.x()), twipsToPixels(fromTwips.y()));
    const QPoint to(twipsToPixels(toTwips.x()), twipsToPixels(toTwips.y()));
    const QRect bounds = QRect(from, to).normalized().adjusted(0, 0, width, width);
    setGeometry(bounds);
    from_ = from - bounds.topLeft();
    to_ = to - bounds.topLeft();
}

void FormLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (invert_)
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    QPen pen(palette().color(QPalette::WindowText), width_);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const QPointF offset(width_ / 2.0, width_ / 2.0);
    painter.drawLine(QPointF(from_) + offset, QPointF(to_) + offset);
}

} // namespace quillon
