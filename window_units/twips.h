#pragma once
// SPDX-License-Identifier: MIT

#include <QRect>

// Window layouts are designed in twips (1/1440 inch): 15 twips make one
// device-independent pixel. Every geometry of both windows goes through here,
// one coordinate at a time, rounded to the nearest pixel.
constexpr int twipsToPixels(int twips)
{
    // No twips value falls exactly halfway (k/15 is never 1/2), so this rounds to nearest.
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}
