#pragma once
// SPDX-License-Identifier: MIT

#include <array>
#include <string_view>

// One character as a seven-segment display draws it: the segment letters that are lit,
// "a" top bar, "b" upper right, "c" lower right, "d" bottom bar, "e" lower left,
// "f" upper left, "g" middle bar (LED 0 to 6). The decimal point is no part of a character.
struct SegmentCharacter {
    char character;
    std::string_view litSegments;
};

// The sixteen hexadecimal digits; b and d are lower case so they differ from 8 and 0.
inline constexpr std::array<SegmentCharacter, 16> HexDigitCharacters{{
    {'0', "abcdef"},
    {'1', "bc"},
    {'2', "abdeg"},
    {'3', "abcdg"},
    {'4', "bcfg"},
    {'5', "acdfg"},
    {'6', "acdefg"},
    {'7', "abc"},
    {'8', "abcdefg"},
    {'9', "abcdfg"},
    {'A', "abcefg"},
    {'b', "cdefg"},
    {'C', "adef"},
    {'d', "bcdeg"},
    {'E', "adefg"},
    {'F', "aefg"},
}};

// Whether segment index (0 = a ... 6 = g) is lit in the character.
constexpr bool isSegmentLit(const SegmentCharacter &character, int index)
{
    return character.litSegments.find(char('a' + index)) != std::string_view::npos;
}
