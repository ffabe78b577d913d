#pragma once
// SPDX-License-Identifier: MIT

#include "code_table.h"
#include "result.h"

#include <string>
#include <string_view>
#include <vector>

// The languages a code table is written in.
enum class CodeFormat { C, Python, Verilog, Vhdl, Text };

// "c", "python", "verilog", "vhdl" or "text"; the message lists them.
Result<CodeFormat> codeFormatNamed(std::string_view name);
// "c, python, verilog, vhdl or text", for usage texts.
std::string codeFormatNames();

// Each output starts with a comment that states the wiring, has one entry per character
// with the character named in a comment, and compiles as it stands.
std::string generateCode(const CodeTable &table, CodeFormat format);

// One per language; generateCode() picks among them.
// A header for C99 and C++ alike: seven_segment_codes[N] and seven_segment_characters[].
std::string generateC(const CodeTable &table);
// A module defining SEVEN_SEGMENT_CODES, a dict from character to code (CPython and
// MicroPython).
std::string generatePython(const CodeTable &table);
// module seven_segment_codes: a case on the ASCII code, every segment dark otherwise.
std::string generateVerilog(const CodeTable &table);
// entity seven_segment_codes, the same behaviour as the Verilog module.
std::string generateVhdl(const CodeTable &table);
// For people: the character, the eight bits (bit 7 first) and the hex byte, one a line.
std::string generateText(const CodeTable &table);

// The format names in the order codeFormatNames() gives them, for completions.
std::vector<std::string_view> codeFormatNameList();
