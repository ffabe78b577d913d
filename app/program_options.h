#pragma once
// SPDX-License-Identifier: MIT

#include <span>
#include <string>
#include <string_view>
#include <vector>

// What an option's value is, so that a shell can offer it.
enum class OptionValue {
    None,        // a flag
    Text,        // free text: nothing to offer
    Format,      // one of the code formats
    Board,       // one of the board presets
    Orientation, // how the digit is mounted
    Alignment,   // where a short message sits
    FontFile,    // a file, or "-" for standard input
};

// One option of the program's own (Qt's options for the window are Qt's).
struct ProgramOption {
    std::string_view name;      // "--format"
    std::string_view shortName; // "-h", or empty
    std::string_view valueName; // "FORMAT", or empty for a flag
    OptionValue value;
    std::string_view summary; // a few words, for completion menus
};

// Every option the program answers, in the order --help lists them. --help, the manual page,
// the README and the shell completions must name each one (a test holds them to it).
std::span<const ProgramOption> programOptions();

// The values a shell offers for an option's value; empty for free text and files.
std::vector<std::string> offeredValues(OptionValue value);
