#pragma once
// SPDX-License-Identifier: MIT
// Every window the program can open, and how a user opens and closes it from the keyboard: one
// table for every desktop the real program is walked on. A window added to the program is one
// more row here.

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <optional>

#include <X11/X.h>
#include <X11/keysym.h>

// One window the program can open, and how a user opens and closes it from the keyboard.
struct ProgramWindow {
    const char *name;
    QByteArray title;          // "*" first: the end of the title
    QByteArray opener;         // the title of the window it is opened from
    QList<QList<KeySym>> open; // key chords pressed in the opener
    QList<QList<KeySym>> close;
    std::optional<QPoint> click = std::nullopt; // where in the opener, for a window no key opens
    bool clearOfTheDigit = false; // placed where the main window's digit stays in view
    bool message = false;         // a message box: told apart from a window of the same title
    // A window that open leads through on the way, and the keys typed in it once it has the
    // keyboard (keys typed before then would go to the opener).
    QByteArray via = {};
    QList<QList<KeySym>> typedInVia = {};
    // Keys that open a drop-down list in the window once it has the keyboard (none: it has
    // none to try): Escape then closes the list and leaves the window open.
    QList<QList<KeySym>> dropDown = {};
};

namespace program_keys
{
constexpr KeySym Control = XK_Control_L;
constexpr KeySym Shift = XK_Shift_L;
constexpr KeySym Alt = XK_Alt_L;
} // namespace program_keys

// Every window, in an order where each opener is open and has the focus on the control the
// next window is opened from: the main window starts with segment a focused, and a font file
// that is not one ("bad.json") lies in the program's working folder, where the file dialogs
// open.
inline const QList<ProgramWindow> &programWindows()
{
    using namespace program_keys;
    static const QList<ProgramWindow> windows = {
        // Eight Tabs reach "?"; the About window closes with its focused "Close".
        {"About",
         "Q5 LED Lumbix - About",
         "LED Lumbix",
         {{XK_Tab},
          {XK_Tab},
          {XK_Tab},
          {XK_Tab},
          {XK_Tab},
          {XK_Tab},
          {XK_Tab},
          {XK_Tab},
          {XK_space}},
         {{XK_Return}}},
        // Only a click on the binary readout asks for a binary number. Shift+Tab first takes
        // the focus from "?" back to the digit (its point) for the rows after.
        {"binary prompt",
         "Enter a Binary Number",
         "LED Lumbix",
         {{Shift, XK_Tab}},
         {{XK_Escape}},
         QPoint(72, 138)},
        // The Wiring dialog previews the digit: it leaves the digit in view.
        // Alt+1 goes to the chooser of bit 1, Alt+M to the Message window's module; Alt+Down
        // opens the list.
        {"Wiring",
         "Wiring",
         "LED Lumbix",
         {{XK_Menu}, {XK_w}},
         {{XK_Escape}},
         std::nullopt,
         true,
         false,
         {},
         {},
         {{Alt, XK_1}, {Alt, XK_Down}}},
        {"Message",
         "Message",
         "LED Lumbix",
         {{XK_Menu}, {XK_m}},
         {{XK_Escape}},
         std::nullopt,
         false,
         false,
         {},
         {},
         {{Alt, XK_m}, {Alt, XK_Down}}},
        {"character table",
         "* - Character table",
         "LED Lumbix",
         {{XK_Menu}, {XK_a}},
         {{Control, XK_w}}},
        // The rest open from the character table, which stays open for them.
        // Insert adds (the table has no menu of its own: the menu key does nothing there).
        {"Add", "Add a Character", "* - Character table", {{XK_a}, {XK_Insert}}, {{XK_Escape}}},
        {"reset question",
         "Reset to Built-in Font",
         "* - Character table",
         {{Alt, XK_b}},
         {{XK_Escape}},
         std::nullopt,
         false,
         true},
        {"Open", "Open Font", "* - Character table", {{Control, XK_o}}, {{XK_Escape}}},
        {"Save As", "Save Font As", "* - Character table", {{Control, Shift, XK_s}}, {{XK_Escape}}},
        {"Export", "Export Code Table", "* - Character table", {{Control, XK_e}}, {{XK_Escape}}},
        // "bad.json" typed into the Open dialog.
        {"error box",
         "Open Font",
         "* - Character table",
         {{Control, XK_o}},
         {{XK_Escape}},
         std::nullopt,
         false,
         true,
         "Open Font",
         {{XK_b}, {XK_a}, {XK_d}, {XK_period}, {XK_j}, {XK_s}, {XK_o}, {XK_n}, {XK_Return}}},
        // Down selects a row, Delete removes it; closing the table asks first.
        {"unsaved-changes question",
         "Character table",
         "* - Character table",
         {{XK_Down}, {XK_Delete}, {Control, XK_w}},
         {{XK_Escape}},
         std::nullopt,
         false,
         true},
    };
    return windows;
}
