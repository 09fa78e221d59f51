#pragma once

#include <QString>
#include <QWidget>

namespace quillon {

// What a window tells a screen reader without moving the focus: an object that is never
// seen, of the notification role, whose name is the latest news in the words it is read
// in (spokenText). Readers speak a
// notification as it appears, wherever the focus is; Qt 6.4 sends no text with a changed
// name or description, so a reader has nothing to speak of those.
class SpokenNews : public QWidget {
    Q_OBJECT
public:
    explicit SpokenNews(QWidget* parent);

    // Tells the news once the events of this turn are done (a focus move a reader speaks
    // first) and, while its window is not active, once it is: a reader speaks the window
    // it enters over anything said before.
    void say(const QString& news);
    // Tells the news at once, active or not: its window is about to close.
    void sayNow(const QString& news);
    const QString& news() const { return news_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tell();

    QString news_;
    bool pending_ = false;
};

} // namespace quillon
