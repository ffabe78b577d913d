// SPDX-License-Identifier: MIT
#include "app_icon.h"

#include "ledlumbix.xpm"

#include <QCoreApplication>
#include <QPixmap>

QIcon applicationIcon()
{
    // Decoded once from the compiled-in XPM (a file name would make Qt load and probe
    // every image format plugin first), and let go of with the application object.
    static QIcon *icon = nullptr;
    if (!icon) {
        icon = new QIcon(QPixmap(ledlumbix));
        qAddPostRoutine([] {
            delete icon;
            icon = nullptr;
        });
    }
    return *icon;
}
