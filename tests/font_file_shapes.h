#pragma once
// SPDX-License-Identifier: MIT
// Font files at the size limit, one of each shape a reader can be slow on, with the answer
// each must get (worked out from how the file is made, not from the reader). Shared by the
// test of their answers and the benchmark of their cost per byte.

#include <cstddef>
#include <string>
#include <vector>

namespace font_file_shapes
{

inline constexpr std::size_t Limit = 1024 * 1024;

struct Shape {
    const char *name;
    std::string bytes;
    std::string answer;         // the message after "<path>: ", or "" for an accepted file
    std::size_t characters = 0; // an accepted file's count of characters
};

inline const std::string Head = R"({"format": "ledlumbix-font", "version": 1, )";

// One entry per printable ASCII character, from space to '~'.
inline std::string allCharacters()
{
    std::string text = R"("characters": [)";
    for (char character = ' '; character <= '~'; ++character) {
        text += character == ' ' ? "" : ", ";
        text += R"({"character": ")";
        if (character == '"' || character == '\\')
            text += '\\';
        text += character;
        text += R"(", "segments": "abcdefg"})";
    }
    return text + "]";
}

// The plain font the others are measured against: all 95 characters, about 4.6 KB.
inline Shape plainFont()
{
    return {"plain font, 95 characters", Head + allCharacters() + "}\n", "", 95};
}

// Members "x0": 0, "x1": 0, ... in the top object until the file is just under the limit.
inline std::string manyKeys(std::size_t room, std::size_t &count)
{
    std::string text;
    count = 0;
    for (;;) {
        std::string member = ",\"x" + std::to_string(count) + "\":0";
        if (text.size() + member.size() > room)
            return text;
        text += member;
        ++count;
    }
}

inline std::vector<Shape> shapes()
{
    std::vector<Shape> result;
    result.push_back(plainFont());
    const std::string font = Head + allCharacters();

    std::size_t keys = 0;
    // About 94,000 keys, none twice: read to the end, then "x0" is a key the format lacks.
    std::string distinct = font + manyKeys(Limit - font.size() - 1, keys) + "}";
    result.push_back({"distinct keys to 1 MiB", distinct, "unknown key \"x0\""});

    // The same, with the first of them once more at the end: found only by the last key.
    std::string repeated = font + manyKeys(Limit - font.size() - 16, keys);
    const std::size_t repeatAt = repeated.size() + 1;
    repeated += ",\"x0\":0}";
    result.push_back(
        {"distinct keys, the first again last", repeated,
         "not JSON: the key \"x0\" appears twice at byte " + std::to_string(repeatAt)});

    // Every entry with the same two keys, each once in its own object: the 95 characters
    // again and again to 1 MiB (~24,000 entries), so entry 96 repeats entry 1's character.
    std::string entries = Head + R"("characters": [)";
    std::size_t entry = 0;
    for (;;) {
        const char character = char(' ' + entry % 95);
        std::string text = std::string(entry == 0 ? "" : ", ") + R"({"character": ")" +
                           (character == '"' || character == '\\' ? "\\" : "") + character +
                           R"(", "segments": "abcdefg"})";
        if (entries.size() + text.size() + 2 > Limit)
            break;
        entries += text;
        ++entry;
    }
    entries += "]}";
    result.push_back({"the same two keys in ~24,000 objects", entries,
                      "character ' ' appears twice (entries 1 and 96)"});

    // 95 characters, each with a key of its own 10,900 bytes long: refused at the first.
    std::string longNames = Head + R"("characters": [)";
    const std::string longName(10900, 'n');
    for (char character = ' '; character <= '~'; ++character) {
        longNames += character == ' ' ? "" : ", ";
        longNames += R"({"character": ")";
        if (character == '"' || character == '\\')
            longNames += '\\';
        longNames += character;
        longNames += R"(", "segments": "a", ")" + longName + "\": 0}";
    }
    longNames += "]}";
    result.push_back(
        {"95 characters with 10,900-byte key names", longNames,
         "character entry 1: unknown key \"nnnnnnnnnnnnnnnnnnnnnnnn...\" (10,900 bytes)"});

    // Lists nested to the limit: the top object is level 1, so 63 lists reach level 64.
    std::string nested = font + R"(, "x": )" + std::string(63, '[') + std::string(63, ']') + "}";
    result.push_back({"nesting at the limit (64 levels)", nested, "unknown key \"x\""});
    // The same depth again and again to 1 MiB, inside one list (level 2) of "x".
    const std::string deepest = std::string(62, '[') + std::string(62, ']');
    std::string atLimit = font + R"(, "x": [)";
    while (atLimit.size() + deepest.size() + 4 <= Limit)
        atLimit += deepest + ",";
    atLimit += "0]}";
    result.push_back(
        {"nesting at the limit, again and again to 1 MiB", atLimit, "unknown key \"x\""});
    // One level more than allowed, to 1 MiB: the 64th "[" after "x": opens level 65.
    std::string past = font + R"(, "x": )" + std::string(Limit - font.size() - 7, '[');
    result.push_back(
        {"nesting past the limit, to 1 MiB", past,
         "not JSON: nested deeper than 64 levels at byte " + std::to_string(font.size() + 7 + 63)});

    // Whitespace between the tokens, to exactly 1 MiB: accepted.
    std::string spaced = Head;
    spaced += std::string(Limit - Head.size() - allCharacters().size() - 1, ' ');
    spaced += allCharacters() + "}";
    result.push_back({"whitespace to exactly 1 MiB", spaced, "", 95});

    // A version number that fills the file: its message shows 24 characters of it and its
    // size (the whole number once made a megabyte-long message, and froze the window that
    // showed it).
    const std::string versionStart = R"({"format": "ledlumbix-font", "version": 2.)";
    const std::string versionEnd = ", " + allCharacters() + "}";
    const std::size_t zeros = Limit - versionStart.size() - versionEnd.size();
    std::string digits = std::to_string(2 + zeros); // the number's size, thousands grouped
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    result.push_back({"a version number to 1 MiB",
                      versionStart + std::string(zeros, '0') + versionEnd,
                      "font file version 2." + std::string(22, '0') + "... (" + digits +
                          " bytes) is not supported (this program reads version 1)"});

    std::string over = plainFont().bytes;
    over += std::string(Limit + 1 - over.size(), '\n');
    result.push_back(
        {"1 MiB + 1 byte", over, "larger than 1 MiB (1048577 bytes); a font file is far smaller"});
    return result;
}

} // namespace font_file_shapes
