#pragma once
// SPDX-License-Identifier: MIT

#include "code_generator.h"
#include "message.h"
#include "result.h"
#include "wiring.h"

#include <string>
#include <vector>

// What the command line asks for. Everything but Window runs without Qt's GUI or a display.
struct CommandLine {
    enum class Action { Window, Help, Version, Table, Message, ListCharacters, ListBoards };

    Action action = Action::Window;
    // For Table only.
    CodeFormat format = CodeFormat::Text;
    Polarity polarity = Polarity::CommonAnode;
    std::string bitOrder = "dp,g,f,e,d,c,b,a"; // --board sets it and the polarity
    Orientation orientation = Orientation::Upright;
    std::string name = std::string(DefaultTableName); // what the table's definitions are named
    std::string characters = "0123456789AbCdEF";
    // A font file to take the characters from instead of the built-in font; with it, the
    // characters are all of the file's, in its order, unless --characters names some.
    std::string fontFile;
    bool charactersGiven = false;
    // For Message only; the format, wiring and name are as for Table. A module preset named
    // by --board brings its digit order and colon, other wirings keep the digits in reading
    // order.
    std::string message;
    std::size_t digits = 0;
    const DisplayModule *module = nullptr;
    std::string display = "digits in reading order"; // for the opening comment
    Alignment alignment = Alignment::Right;
    bool scroll = false;
};

// Reads the arguments after the program name. Qt's own options for the window
// (-platform NAME, -style NAME, ... also spelled with two dashes) are recognised and left
// for QApplication. A fault's message is the text for standard error without the
// "ledlumbix: " in front: one line, followed by the usage line for an unknown option or a
// stray argument.
Result<CommandLine> parseCommandLine(const std::vector<std::string> &arguments);

// What main() does: start the window, or print and exit with exitCode.
struct CommandLineOutcome {
    bool startWindow = false;
    int exitCode = 0;
    std::string standardOutput;
    std::string standardError;
};

// Parses argv and, unless the window is asked for, runs the action. Exit codes: 0 done,
// 2 a usage fault (nothing on standard output).
CommandLineOutcome runCommandLine(int argc, const char *const *argv);

// Writes the outcome's texts; returns its exit code, or 1 when standard output cannot be
// written (a full disk must not leave a build with half a header and success). A closed pipe
// is left to SIGPIPE, which ends the program silently as it ends other filters (yes | head);
// where SIGPIPE is ignored, it is a write fault like any other.
int writeOutcome(const CommandLineOutcome &outcome);

// The one line that sums up the options, and the whole --help text.
std::string usageLine();
std::string helpText();
