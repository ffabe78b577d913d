#pragma once
// SPDX-License-Identifier: MIT

#include "result.h"
#include "segments.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// One character as a seven-segment display draws it: the segments that are lit. The
// decimal point is no part of a character.
struct SegmentCharacter {
    char character;
    SegmentSet segments;
};

// The sixteen hexadecimal digits, as the window's "Show character" draws them and the
// built-in font begins; b and d are lower case so they differ from 8 and 0.
inline constexpr std::array<SegmentCharacter, 16> HexDigitCharacters{{
    {'0', SegmentSet::fromLetters("abcdef")},
    {'1', SegmentSet::fromLetters("bc")},
    {'2', SegmentSet::fromLetters("abdeg")},
    {'3', SegmentSet::fromLetters("abcdg")},
    {'4', SegmentSet::fromLetters("bcfg")},
    {'5', SegmentSet::fromLetters("acdfg")},
    {'6', SegmentSet::fromLetters("acdefg")},
    {'7', SegmentSet::fromLetters("abc")},
    {'8', SegmentSet::fromLetters("abcdefg")},
    {'9', SegmentSet::fromLetters("abcdfg")},
    {'A', SegmentSet::fromLetters("abcefg")},
    {'b', SegmentSet::fromLetters("cdefg")},
    {'C', SegmentSet::fromLetters("adef")},
    {'d', SegmentSet::fromLetters("bcdeg")},
    {'E', SegmentSet::fromLetters("adefg")},
    {'F', SegmentSet::fromLetters("aefg")},
}};

// Characters in a fixed order, each with its lit segments. Every character is printable
// ASCII (space to "~") and appears once, so each one can be named in any generated code.
class Font
{
public:
    // The hexadecimal digits above, then letters and signs a display can show.
    static const Font &builtIn();

    // Checks what a font file or a test hands in: printable ASCII, no character twice,
    // no lit point.
    static Result<Font> make(std::vector<SegmentCharacter> characters);

    const std::vector<SegmentCharacter> &characters() const { return m_characters; }
    // The character's entry, or null when the font lacks it.
    const SegmentCharacter *find(char character) const;
    // All characters in order, as one string.
    std::string characterList() const;

private:
    explicit Font(std::vector<SegmentCharacter> characters) : m_characters(std::move(characters)) {}

    std::vector<SegmentCharacter> m_characters;
};

// How every message names a character: 'x' (the space too, as ' '), U+XXXX for a control
// character (C0, DEL, C1, ... as program_text's characterAt() tells), or in quotes the whole
// UTF-8 sequence that starts at text[index], as typed; a byte that is not UTF-8 as '\xHH'.
std::string characterName(std::string_view text, std::size_t index = 0);
std::string characterName(char character);
