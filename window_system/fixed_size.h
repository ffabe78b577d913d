#pragma once
// SPDX-License-Identifier: MIT

#include <QSize>

class QWidget;

// Gives a top-level window a fixed size that stays valid when the window system or a window
// decoration asks it to go maximised.
//
// A window system that is told the window cannot be resized should never maximise it, but
// Wayland decorations drawn by the toolkit (Qt 6.4's own) offer maximise on any window, and
// a compositor then configures the window at the size of its work area. The xdg-shell
// protocol requires a maximised window to take exactly that size; a window held to its fixed
// size answers with a smaller one and the compositor ends the connection. So while maximised
// the window takes the size it is given (its controls stay where they are, the rest is its
// background), and it is held to its fixed size again once it is back to normal at that
// size. Full screen needs nothing: there the configured size is only an upper bound, and
// the compositor centres a smaller window.
void holdFixedSize(QWidget *window, QSize size);
