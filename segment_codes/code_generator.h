#pragma once
// SPDX-License-Identifier: MIT

#include "code_table.h"
#include "result.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The languages a code table is written in, and the ROM images it is burnt as.
enum class CodeFormat {
    C,
    Avr,
    Python,
    Verilog,
    Vhdl,
    Text,
    IntelHex,
    SRecord,
    Memh,
    Binary,
    LinuxMap,
    Svg,
};

// "c", "avr", "python", ...; the message lists them.
Result<CodeFormat> codeFormatNamed(std::string_view name);
// "c, avr, python, ... or svg", for usage texts.
std::string codeFormatNames();
// Raw bytes rather than text.
bool isBinaryFormat(CodeFormat format);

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

// One per format; generateCode() picks among them.
// A header for C99 and C++ alike: NAME_codes[N] and NAME_characters[], guarded by
// NAME_CODES_H.
std::string generateC(const CodeTable &table, std::string_view name = DefaultTableName);
// A header for avr-gcc and Arduino: the same arrays kept in flash (PROGMEM), and
// NAME_code(character) that reads a code from there. Compiles elsewhere too.
std::string generateAvr(const CodeTable &table, std::string_view name = DefaultTableName);
// A module defining NAME_CODES (upper case), a dict from character to code (CPython and
// MicroPython).
std::string generatePython(const CodeTable &table, std::string_view name = DefaultTableName);
// module NAME_codes: a case on the ASCII code, every segment dark otherwise.
std::string generateVerilog(const CodeTable &table, std::string_view name = DefaultTableName);
// entity NAME_codes, the same behaviour as the Verilog module.
std::string generateVhdl(const CodeTable &table, std::string_view name = DefaultTableName);
// The ROM image as Intel HEX (data records of 16 bytes from address 0, then end of file).
std::string generateIntelHex(const CodeTable &table);
// The ROM image as Motorola S-records (S0 header, S1 data records, S9 end).
std::string generateSRecord(const CodeTable &table);
// Any bytes from address 0 (at most 64 KiB), as Intel HEX and as S-records.
std::string intelHex(std::span<const std::uint8_t> image);
std::string sRecords(std::span<const std::uint8_t> image);
// The ROM image for Verilog's $readmemh: one byte a line, address 0 first.
std::string generateMemh(const CodeTable &table);
// For people: the character, the eight bits (bit 7 first) and the hex byte, one a line.
std::string generateText(const CodeTable &table);

// A code as C writes it: "0x" and two upper-case hex digits ("0x0F", "0xA0"); the window's
// readouts of a code and every table use it.
std::string codeLiteral(std::uint8_t code);
// The same two digits alone ("0F"), as the hex formats and the languages' case labels write
// a byte.
std::string hexByte(std::uint8_t code);
// A name in upper case (ASCII letters only), for the constants and guards named after a
// table or a message.
std::string upperCase(std::string_view name);

// The format names in the order codeFormatNames() gives them, for completions.
std::vector<std::string_view> codeFormatNameList();
