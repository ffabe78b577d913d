#pragma once
// SPDX-License-Identifier: MIT

#include "result.h"
#include "seven_segment_font.h"
#include "wiring.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The characters a table holds unless others are asked for: the hexadecimal digits.
inline constexpr std::string_view DefaultTableCharacters = "0123456789AbCdEF";

// The characters asked for, in that order, with their codes for one wiring: what every
// generated language writes out.
class CodeTable
{
public:
    struct Entry {
        char character;
        std::uint8_t code;
    };

    // Each character of `characters` must be in the font, once; the message names the first
    // that is not, or is there twice.
    static Result<CodeTable> make(const Font &font, std::string_view characters,
                                  const Wiring &wiring);

    const Wiring &wiring() const { return m_wiring; }
    const std::vector<Entry> &entries() const { return m_entries; }
    bool hasCharacter(char character) const;
    // The code with every segment dark, for a character the table lacks.
    std::uint8_t darkCode() const { return m_wiring.encode(SegmentSet()); }

private:
    CodeTable(Wiring wiring, std::vector<Entry> entries)
        : m_wiring(std::move(wiring)), m_entries(std::move(entries))
    {
    }

    Wiring m_wiring;
    std::vector<Entry> m_entries;
};
