#pragma once
// SPDX-License-Identifier: MIT

#include "segments.h"

#include <functional>

class BitRegister;
class QMenu;
class QWidget;
class Wiring;
struct SegmentCharacter;

// The context menus of the main window, each made fresh from a register at the moment it
// is asked for. Every copy action reads the register when it is chosen, so a menu left open
// across a change still copies what the window shows then.

// A binary readout: its text.
QMenu *createBinaryReadoutMenu(const BitRegister &bits, QWidget *parent);

// A hexadecimal readout: its text, and the byte as a C literal and in decimal.
QMenu *createHexReadoutMenu(const BitRegister &bits, QWidget *parent);

// What the digit's menu hands back to its window.
struct DigitMenuActions {
    std::function<void(const SegmentCharacter &)> showCharacter; // "Show character"
    std::function<void()> openCharacterTable;                    // "Character table..."
    std::function<void()> openMessageWindow;                     // "Message..."
    std::function<void()> editWiring;                            // "Wiring..."
};

// The digit (its buttons and panel): "Show character" and, beside it, "Character table..."
// and "Message...";
// then the byte in every form the readouts and their menus offer. After them, the user's
// board: "Wiring..." and the digit's code and the code table for boardWiring, which every
// such entry names in its text.
QMenu *createDigitMenu(const BitRegister &bits, const Wiring &boardWiring, DigitMenuActions actions,
                       QWidget *parent);

// The digit's lit segments: cell i of the register is segment i (a = 0 ... dp = 7), lit
// when it is "0".
SegmentSet litSegments(const BitRegister &segmentBits);

// The display row (its buttons and panel): the byte in every form.
QMenu *createDisplayRowMenu(const BitRegister &bits, QWidget *parent);

// Makes a menu about to be opened from the keyboard start on its first entry, as menus opened
// from the keyboard do: the focus is then on an entry, and a screen reader says the menu has
// opened and where.
void startOnFirstEntry(QMenu *menu);
