// SPDX-License-Identifier: MIT
#include "segments.h"

namespace
{

// Indexed by the Segment value, so the order must follow the enum: a to g, then the point as "dp".
constexpr std::array<std::string_view, SegmentCount> Names{"a", "b", "c", "d", "e", "f", "g", "dp"};

} // namespace

std::string_view segmentName(Segment segment)
{
    return Names[std::size_t(segment)];
}

// An exact, case-sensitive match against each of the eight names in turn: "A", " a" or "" give
// none.
std::optional<Segment> segmentNamed(std::string_view name)
{
    for (Segment segment : AllSegments) {
        if (segmentName(segment) == name)
            return segment;
    }
    return std::nullopt;
}

std::string SegmentSet::names() const
{
    std::string text;
    for (Segment segment : AllSegments) {
        if (!contains(segment))
            continue;
        if (!text.empty())
            text += ',';
        text += segmentName(segment);
    }
    return text;
}
