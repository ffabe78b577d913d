#pragma once
// SPDX-License-Identifier: MIT

class QApplication;
class QRect;
class QWidget;

// Rules that hold for every top-level window the program shows, whoever creates it (its own
// windows, and Qt's message boxes, input and file dialogs alike), installed once on the
// application as an event filter:
//
// - A window of fixed size (or of limited size, such as a fixed height) survives maximise and
//   full screen on Wayland. Wayland decorations drawn by the toolkit (Qt 6.4's own) offer
//   maximise on any window, and the compositor then configures the window at the size of its
//   work area; xdg-shell requires a maximised window to take exactly that size, and a window
//   held to its size that answered with a smaller one was ended with its connection. So while
//   maximised the window takes the size it is given (its controls stay where they are, the rest
//   is background), and it is held to its limits again once it is back to normal at its size. Full
//   screen needs nothing: there the configured size is only an upper bound, and the compositor
//   centres a smaller window. On X11 the window manager keeps the size itself, from the size hints.
// - A modal dialog keeps the keyboard while it is open: when the window system activates a
//   window the dialog blocks (a click on it, a pager's request), the dialog is raised and
//   activated again. Some window managers (openbox) otherwise leave the focus on a blocked
//   window, where no key does anything.
// - When a window that had the keyboard closes, the window that opened it gets it back at once,
//   rather than whenever the window manager gets round to it.
// - Escape goes to an open popup (a drop-down list, a menu, a completion list) first, which
//   closes; only with no popup open does it reach the window's own Escape (a shortcut, or a
//   dialog's cancel), which closes the window.
void installTopLevelWindowRules(QApplication &application);

// Places a new dialog beside the window it is about (to its right, else to its left) where the
// screen has room, else above or below keepInView (the part of the window it is about, in
// global coordinates), so that it does not hide it. Call before the dialog is first shown.
void placeBeside(QWidget *dialog, const QWidget *window, const QRect &keepInView);
