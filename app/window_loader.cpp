// SPDX-License-Identifier: MIT
#include "window_loader.h"

#include "window_module.h"

#include <cstdio>
#include <dlfcn.h>
#include <limits.h>
#include <string>
#include <unistd.h>

#ifndef LUMBIX_WINDOW_MODULE
#error "LUMBIX_WINDOW_MODULE (the module's path from the program's folder) must be defined"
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

} // namespace

int runWindow(int &argc, char **argv)
{
    const std::string folder = programFolder();
    // Installed: the private library folder. Built: next to the program.
    void *module = nullptr;
    std::string errors;
    for (const std::string &path :
         {folder + LUMBIX_WINDOW_MODULE, folder + "ledlumbix-window.so"}) {
        // Lazy binding, as for a library the program would link: no slower a start.
        module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (module)
            break;
        errors += errors.empty() ? "" : "; ";
        errors += dlerror();
    }
    if (!module) {
        std::fprintf(stderr, "ledlumbix: cannot load the window: %s\n", errors.c_str());
        return 1;
    }
    const auto run = reinterpret_cast<RunWindowFunction>(dlsym(module, RunWindowSymbol));
    if (!run) {
        std::fprintf(stderr, "ledlumbix: cannot load the window: %s\n", dlerror());
        return 1;
    }
    // The module stays loaded until the program ends: Qt's own clean-up runs at exit.
    return run(&argc, argv);
}
