// SPDX-License-Identifier: MIT
#include "x11_focus.h"

#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

bool giveX11InputFocus(QWidget *window)
{
    // Before the application exists, or away from X11, there is no connection and nothing is sent.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !window->windowHandle())
        return false;
    xcb_connection_t *connection = x11->connection();
    // The server's own time is used, and focus reverts to the parent if the window stops being
    // viewable; the flush sends the request at once.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(connection);
    return true;
}

#else

bool giveX11InputFocus(QWidget *)
{
    return false;
}

#endif
