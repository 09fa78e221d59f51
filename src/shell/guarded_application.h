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

} // namespace quillon
