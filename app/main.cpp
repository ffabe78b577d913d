// SPDX-License-Identifier: MIT
#include "command_line.h"
#include "window_loader.h"

#include <csignal>

int main(int argc, char *argv[])
{
    // Past a file-size limit (ulimit -f, a quota) a write then fails with EFBIG, which every
    // save reports, instead of the signal ending the program with the user's work unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    // Tables, help and version are answered first, by plain C++: they need no display and
    // never load Qt. The window's start costs only this scan of the arguments.
    const CommandLineOutcome outcome = runCommandLine(argc, argv);
    if (!outcome.startWindow)
        return writeOutcome(outcome);
    return runWindow(argc, argv);
}
