#pragma once
// SPDX-License-Identifier: MIT

#include "result.h"
#include "segments.h"

#include <string>
#include <string_view>

// How a digit is mounted. A digit turned or seen in a mirror lights other segments for the
// same character, so a table for it trades segments before the wiring takes them.
enum class Orientation {
    Upright,
    Rotated,  // turned 180 degrees: a and d, b and e, c and f trade places
    Mirrored, // left to right, as in a mirror or a windscreen: b and f, c and e
    Flipped,  // top to bottom: a and d, b and c, f and e
};

// "upright", "rotated", "mirrored", "flipped".
std::string_view orientationName(Orientation orientation);
// The orientation with that name; the message lists the names.
Result<Orientation> orientationNamed(std::string_view name);
// "upright, rotated, mirrored or flipped", for usage texts.
std::string orientationNames();

// The segments that light on a digit so mounted for `upright` to be seen. Each orientation
// undoes itself: applying it twice gives the set back. The point stays where it is.
SegmentSet oriented(SegmentSet upright, Orientation orientation);
