#pragma once

#include <QApplication>

namespace quillon {

// The program's application object: an allocation that fails while an event is handled
// ends the program with a message and status 1, where it would otherwise abort.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

// Says that memory ran out, on standard error and in a box, and ends the program with
// status 1 at once.
[[noreturn]] void outOfMemory();

} // namespace quillon
