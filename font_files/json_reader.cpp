// SPDX-License-Identifier: MIT
#include "json_reader.h"

#include <cstdio>

namespace
{

class Reader
{
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    Result<JsonValue> document()
    {
        JsonValue value;
        skipSpace();
        if (!parseValue(value, 0))
            return failure();
        skipSpace();
        if (m_at != m_text.size()) {
            fault("text after the end of the JSON value");
            return failure();
        }
        return Result<JsonValue>::success(std::move(value));
    }

private:
    Result<JsonValue> failure() const
    {
        return Result<JsonValue>::failure(m_fault + " at byte " + std::to_string(m_faultAt));
    }

    bool fault(std::string what) { return fault(std::move(what), m_at); }
    bool fault(std::string what, std::size_t at)
    {
        m_fault = std::move(what);
        m_faultAt = at;
        return false;
    }
    bool unexpected()
    {
        if (m_at >= m_text.size())
            return fault("the text ends too soon");
        const auto byte = static_cast<unsigned char>(m_text[m_at]);
        char shown[16];
        if (byte >= 0x20 && byte < 0x7F)
            std::snprintf(shown, sizeof shown, "'%c'", char(byte));
        else
            std::snprintf(shown, sizeof shown, "byte 0x%02X", unsigned(byte));
        return fault(std::string("unexpected ") +
                     (byte >= 0x20 && byte < 0x7F ? "character " : "") + shown);
    }

    bool atEnd() const { return m_at >= m_text.size(); }
    char peek() const { return m_text[m_at]; }

    void skipSpace()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++m_at;
    }

    bool expect(char wanted)
    {
        if (atEnd() || peek() != wanted)
            return unexpected();
        ++m_at;
        return true;
    }

    bool literal(std::string_view word)
    {
        if (m_text.substr(m_at, word.size()) != word)
            return unexpected();
        m_at += word.size();
        return true;
    }

    bool parseValue(JsonValue &value, int depth)
    {
        if (atEnd())
            return unexpected();
        switch (peek()) {
        case '{':
            return parseObject(value, depth + 1);
        case '[':
            return parseArray(value, depth + 1);
        case '"':
            value.type = JsonValue::Type::String;
            return parseString(value.text);
        case 't':
            value.type = JsonValue::Type::Boolean;
            value.boolean = true;
            return literal("true");
        case 'f':
            value.type = JsonValue::Type::Boolean;
            return literal("false");
        case 'n':
            value.type = JsonValue::Type::Null;
            return literal("null");
        default:
            if (peek() == '-' || (peek() >= '0' && peek() <= '9'))
                return parseNumber(value);
            return unexpected();
        }
    }

    bool parseObject(JsonValue &value, int depth)
    {
        if (depth > JsonMaxDepth)
            return fault("nested deeper than " + std::to_string(JsonMaxDepth) + " levels");
        value.type = JsonValue::Type::Object;
        ++m_at; // {
        skipSpace();
        if (!atEnd() && peek() == '}') {
            ++m_at;
            return true;
        }
        for (;;) {
            skipSpace();
            const std::size_t keyAt = m_at;
            std::string key;
            if (atEnd() || peek() != '"')
                return unexpected();
            if (!parseString(key))
                return false;
            if (value.member(key))
                return fault("the key " + quotedForMessage(key) + " appears twice", keyAt);
            skipSpace();
            if (!expect(':'))
                return false;
            skipSpace();
            JsonValue member;
            if (!parseValue(member, depth))
                return false;
            value.members.push_back({std::move(key), std::move(member)});
            skipSpace();
            if (!atEnd() && peek() == ',') {
                ++m_at;
                continue;
            }
            return expect('}');
        }
    }

    bool parseArray(JsonValue &value, int depth)
    {
        if (depth > JsonMaxDepth)
            return fault("nested deeper than " + std::to_string(JsonMaxDepth) + " levels");
        value.type = JsonValue::Type::Array;
        ++m_at; // [
        skipSpace();
        if (!atEnd() && peek() == ']') {
            ++m_at;
            return true;
        }
        for (;;) {
            skipSpace();
            JsonValue item;
            if (!parseValue(item, depth))
                return false;
            value.items.push_back(std::move(item));
            skipSpace();
            if (!atEnd() && peek() == ',') {
                ++m_at;
                continue;
            }
            return expect(']');
        }
    }

    bool parseNumber(JsonValue &value)
    {
        // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
        const std::size_t start = m_at;
        auto digits = [this] {
            const std::size_t from = m_at;
            while (!atEnd() && peek() >= '0' && peek() <= '9')
                ++m_at;
            return m_at > from;
        };
        if (peek() == '-')
            ++m_at;
        if (!atEnd() && peek() == '0')
            ++m_at;
        else if (!digits())
            return unexpected();
        if (!atEnd() && peek() == '.') {
            ++m_at;
            if (!digits())
                return unexpected();
        }
        if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
            ++m_at;
            if (!atEnd() && (peek() == '+' || peek() == '-'))
                ++m_at;
            if (!digits())
                return unexpected();
        }
        value.type = JsonValue::Type::Number;
        value.text = std::string(m_text.substr(start, m_at - start));
        return true;
    }

    static void appendUtf8(std::string &out, char32_t code)
    {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    bool hex4(char32_t &code)
    {
        if (m_text.size() - m_at < 4)
            return fault("a \\u escape needs four hex digits");
        code = 0;
        for (int digit = 0; digit < 4; ++digit) {
            const char c = m_text[m_at + std::size_t(digit)];
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= char32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= char32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= char32_t(c - 'A' + 10);
            else
                return fault("a \\u escape needs four hex digits");
        }
        m_at += 4;
        return true;
    }

    // One UTF-8 sequence from the text, checked: no overlong forms, no surrogates, at most
    // U+10FFFF.
    bool copyUtf8(std::string &out)
    {
        const std::size_t start = m_at;
        const auto lead = static_cast<unsigned char>(m_text[m_at]);
        int length = 0;
        char32_t code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return fault("not UTF-8");
        }
        if (m_text.size() - m_at < std::size_t(length))
            return fault("not UTF-8");
        for (int index = 1; index < length; ++index) {
            const auto next = static_cast<unsigned char>(m_text[m_at + std::size_t(index)]);
            if ((next & 0xC0) != 0x80)
                return fault("not UTF-8");
            code = (code << 6) | (next & 0x3F);
        }
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return fault("not UTF-8");
        out.append(m_text.substr(start, std::size_t(length)));
        m_at += std::size_t(length);
        return true;
    }

    bool parseString(std::string &out)
    {
        ++m_at; // "
        for (;;) {
            if (atEnd())
                return fault("the text ends too soon");
            const auto byte = static_cast<unsigned char>(peek());
            if (byte == '"') {
                ++m_at;
                return true;
            }
            if (byte < 0x20)
                return fault("a control character inside a string");
            if (byte >= 0x80) {
                if (!copyUtf8(out))
                    return false;
                continue;
            }
            if (byte != '\\') {
                out += char(byte);
                ++m_at;
                continue;
            }
            const std::size_t escapeAt = m_at;
            ++m_at;
            if (atEnd())
                return fault("the text ends too soon");
            const char escaped = peek();
            ++m_at;
            switch (escaped) {
            case '"':
            case '\\':
            case '/':
                out += escaped;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                char32_t code = 0;
                if (!hex4(code))
                    return false;
                if (code >= 0xDC00 && code <= 0xDFFF)
                    return fault("a \\u escape of half a character", escapeAt);
                if (code >= 0xD800 && code <= 0xDBFF) {
                    char32_t low = 0;
                    if (m_text.substr(m_at, 2) != "\\u")
                        return fault("a \\u escape of half a character", escapeAt);
                    m_at += 2;
                    if (!hex4(low))
                        return false;
                    if (low < 0xDC00 || low > 0xDFFF)
                        return fault("a \\u escape of half a character", escapeAt);
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, code);
                break;
            }
            default:
                return fault("an unknown escape", escapeAt);
            }
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::string m_fault;
    std::size_t m_faultAt = 0;
};

} // namespace

const JsonValue *JsonValue::member(std::string_view key) const
{
    for (const auto &[name, value] : members) {
        if (name == key)
            return &value;
    }
    return nullptr;
}

std::string quotedForMessage(std::string_view text)
{
    constexpr std::size_t Longest = 24;
    std::string shown = "\"";
    std::size_t characters = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        const bool starts = (byte & 0xC0) != 0x80;
        if (starts && ++characters > Longest) {
            shown += "...";
            break;
        }
        if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(byte));
            shown += escape;
        } else if (byte == '"' || byte == '\\') {
            shown += '\\';
            shown += char(byte);
        } else {
            shown += char(byte);
        }
    }
    return shown + '"';
}

Result<JsonValue> readJson(std::string_view text)
{
    return Reader(text).document();
}
