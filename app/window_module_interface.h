#pragma once
// SPDX-License-Identifier: MIT

// What the program and its window module (ledlumbix-window.so) agree on. The module exports
// this one object and nothing else; the program loads the module only to show the window, so
// that a table, help or version never loads Qt's GUI libraries.
//
// The two are installed together, but a half-finished upgrade or a module copied from another
// build could pair them wrongly: the program compares the version before it calls anything.
extern "C" {

struct LedLumbixWindowModule {
    // The version the module was built as: the program's own, or the module is refused.
    const char *version;
    // Starts Qt with the program's arguments (Qt takes its own options out of them), shows
    // the main window and returns the exit code once it is closed.
    int (*runWindow)(int *argc, char **argv);
};

} // extern "C"

inline constexpr const char *WindowModuleSymbol = "ledlumbix_window_module";
