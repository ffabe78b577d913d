#pragma once
// SPDX-License-Identifier: MIT

#include "result.h"
#include "seven_segment_font.h"

#include <cstddef>
#include <string>
#include <string_view>

// A font file: the user's characters as JSON, independent of any wiring.
//
//   {"format": "ledlumbix-font", "version": 1,
//    "characters": [{"character": "H", "segments": "bcefg"}, ...]}
//
// "character" is one printable ASCII character (space to "~"), once in the file;
// "segments" its lit segments as letters "a" to "g", each at most once, in any order ("" for
// none). The characters keep the file's order. Nothing else may be in the file. Plain C++, so
// the command line reads it without Qt.

// Larger files are refused before they are parsed.
inline constexpr std::size_t FontFileMaxBytes = 1024 * 1024;

// The font a file's bytes hold, or one line naming the first fault found.
Result<Font> parseFontFile(std::string_view bytes);

// The file's text for a font: one character a line, segment letters in a-g order.
std::string fontFileText(const Font &font);

// Reads and parses the file at path (in the file system's encoding). The message starts with
// the path: "fonts/clock.json: not JSON: ...". Anything but a regular file (a FIFO, a device,
// a socket) is refused before a byte is read, so the caller never waits on one.
Result<Font> readFontFile(const std::string &path);

// Reads what the open descriptor holds to its end (standard input, for "--font -") and parses
// it; the messages start with name. expectedBytes, when known, sizes the buffer at once; more
// than FontFileMaxBytes is refused as soon as one byte too many has come.
Result<Font> readFontFrom(int descriptor, const std::string &name, std::size_t expectedBytes = 0);

// Whether two fonts hold the same characters with the same segments in the same order.
bool sameFont(const Font &first, const Font &second);
