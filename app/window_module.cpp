// SPDX-License-Identifier: MIT
// The window, as a module the program loads only when it shows the window: a table, help or
// version never loads Qt's GUI libraries.
#include "window_module.h"
#include "app_icon.h"
#include "form1.h"

#include <QApplication>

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
    return app.exec(); // ends when the main window is closed
}
