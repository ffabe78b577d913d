#pragma once
// SPDX-License-Identifier: MIT
// A property check for the fuzz targets: a broken one aborts, so libFuzzer reports it with
// the input that broke it.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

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

// Whether the text is shown by a terminal as it is, on one line: well-formed UTF-8 by RFC
// 3629's table (no overlong form, no surrogate, nothing past U+10FFFF) holding no control
// character, neither C0 nor DEL nor C1 (U+0080 to U+009F, C2 80 to C2 9F in UTF-8, which a
// terminal obeys as ESC sequences). Written apart from the program's own quoting, to judge it.
inline bool isPlainLine(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x20 || lead == 0x7F)
            return false;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF; // the second byte's range
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (text.size() - at < length)
            return false;
        const auto second = static_cast<unsigned char>(text[at + 1]);
        if (second < low || second > high || (lead == 0xC2 && second <= 0x9F))
            return false;
        for (std::size_t next = 2; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            if (byte < 0x80 || byte > 0xBF)
                return false;
        }
        at += length;
    }
    return true;
}
