#pragma once

#include "shell/message_box.h"

#include <QString>

#include <functional>

class QWidget;

namespace quillon {

// A short guide for a user who does not see the window: how to draw, listen, trace and
// undo.
QString helpGuide();

// 帮助 (F1, anywhere in the window) at the end of the view's menu: the guide in a message,
// which a screen reader reads.
void addHelpEntry(QWidget* view, std::function<MessageSink&()> messages);

} // namespace quillon
