#pragma once

#include "core/view/session_file.h"
#include "shell/message_box.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace quillon {

// Keeps the window's document, with its view and options, as a session file whenever it
// changes, so that no way of leaving the program loses the lesson: a change is written a
// moment later, once for a burst of changes (a drag, a run of undos), and at once when
// the window closes or the program quits. A start that changes nothing leaves the kept
// session as it was.
class LastSession : public QObject {
    Q_OBJECT
public:
    using Source = std::function<Session()>;
    using Messages = std::function<MessageSink&()>;

    LastSession(QObject* parent, QString path, Source current, Messages messages);

    // Where the program keeps it: in the user's data folder for this application.
    static QString defaultPath();
    const QString& path() const { return path_; }

    // The document, its view or its options changed.
    void changed();
    // Writes a pending change now: on every way out of the window.
    void flush();

private:
    QString path_;
    Source current_;
    Messages messages_;
    QTimer timer_;
    bool pending_ = false;
    bool failing_ = false; // a failure was shown; the next is not, until one succeeds
};

} // namespace quillon
