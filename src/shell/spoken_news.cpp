/*
 * Holds the latest news and makes a screen reader speak it by announcing a hidden widget as if it
 * had just appeared. say and sayNow store the text and mark it pending; tell sends the event and
 * clears the mark. The reader then asks for the name, which NewsAccessible, supplied by the
 * factory, takes from the widget.
 */
#include "shell/spoken_news.h"

#include "core/access/spoken_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QTimer>

namespace quillon {
namespace {

class NewsAccessible : public QAccessibleWidget {
public:
    explicit NewsAccessible(SpokenNews* news)
        : QAccessibleWidget(news, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return spokenText(static_cast<const SpokenNews*>(widget())->news());
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* newsAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(SpokenNews::staticMetaObject.className())) {
        if (auto* news = qobject_cast<SpokenNews*>(object))
            return new NewsAccessible(news);
    }
    // Null lets Qt go on to its other factories for this object.
    return nullptr;
}

} // namespace

SpokenNews::SpokenNews(QWidget* parent) : QWidget(parent)
{
    QAccessible::installFactory(newsAccessible);
    setObjectName(QStringLiteral("news"));
    setFocusPolicy(Qt::NoFocus);
    hide();
    // The filter goes on the window the widget belongs to now; it would not follow a later move to
    // another window.
    window()->installEventFilter(this);
}

void SpokenNews::say(const QString& news)
{
    news_ = news;
    pending_ = true;
    // In an inactive window the news stays pending until eventFilter sees the activation. A second
    // say before then replaces the first.
    if (window()->isActiveWindow())
        QTimer::singleShot(0, this, &SpokenNews::tell);
}

void SpokenNews::sayNow(const QString& news)
{
    news_ = news;
    pending_ = true;
    tell();
}

bool SpokenNews::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && pending_)
        QTimer::singleShot(0, this, &SpokenNews::tell);
    return QWidget::eventFilter(watched, event);
}

void SpokenNews::tell()
{
    // Several timers may be waiting after several calls of say: the first tells the latest news,
    // the others find nothing pending.
    if (!pending_ || news_.isEmpty())
        return;
    pending_ = false;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace quillon
