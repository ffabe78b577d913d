// SPDX-License-Identifier: MIT
#include "command_line.h"
#include "window_loader.h"

int main(int argc, char *argv[])
{
    // Tables, help and version are answered first, by plain C++: they need no display and
    // never load Qt. The window's start costs only this scan of the arguments.
    const CommandLineOutcome outcome = runCommandLine(argc, argv);
    if (!outcome.startWindow)
        return writeOutcome(outcome);
    return runWindow(argc, argv);
}
