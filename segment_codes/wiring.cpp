// SPDX-License-Identifier: MIT
#include "wiring.h"

#include <vector>

namespace
{

std::string_view trimmed(std::string_view text)
{
    // Only spaces are trimmed: " a " becomes "a", but a tab stays and makes the name unknown.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> splitAtCommas(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (;;) {
        // When there is no comma, substr(0, npos) takes the rest. So there is always at least one
        // part, and "", "a,,b" or a trailing comma yield empty parts, which parse() reports as
        // empty names.
        const std::size_t comma = text.find(',');
        parts.push_back(trimmed(text.substr(0, comma)));
        if (comma == std::string_view::npos)
            return parts;
        text.remove_prefix(comma + 1);
    }
}

// "a, b, c, d, e, f, g, dp", listed for the messages about unknown names.
std::string allNames()
{
    std::string names;
    for (Segment segment : AllSegments) {
        if (!names.empty())
            names += ", ";
        names += segmentName(segment);
    }
    return names;
}

std::string orientationPhrase(Orientation orientation)
{
    switch (orientation) {
    case Orientation::Upright:
        // Upright adds nothing, so description() ends at the bit order.
        break;
    case Orientation::Rotated:
        return ", digit rotated 180 degrees";
    case Orientation::Mirrored:
        return ", digit mirrored left to right";
    case Orientation::Flipped:
        return ", digit flipped top to bottom";
    }
    return {};
}

} // namespace

Wiring Wiring::window()
{
    // AllSegments as the bit table puts segment n on bit n: a on bit 0 up to dp on bit 7.
    return Wiring(Polarity::CommonAnode, AllSegments);
}

std::string_view polarityName(Polarity polarity)
{
    // Every value other than CommonAnode is named "cathode".
    return polarity == Polarity::CommonAnode ? "anode" : "cathode";
}

std::optional<Polarity> polarityNamed(std::string_view name)
{
    for (Polarity polarity : {Polarity::CommonAnode, Polarity::CommonCathode}) {
        if (name == polarityName(polarity))
            return polarity;
    }
    return std::nullopt;
}

Result<Wiring> Wiring::parse(std::string_view bitOrder, Polarity polarity)
{
    const std::vector<std::string_view> names = splitAtCommas(bitOrder);
    SegmentSet named;
    std::vector<Segment> fromBit7;
    for (std::string_view name : names) {
        const std::optional<Segment> segment = segmentNamed(name);
        // Each name is checked first for being known, then for repeating, and the first fault ends
        // the parse.
        if (!segment) {
            return Result<Wiring>::failure(
                name.empty() ? "empty segment name (the names are " + allNames() + ")"
                             : "unknown segment name " + quotedInput(name) + " (the names are " +
                                   allNames() + ")");
        }
        if (named.contains(*segment))
            return Result<Wiring>::failure("segment " + quotedInput(name) + " is named twice");
        named.insert(*segment);
        fromBit7.push_back(*segment);
    }
    // Eight distinct names are all of them; fewer leave some out.
    if (fromBit7.size() != SegmentCount) {
        std::string missing;
        for (Segment segment : AllSegments) {
            if (named.contains(segment))
                continue;
            if (!missing.empty())
                missing += ",";
            missing += segmentName(segment);
        }
        return Result<Wiring>::failure(std::to_string(fromBit7.size()) +
                                       " segment names instead of 8, missing: " + missing);
    }
    std::array<Segment, SegmentCount> segmentOnBit{};
    for (std::size_t bit = 0; bit < SegmentCount; ++bit)
        segmentOnBit[bit] = fromBit7[SegmentCount - 1 - bit];
    return Result<Wiring>::success(Wiring(polarity, segmentOnBit));
}

Wiring Wiring::oriented(Orientation orientation) const
{
    // Polarity and the bit table are kept, and only the orientation changes.
    Wiring wiring = *this;
    wiring.m_orientation = orientation;
    return wiring;
}

std::string Wiring::bitOrder() const
{
    std::string order;
    // Bit 7 first, as parse() reads it, so parse(bitOrder(), polarity()) gives back an upright
    // copy of this wiring.
    for (int bit = SegmentCount - 1; bit >= 0; --bit) {
        order += segmentName(segmentOnBit(bit));
        if (bit > 0)
            order += ',';
    }
    return order;
}

std::string Wiring::description() const
{
    return std::string(m_polarity == Polarity::CommonAnode
                           ? "common anode (a segment is lit by a 0 bit)"
                           : "common cathode (a segment is lit by a 1 bit)") +
           ", bits 7 to 0: " + bitOrder() + orientationPhrase(m_orientation);
}

std::uint8_t Wiring::encode(SegmentSet lit) const
{
    // The segments are first turned into the ones the mounted digit must light, then one bit is
    // set per lit segment. For example, window() with "bc" sets bits 1 and 2, giving 0x06, which
    // common anode inverts to 0xF9.
    lit = ::oriented(lit, m_orientation);
    unsigned code = 0;
    for (unsigned bit = 0; bit < SegmentCount; ++bit) {
        if (lit.contains(m_segmentOnBit[bit]))
            code |= 1u << bit;
    }
    if (m_polarity == Polarity::CommonAnode)
        code = ~code & 0xFFu;
    return std::uint8_t(code);
}

SegmentSet Wiring::decode(std::uint8_t code) const
{
    // Undoes encode() in reverse order: the polarity first, then the bits back to segments.
    // decode(0xF9) on window() gives b and c.
    const unsigned litBits = m_polarity == Polarity::CommonAnode ? ~unsigned(code) & 0xFFu : code;
    SegmentSet lit;
    for (unsigned bit = 0; bit < SegmentCount; ++bit) {
        if ((litBits >> bit) & 1u)
            lit.insert(m_segmentOnBit[bit]);
    }
    // Applying the same orientation again undoes the one encode() applied, because each
    // orientation is its own inverse.
    return ::oriented(lit, m_orientation);
}
