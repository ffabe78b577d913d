// SPDX-License-Identifier: MIT
#include "shell_completions.h"

namespace
{

// A word in single quotes for any of the three shells.
std::string singleQuoted(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string joined(const std::vector<std::string> &words, std::string_view separator)
{
    std::string text;
    for (const std::string &word : words) {
        if (!text.empty())
            text += separator;
        text += word;
    }
    return text;
}

std::string optionNames(std::span<const ProgramOption> options)
{
    std::vector<std::string> names;
    for (const ProgramOption &option : options) {
        names.emplace_back(option.name);
        if (!option.shortName.empty())
            names.emplace_back(option.shortName);
    }
    return joined(names, " ");
}

constexpr std::string_view Header = "# Generated from ledlumbix's option table; do not edit.\n";

} // namespace

std::string bashCompletion(std::span<const ProgramOption> options)
{
    std::string valueCases;
    std::string textOptions;
    for (const ProgramOption &option : options) {
        switch (option.value) {
        case OptionValue::None:
            break;
        case OptionValue::Text:
            textOptions += (textOptions.empty() ? "" : "|") + std::string(option.name);
            break;
        case OptionValue::FontFile:
            valueCases += "    " + std::string(option.name) +
                          ")\n        _filedir\n"
                          "        [[ -z $cur ]] && COMPREPLY+=(-)\n        return\n        ;;\n";
            break;
        case OptionValue::Format:
        case OptionValue::Board:
        case OptionValue::Orientation:
        case OptionValue::Alignment:
            valueCases += "    " + std::string(option.name) +
                          ")\n        COMPREPLY=($(compgen -W " +
                          singleQuoted(joined(offeredValues(option.value), " ")) +
                          " -- \"$cur\"))\n        return\n        ;;\n";
            break;
        }
    }
    if (!textOptions.empty())
        valueCases += "    " + textOptions + ")\n        return\n        ;;\n";

    return "# bash completion for ledlumbix\n" + std::string(Header) +
           "_ledlumbix()\n"
           "{\n"
           "    local cur prev words cword split\n"
           "    _init_completion -s || return\n"
           "\n"
           "    case $prev in\n" +
           valueCases +
           "    esac\n"
           "    $split && return\n"
           "\n"
           "    COMPREPLY=($(compgen -W " +
           singleQuoted(optionNames(options)) +
           " -- \"$cur\"))\n"
           "}\n"
           "complete -F _ledlumbix ledlumbix\n";
}

std::string zshCompletion(std::span<const ProgramOption> options)
{
    std::string specs;
    for (const ProgramOption &option : options) {
        const std::string summary(option.summary);
        const std::string takesValue = option.value == OptionValue::None ? "" : "=";
        const std::string description = "[" + summary + "]";
        std::string action;
        switch (option.value) {
        case OptionValue::None:
            break;
        case OptionValue::Text:
            action = ":" + std::string(option.valueName) + ": ";
            break;
        case OptionValue::FontFile:
            action = ":" + std::string(option.valueName) + ":_files";
            break;
        case OptionValue::Format:
        case OptionValue::Board:
        case OptionValue::Orientation:
        case OptionValue::Alignment:
            action = ":" + std::string(option.valueName) + ":(" +
                     joined(offeredValues(option.value), " ") + ")";
            break;
        }
        if (!option.shortName.empty()) {
            // Either spelling, and neither once one is given: '(-h --help)'{-h,--help}'[...]'
            const std::string shortName(option.shortName);
            const std::string name(option.name);
            specs += "    '(" + shortName + " " + name + ")'{" + shortName + "," + name + "}" +
                     singleQuoted(description + action) + " \\\n";
            continue;
        }
        specs += "    " +
                 singleQuoted(std::string(option.name) + takesValue + description + action) +
                 " \\\n";
    }
    if (specs.size() >= 3)
        specs.erase(specs.size() - 3); // the last " \\\n"
    return "#compdef ledlumbix\n" + std::string(Header) + "\n_arguments -s \\\n" + specs + "\n";
}

std::string fishCompletion(std::span<const ProgramOption> options)
{
    std::string lines =
        "# fish completion for ledlumbix\n" + std::string(Header) + "complete -c ledlumbix -f\n";
    for (const ProgramOption &option : options) {
        std::string line = "complete -c ledlumbix";
        if (!option.shortName.empty())
            line += " -s " + std::string(option.shortName.substr(1));
        line += " -l " + std::string(option.name.substr(2));
        switch (option.value) {
        case OptionValue::None:
            break;
        case OptionValue::Text:
            line += " -x";
            break;
        case OptionValue::FontFile:
            line += " -r -F";
            break;
        case OptionValue::Format:
        case OptionValue::Board:
        case OptionValue::Orientation:
        case OptionValue::Alignment:
            line += " -x -a " + singleQuoted(joined(offeredValues(option.value), " "));
            break;
        }
        line += " -d " + singleQuoted(option.summary);
        lines += line + "\n";
    }
    return lines;
}
