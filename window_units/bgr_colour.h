#pragma once
// SPDX-License-Identifier: MIT

#include <QColor>
#include <cstdint>

// Colours of the windows are written as 0x00BBGGRR: red in the lowest byte.
constexpr std::uint32_t LitColour = 0x0000FF00;
constexpr std::uint32_t UnlitColour = 0x00003000;

inline QColor bgrColour(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
