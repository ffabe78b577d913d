#pragma once
// SPDX-License-Identifier: MIT

// The one entry point of the window module (ledlumbix-window.so): starts Qt with the
// program's arguments (Qt takes its own options out of them), shows the main window and
// returns the exit code once it is closed.
extern "C" int ledlumbix_run_window(int *argc, char **argv);
using RunWindowFunction = int (*)(int *, char **);
inline constexpr const char *RunWindowSymbol = "ledlumbix_run_window";
