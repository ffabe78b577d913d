#pragma once
// SPDX-License-Identifier: MIT
// QTRY_VERIFY and QTRY_COMPARE for a build with -Wconversion -Werror on every Qt 6 release.
//
// From Qt 6.7 on, the QTRY macros' own bodies narrow their std::chrono timeout (a long) to
// int; the narrowing is Qt's, but GCC reports it where the macro is expanded, in our file.
// So -Wconversion is switched off for the expansion of the Qt macro alone. The condition is
// not part of it: it is compiled outside, in a lambda, with every warning on, and the Qt
// macro sees only the lambda's call. Every other line of the file keeps -Wconversion.
// Use these instead of the QTRY_ macros in every test.

#include <QTest>

#define LUMBIX_QT_MACRO_BEGIN                                                                      \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wconversion\"")
#define LUMBIX_QT_MACRO_END _Pragma("GCC diagnostic pop")

// Waits (5 s at most, processing events) until expr holds; fails the test otherwise, naming
// expr.
#define LUMBIX_TRY_VERIFY(expr) LUMBIX_TRY_VERIFY_WITH_TIMEOUT(expr, 5000)

// The same with a timeout of timeoutMs milliseconds.
#define LUMBIX_TRY_VERIFY_WITH_TIMEOUT(expr, timeoutMs)                                            \
    do {                                                                                           \
        const auto lumbixHolds = [&]() -> bool { return (expr); };                                 \
        LUMBIX_QT_MACRO_BEGIN QTRY_VERIFY2_WITH_TIMEOUT(lumbixHolds(), #expr, timeoutMs);          \
        LUMBIX_QT_MACRO_END                                                                        \
    } while (false)

// Waits (5 s at most, processing events) until actual equals expected; fails the test
// otherwise, with both values. Both are compiled outside the silenced region, in lambdas.
#define LUMBIX_TRY_COMPARE(actual, expected) LUMBIX_TRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)

// The same with a timeout of timeoutMs milliseconds.
#define LUMBIX_TRY_COMPARE_WITH_TIMEOUT(actual, expected, timeoutMs)                               \
    do {                                                                                           \
        const auto lumbixActual = [&]() { return (actual); };                                      \
        const auto lumbixExpected = [&]() { return (expected); };                                  \
        LUMBIX_QT_MACRO_BEGIN QTRY_COMPARE_WITH_TIMEOUT(lumbixActual(), lumbixExpected(),          \
                                                        timeoutMs);                                \
        LUMBIX_QT_MACRO_END                                                                        \
    } while (false)

// Every test is compiled with this header first (tests/CMakeLists.txt), so a bare QTRY_ macro
// fails the build on the Qt here as well, not only on a Qt where it narrows. (The two that the
// macros above expand to stay defined.)
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#undef QTRY_VERIFY_WITH_TIMEOUT
#pragma GCC poison QTRY_VERIFY QTRY_VERIFY2 QTRY_COMPARE QTRY_VERIFY_WITH_TIMEOUT
