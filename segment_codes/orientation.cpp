// SPDX-License-Identifier: MIT
#include "orientation.h"

#include <array>

namespace
{

struct OrientationEntry {
    Orientation orientation;
    std::string_view name;
    // The segment each of a, b, c, d, e, f, g, dp moves to.
    std::array<Segment, SegmentCount> moves;
};

using enum Segment;

// orientationName and oriented index this array by the enum's value, so the rows must stay in that
// order. Rotated is a half turn that swaps a with d, b with e and c with f; g and the point keep
// their places in every row.
constexpr std::array<OrientationEntry, 4> Orientations{{
    {Orientation::Upright, "upright", {A, B, C, D, E, F, G, Point}},
    {Orientation::Rotated, "rotated", {D, E, F, A, B, C, G, Point}},
    {Orientation::Mirrored, "mirrored", {A, F, E, D, C, B, G, Point}},
    {Orientation::Flipped, "flipped", {D, C, B, A, F, E, G, Point}},
}};

} // namespace

std::string_view orientationName(Orientation orientation)
{
    return Orientations[std::size_t(orientation)].name;
}

// Exact, case-sensitive match; the failure message lists every name.
Result<Orientation> orientationNamed(std::string_view name)
{
    for (const OrientationEntry &entry : Orientations) {
        if (entry.name == name)
            return Result<Orientation>::success(entry.orientation);
    }
    return Result<Orientation>::failure("unknown orientation " + quotedInput(name) +
                                        " (the orientations are " + orientationNames() + ")");
}

// Joins with ", " except before the last name, which gets " or ": "upright, rotated, mirrored or
// flipped".
std::string orientationNames()
{
    std::string names;
    for (std::size_t index = 0; index < Orientations.size(); ++index) {
        if (index > 0)
            names += index + 1 == Orientations.size() ? " or " : ", ";
        names += Orientations[index].name;
    }
    return names;
}

// Each lit segment is sent to the segment its row gives: an upright "1" lights b and c, and
// rotated it lights e and f.
SegmentSet oriented(SegmentSet upright, Orientation orientation)
{
    const OrientationEntry &entry = Orientations[std::size_t(orientation)];
    SegmentSet moved;
    for (Segment segment : AllSegments) {
        if (upright.contains(segment))
            moved.insert(entry.moves[std::size_t(segment)]);
    }
    return moved;
}
