#pragma once
// SPDX-License-Identifier: MIT

// Loads the window module that sits beside the program (build tree) or in its private
// library folder (installed), and runs the window. Returns its exit code, or 1 with a
// message on standard error when the module cannot be loaded.
int runWindow(int &argc, char **argv);
