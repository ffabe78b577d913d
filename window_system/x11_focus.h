#pragma once
// SPDX-License-Identifier: MIT

class QWidget;

// Gives the window the X input focus at once, as Qt itself does when it hands the focus on
// between its own windows, without asking the window manager: a window manager's
// focus-stealing prevention (mutter's) can refuse a request whose time is older than the
// user's last action as it knows it. Returns false, doing nothing, away from X11.
bool giveX11InputFocus(QWidget *window);
