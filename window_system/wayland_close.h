#pragma once
// SPDX-License-Identifier: MIT

class QWidget;

// On Wayland, a window that closes takes its picture off the screen before it goes, so that the
// compositor hands the keyboard on at once. weston's shell fades a closing window out when it
// still shows a picture (its default close animation) and gives the keyboard to the next
// window only once the fade has ended, about a second later: keys typed meanwhile were lost.
// A window with no picture left is removed at once. Weston 10 has no xdg-activation, so the
// program cannot ask for the keyboard back itself. Call on each top-level window once it has
// a window handle; nothing happens elsewhere or on a second call. A window whose state has
// changed (maximised, full screen) closes as Qt closes it.
void removeAtOnceOnClose(QWidget *window);
