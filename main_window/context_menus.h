#pragma once
// SPDX-License-Identifier: MIT

#include <functional>

class BitRegister;
class QMenu;
class QWidget;
struct SegmentCharacter;

// The context menus of the main window, each made fresh from a register at the moment it
// is asked for. Every copy action reads the register when it is chosen, so a menu left open
// across a change still copies what the window shows then.

// A binary readout: its text.
QMenu *createBinaryReadoutMenu(const BitRegister &bits, QWidget *parent);

// A hexadecimal readout: its text, and the byte as a C literal and in decimal.
QMenu *createHexReadoutMenu(const BitRegister &bits, QWidget *parent);

// The digit (its buttons and panel): "Show character" hands the chosen character to
// showCharacter, then the byte in every form the readouts and their menus offer.
using ShowCharacter = std::function<void(const SegmentCharacter &)>;
QMenu *createDigitMenu(const BitRegister &bits, ShowCharacter showCharacter, QWidget *parent);

// The display row (its buttons and panel): the byte in every form.
QMenu *createDisplayRowMenu(const BitRegister &bits, QWidget *parent);
