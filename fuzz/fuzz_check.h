#pragma once
// SPDX-License-Identifier: MIT
// A property check for the fuzz targets: a broken one aborts, so libFuzzer reports it with
// the input that broke it.

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void fuzzCheckFailed(const char *file, int line, const char *condition)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, condition);
    std::abort();
}

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fuzzCheckFailed(__FILE__, __LINE__, #condition);                                       \
    } while (false)
