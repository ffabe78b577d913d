// SPDX-License-Identifier: MIT
#include "window_loader.h"

#include "program_text.h"
#include "window_module_interface.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <limits.h>
#include <string>
#include <string_view>
#include <unistd.h>

#ifndef LUMBIX_WINDOW_MODULE
#error "LUMBIX_WINDOW_MODULE (the module's path from the program's folder) must be defined"
#endif
#ifndef LUMBIX_VERSION
#error "LUMBIX_VERSION must be defined by the build"
#endif

namespace
{

// The folder of the running program, with its trailing slash.
std::string programFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    const std::string program(path, std::size_t(length));
    return program.substr(0, program.rfind('/') + 1);
}

// The Qt platform the window would be shown on: -platform NAME (or --platform, or
// -platform=NAME) wins over QT_QPA_PLATFORM; empty for Qt's default choice.
std::string platformAskedFor(int argc, char **argv)
{
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        for (std::string_view option : {"-platform", "--platform"}) {
            if (argument == option && index + 1 < argc)
                return argv[index + 1];
            if (argument.substr(0, option.size() + 1) == std::string(option) + "=")
                return std::string(argument.substr(option.size() + 1));
        }
    }
    const char *variable = std::getenv("QT_QPA_PLATFORM");
    return variable ? variable : "";
}

bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

// Why the window cannot be shown, before Qt is loaded: Qt itself would abort with advice to
// reinstall. Empty when a display is there, or when a platform that needs none is asked for
// (offscreen, vnc, eglfs, ...: Qt judges those itself).
std::string missingDisplay(int argc, char **argv)
{
    const std::string platform = platformAskedFor(argc, argv);
    // A list ("wayland;xcb") or options ("xcb:option") name X11 or Wayland first.
    const std::string first = platform.substr(0, platform.find_first_of(";:"));
    if (!first.empty() && first != "xcb" && first.rfind("wayland", 0) != 0)
        return {};
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"))
        return {};
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "-display" || argument == "--display")
            return {}; // an X11 display named on the command line
    }
    return "no display to show the window on: neither DISPLAY (X11) nor WAYLAND_DISPLAY "
           "(Wayland) is set; start it in a desktop session (ledlumbix --table needs no "
           "display)";
}

} // namespace

int runWindow(int &argc, char **argv)
{
    if (const std::string why = missingDisplay(argc, argv); !why.empty()) {
        std::fputs(programMessage(why).c_str(), stderr);
        return 1;
    }
    // One place, the same in the build tree as installed: the program's private library
    // folder, never the folder of the program itself.
    const std::string path = programFolder() + LUMBIX_WINDOW_MODULE;
    // Lazy binding, as for a library the program would link: no slower a start.
    void *module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
        std::fputs(programMessage(std::string("cannot load the window: ") + dlerror()).c_str(),
                   stderr);
        return 1;
    }
    const auto *entry =
        static_cast<const LedLumbixWindowModule *>(dlsym(module, WindowModuleSymbol));
    if (!entry) {
        std::fputs(programMessage(std::string("cannot load the window: ") + dlerror()).c_str(),
                   stderr);
        return 1;
    }
    if (!entry->version || std::strcmp(entry->version, LUMBIX_VERSION) != 0) {
        std::fputs(programMessage("cannot load the window: " + path + " is of version " +
                                  (entry->version ? entry->version : "(none)") +
                                  ", the program of version " LUMBIX_VERSION
                                  "; install both from one build")
                       .c_str(),
                   stderr);
        return 1;
    }
    // The module stays loaded until the program ends: Qt's own clean-up runs at exit.
    return entry->runWindow(&argc, argv);
}
