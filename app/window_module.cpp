// SPDX-License-Identifier: MIT
// The window, as a module the program loads only when it shows the window: a table, help or
// version never loads Qt's GUI libraries.
#include "window_module.h"
#include "app_icon.h"
#include "form1.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int ledlumbix_run_window(int *argc, char **argv)
{
    QApplication app(*argc, argv);
    QApplication::setApplicationName(QStringLiteral("LED Lumbix"));
    // The application id: names the installed desktop entry, icon and metainfo, and lets the
    // desktop match the running window to them.
    QApplication::setDesktopFileName(QStringLiteral("org.example.LedLumbix"));
    QApplication::setWindowIcon(applicationIcon());

    Form1 form;
    form.show();
    const int status = app.exec(); // ends when the main window is closed
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        // Qt 6.4's Wayland platform can hang while it shuts down: QWaylandDisplay's
        // destructor waits for its event-queue thread, which waits in
        // wl_display_read_events() for a read that never comes. Nothing is left to save
        // once the main window has closed, so leave without tearing the platform down.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
