// SPDX-License-Identifier: MIT
#include "x11_server_time.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>

namespace
{

// The time comes the way ICCCM describes: an empty append to a property of the window makes
// the server send a PropertyNotify with its time. Qt takes its own time from every property
// event of its windows, so once Qt has handled that event its next request carries it.
class ServerTimeProbe : public QAbstractNativeEventFilter
{
public:
    explicit ServerTimeProbe(xcb_connection_t *connection) : m_connection(connection)
    {
        static const char name[] = "_LUMBIX_SERVER_TIME";
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (reply) {
            m_atom = reply->atom;
            std::free(reply);
        }
    }

    bool isUsable() const { return m_atom != XCB_ATOM_NONE; }

    void ask(QWidget *window, std::function<void()> then)
    {
        const auto id = xcb_window_t(window->winId());
        m_waiting[id].append({window, std::move(then)});
        xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, id, m_atom, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        xcb_flush(m_connection);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (notify->atom != m_atom)
            return false;
        // Qt handles the event after this filter: the waiting requests run after that.
        for (Waiting &waiting : m_waiting.take(notify->window))
            if (waiting.window)
                QTimer::singleShot(0, waiting.window, std::move(waiting.then));
        return false;
    }

private:
    struct Waiting {
        QPointer<QWidget> window;
        std::function<void()> then;
    };

    xcb_connection_t *m_connection;
    xcb_atom_t m_atom = XCB_ATOM_NONE;
    QHash<xcb_window_t, QList<Waiting>> m_waiting;
};

ServerTimeProbe *probe()
{
    static ServerTimeProbe *probe = [] {
        auto *x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection())
            return static_cast<ServerTimeProbe *>(nullptr);
        auto *made = new ServerTimeProbe(x11->connection());
        if (!made->isUsable()) {
            delete made;
            return static_cast<ServerTimeProbe *>(nullptr);
        }
        qGuiApp->installNativeEventFilter(made);
        return made;
    }();
    return probe;
}

} // namespace

bool afterX11ServerTime(QWidget *window, std::function<void()> then)
{
    ServerTimeProbe *serverTime = probe();
    if (!serverTime || !window->windowHandle())
        return false;
    serverTime->ask(window, std::move(then));
    return true;
}

#else

bool afterX11ServerTime(QWidget *, std::function<void()>)
{
    return false;
}

#endif
