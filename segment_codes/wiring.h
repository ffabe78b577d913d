#pragma once
// SPDX-License-Identifier: MIT

#include "orientation.h"
#include "result.h"
#include "segments.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How a display's segments hang on the eight bits of a code.
enum class Polarity {
    CommonAnode,   // a segment is lit by a 0 bit (driven low)
    CommonCathode, // a segment is lit by a 1 bit
};

// "anode" or "cathode": the one spelling of a polarity, in the settings file and in the
// command line's --anode and --cathode.
std::string_view polarityName(Polarity polarity);
// The polarity with that name, or none.
std::optional<Polarity> polarityNamed(std::string_view name);

// A wiring: the polarity, which segment sits on each bit, and how the digit is mounted.
class Wiring
{
public:
    // The window's own wiring: common anode, segment a on bit 0 up to the point on bit 7.
    static Wiring window();

    // bitOrder names the eight segments from bit 7 down to bit 0, as a binary readout reads,
    // comma-separated ("dp,g,f,e,d,c,b,a"; spaces around a name are allowed). The message
    // names the fault: an unknown name, a name given twice, names missing.
    static Result<Wiring> parse(std::string_view bitOrder, Polarity polarity);

    // The same wiring on a digit mounted so.
    Wiring oriented(Orientation orientation) const;

    Polarity polarity() const { return m_polarity; }
    Orientation orientation() const { return m_orientation; }
    Segment segmentOnBit(int bit) const { return m_segmentOnBit[std::size_t(bit)]; }
    // The bit order as parse() reads it: "dp,g,f,e,d,c,b,a".
    std::string bitOrder() const;
    // One line for people: "common anode (a segment is lit by a 0 bit), bits 7 to 0: ...",
    // then the orientation unless upright: ", digit rotated 180 degrees".
    std::string description() const;

    // `lit` as the upright digit shows it; the code lights the segments the mounted digit
    // needs for it. decode() undoes encode().
    std::uint8_t encode(SegmentSet lit) const;
    SegmentSet decode(std::uint8_t code) const;

    bool operator==(const Wiring &) const = default;

private:
    Wiring(Polarity polarity, const std::array<Segment, SegmentCount> &segmentOnBit)
        : m_polarity(polarity), m_segmentOnBit(segmentOnBit)
    {
    }

    Polarity m_polarity;
    Orientation m_orientation = Orientation::Upright;
    std::array<Segment, SegmentCount> m_segmentOnBit; // index: bit number
};
