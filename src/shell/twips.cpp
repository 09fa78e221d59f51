#include "shell/twips.h"

#include "shell/form_line.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace quillon {

void place(QWidget* control, const char* objectName, Twips where)
{
    control->setObjectName(QString::fromLatin1(objectName));
    control->setGeometry(twipsToPixels(where.left), twipsToPixels(where.top),
                         twipsToPixels(where.width), twipsToPixels(where.height));
}

QPushButton* addButton(QWidget* parent, const char* objectName, const char* caption, Twips where)
{
    auto* button = addControl<QPushButton>(parent, objectName, where);
    button->setText(QString::fromUtf8(caption));
    return button;
}

void chainTabOrder(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : order) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void sendDecorationsBack(QWidget* window)
{
    const auto children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (qobject_cast<QLabel*>(child) || qobject_cast<FormLine*>(child) ||
            qobject_cast<QGroupBox*>(child))
            child->lower();
    }
}

void setClientSize(QWidget* window, int widthTwips, int heightTwips, bool fixed)
{
    const QSize size(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    if (fixed)
        window->setFixedSize(size);
    else
        window->resize(size);
}

} // namespace quillon
