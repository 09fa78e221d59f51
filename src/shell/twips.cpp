/*
 * Puts controls at places designed in twips and lets a finished window be shown at another size.
 * place and setClientSize record the designed pixels as properties on the widgets, and scaleWindow
 * multiplies those records, not the current sizes. Repeated scaling therefore adds up no rounding,
 * and a factor of 1 restores the design.
 */
#include "shell/twips.h"

#include "shell/fonts.h"
#include "shell/form_line.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace quillon {
namespace {

// What a window was designed with, in pixels, kept on its widgets for scaling it later.
constexpr const char* PlaceProperty = "quillonDesignedPlace";
constexpr const char* ClientProperty = "quillonDesignedClient";
constexpr const char* FixedProperty = "quillonFixedSize";
constexpr const char* FontProperty = "quillonDesignedFont";

// The font set on the widget as designed, times factor; a window without one of its own
// has the program's default, which its controls without one inherit.
void scaleFont(QWidget* widget, double factor)
{
    QVariant designed = widget->property(FontProperty);
    if (!designed.isValid()) {
        // Nothing was scaled yet, so the font is still the designed one and needs no record.
        if (factor == 1)
            return;
        if (widget->testAttribute(Qt::WA_SetFont))
            designed = widget->font();
        else if (widget->isWindow())
            designed = defaultFormFont();
        else
            return;
        // Recorded once, before the first change. A 10 point font scaled by 2 and then by 1.5 goes
        // to 20 and then 15, not 30.
        widget->setProperty(FontProperty, designed);
    }
    widget->setFont(scaledFont(designed.value<QFont>(), factor));
}

} // namespace

QFont scaledFont(QFont font, double factor)
{
    // A QFont has its size in points or in pixels, and the unused one reads -1. Pixel sizes are
    // whole: 13 times 1.25 is 16.25, set as 16.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * factor));
    return font;
}

void place(QWidget* control, const char* objectName, Twips where)
{
    control->setObjectName(QString::fromLatin1(objectName));
    const QRect designed(twipsToPixels(where.left), twipsToPixels(where.top),
                         twipsToPixels(where.width), twipsToPixels(where.height));
    control->setProperty(PlaceProperty, designed);
    control->setGeometry(designed);
}

QPushButton* addButton(QWidget* parent, const char* objectName, const char* caption, Twips where)
{
    auto* button = addControl<QPushButton>(parent, objectName, where);
    button->setText(QString::fromUtf8(caption));
    return button;
}

void chainTabOrder(std::initializer_list<QWidget*> order)
{
    // Links neighbours from front to back: a, b, c gives a to b, then b to c. An empty or
    // single-entry list changes nothing.
    QWidget* previous = nullptr;
    for (QWidget* widget : order) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void sendDecorationsBack(QWidget* window)
{
    // Direct children only, as stacking is among siblings. The list is a copy, so lower, which
    // reorders the window's children, does not disturb the loop.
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
    window->setProperty(ClientProperty, size);
    // Kept because scaleWindow must fix the size again for a fixed window, whose limits would hold
    // a plain resize back.
    window->setProperty(FixedProperty, fixed);
    if (fixed)
        window->setFixedSize(size);
    else
        window->resize(size);
}

} // namespace quillon

namespace quillon {

void scaleWindow(QWidget* window, double factor)
{
    // A window that never went through setClientSize has no such property; the size then reads as
    // invalid and is left alone.
    if (const QSize client = window->property(ClientProperty).toSize(); client.isValid()) {
        const QSize size(scaledPixels(client.width(), factor), scaledPixels(client.height(), factor));
        if (window->property(FixedProperty).toBool())
            window->setFixedSize(size);
        else
            window->resize(size);
    }
    scaleFont(window, factor);
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // findChildren also goes down into windows nested in this one; their widgets are skipped
        // here.
        if (widget->window() != window)
            continue;
        // A control without a recorded place, such as one laid out by its parent, keeps its
        // geometry. A designed left of 7 at factor 1.5 becomes 10.5, rounded to 11.
        if (const QRect designed = widget->property(PlaceProperty).toRect(); designed.isValid()) {
            widget->setGeometry(scaledPixels(designed.left(), factor), scaledPixels(designed.top(), factor),
                                scaledPixels(designed.width(), factor),
                                scaledPixels(designed.height(), factor));
        }
        if (auto* line = qobject_cast<FormLine*>(widget))
            line->setScale(factor);
        scaleFont(widget, factor);
    }
}

} // namespace quillon
