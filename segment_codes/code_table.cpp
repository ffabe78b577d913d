// SPDX-License-Identifier: MIT
#include "code_table.h"

// The characters are checked one at a time and the first failure ends the call, so a string with
// both a missing and a repeated character reports whichever comes first.
Result<CodeTable> CodeTable::make(const Font &font, std::string_view characters,
                                  const Wiring &wiring)
{
    if (characters.empty())
        return Result<CodeTable>::failure("no characters asked for");
    std::vector<Entry> entries;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        const char character = characters[index];
        const SegmentCharacter *glyph = font.find(character);
        if (!glyph) {
            return Result<CodeTable>::failure("the font has no character " +
                                              characterName(characters, index));
        }
        // Scans only the entries built so far, so in "0120" the check fires at index 3 and names
        // that second occurrence.
        for (const Entry &entry : entries) {
            if (entry.character == character) {
                return Result<CodeTable>::failure("character " + characterName(characters, index) +
                                                  " is asked for twice");
            }
        }
        // The byte comes from the wiring, so the same characters give different codes for
        // different wirings.
        entries.push_back({character, wiring.encode(glyph->segments)});
    }
    return Result<CodeTable>::success(CodeTable(wiring, std::move(entries)));
}

// Linear search in the order the characters were asked for.
bool CodeTable::hasCharacter(char character) const
{
    for (const Entry &entry : m_entries) {
        if (entry.character == character)
            return true;
    }
    return false;
}
