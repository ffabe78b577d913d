// SPDX-License-Identifier: MIT
#include "program_text.h"

std::string oneLine(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            result += c;
            continue;
        }
        switch (c) {
        case '\n':
            result += "\\n";
            break;
        case '\r':
            result += "\\r";
            break;
        case '\t':
            result += "\\t";
            break;
        default: {
            constexpr std::string_view Hex = "0123456789ABCDEF";
            result += "\\x";
            result += Hex[byte >> 4];
            result += Hex[byte & 0x0F];
        }
        }
    }
    return result;
}

std::string programMessage(std::string_view text)
{
    return std::string(ProgramName) + ": " + oneLine(text) + "\n";
}
