#pragma once
// SPDX-License-Identifier: MIT

#include <QString>
#include <functional>
#include <optional>

class BitRegister;

// Checks a typed binary number and widens it to eight digits with leading "0"s.
// The text is taken exactly as typed: empty, longer than eight characters, or
// holding anything but "0" and "1" (spaces, signs, prefixes) is rejected.
std::optional<QString> ParseBinaryEntry(const QString &text);

// Writes an entry (eight "0"/"1" digits, the leftmost for cell 7) into the segment
// register the way a click would: the complement of each digit is stored, then
// toggleSegment(0) .. toggleSegment(7) is called, which must toggle that cell back.
// The main window passes its ToggleSegment, so faces and readouts follow too.
void ApplyBinaryEntry(const QString &digits, BitRegister &segments,
                      const std::function<void(int)> &toggleSegment);
