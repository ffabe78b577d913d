#pragma once
// SPDX-License-Identifier: MIT

// Loads the window module that sits beside the program (build tree) or in its private
// library folder (installed), and runs the window. Returns its exit code, or 1 with a
// one-line message on standard error when there is no display to show it on (checked before
// Qt is loaded) or the module cannot be loaded.
int runWindow(int &argc, char **argv);
