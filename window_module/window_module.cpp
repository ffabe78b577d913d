// SPDX-License-Identifier: MIT
// The window, as a module the program loads only when it shows the window: a table, help or
// version never loads Qt's GUI libraries.
#include "app_icon.h"
#include "every_window.h"
#include "form1.h"
#include "program_text.h"
#include "top_level_windows.h"
#include "window_module_interface.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#ifndef LUMBIX_VERSION
#error "LUMBIX_VERSION must be defined by the build"
#endif

namespace
{

// Qt's Wayland platform can hang while it shuts down: with Qt 6.4, QWaylandDisplay's
// destructor waits for its event-queue thread, which waits in wl_display_read_events() for a
// read that never comes (about one exit in ten under weston); with Debian 13's Qt 6.8 a
// window closed on weston did not end the program within 10 s either.
bool shutdownMayHang()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

// Qt's messages and the window's own warnings speak as the command line does: the
// program's name first, one whole line each (Qt's own handler stops at a NUL byte).
void writeQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    std::string text = qFormatLogMessage(type, context, message).toStdString();
    while (!text.empty() && text.back() == '\n') // some of Qt's end with their own
        text.pop_back();
    const std::string line = programMessage(text);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int runWindow(int *argc, char **argv)
{
    qInstallMessageHandler(writeQtMessage);
    // As the program does: a save past a file-size limit is a message, not the end of the
    // window (whoever loads the module).
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(*argc, argv);
    QApplication::setApplicationName(QStringLiteral("LED Lumbix"));
    // The application id: names the installed desktop entry, icon and metainfo, and lets the
    // desktop match the running window to them.
    QApplication::setDesktopFileName(QStringLiteral("org.example.LedLumbix"));
    QApplication::setWindowIcon(applicationIcon());
    installTopLevelWindowRules(app);
    screen_reader::installScreenReaderRules(app);

    Form1 form;
    form.show();
    const int status = app.exec(); // ends when the main window is closed
    if (shutdownMayHang()) {
        // Nothing is left to save once the main window has closed: leave without tearing
        // the platform down.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace

// The module's one exported symbol (see the version script beside this file).
extern "C" __attribute__((visibility("default")))
const LedLumbixWindowModule ledlumbix_window_module{LUMBIX_VERSION, &runWindow};
