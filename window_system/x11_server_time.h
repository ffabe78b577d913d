#pragma once
// SPDX-License-Identifier: MIT

#include <functional>

class QWidget;

// Runs then once the application has taken the X server's current time from an event of its
// own window, so that what then asks the window manager (an activation) carries a time no
// older than the user's last action: window managers with focus-stealing prevention (mutter)
// refuse a request older than that. Returns false, and never runs then, away from X11.
bool afterX11ServerTime(QWidget *window, std::function<void()> then);
