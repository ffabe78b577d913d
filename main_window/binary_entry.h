#pragma once
// SPDX-License-Identifier: MIT

#include <QString>
#include <optional>

// Checks a typed binary number and widens it to eight digits with leading "0"s.
// The text is taken exactly as typed: empty, longer than eight characters, or
// holding anything but "0" and "1" (spaces, signs, prefixes) is rejected.
std::optional<QString> ParseBinaryEntry(const QString &text);
