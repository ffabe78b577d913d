// SPDX-License-Identifier: MIT
#include "program_options.h"

#include "board.h"
#include "code_formats.h"
#include "display_module.h"
#include "orientation.h"

#include <array>

namespace
{

// The table of the program's own options, in --help order. Only --help has a short spelling. Each
// entry's OptionValue decides both what offeredValues returns for it and how each completion
// script completes its value. The entries hold only string_views of literals, so the table can be
// constexpr.
constexpr std::array Options{
    ProgramOption{"--table", "", "", OptionValue::None, "write a code table"},
    ProgramOption{"--format", "", "FORMAT", OptionValue::Format, "the table's language"},
    ProgramOption{"--anode", "", "", OptionValue::None, "common anode, lit by a 0 bit"},
    ProgramOption{"--cathode", "", "", OptionValue::None, "common cathode, lit by a 1 bit"},
    ProgramOption{"--bits", "", "ORDER", OptionValue::Text, "the segments on bits 7 to 0"},
    ProgramOption{"--characters", "", "TEXT", OptionValue::Text, "the characters, in order"},
    ProgramOption{"--board", "", "NAME", OptionValue::Board, "a driver chip's or board's wiring"},
    ProgramOption{"--orientation", "", "HOW", OptionValue::Orientation, "how the digit is mounted"},
    ProgramOption{"--name", "", "NAME", OptionValue::Text, "the name of the table's definitions"},
    ProgramOption{"--font", "", "FILE", OptionValue::FontFile, "a font file, or - for stdin"},
    ProgramOption{"--list-characters", "", "", OptionValue::None, "print the font's characters"},
    ProgramOption{"--list-boards", "", "", OptionValue::None, "print the boards and modules"},
    ProgramOption{"--message", "", "TEXT", OptionValue::Text, "the bytes that show TEXT"},
    ProgramOption{"--digits", "", "N", OptionValue::Text, "the message's number of digits"},
    ProgramOption{"--align", "", "HOW", OptionValue::Alignment, "where a short message sits"},
    ProgramOption{"--scroll", "", "", OptionValue::None, "the message's frames, scrolling"},
    ProgramOption{"--help", "-h", "", OptionValue::None, "print the help"},
    ProgramOption{"--version", "", "", OptionValue::None, "print the version"},
};

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const ProgramOption> programOptions()
{
    return Options;
}

// Builds a fresh list on each call, in the order of the lists it reads from.
std::vector<std::string> offeredValues(OptionValue value)
{
    std::vector<std::string> values;
    switch (value) {
    case OptionValue::Format:
        for (const CodeFormatInfo &format : codeFormats())
            values.emplace_back(format.name);
        break;
    // --board takes a board's name or a module's, so one list offers the boards first, then the
    // modules; a name found in both lists appears twice.
    case OptionValue::Board:
        for (const Board &board : boards())
            values.emplace_back(board.name);
        for (const DisplayModule &module : displayModules())
            values.emplace_back(module.name);
        break;
    case OptionValue::Alignment:
        values = {"left", "right"};
        break;
    // Only these four orientations are offered, each under the name orientationName gives it; an
    // orientation left out of this list is never offered.
    case OptionValue::Orientation:
        for (Orientation orientation : {Orientation::Upright, Orientation::Rotated,
                                        Orientation::Mirrored, Orientation::Flipped})
            values.emplace_back(orientationName(orientation));
        break;
    // An empty list: the completion scripts then complete free text with nothing and font files
    // with file names.
    case OptionValue::None:
    case OptionValue::Text:
    case OptionValue::FontFile:
        break;
    }
    return values;
}
