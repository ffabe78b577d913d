#pragma once
// SPDX-License-Identifier: MIT
// The main window's and the About window's controls, found by their object names: the digit's
// segment buttons "LED0" to "LED7", the display bits "Display0" to "Display7", the readouts
// and captions "Label1" to "Label4" and the button "Command1". The window is a reference or
// a pointer.

#include "bit_button.h"
#include "named_child.h"

#include <QLabel>
#include <QPushButton>

#include <array>
#include <cstddef>

template <typename Window> BitButton *ledButton(const Window &window, std::size_t index)
{
    return namedChild<BitButton>(window, QStringLiteral("LED%1").arg(index));
}

template <typename Window> BitButton *displayButton(const Window &window, std::size_t index)
{
    return namedChild<BitButton>(window, QStringLiteral("Display%1").arg(index));
}

// All eight, bit 0 first.
template <typename Window> std::array<BitButton *, 8> ledButtons(const Window &window)
{
    std::array<BitButton *, 8> buttons{};
    for (std::size_t index = 0; index < buttons.size(); ++index)
        buttons[index] = ledButton(window, index);
    return buttons;
}

template <typename Window> std::array<BitButton *, 8> displayButtons(const Window &window)
{
    std::array<BitButton *, 8> buttons{};
    for (std::size_t index = 0; index < buttons.size(); ++index)
        buttons[index] = displayButton(window, index);
    return buttons;
}

template <typename Window> QLabel *labelControl(const Window &window, int number)
{
    return namedChild<QLabel>(window, QStringLiteral("Label%1").arg(number));
}

template <typename Window> QPushButton *command1Button(const Window &window)
{
    return namedChild<QPushButton>(window, QStringLiteral("Command1"));
}
