#pragma once
// SPDX-License-Identifier: MIT

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The eight segments of a digit: "a" top bar, "b" upper right, "c" lower right,
// "d" bottom bar, "e" lower left, "f" upper left, "g" middle bar, "dp" the point.
enum class Segment : std::uint8_t { A, B, C, D, E, F, G, Point };

inline constexpr int SegmentCount = 8;

inline constexpr std::array<Segment, SegmentCount> AllSegments{
    Segment::A, Segment::B, Segment::C, Segment::D,
    Segment::E, Segment::F, Segment::G, Segment::Point};

// "a" ... "g", "dp".
std::string_view segmentName(Segment segment);
// The segment with that name, or none.
std::optional<Segment> segmentNamed(std::string_view name);

// A set of segments, as the lit ones of a character.
class SegmentSet
{
public:
    constexpr SegmentSet() = default;

    // From segment letters "a" to "g" (the point has no letter): "bc" is a one.
    // An unknown letter is a mistake in a table written into the program.
    static constexpr SegmentSet fromLetters(std::string_view letters)
    {
        SegmentSet set;
        for (char letter : letters) {
            if (letter < 'a' || letter > 'g')
                throw "SegmentSet::fromLetters: not a segment letter";
            set.insert(Segment(letter - 'a'));
        }
        return set;
    }

    // Bit n for the segment numbered n (a = 0 ... dp = 7); the order has no meaning for a
    // wiring, which decides the bits of a code.
    static constexpr SegmentSet fromMask(std::uint8_t mask)
    {
        SegmentSet set;
        set.m_mask = mask;
        return set;
    }
    constexpr std::uint8_t mask() const { return m_mask; }

    constexpr bool contains(Segment segment) const { return (m_mask >> bit(segment)) & 1u; }
    constexpr void insert(Segment segment) { m_mask = std::uint8_t(m_mask | (1u << bit(segment))); }
    constexpr bool operator==(const SegmentSet &) const = default;

    // The names of the segments in it, "a" first, comma-separated: "b,c".
    std::string names() const;

private:
    static constexpr unsigned bit(Segment segment) { return unsigned(segment); }
    std::uint8_t m_mask = 0;
};
