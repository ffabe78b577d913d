#pragma once
// SPDX-License-Identifier: MIT

#include "result.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The languages a code table is written in, the ROM images it is burnt as, and its picture.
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

// How --help groups the formats.
enum class FormatKind {
    Language, // read by a compiler, an interpreter or a person
    RomImage, // the codes at the character codes 0 to 127, as a memory holds them
    Picture,
};

// One format and everything the program says of it, so that a new format is one row here
// (and its writer). Where a caption or a file kind is empty, the format is not offered.
struct CodeFormatInfo {
    CodeFormat format;
    std::string_view name; // as --format takes it
    FormatKind kind;
    std::string_view helpNote = {}; // what --help says after the name
    bool binary = false;            // raw bytes: never copied as text, nor written to a terminal
    // Why no message is written in it; empty when --message and the Message window write one.
    std::string_view messageFault = {};
    // The codes kept in the board's flash: the character table's lists put it with the ROM
    // images, as one more way into the board's own memory.
    bool inFlash = false;
    std::string_view menuCaption = {}; // the digit's "Copy code table" menu, with its mnemonic
    std::string_view caption = {};     // the Message window's list
    // What the character table's Export calls the file ("C header"), and the Message window's
    // where it says otherwise.
    std::string_view fileKind = {};
    std::string_view messageFileKind = {};
    std::string_view suffix = {};
};

// Every format, in the order the command line names them (--help, its messages, the
// completions).
std::span<const CodeFormatInfo> codeFormats();
const CodeFormatInfo &codeFormatInfo(CodeFormat format);

// "c", "avr", "python", ...; the message lists them.
Result<CodeFormat> codeFormatNamed(std::string_view name);
// "c, avr, python, ... or svg", for usage texts.
std::string codeFormatNames();
// Raw bytes rather than text.
bool isBinaryFormat(CodeFormat format);

// "a", "a or b", "a, b or c": alternatives in a sentence.
std::string alternatives(const std::vector<std::string> &words);

// The formats in a sentence, grouped by kind, each with its note and the default named: what
// --help says of --format.
std::string codeFormatSummary(CodeFormat defaultFormat);

// The order of the character table's lists (the digit's menu and the table's Export): what a
// program or a person reads, then what the board's own memory holds, then the picture.
std::vector<const CodeFormatInfo *> tableListOrder();

// A choice of the windows' Export dialogs.
struct ExportChoice {
    std::optional<CodeFormat> format; // none: the PNG picture, which only a window draws
    std::string_view caption;         // the Message window's list
    std::string filter;               // the file dialog's: "C header (*.h)"
    std::string_view suffix;          // what a name typed without one gets
};
// The character table's Export, in its order; the Message window's list and Export. Each
// ends with the PNG picture.
const std::vector<ExportChoice> &tableExportChoices();
const std::vector<ExportChoice> &messageExportChoices();
