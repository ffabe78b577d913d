// SPDX-License-Identifier: MIT
#include "app_icon.h"
#include "command_line.h"
#include "form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Tables, help and version are answered before any of Qt starts: they need no display,
    // and the window's start costs only this scan of the arguments.
    const CommandLineOutcome outcome = runCommandLine(argc, argv);
    if (!outcome.startWindow)
        return writeOutcome(outcome);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LED Lumbix"));
    // The application id: names the installed desktop entry, icon and metainfo, and lets the
    // desktop match the running window to them.
    QApplication::setDesktopFileName(QStringLiteral("org.example.LedLumbix"));
    QApplication::setWindowIcon(applicationIcon());

    Form1 form;
    form.show();
    return app.exec(); // ends when the main window is closed
}
