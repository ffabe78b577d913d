// SPDX-License-Identifier: MIT
#include "app_icon.h"

QIcon applicationIcon()
{
    return QIcon(QStringLiteral(":/icons/ledlumbix.xpm"));
}
