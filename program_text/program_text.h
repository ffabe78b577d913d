// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The name every message on standard error begins with, the window's as the command line's.
inline constexpr std::string_view ProgramName = "ledlumbix";

// How much of a value a message echoes, in characters: an option's value as typed, and a
// text or number from a font file. What is longer is cut there, and its size said, so no
// value can flood a terminal or a message box.
inline constexpr std::size_t EchoedInputCharacters = 64;
inline constexpr std::size_t EchoedFileValueCharacters = 24;

// The longest line programMessage() writes, its name and line break included: the messages
// that echo a value or two stay far below it; past it the line is cut, its size said.
inline constexpr std::size_t MessageLineMaxBytes = 2048;

// One character of UTF-8 text, as a message sees it.
struct TextCharacter {
    std::size_t bytes = 1; // its length in the text: 1 for a byte that is not UTF-8
    char32_t code = 0;     // the code point, when valid
    bool valid = false;    // a whole, shortest-form UTF-8 encoding of a code point
    bool shown = false;    // valid and no control: written in a message as it is
};

// The character that starts at text[index]. Overlong forms, surrogates, code points past
// U+10FFFF, stray continuation bytes and sequences cut short are not valid, byte by byte.
// Not shown: C0 controls, DEL, C1 controls (U+0080 to U+009F, which a terminal obeys as
// ESC sequences), the line and paragraph separators, and the bidirectional controls that
// reorder the text around them.
TextCharacter characterAt(std::string_view text, std::size_t index);

// How a message writes a character it does not show.
enum class Escapes {
    C, // as typed on a command line: \n, \r, \t, else \xHH for each of its bytes
    // As in a JSON string, so it matches the file: \u00HH or \uHHHH for each control
    // character, \" and \\ for the quote and the backslash (and \xHH for a byte that is not
    // UTF-8, which no JSON string holds)
    Json,
};

// The text as a message shows it: what characterAt() calls shown as it is, everything else
// escaped. Past maxCharacters characters (an escaped one counts once) it stops, with
// "... (N bytes)" saying how long the whole text is.
std::string shownText(std::string_view text, std::size_t maxCharacters,
                      Escapes escapes = Escapes::C);

// The text between quote marks, as shownText() shows it: 'text' for what the user typed
// (C escapes), "text" for a JSON string (JSON escapes); a cut text ends '...' (N bytes).
std::string quotedText(std::string_view text, char quote, std::size_t maxCharacters,
                       Escapes escapes);

// The text on one line: line breaks, tabs and other control characters (NUL included), and
// bytes that are not UTF-8, as C escapes (\n, \r, \t, \xHH), so whatever a user typed or a
// file held, a message stays whole and on its own line and never steers a terminal. Not cut.
std::string oneLine(std::string_view text);

// "ledlumbix: <text on one line>\n", at most MessageLineMaxBytes long.
std::string programMessage(std::string_view text);

// Why a file could not be written or read, in the user's words: errno's text, except that a
// file-size limit (EFBIG) is named as one.
std::string fileFaultReason(int error);

// A count of bytes with its thousands grouped: "131,000".
std::string groupedNumber(std::size_t number);
