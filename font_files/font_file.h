#pragma once
// SPDX-License-Identifier: MIT

#include "result.h"
#include "seven_segment_font.h"

#include <QByteArray>
#include <QString>
#include <string>

// A font file: the user's characters as JSON, independent of any wiring.
//
//   {"format": "ledlumbix-font", "version": 1,
//    "characters": [{"character": "H", "segments": "bcefg"}, ...]}
//
// "character" is one printable ASCII character (space to "~"), once in the file;
// "segments" its lit segments as letters "a" to "g", each at most once, in any order ("" for
// none). The characters keep the file's order. Nothing else may be in the file.

// Larger files are refused before they are parsed.
inline constexpr qint64 FontFileMaxBytes = 1024 * 1024;

// The font a file's bytes hold, or one line naming the first fault found.
Result<Font> parseFontFile(const QByteArray &bytes);

// The file's bytes for a font: one character a line, segment letters in a-g order.
QByteArray fontFileBytes(const Font &font);

// Reads and parses the file at path. The message starts with the path as given:
// "fonts/clock.json: not JSON: ...".
Result<Font> readFontFile(const QString &path);

// Replaces the file at path with contents, atomically (QSaveFile): on any failure the old
// file is left as it was. Returns the message ("path: cannot be saved: ..."), empty when saved.
std::string writeFileAtomically(const QString &path, const QByteArray &contents);

// Whether two fonts hold the same characters with the same segments in the same order.
bool sameFont(const Font &first, const Font &second);
