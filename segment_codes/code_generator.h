#pragma once
// SPDX-License-Identifier: MIT

#include "code_formats.h"
#include "code_table.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What a table is named unless the user names it: seven_segment_codes and so on.
inline constexpr std::string_view DefaultTableName = "seven_segment";
// Why `name` cannot name a table in the format's language (everything it defines is named
// NAME_...), or empty when it can.
std::string tableNameFault(std::string_view name, CodeFormat format);
// Why the format cannot be written for the wiring, or empty when it can.
std::string formatFault(const Wiring &wiring, CodeFormat format);

// A ROM image holds the table at the character codes 0 to 127, every other code dark.
inline constexpr std::size_t RomSize = 128;
std::array<std::uint8_t, RomSize> romImage(const CodeTable &table);

// Each text output starts with a comment that states the wiring, has one entry per
// character with the character named in a comment, and compiles as it stands. The name
// must pass tableNameFault().
std::string generateCode(const CodeTable &table, CodeFormat format,
                         std::string_view name = DefaultTableName);

// Any bytes from address 0 (at most 64 KiB), as Intel HEX and as S-records.
std::string intelHex(std::span<const std::uint8_t> image);
std::string sRecords(std::span<const std::uint8_t> image);
// A code as C writes it: "0x" and two upper-case hex digits ("0x0F", "0xA0"); the window's
// readouts of a code and every table use it.
std::string codeLiteral(std::uint8_t code);
// The same two digits alone ("0F"), as the hex formats and the languages' case labels write
// a byte.
std::string hexByte(std::uint8_t code);
// A name in upper case (ASCII letters only), for the constants and guards named after a
// table or a message.
std::string upperCase(std::string_view name);
