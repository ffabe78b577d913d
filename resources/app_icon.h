#pragma once
// SPDX-License-Identifier: MIT

#include <QIcon>

// The program's icon: a 32 x 32, 4-colour slanted "8" with its point (ledlumbix.xpm).
QIcon applicationIcon();
