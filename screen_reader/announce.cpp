// SPDX-License-Identifier: MIT
#include "announce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <QtGlobal>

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

// A one-pixel, transparent child of the window that holds the last message. Screen readers
// speak a notification when it becomes visible, so each message hides and shows it again.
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
};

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
    auto *notification = static_cast<Notification *>(window->findChild<QWidget *>(
        QLatin1StringView(NotificationObjectName), Qt::FindDirectChildrenOnly));
    if (!notification)
        notification = new Notification(window);
    notification->hide();
    notification->message = text;
    notification->raise();
    notification->show();
}

#endif

} // namespace screen_reader
