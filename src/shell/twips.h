#pragma once

#include "core/plot/place.h"

#include <QFont>
#include <QWidget>

class QPushButton;

#include <initializer_list>

namespace quillon {

// Designed pixels on a window shown at factor times its designed size.
inline int scaledPixels(int pixels, double factor)
{
    return qRound(pixels * factor);
}

// Gives the widget its name and puts it at its place in its parent.
void place(QWidget* control, const char* objectName, Twips where);

// Creates a named control at its place; the parent owns it.
template <typename Control>
Control* addControl(QWidget* parent, const char* objectName, Twips where)
{
    auto* control = new Control(parent);
    place(control, objectName, where);
    return control;
}

// A command button with its caption, the one kind of control every window has.
QPushButton* addButton(QWidget* parent, const char* objectName, const char* caption, Twips where);

// The keyboard focus follows the widgets in this order.
void chainTabOrder(std::initializer_list<QWidget*> order);

// Labels, lines and frames go behind the fields and buttons they overlap, so that a
// click on a field always reaches it.
void sendDecorationsBack(QWidget* window);

// The client area of a window, in twips.
void setClientSize(QWidget* window, int widthTwips, int heightTwips, bool fixed);

// Shows a window built in twips at factor times its designed size: the place and size of each control placed in twips, the window's client size,
// its form lines and every font set on the window or its controls. Another window inside
// it is left to its own call. A factor of 1 puts the window back as it was designed.
void scaleWindow(QWidget* window, double factor);
// The font at factor times its size.
QFont scaledFont(QFont font, double factor);

} // namespace quillon
