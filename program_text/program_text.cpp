// SPDX-License-Identifier: MIT
#include "program_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{

// Upper-case digits, so byte 0x1B is written as "\x1B".
constexpr std::string_view Hex = "0123456789ABCDEF";

bool isControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029 ||
           code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

void appendHexByte(std::string &out, unsigned char byte)
{
    out += "\\x";
    out += Hex[byte >> 4];
    out += Hex[byte & 0x0F];
}

// One character as a message writes it.
void appendCharacter(std::string &out, std::string_view bytes, const TextCharacter &character,
                     Escapes escapes)
{
    // JSON escapes apply only to valid characters; bytes that are not UTF-8 fall through to \xHH.
    if (escapes == Escapes::Json && character.valid) {
        if (character.code == '"' || character.code == '\\') {
            out += '\\';
            out += char(character.code);
            return;
        }
        if (!character.shown) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(character.code));
            out += escape;
            return;
        }
    }
    if (character.shown) {
        out += bytes;
        return;
    }
    // In C style each byte is escaped separately: U+0085 (bytes C2 85) gives "\xC2\x85", and a
    // stray 0xFF gives "\xFF".
    for (const char c : bytes) {
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            appendHexByte(out, static_cast<unsigned char>(c));
        }
    }
}

// Appends the text as shown, stopping before the character that would make it more than
// maxCharacters characters or maxBytes bytes; whether all of it went.
bool appendShown(std::string &out, std::string_view text, std::size_t maxCharacters,
                 std::size_t maxBytes, Escapes escapes)
{
    const std::size_t start = out.size();
    std::string piece;
    std::size_t characters = 0;
    // One count per character, however many bytes its escape takes.
    for (std::size_t index = 0; index < text.size(); ++characters) {
        if (characters == maxCharacters)
            return false;
        const TextCharacter character = characterAt(text, index);
        piece.clear();
        appendCharacter(piece, text.substr(index, character.bytes), character, escapes);
        // The byte limit is checked on the escaped piece, which is added whole or not at all, so a
        // cut never splits an escape.
        if (out.size() - start + piece.size() > maxBytes)
            return false;
        out += piece;
        index += character.bytes;
    }
    return true;
}

std::string sizeSaid(std::size_t bytes)
{
    // "1 byte" is singular; 1234 gives " (1,234 bytes)".
    return " (" + groupedNumber(bytes) + (bytes == 1 ? " byte)" : " bytes)");
}

} // namespace

TextCharacter characterAt(std::string_view text, std::size_t index)
{
    // Requires index < text.size().
    const auto lead = static_cast<unsigned char>(text[index]);
    TextCharacter character;
    if (lead < 0x80) {
        character.code = lead;
        character.valid = true;
        character.shown = !isControl(lead);
        return character;
    }
    // C0 and C1 would start overlong forms, F5 and up code points past U+10FFFF.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    // An invalid character keeps its defaults (1 byte, not valid, not shown), so callers step over
    // one byte.
    if (length == 0 || text.size() - index < length)
        return character;
    // The lead byte's payload mask: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t next = 1; next < length; ++next) {
        const auto byte = static_cast<unsigned char>(text[index + next]);
        if ((byte & 0xC0) != 0x80)
            return character;
        code = (code << 6) | (byte & 0x3F);
    }
    const char32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    // E0 80 80 decodes to 0, below 0x800, so that overlong form is invalid; ED A0 80 is the
    // surrogate D800, also invalid.
    if (code < shortest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return character;
    character.bytes = length;
    character.code = code;
    character.valid = true;
    character.shown = !isControl(code);
    return character;
}

std::string shownText(std::string_view text, std::size_t maxCharacters, Escapes escapes)
{
    std::string shown;
    if (!appendShown(shown, text, maxCharacters, std::string::npos, escapes))
        shown += "..." + sizeSaid(text.size());
    return shown;
}

std::string quotedText(std::string_view text, char quote, std::size_t maxCharacters,
                       Escapes escapes)
{
    std::string quoted(1, quote);
    const bool whole = appendShown(quoted, text, maxCharacters, std::string::npos, escapes);
    if (whole)
        return quoted + quote;
    return quoted + "..." + quote + sizeSaid(text.size());
}

std::string oneLine(std::string_view text)
{
    std::string line;
    // Without limits appendShown always finishes, so the text is never cut.
    appendShown(line, text, std::string::npos, std::string::npos, Escapes::C);
    return line;
}

std::string programMessage(std::string_view text)
{
    std::string line = std::string(ProgramName) + ": ";
    const std::string cut = "..." + sizeSaid(text.size());
    // After "ledlumbix: " (11 bytes), a cut marker such as "... (3,000 bytes)" (17 bytes) and the
    // final line break, a 3,000-byte text gets 2048 - 11 - 17 - 1 = 2019 bytes.
    const std::size_t room = MessageLineMaxBytes - line.size() - cut.size() - 1;
    if (!appendShown(line, text, std::string::npos, room, Escapes::C))
        line += cut;
    return line + "\n";
}

std::string fileFaultReason(int error)
{
    if (error == EFBIG)
        return "the file would be larger than the size limit";
    return std::strerror(error);
}

std::string groupedNumber(std::size_t number)
{
    std::string digits = std::to_string(number);
    // Commas are inserted from the right: "1234567" becomes "1,234,567", and three or fewer digits
    // get none.
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}
