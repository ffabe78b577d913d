// SPDX-License-Identifier: MIT
#include "wayland_close.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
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
    // The signal comes before Qt takes the window's surface down: an empty commit first
    // unmaps it, which xdg-shell allows, so the compositor finds nothing to fade.
    QObject::connect(handle, &QWindow::visibleChanged, handle, [handle](bool visible) {
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        if (visible || !native)
            return;
        auto *surface = static_cast<wl_surface *>(
            native->nativeResourceForWindow(QByteArrayLiteral("surface"), handle));
        if (!surface)
            return;
        wl_surface_attach(surface, nullptr, 0, 0);
        wl_surface_commit(surface);
    });
}
