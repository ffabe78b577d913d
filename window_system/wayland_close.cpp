// SPDX-License-Identifier: MIT
#include "wayland_close.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client-protocol.h>

namespace
{

constexpr const char *Followed = "lumbix_removed_at_once_on_close";

} // namespace

void removeAtOnceOnClose(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!handle || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
        handle->property(Followed).toBool())
        return;
    handle->setProperty(Followed, true);
    // A commit also applies what Qt has asked of the surface and not yet committed: after a
    // change of state (maximised and back) that can be a size the compositor has not agreed to
    // yet, which ends the connection. Such a window is left to close as Qt closes it.
    auto changedState = std::make_shared<bool>(false);
    QObject::connect(handle, &QWindow::windowStateChanged, handle,
                     [changedState](Qt::WindowState state) {
                         if (state != Qt::WindowNoState)
                             *changedState = true;
                     });
    // The signal comes before Qt takes the window's surface down: an empty commit first
    // unmaps it, which xdg-shell allows, so the compositor finds nothing to fade.
    QObject::connect(
        handle, &QWindow::visibleChanged, handle, [handle, changedState](bool visible) {
            QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
            if (visible || !native || *changedState)
                return;
            auto *surface = static_cast<wl_surface *>(
                native->nativeResourceForWindow(QByteArrayLiteral("surface"), handle));
            if (!surface)
                return;
            wl_surface_attach(surface, nullptr, 0, 0);
            wl_surface_commit(surface);
        });
}
