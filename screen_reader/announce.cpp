// SPDX-License-Identifier: MIT
#include "announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>

namespace screen_reader
{

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void announce(QWidget *source, const QString &text)
{
    if (!source || !QAccessible::isActive() || !source->isVisible())
        return;
    QAccessibleAnnouncementEvent event(source, text);
    QAccessible::updateAccessibility(&event);
}

#else

namespace
{

// A one-pixel, transparent child of the window that holds one message. Screen readers speak
// a notification when it becomes visible, so a message hides and shows one again.
class Notification : public QWidget
{
public:
    explicit Notification(QWidget *window) : QWidget(window)
    {
        setObjectName(QLatin1StringView(NotificationObjectName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        hide();
    }

    QString message;
    quint64 shownAt = 0;
};

constexpr qsizetype NotificationsInTurn = 4;
quint64 shownCount = 0;

class NotificationAccessible : public QAccessibleWidget
{
public:
    explicit NotificationAccessible(Notification *notification)
        : QAccessibleWidget(notification, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<Notification *>(widget())->message;
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *notificationFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("QWidget") && object->isWidgetType() &&
        object->objectName() == QLatin1StringView(NotificationObjectName))
        return new NotificationAccessible(static_cast<Notification *>(object));
    return nullptr;
}

} // namespace

void announce(QWidget *source, const QString &text)
{
    if (!source || !QAccessible::isActive())
        return;
    QWidget *window = source->window();
    if (!window->isVisible())
        return;
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(notificationFactory);
        return true;
    }();
    // A few in turn: a screen reader reads a notification's text a moment after it appears,
    // and two messages at once (a choice and the fault it makes) must not become one.
    QList<Notification *> notifications;
    for (QWidget *child : window->findChildren<QWidget *>(QLatin1StringView(NotificationObjectName),
                                                          Qt::FindDirectChildrenOnly))
        notifications << static_cast<Notification *>(child);
    Notification *notification = nullptr;
    if (notifications.size() < NotificationsInTurn) {
        notification = new Notification(window);
    } else {
        notification = *std::min_element(
            notifications.cbegin(), notifications.cend(),
            [](const Notification *a, const Notification *b) { return a->shownAt < b->shownAt; });
    }
    notification->hide();
    notification->message = text;
    notification->shownAt = ++shownCount;
    notification->raise();
    notification->show();
}

#endif

} // namespace screen_reader
