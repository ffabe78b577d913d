// SPDX-License-Identifier: MIT
#include "seven_segment_font.h"

#include <cstdio>

namespace
{

// Appended by builtIn() after the hex digits without going through make(). None of these
// characters is among the digits, and fromLetters cannot light the point, so the built-in font
// still meets make()'s rules. The space lights nothing.
constexpr std::array<SegmentCharacter, 19> LettersAndSigns{{
    {'c', SegmentSet::fromLetters("deg")},   {'G', SegmentSet::fromLetters("acdef")},
    {'H', SegmentSet::fromLetters("bcefg")}, {'h', SegmentSet::fromLetters("cefg")},
    {'J', SegmentSet::fromLetters("bcde")},  {'L', SegmentSet::fromLetters("def")},
    {'n', SegmentSet::fromLetters("ceg")},   {'o', SegmentSet::fromLetters("cdeg")},
    {'P', SegmentSet::fromLetters("abefg")}, {'r', SegmentSet::fromLetters("eg")},
    {'S', SegmentSet::fromLetters("acdfg")}, {'t', SegmentSet::fromLetters("defg")},
    {'U', SegmentSet::fromLetters("bcdef")}, {'u', SegmentSet::fromLetters("cde")},
    {'y', SegmentSet::fromLetters("bcdfg")}, {'-', SegmentSet::fromLetters("g")},
    {'_', SegmentSet::fromLetters("d")},     {'=', SegmentSet::fromLetters("dg")},
    {' ', SegmentSet::fromLetters("")},
}};

bool isPrintableAscii(char character)
{
    return character >= ' ' && character <= '~';
}

} // namespace

const Font &Font::builtIn()
{
    // Built once, on the first call, through the private constructor rather than make().
    static const Font font = [] {
        std::vector<SegmentCharacter> characters(HexDigitCharacters.begin(),
                                                 HexDigitCharacters.end());
        characters.insert(characters.end(), LettersAndSigns.begin(), LettersAndSigns.end());
        return Font(std::move(characters));
    }();
    return font;
}

Result<Font> Font::make(std::vector<SegmentCharacter> characters)
{
    // The characters accepted so far. A repeat fails at once, so this never holds more than the 95
    // printable ones.
    std::string seen;
    for (const SegmentCharacter &entry : characters) {
        const std::string name = characterName(entry.character);
        // The checks run in this order, and the first entry that fails one ends the loop with its
        // message. An empty list makes an empty font.
        if (!isPrintableAscii(entry.character))
            return Result<Font>::failure("character " + name + " is not printable ASCII");
        if (seen.find(entry.character) != std::string::npos)
            return Result<Font>::failure("character " + name + " is in the font twice");
        if (entry.segments.contains(Segment::Point))
            return Result<Font>::failure("character " + name + " lights the point");
        seen += entry.character;
    }
    return Result<Font>::success(Font(std::move(characters)));
}

const SegmentCharacter *Font::find(char character) const
{
    // Returns the first match, and make() lets each character appear only once. The pointer is
    // into m_characters, so it lives only as long as this Font.
    for (const SegmentCharacter &entry : m_characters) {
        if (entry.character == character)
            return &entry;
    }
    return nullptr;
}

std::string Font::characterList() const
{
    std::string list;
    // In font order, so the built-in font's list begins with the sixteen hex digits.
    for (const SegmentCharacter &entry : m_characters)
        list += entry.character;
    return list;
}

std::string characterName(char character)
{
    return characterName(std::string_view(&character, 1));
}

std::string characterName(std::string_view text, std::size_t index)
{
    const TextCharacter character = characterAt(text, index);
    // A valid code point that is not shown, such as a control character, is named by its number: a
    // tab (9) gives "U+0009".
    if (character.valid && !character.shown) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", unsigned(character.code));
        return code;
    }
    // A printable character, or a byte that is not UTF-8 (escaped by the quoting).
    return quotedInput(text.substr(index, character.bytes));
}
