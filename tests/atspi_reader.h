#pragma once
// SPDX-License-Identifier: MIT
// Reading this process's windows over the AT-SPI bus, as Orca reads them: objects found from
// the registry, their name, role, states and text read through D-Bus. Needs a run on an
// accessibility bus (run_on_accessibility_bus.sh).

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <optional>

// A screen reader's view: the application's accessible objects as they arrive over the
// AT-SPI bus, found from the registry by name and read through D-Bus as Orca reads them.
namespace atspi
{

// From the AT-SPI enumerations (AtspiRole, AtspiStateType).
constexpr uint RoleCheckBox = 7;
constexpr uint StateChecked = 4;
constexpr uint StateFocusable = 11;
constexpr uint StateFocused = 12;

struct Object {
    QString service;
    QString path;
};

// A process with none of its own windows (reading another program) waits for the answer
// without an event loop. One with windows must go on handling events while it waits, so that
// its own bridge can answer: it polls the pending call. (Qt's QDBus::BlockWithGui can miss a
// reply that arrives just as its nested loop starts, and then waits for ever: seen once in
// the first 10 runs of a loop on a loaded machine.) Either way the time limit holds.
inline QDBusMessage call(const QDBusConnection &bus, const Object &object, const QString &interface,
                         const QString &method, const QVariantList &arguments = {})
{
    constexpr int TimeLimitMs = 5000;
    QDBusMessage message =
        QDBusMessage::createMethodCall(object.service, object.path, interface, method);
    message.setArguments(arguments);
    const bool ownBridge =
        QCoreApplication::instance() && QCoreApplication::instance()->inherits("QGuiApplication");
    if (!ownBridge)
        return bus.call(message, QDBus::Block, TimeLimitMs);
    const QDBusPendingCall pending = bus.asyncCall(message, TimeLimitMs);
    QElapsedTimer waited;
    waited.start();
    while (!pending.isFinished()) {
        if (waited.elapsed() > TimeLimitMs + 1000)
            return message.createErrorReply(QDBusError::Timeout,
                                            QStringLiteral("no answer to ") + method);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::usleep(500);
    }
    return pending.reply();
}

inline QVariant property(const QDBusConnection &bus, const Object &object, const QString &name)
{
    const QDBusMessage reply =
        call(bus, object, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
             {QStringLiteral("org.a11y.atspi.Accessible"), name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
}

inline QList<Object> children(const QDBusConnection &bus, const Object &object)
{
    QList<Object> found;
    const QDBusMessage reply = call(bus, object, QStringLiteral("org.a11y.atspi.Accessible"),
                                    QStringLiteral("GetChildren"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return found;
    const auto argument = qvariant_cast<QDBusArgument>(reply.arguments().constFirst());
    argument.beginArray();
    while (!argument.atEnd()) {
        Object child;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> child.service >> path;
        argument.endStructure();
        child.path = path.path();
        found << child;
    }
    argument.endArray();
    return found;
}

// Depth-first from the registry's desktop, as a screen reader looks for an object by name.
inline std::optional<Object> findByName(const QDBusConnection &bus, const Object &from,
                                        const QString &name, int depth = 0)
{
    if (depth > 0 && property(bus, from, QStringLiteral("Name")).toString() == name)
        return from;
    if (depth >= 4)
        return std::nullopt;
    for (const Object &child : children(bus, from))
        if (auto found = findByName(bus, child, name, depth + 1))
            return found;
    return std::nullopt;
}

inline QSet<uint> states(const QDBusConnection &bus, const Object &object)
{
    QSet<uint> set;
    const QDBusMessage reply =
        call(bus, object, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetState"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return set;
    const auto argument = qvariant_cast<QDBusArgument>(reply.arguments().constFirst());
    QList<uint> words;
    argument >> words;
    for (qsizetype word = 0; word < words.size(); ++word)
        for (uint bit = 0; bit < 32; ++bit)
            if (words[word] & (1u << bit))
                set.insert(uint(word) * 32 + bit);
    return set;
}

inline uint role(const QDBusConnection &bus, const Object &object)
{
    const QDBusMessage reply =
        call(bus, object, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRole"));
    return reply.arguments().isEmpty() ? 0 : reply.arguments().constFirst().toUInt();
}

inline QString roleName(const QDBusConnection &bus, const Object &object)
{
    const QDBusMessage reply = call(bus, object, QStringLiteral("org.a11y.atspi.Accessible"),
                                    QStringLiteral("GetRoleName"));
    return reply.arguments().isEmpty() ? QString() : reply.arguments().constFirst().toString();
}

// The accessibility bus: its address comes from the session bus, as for any AT-SPI client.
inline std::optional<QDBusConnection> connect()
{
    const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    QDBusConnection bus = QDBusConnection::connectToBus(reply.arguments().constFirst().toString(),
                                                        QStringLiteral("lumbix-screen-reader"));
    if (!bus.isConnected())
        return std::nullopt;
    return bus;
}

inline const Object Desktop{QStringLiteral("org.a11y.atspi.Registry"),
                            QStringLiteral("/org/a11y/atspi/accessible/root")};

// This process's application object, found on the registry's desktop by its name.
inline std::optional<Object> thisApplication(const QDBusConnection &bus)
{
    for (const Object &application : children(bus, Desktop))
        if (property(bus, application, QStringLiteral("Name")).toString() ==
            QCoreApplication::applicationName())
            return application;
    return std::nullopt;
}

// The object the bridge shows for a widget (or any accessible interface) of this process.
inline Object objectFor(const Object &application, QAccessibleInterface *iface)
{
    return {application.service, QStringLiteral("/org/a11y/atspi/accessible/") +
                                     QString::number(QAccessible::uniqueId(iface))};
}

inline QStringList interfaces(const QDBusConnection &bus, const Object &object)
{
    const QDBusMessage reply = call(bus, object, QStringLiteral("org.a11y.atspi.Accessible"),
                                    QStringLiteral("GetInterfaces"));
    return reply.arguments().isEmpty() ? QStringList()
                                       : reply.arguments().constFirst().toStringList();
}

// The whole text of an object with the Text interface: what a screen reader reads as the
// value of a field or a combo box.
inline std::optional<QString> text(const QDBusConnection &bus, const Object &object)
{
    if (!interfaces(bus, object).contains(QStringLiteral("org.a11y.atspi.Text")))
        return std::nullopt;
    const QDBusMessage reply = call(bus, object, QStringLiteral("org.a11y.atspi.Text"),
                                    QStringLiteral("GetText"), {0, -1});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().constFirst().toString();
}

// Where the run of text attributes from offset 0 ends: screen readers read a text run by run,
// so a run that ends early leaves the end of the text unread.
inline int firstAttributeRunEnd(const QDBusConnection &bus, const Object &object)
{
    const QDBusMessage reply = call(bus, object, QStringLiteral("org.a11y.atspi.Text"),
                                    QStringLiteral("GetAttributeRun"), {0, false});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 3)
        return -1;
    return reply.arguments().at(2).toInt();
}

} // namespace atspi
