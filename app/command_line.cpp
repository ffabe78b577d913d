// SPDX-License-Identifier: MIT
#include "command_line.h"

#include "board.h"
#include "code_table.h"
#include "font_file.h"
#include "message_code.h"
#include "program_text.h"
#include "result.h"
#include "seven_segment_font.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string_view>
#include <tuple>
#include <unistd.h>

#ifndef LUMBIX_VERSION
#error "LUMBIX_VERSION must be defined by the build"
#endif

namespace
{

// Qt's options for the window, as QGuiApplication, QApplication and the xcb platform read
// them; each may also be spelled with two dashes. The program reads its command line before
// Qt is loaded, so these lists must follow Qt by hand: on a new Qt release, compare them with
// the options QGuiApplicationPrivate::createPlatformIntegration(), QGuiApplicationPrivate::init(),
// QApplicationPrivate::process_cmdline() and the xcb plugin take (qtOptionsReachQt tests a few).
constexpr std::array<std::string_view, 16> QtOptionsWithValue{"platform",
                                                              "platformpluginpath",
                                                              "platformtheme",
                                                              "plugin",
                                                              "qwindowgeometry",
                                                              "geometry",
                                                              "qwindowtitle",
                                                              "title",
                                                              "qwindowicon",
                                                              "icon",
                                                              "session",
                                                              "style",
                                                              "stylesheet",
                                                              "display",
                                                              "name",
                                                              "visual"};
// These flags take no value, so only the flag itself is skipped. A name in QtOptionsWithValue also
// skips the argument that follows it.
constexpr std::array<std::string_view, 5> QtFlags{"reverse", "widgetcount", "nograb", "dograb",
                                                  "testability"};
// Read by Qt in the form -name=value.
constexpr std::array<std::string_view, 3> QtOptionsWithEquals{"style", "stylesheet",
                                                              "qmljsdebugger"};

// A linear search over a fixed list. N is deduced from the array, so each list keeps its own
// length.
template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N> &names)
{
    for (std::string_view candidate : names) {
        if (candidate == name)
            return true;
    }
    return false;
}

// Whether the argument is one of Qt's options; takesValue tells whether the next argument
// belongs to it.
bool isQtOption(std::string_view argument, bool &takesValue)
{
    // A lone "-" or an argument without a leading dash is never Qt's; parseCommandLine then
    // reports it itself.
    if (argument.size() < 2 || argument[0] != '-')
        return false;
    // One or two leading dashes both work, so "-style" and "--style" name the same option. "---x"
    // leaves "-x", which matches nothing.
    std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
    // takesValue is assigned on every call that reaches this line, false included, so the caller's
    // variable needs no reset. For "-style=fusion" it stays false and the equals check below
    // decides.
    takesValue = isOneOf(name, QtOptionsWithValue);
    if (takesValue || isOneOf(name, QtFlags))
        return true;
    // Only the part before the first '=' is compared. "-style=fusion" gives "style", which is
    // listed. "-platform=xcb" gives "platform", which is not, so that argument is not treated as
    // Qt's.
    const std::size_t equals = name.find('=');
    return equals != std::string_view::npos && isOneOf(name.substr(0, equals), QtOptionsWithEquals);
}

// Every fault is a single line; oneLine is applied to the message, which may quote the user's
// input.
Result<CommandLine> fault(std::string_view message)
{
    return Result<CommandLine>::failure(oneLine(message));
}

// The usage line follows a newline. runCommandLine splits at that first newline so that only the
// first line is given the program's prefix.
Result<CommandLine> faultWithUsage(std::string_view message)
{
    return Result<CommandLine>::failure(oneLine(message) + "\n" + usageLine());
}

// An option's line in --help, and the text after it wrapped in its column within 78 columns.
std::string optionHelp(std::string_view option, std::string_view text)
{
    // The help text starts at column 21. For example, "  --format FORMAT" is 2 + 15 = 17
    // characters, so 4 spaces pad it.
    constexpr std::size_t Column = 21;
    constexpr std::size_t Width = 78;
    std::string lines = "  " + std::string(option);
    lines.resize(Column, ' ');
    // lineStart marks where the current output line begins within lines, so lines.size() -
    // lineStart is that line's width.
    std::size_t lineStart = 0;
    bool lineEmpty = true;
    for (std::size_t start = 0; start < text.size();) {
        // For the last word find returns npos, and min clamps it to the text's end. Two spaces in
        // a row give an empty word, which adds one extra space.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        // A word goes to a new line when the line, a space and the word together would pass 78
        // columns. For example, 70 + 1 + 8 = 79 wraps. A line's first word is never moved, so a
        // word longer than 57 characters overflows whole.
        if (!lineEmpty && lines.size() - lineStart + 1 + word.size() > Width) {
            // The +1 skips the newline about to be appended, so lineStart points at the new line's
            // first indent space.
            lineStart = lines.size() + 1;
            lines += "\n" + std::string(Column, ' ');
            lineEmpty = true;
        }
        lines += (lineEmpty ? "" : " ") + std::string(word);
        lineEmpty = false;
        // end + 1 steps past the space. After the last word, end is text.size(), so start passes
        // the end and the loop stops.
        start = end + 1;
    }
    return lines + "\n";
}

// Which formats --message writes: "(any but linux-map)".
std::string messageFormats()
{
    // Formats with a non-empty messageFault are the ones --message refuses; those are the names
    // listed after "any but".
    std::vector<std::string> names;
    for (const CodeFormatInfo &format : codeFormats()) {
        if (!format.messageFault.empty())
            names.emplace_back(format.name);
    }
    return "(any but " + alternatives(names) + ")";
}

bool writeAll(std::FILE *stream, const std::string &text)
{
    // fwrite returns a short count when a write fails. Bytes still in the buffer can fail later,
    // which is why writeOutcome also checks fflush.
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

} // namespace

// Kept on a single line because faultWithUsage appends it after a fault.
std::string usageLine()
{
    return "Usage: ledlumbix [QT-OPTION]... | --table [--format FORMAT] [--board NAME | "
           "[--anode | --cathode] [--bits ORDER]] [--orientation HOW] [--name NAME] "
           "[--characters TEXT] [--font FILE] | --message TEXT --digits N [--board NAME] "
           "[--align left|right] [--scroll] [--format FORMAT] [--name NAME] | "
           "--list-characters | --list-boards | --help | --version";
}

// The lines built by optionHelp are computed at run time. The --format text describes the default,
// CommandLine().format, through codeFormatSummary, and the --message text lists the formats from
// codeFormats().
std::string helpText()
{
    return "Usage: ledlumbix [QT-OPTION]...\n"
           "       ledlumbix --table [--format FORMAT]\n"
           "                 [--board NAME | [--anode | --cathode] [--bits ORDER]]\n"
           "                 [--orientation HOW] [--name NAME]\n"
           "                 [--characters TEXT] [--font FILE]\n"
           "       ledlumbix --message TEXT --digits N [--board NAME] [--align left|right]\n"
           "                 [--scroll] [--format FORMAT] [--name NAME]\n"
           "       ledlumbix --list-characters | --list-boards | --help | --version\n"
           "\n"
           "With no option, LED Lumbix shows its window: a seven-segment digit whose segments\n"
           "are clicked on and off, with the segment byte in binary and hexadecimal.\n"
           "\n"
           "Code tables (no window, no display needed):\n"
           "  --table            write the segment codes of characters to standard output\n" +
           optionHelp("--format FORMAT", codeFormatSummary(CommandLine().format)) +
           "  --anode            common anode: a segment is lit by a 0 bit (the default)\n"
           "  --cathode          common cathode: a segment is lit by a 1 bit\n"
           "  --bits ORDER       the segments on bits 7 down to 0, comma-separated\n"
           "                     (default dp,g,f,e,d,c,b,a)\n"
           "  --board NAME       a driver chip's or board's wiring instead of --anode,\n"
           "                     --cathode and --bits (see --list-boards)\n"
           "  --orientation HOW  how the digit is mounted: upright (the default), rotated\n"
           "                     (180 degrees), mirrored (left to right) or flipped (top to\n"
           "                     bottom)\n"
           "  --name NAME        name the table's definitions NAME_codes and so on (default\n"
           "                     seven_segment), so that two tables live side by side\n"
           "  --characters TEXT  the characters, in order (default 0123456789AbCdEF, or\n"
           "                     with --font all of the file's characters)\n"
           "  --font FILE        take the characters from a font file saved by the\n"
           "                     character table instead of the built-in font\n"
           "                     (- reads it from standard input)\n"
           "  --list-characters  print every character the font has, on one line\n"
           "  --list-boards      print the boards and modules --board knows\n"
           "\n"
           "Messages on a row of digits (no window, no display needed):\n" +
           optionHelp("--message TEXT", "write the bytes that show TEXT, in the module's order, "
                                        "in --format " +
                                            messageFormats() +
                                            "; a point lights the point of the digit before it, "
                                            "a colon the module's colon; TEXT is at most 256 "
                                            "characters") +
           "  --digits N         the number of digits (1 to 16)\n"
           "  --board NAME       a module: tm1637-4, tm1637-6, ht16k33-4 or max7219-8 (its\n"
           "                     digit order and colon); or a board or the wiring options\n"
           "                     above, the digits in reading order\n"
           "  --align HOW        left or right (the default) when TEXT is shorter\n"
           "  --scroll           the frames of TEXT moving in from the right and out to the\n"
           "                     left, one digit a frame, however many digits it needs\n"
           "\n"
           "  -h, --help         print this help\n"
           "  --version          print the version\n"
           "\n"
           "Qt's options for the window (-platform NAME, -style NAME, -stylesheet FILE,\n"
           "-reverse, -qwindowgeometry GEOMETRY, -qwindowtitle TITLE, -display DISPLAY, ...)\n"
           "are passed on to Qt.\n"
           "\n"
           "Each option may be given once.\n"
           "\n"
           "Exit status: 0 done; 1 standard output could not be written, or the window could\n"
           "not be shown (no display, one that cannot be opened, or its module is missing);\n"
           "2 a usage fault. A pipe whose reader has gone ends the program by SIGPIPE,\n"
           "silently, as it ends other filters.\n";
}

// The loop only collects options and rejects repeats. Every value is read, and every exclusion or
// action check made, only after the loop, so a valid command line gives the same result in any
// order.
Result<CommandLine> parseCommandLine(const std::vector<std::string> &arguments)
{
    CommandLine commandLine;
    bool help = false;
    bool version = false;
    bool table = false;
    bool listCharacters = false;
    bool listBoards = false;
    bool scroll = false;
    // An empty optional means the option was absent. An empty value, as in "--align=", counts as
    // given, with an empty string.
    std::optional<std::string> message, digits, align;
    std::optional<std::string> format, bits, characters, fontFile, board, orientation, tableName;
    std::optional<std::string_view> polarityOption;

    // After "--", any further argument is a fault because the program takes no operands. A
    // trailing "--" on its own is accepted and ignored.
    bool optionsEnded = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        // "--" ends the options; the program takes no other arguments.
        if (optionsEnded || argument == "--") {
            if (optionsEnded)
                return faultWithUsage("unexpected argument " + quotedInput(argument));
            optionsEnded = true;
            continue;
        }
        // "-h" is matched here because the checks below would report it as an unknown option.
        if (argument == "-h") {
            if (help)
                return fault("-h given twice");
            help = true;
            continue;
        }
        bool qtOptionTakesValue = false;
        // Qt reads --name too (an X11 resource name); with --table or --message it names
        // the output's definitions.
        const bool tableNameOption = argument == "--name" || argument.starts_with("--name=");
        if (!tableNameOption && isQtOption(argument, qtOptionTakesValue)) {
            // A Qt option with a value skips the next argument, whatever it is. In "-style
            // --table", "--table" goes to Qt as the style name.
            if (qtOptionTakesValue && ++index == arguments.size())
                return fault(std::string(argument) + " needs a value");
            continue;
        }
        // Whatever is left must start with two dashes. "-x" is reported as an unknown option; "x"
        // or "-" as an unexpected argument.
        if (argument.substr(0, 2) != "--")
            return argument.size() > 1 && argument[0] == '-'
                       ? faultWithUsage("unknown option " + quotedInput(argument))
                       : faultWithUsage("unexpected argument " + quotedInput(argument));

        // --name or --name=value
        const std::size_t equals = argument.find('=');
        // With no '=', equals is npos and substr keeps the whole argument.
        const std::string_view name = argument.substr(0, equals);
        std::optional<std::string> inlineValue;
        if (equals != std::string_view::npos)
            inlineValue = std::string(argument.substr(equals + 1));

        // When the chain below neither returns nor continues, exactly one of flag and valueSlot is
        // set, and the code after it relies on this.
        std::optional<std::string> *valueSlot = nullptr;
        bool *flag = nullptr;
        if (name == "--help")
            flag = &help;
        else if (name == "--version")
            flag = &version;
        else if (name == "--table")
            flag = &table;
        else if (name == "--list-characters")
            flag = &listCharacters;
        else if (name == "--list-boards")
            flag = &listBoards;
        else if (name == "--scroll")
            flag = &scroll;
        else if (name == "--message" || name == "--digits" || name == "--align")
            valueSlot = name == "--message" ? &message : name == "--digits" ? &digits : &align;
        else if (name == "--format")
            valueSlot = &format;
        else if (name == "--bits")
            valueSlot = &bits;
        else if (name == "--characters")
            valueSlot = &characters;
        else if (name == "--font")
            valueSlot = &fontFile;
        else if (name == "--board")
            valueSlot = &board;
        else if (name == "--orientation")
            valueSlot = &orientation;
        else if (name == "--name")
            valueSlot = &tableName;
        else if (name == "--anode" || name == "--cathode") {
            // The two polarity options share one slot, so a repeat can be told from a clash:
            // "--anode --anode" is given twice, while "--anode --cathode" exclude each other.
            if (inlineValue)
                return fault(std::string(name) + " takes no value");
            if (polarityOption) {
                return fault(*polarityOption == name ? std::string(name) + " given twice"
                                                     : "--anode and --cathode exclude each other");
            }
            // name views a string in arguments, which lives for the whole parse, so polarityOption
            // stays valid until it is read below.
            polarityOption = name;
            continue;
        } else {
            return faultWithUsage("unknown option " + quotedInput(argument));
        }

        // Each option at most once, a flag as a value: a repeat is a slip, or a script that
        // builds its command line wrongly.
        if (flag) {
            if (inlineValue)
                return fault(std::string(name) + " takes no value");
            if (*flag)
                return fault(std::string(name) + " given twice");
            *flag = true;
            continue;
        }
        // This tests the optional, not its string, so a second "--align=" after an empty one still
        // counts as a repeat.
        if (*valueSlot)
            return fault(std::string(name) + " given twice");
        if (inlineValue) {
            *valueSlot = std::move(inlineValue);
        } else {
            // The next argument is taken as it is, even if it starts with dashes: "--characters
            // --table" sets the characters to "--table".
            if (++index == arguments.size())
                return fault(std::string(name) + " needs a value");
            *valueSlot = arguments[index];
        }
    }

    // Help and version answer whatever else is asked.
    if (help) {
        // Help takes priority over version and over every exclusion below; "--help --version
        // --table" prints the help.
        commandLine.action = CommandLine::Action::Help;
        return Result<CommandLine>::success(commandLine);
    }
    if (version) {
        commandLine.action = CommandLine::Action::Version;
        return Result<CommandLine>::success(commandLine);
    }
    // Checked before the clash among table and lists, so a command line with --message names
    // --message in the fault.
    if (message && (table || listCharacters || listBoards))
        return fault(std::string("--message and ") +
                     (table        ? "--table"
                      : listBoards ? "--list-boards"
                                   : "--list-characters") +
                     " exclude each other");
    // Adding the bools counts how many of the three actions were requested. When both lists are
    // given, the fault names that pair, even if --table is also present.
    if (int(table) + int(listCharacters) + int(listBoards) > 1) {
        return fault(listCharacters && listBoards
                         ? "--list-characters and --list-boards exclude each other"
                         : std::string("--table and ") +
                               (listBoards ? "--list-boards" : "--list-characters") +
                               " exclude each other");
    }
    // Options that belong to a message alone are rejected without --message, before any of their
    // values is parsed.
    for (const auto &[option, given] :
         {std::pair{"--digits", bool(digits)}, std::pair{"--align", bool(align)},
          std::pair{"--scroll", scroll}}) {
        if (given && !message)
            return fault(std::string(option) + " is used with --message only");
    }
    // With --message these options fault here; the block below reports them when neither action is
    // given.
    for (const auto &[option, given] :
         {std::pair{"--characters", bool(characters)}, std::pair{"--font", bool(fontFile)},
          std::pair{"--orientation", bool(orientation)}}) {
        if (given && message)
            return fault(std::string(option) + " is used with --table only");
    }
    // With neither --table nor --message the action is the window or a list, so no table option
    // applies. The third field says whether --message also takes the option.
    if (!table && !message) {
        // Options of a table, or of a table and a message alike.
        const std::array<std::tuple<const char *, bool, bool>, 7> options{{
            {"--format", bool(format), true},
            {"--bits", bool(bits), true},
            {"--characters", bool(characters), false},
            {"--font", bool(fontFile), false},
            {"--anode or --cathode", bool(polarityOption), true},
            {"--board", bool(board), true},
            {"--orientation", bool(orientation), false},
        }};
        for (const auto &[option, given, shared] : options) {
            if (given)
                return fault(std::string(option) + " is used with --table" +
                             (shared ? " or --message" : " only"));
        }
        // The window is the action when nothing else was named; Qt's options were already skipped
        // in the loop.
        commandLine.action = listCharacters ? CommandLine::Action::ListCharacters
                             : listBoards   ? CommandLine::Action::ListBoards
                                            : CommandLine::Action::Window;
        return Result<CommandLine>::success(commandLine);
    }

    commandLine.action = message ? CommandLine::Action::Message : CommandLine::Action::Table;
    if (message) {
        if (!digits)
            return faultWithUsage("--message needs --digits N");
        // Only one or two decimal digits are accepted, so stoul cannot throw or overflow. Anything
        // else becomes 0, which the range check rejects. "16" gives 16; "016" fails on length;
        // "+5" fails on the '+'.
        const bool number = !digits->empty() && digits->size() <= 2 &&
                            std::all_of(digits->begin(), digits->end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
        commandLine.digits = number ? std::stoul(*digits) : 0;
        // A 0 from a non-number fails here too, with the same message as an out-of-range number.
        if (commandLine.digits < 1 || commandLine.digits > DigitLayout::MaxDigits)
            return fault("--digits " + quotedInput(*digits) + ": a number of digits from 1 to 16");
        if (align && scroll)
            return fault("--align and --scroll exclude each other");
        if (align) {
            const Result<Alignment> named = alignmentNamed(*align);
            if (!named)
                return fault("--align: " + named.error());
            commandLine.alignment = *named;
        }
        commandLine.scroll = scroll;
        commandLine.message = *message;
        // The assignment inside the condition looks the module up and tests the result in one
        // step. For a module, board is replaced by the module's board name; any other name stays
        // and is checked as a board below.
        if (board && (commandLine.module = displayModuleNamed(*board))) {
            if (bits || polarityOption)
                return faultWithUsage(std::string("--board and ") +
                                      std::string(bits ? "--bits" : *polarityOption) +
                                      " exclude each other");
            // A module has a fixed digit count, so "--board tm1637-4 --digits 6" faults.
            if (commandLine.module->layout.digitCount() != commandLine.digits)
                return fault("--digits " + *digits + ": " + *board + " has " +
                             std::to_string(commandLine.module->layout.digitCount()) + " digits");
            board = std::string(commandLine.module->boardName);
        }
        // display holds the module's name when a module was found, otherwise the board's name, and
        // is passed to generateMessageCode.
        if (board)
            commandLine.display = commandLine.module ? commandLine.module->name : *board;
    }
    if (format) {
        const Result<CodeFormat> parsed = codeFormatNamed(*format);
        if (!parsed)
            return fault("--format: " + parsed.error());
        commandLine.format = *parsed;
    }
    // polarityOption only ever holds "--anode" or "--cathode", so substr(2) passes "anode" or
    // "cathode".
    if (polarityOption) // --anode or --cathode
        commandLine.polarity = *polarityNamed(polarityOption->substr(2));
    if (bits)
        commandLine.bitOrder = *bits;
    // For a message naming a module, this repeats the check above, which has already returned.
    // Here it covers plain boards, and tables.
    if (board) {
        // A board is a whole wiring: anything that changes it would make it another board.
        if (bits || polarityOption)
            return faultWithUsage(std::string("--board and ") +
                                  std::string(bits ? "--bits" : *polarityOption) +
                                  " exclude each other");
        // With --table a module name is looked up again, so the table uses the wiring of the
        // module's board.
        if (const DisplayModule *module = displayModuleNamed(*board))
            board = std::string(module->boardName); // a module is wired as its board
        const Result<const Board *> named = boardNamed(*board);
        if (!named)
            return fault(message ? "--board: unknown board " + quotedInput(*board) +
                                       " (the modules are " + displayModuleNames() +
                                       "; the boards are " + boardNames() + ")"
                                 : "--board: " + named.error());
        // A board's bit order and polarity replace the defaults; the exclusion above ensures
        // neither was also given explicitly.
        commandLine.bitOrder = (*named)->bitOrder;
        commandLine.polarity = (*named)->polarity;
    }
    if (orientation) {
        const Result<Orientation> named = orientationNamed(*orientation);
        if (!named)
            return fault("--orientation: " + named.error());
        commandLine.orientation = *named;
    }
    // Runs after --format is parsed, so it sees the chosen format or the default. A problem counts
    // only when --message was given.
    if (const std::string problem = messageFormatFault(commandLine.format);
        message && !problem.empty())
        return fault("--format: " + problem);
    if (tableName) {
        // The name is checked against the chosen format, so the same name can be judged
        // differently under another format.
        const std::string nameFault = tableNameFault(*tableName, commandLine.format);
        if (!nameFault.empty())
            return fault("--name " + quotedInput(*tableName) + ": " + nameFault);
        commandLine.name = *tableName;
    }
    // charactersGiven records that --characters was given, even with an empty value, so
    // runCommandLine can tell it apart from the default that a font file's own characters replace.
    if (characters) {
        commandLine.characters = *characters;
        commandLine.charactersGiven = true;
    }
    if (fontFile) {
        // An empty fontFile means no font file, so an explicit "--font=" is refused here rather
        // than being silently ignored.
        if (fontFile->empty())
            return fault("--font needs a file name");
        commandLine.fontFile = *fontFile;
    }
    return Result<CommandLine>::success(commandLine);
}

CommandLineOutcome runCommandLine(int argc, const char *const *argv)
{
    // The program's name in argv[0] is dropped; with argc 0 there is nothing to drop.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const Result<CommandLine> commandLine = parseCommandLine(arguments);

    CommandLineOutcome outcome;
    // Faults found while building the output are usage faults too: exit status 2, a message and no
    // output.
    const auto usageFault = [&outcome](std::string_view message) {
        outcome.exitCode = 2;
        outcome.standardError = programMessage(message);
        return outcome;
    };
    // A parse fault may carry the usage line as a second line; only the first line gets
    // programMessage's prefix, and the usage line is written unchanged.
    if (!commandLine) {
        // One line, and it may be followed by the usage line.
        outcome.exitCode = 2;
        const std::string &error = commandLine.error();
        const std::size_t lineEnd = error.find('\n');
        outcome.standardError = programMessage(error.substr(0, lineEnd));
        if (lineEnd != std::string::npos)
            outcome.standardError += error.substr(lineEnd + 1) + "\n";
        return outcome;
    }

    switch (commandLine->action) {
    case CommandLine::Action::Window:
        outcome.startWindow = true;
        break;
    case CommandLine::Action::Help:
        outcome.standardOutput = helpText();
        break;
    case CommandLine::Action::Version:
        // LUMBIX_VERSION is a string literal from the build; the #error above stops a build that
        // does not define it.
        outcome.standardOutput = std::string(ProgramName) + " " + LUMBIX_VERSION + "\n";
        break;
    case CommandLine::Action::ListCharacters:
        outcome.standardOutput = Font::builtIn().characterList() + "\n";
        break;
    case CommandLine::Action::ListBoards:
        for (const Board &board : boards()) {
            std::string name(board.name);
            // Names are padded to 16 columns so the descriptions line up; a longer name is kept
            // whole and pushes its description to the right.
            name.resize(std::max<std::size_t>(name.size(), 16), ' ');
            outcome.standardOutput +=
                name + std::string(board.description) + "; " + board.wiring().description() + "\n";
        }
        for (const DisplayModule &module : displayModules()) {
            std::string name(module.name);
            name.resize(std::max<std::size_t>(name.size(), 16), ' ');
            outcome.standardOutput += name + std::string(module.description) + "; " +
                                      std::to_string(module.layout.digitCount()) +
                                      " digits, wired as " + std::string(module.boardName) + "\n";
        }
        break;
    case CommandLine::Action::Message: {
        // The bit order is first validated here; a bad one is still a usage fault with status 2.
        const Result<Wiring> wiring = Wiring::parse(commandLine->bitOrder, commandLine->polarity);
        if (!wiring)
            return usageFault("--bits " + quotedInput(commandLine->bitOrder) + ": " +
                              wiring.error());
        // isatty checks descriptor 1, so output redirected to a file or a pipe passes.
        if (isBinaryFormat(commandLine->format) && isatty(STDOUT_FILENO))
            return usageFault("--format: raw bytes are not written to a terminal; send standard "
                              "output to a file or a pipe");
        // Without a module, the digits run in reading order for the count given by --digits.
        const Result<Message> message =
            Message::make(Font::builtIn(), commandLine->message, *wiring,
                          commandLine->module ? commandLine->module->layout
                                              : DigitLayout::inReadingOrder(commandLine->digits),
                          commandLine->alignment, commandLine->scroll);
        if (!message)
            return usageFault("--message: " + message.error());
        outcome.standardOutput = generateMessageCode(*message, commandLine->format,
                                                     commandLine->name, commandLine->display);
        break;
    }
    case CommandLine::Action::Table: {
        // Only the command line decides the table: a build that runs it twice gets the same
        // bytes.
        const Result<Wiring> parsed = Wiring::parse(commandLine->bitOrder, commandLine->polarity);
        if (!parsed)
            return usageFault("--bits " + quotedInput(commandLine->bitOrder) + ": " +
                              parsed.error());
        // The orientation is applied to the wiring before the format check, so formatFault sees
        // the wiring as the digit is mounted.
        const Wiring wiring = parsed->oriented(commandLine->orientation);
        if (const std::string problem = formatFault(wiring, commandLine->format); !problem.empty())
            return usageFault("--format: " + problem);
        // Raw bytes would garble the terminal: they are for a file or a pipe.
        if (isBinaryFormat(commandLine->format) && isatty(STDOUT_FILENO))
            return usageFault("--format: raw bytes are not written to a terminal; send standard "
                              "output to a file or a pipe");
        // A font file's fault is a usage fault, named as the character table names it.
        std::optional<Font> fileFont;
        if (!commandLine->fontFile.empty()) {
            // "-" is standard input, as for other Unix tools.
            const Result<Font> read = commandLine->fontFile == "-"
                                          ? readFontFrom(STDIN_FILENO, "-")
                                          : readFontFile(commandLine->fontFile);
            // The font reader's message is placed after "--font", so it names the file as the
            // character table does.
            if (!read)
                return usageFault("--font " + read.error());
            fileFont = *read;
        }
        const Font &font = fileFont ? *fileFont : Font::builtIn();
        // A font file with no --characters gives all of the file's characters. An explicit
        // --characters, even an empty one, is used as given.
        const std::string characters = fileFont && !commandLine->charactersGiven
                                           ? fileFont->characterList()
                                           : commandLine->characters;
        const Result<CodeTable> table = CodeTable::make(font, characters, wiring);
        if (!table)
            return usageFault("--characters: " + table.error());
        outcome.standardOutput = generateCode(*table, commandLine->format, commandLine->name);
        break;
    }
    }
    return outcome;
}

int writeOutcome(const CommandLineOutcome &outcome)
{
    // The flush is checked because stdout is buffered: a write error may appear only when the
    // buffer is flushed. errno is saved before any other call can change it.
    if (!writeAll(stdout, outcome.standardOutput) || std::fflush(stdout) != 0) {
        const int error = errno;
        writeAll(stderr, programMessage(std::string("cannot write to standard output: ") +
                                        fileFaultReason(error)));
        return 1;
    }
    // Standard error is written after the output; the outcome's exit code is returned only when
    // the output was fully written and flushed.
    writeAll(stderr, outcome.standardError);
    return outcome.exitCode;
}
