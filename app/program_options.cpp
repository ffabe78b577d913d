// SPDX-License-Identifier: MIT
#include "program_options.h"

#include "code_generator.h"

#include <array>

namespace
{

constexpr std::array Options{
    ProgramOption{"--table", "", "", OptionValue::None, "write a code table"},
    ProgramOption{"--format", "", "FORMAT", OptionValue::Format, "the table's language"},
    ProgramOption{"--anode", "", "", OptionValue::None, "common anode, lit by a 0 bit"},
    ProgramOption{"--cathode", "", "", OptionValue::None, "common cathode, lit by a 1 bit"},
    ProgramOption{"--bits", "", "ORDER", OptionValue::Text, "the segments on bits 7 to 0"},
    ProgramOption{"--characters", "", "TEXT", OptionValue::Text, "the characters, in order"},
    ProgramOption{"--font", "", "FILE", OptionValue::FontFile, "a font file"},
    ProgramOption{"--list-characters", "", "", OptionValue::None, "print the font's characters"},
    ProgramOption{"--help", "-h", "", OptionValue::None, "print the help"},
    ProgramOption{"--version", "", "", OptionValue::None, "print the version"},
};

} // namespace

std::span<const ProgramOption> programOptions()
{
    return Options;
}

std::vector<std::string> offeredValues(OptionValue value)
{
    std::vector<std::string> values;
    switch (value) {
    case OptionValue::Format:
        for (std::string_view name : codeFormatNameList())
            values.emplace_back(name);
        break;
    case OptionValue::None:
    case OptionValue::Text:
    case OptionValue::FontFile:
        break;
    }
    return values;
}
