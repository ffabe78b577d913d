#pragma once
// SPDX-License-Identifier: MIT

// Loads the window module from the program's private library folder (../lib/ledlumbix/modules
// from the program, built or installed), checks that it is of the program's version, and runs
// the window. Returns its exit code, or 1 with a
// one-line message on standard error when there is no display to show it on (checked before
// Qt is loaded) or the module cannot be loaded or is of another version.
int runWindow(int &argc, char **argv);
