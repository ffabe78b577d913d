#pragma once
// SPDX-License-Identifier: MIT

#include "code_table.h"
#include "glyph_geometry.h"
#include "message.h"

#include <string>

// Pictures of digits as SVG, for a datasheet, a README or a pull request: the glyph drawn from
// its geometry (glyph_geometry.h) as the windows draw it, each digit's character named beneath.

// Sizes in the picture's pixels, for whoever reads it back.
struct PictureGeometry {
    static constexpr int Unit = 4; // pixels per unit of the digit's drawing
    static constexpr int DigitWidth = glyph::WidthWithPoint * Unit; // a digit and its point
    static constexpr int DigitHeight = glyph::Height * Unit;
    static constexpr int CellWidth = 14 * Unit;  // a digit with the space beside it
    static constexpr int CellHeight = 23 * Unit; // with its name beneath
    static constexpr int Margin = 2 * Unit;      // around the whole picture
    static constexpr int TableColumns = 16;      // a table wraps after so many characters
};

// A table's characters, 16 a row, each drawn from its code as the wiring's digit lights it:
// a digit mounted rotated, mirrored or flipped is drawn so, its point where it is mounted.
std::string svgOfTable(const CodeTable &table);
// A message's frames, one row each (one row when it does not scroll), with the colon.
std::string svgOfMessage(const Message &message);
