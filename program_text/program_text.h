// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// The name every message on standard error begins with, the window's as the command line's.
inline constexpr std::string_view ProgramName = "ledlumbix";

// The text on one line: line breaks, tabs and other control characters (NUL included) are
// written as C escapes (\n, \r, \t, \xHH), so whatever a user typed or a file held, a message
// stays whole and on its own line. Bytes from 0x80 up pass through: they are UTF-8.
std::string oneLine(std::string_view text);

// "ledlumbix: <text on one line>\n".
std::string programMessage(std::string_view text);
