#pragma once
// SPDX-License-Identifier: MIT

#include "orientation.h"

#include <array>
#include <cstdint>

// The seven-segment glyph as every picture draws it (the SVG writer and the windows' painter),
// in units of its drawing: 10 wide, 11 with the point, 16 high. Plain numbers, so both draw
// the same shapes in the same colours.
namespace glyph
{

constexpr int Width = 10;
constexpr int WidthWithPoint = 11;
constexpr int Height = 16;

struct Point {
    double x, y;
};
struct Dot {
    Point centre;
    double radius;
};
struct Colour {
    std::uint8_t red, green, blue;
};

// The main window's lit and unlit segments, on a black panel; names in light grey.
constexpr Colour Lit{0x00, 0xff, 0x00};
constexpr Colour Unlit{0x00, 0x30, 0x00};
constexpr Colour Panel{0x00, 0x00, 0x00};
constexpr Colour Label{0xc0, 0xc0, 0xc0};

using Polygon = std::array<Point, 6>;

namespace detail
{
constexpr double HalfThickness = 0.8;
// Each bar is a hexagon between two end points, pointed at both ends.
constexpr Polygon bar(Point from, Point to)
{
    const double t = HalfThickness;
    if (from.y == to.y)
        return {{{from.x - t, from.y},
                 {from.x, from.y - t},
                 {to.x, from.y - t},
                 {to.x + t, from.y},
                 {to.x, from.y + t},
                 {from.x, from.y + t}}};
    return {{{from.x, from.y - t},
             {from.x + t, from.y},
             {from.x + t, to.y},
             {from.x, to.y + t},
             {from.x - t, to.y},
             {from.x - t, from.y}}};
}
} // namespace detail

// The bars a to g, in the order of Segment.
constexpr std::array<Polygon, 7> Bars{{
    detail::bar({2.2, 1.5}, {7.8, 1.5}),   // a top
    detail::bar({8.5, 2.2}, {8.5, 7.3}),   // b upper right
    detail::bar({8.5, 8.7}, {8.5, 13.8}),  // c lower right
    detail::bar({2.2, 14.5}, {7.8, 14.5}), // d bottom
    detail::bar({1.5, 8.7}, {1.5, 13.8}),  // e lower left
    detail::bar({1.5, 2.2}, {1.5, 7.3}),   // f upper left
    detail::bar({2.2, 8.0}, {7.8, 8.0}),   // g middle
}};

// The decimal point, right of the bottom bar.
constexpr Dot DecimalPoint{{10.0, 14.8}, 0.8};

// A row's colon: two dots of the point's size on the line between two digits, at these
// heights below the digits' top.
constexpr std::array<int, 2> ColonHeights{5, 11};
constexpr double ColonRadius = DecimalPoint.radius;

// How the drawing turns for the way the digit is mounted, about the middle of its bars:
// translate by (dx, dy), then scale by (sx, sy). Upright is no turn at all.
struct Mounting {
    double dx, dy, sx, sy;
};
constexpr Mounting mounting(Orientation orientation)
{
    switch (orientation) {
    case Orientation::Upright:
        break;
    case Orientation::Rotated:
        return {Width, Height, -1, -1};
    case Orientation::Mirrored:
        return {Width, 0, -1, 1};
    case Orientation::Flipped:
        return {0, Height, 1, -1};
    }
    return {0, 0, 1, 1};
}

} // namespace glyph
