// SPDX-License-Identifier: MIT
// A stand-in for the window module, of the version the build names: it only says it ran.
#include "window_module_interface.h"

#include <cstdio>

namespace
{

int runWindow(int *, char **)
{
    std::puts("the stand-in window ran");
    return 0;
}

} // namespace

extern "C" __attribute__((visibility("default")))
const LedLumbixWindowModule ledlumbix_window_module{FAKE_MODULE_VERSION, &runWindow};
