// SPDX-License-Identifier: MIT
#include "json_reader.h"

#include "code_generator.h"
#include "seven_segment_font.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace
{

// A pointer into the text that tells, as nlohmann's lexer steps it on, how far the lexer has
// read: the SAX calls carry no position, and a repeated key or a nesting too deep is named by
// its place like every other fault.
class TrackedIterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char *;
    using reference = const char &;

    TrackedIterator(const char *at, const char **readTo) : m_at(at), m_readTo(readTo) {}

    reference operator*() const { return *m_at; }
    TrackedIterator &operator++()
    {
        *m_readTo = ++m_at;
        return *this;
    }
    TrackedIterator operator++(int)
    {
        TrackedIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedIterator &other) const { return m_at == other.m_at; }

private:
    const char *m_at;
    const char **m_readTo;
};

bool startsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

// Builds the values as nlohmann's parser reports them, refusing a key an open object already
// has (one hash set per open object, so the check costs the same for every key) and nesting
// deeper than JsonMaxDepth.
class ValueBuilder
{
public:
    using Json = nlohmann::json;

    ValueBuilder(std::string_view text, const char *const *readTo, std::size_t keptLevels)
        : m_text(text), m_readTo(readTo), m_keptLevels(keptLevels)
    {
    }

    bool null() { return add(JsonValue{}); }
    bool boolean(bool value)
    {
        JsonValue added;
        added.type = JsonValue::Type::Boolean;
        added.boolean = value;
        return add(std::move(added));
    }
    bool number_integer(Json::number_integer_t value) { return number(std::to_string(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return number(std::to_string(value)); }
    bool number_float(Json::number_float_t, const Json::string_t &text) { return number(text); }
    bool string(Json::string_t &text)
    {
        JsonValue added;
        added.type = JsonValue::Type::String;
        added.text = std::move(text);
        return add(std::move(added));
    }
    bool binary(Json::binary_t &) { return fault("binary data", readAt()); } // not in JSON text
    bool start_object(std::size_t) { return open(JsonValue::Type::Object); }
    bool start_array(std::size_t) { return open(JsonValue::Type::Array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(Json::string_t &key)
    {
        if (!m_open.back().keys.insert(key).second)
            return fault("the key " + quotedForMessage(key) + " appears twice", keyStart());
        m_open.back().key = std::move(key);
        return true;
    }
    bool parse_error(std::size_t position, const std::string &lastToken,
                     const Json::exception &error)
    {
        describe(position, lastToken, error);
        return false;
    }

    JsonValue &document() { return m_document; }
    std::string failure() const { return m_fault + " at byte " + std::to_string(m_faultAt); }

private:
    struct Open {
        JsonValue value;
        std::unordered_set<std::string> keys; // an object's, so far
        std::string key;                      // for the member whose value comes next
    };

    std::size_t readAt() const { return std::size_t(*m_readTo - m_text.data()); }

    bool fault(std::string what, std::size_t at)
    {
        m_fault = std::move(what);
        m_faultAt = at;
        return false;
    }

    bool number(std::string text)
    {
        JsonValue added;
        added.type = JsonValue::Type::Number;
        added.text = std::move(text);
        return add(std::move(added));
    }

    bool open(JsonValue::Type type)
    {
        if (m_open.size() >= std::size_t(JsonMaxDepth))
            return fault("nested deeper than " + std::to_string(JsonMaxDepth) + " levels",
                         readAt() - 1);
        m_open.emplace_back();
        m_open.back().value.type = type;
        return true;
    }

    bool close()
    {
        JsonValue closed = std::move(m_open.back().value);
        m_open.pop_back();
        return add(std::move(closed));
    }

    bool add(JsonValue value)
    {
        if (m_open.empty()) {
            m_document = std::move(value);
            m_haveDocument = true;
            return true;
        }
        if (m_open.size() > m_keptLevels)
            return true; // read and checked, but nobody looks this deep
        Open &parent = m_open.back();
        if (parent.value.type == JsonValue::Type::Array)
            parent.value.items.push_back(std::move(value));
        else
            parent.value.members.push_back({std::move(parent.key), std::move(value)});
        return true;
    }

    // Where the key just read starts: its closing quote is the last byte read, its opening one
    // the first quote before that which no backslash escapes (a quote inside a key always is).
    std::size_t keyStart() const
    {
        std::size_t at = readAt() - 1;
        while (at > 0) {
            --at;
            if (m_text[at] != '"')
                continue;
            std::size_t backslashes = 0;
            while (backslashes < at && m_text[at - backslashes - 1] == '\\')
                ++backslashes;
            if (backslashes % 2 == 0)
                return at;
        }
        return at;
    }

    // The start of the UTF-8 sequence the byte at `at` ends wrongly, or `at` if it starts one.
    std::size_t sequenceStart(std::size_t at) const
    {
        for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
            const auto byte = static_cast<unsigned char>(m_text[at - back]);
            if (byte >= 0xC2 && byte <= 0xF4) {
                const std::size_t length = byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
                return back < length ? at - back : at;
            }
            if (byte < 0x80 || byte > 0xBF)
                break;
        }
        return at;
    }

    // Where the token that ends at `at` starts. nlohmann's text of the last token is the
    // token itself only for strings and numbers, which hold no control characters once read;
    // the other tokens are a punctuation mark or true, false, null.
    std::size_t tokenStart(std::size_t at, const std::string &lastToken) const
    {
        const char last = m_text[at];
        if (last == '"' || (last >= '0' && last <= '9'))
            return at + 1 - std::min(lastToken.size(), at + 1);
        for (const std::string_view word : {"true", "false", "null"}) {
            if (at + 1 >= word.size() && m_text.substr(at + 1 - word.size(), word.size()) == word)
                return at + 1 - word.size();
        }
        return at;
    }

    // Where a word that is not true, false or null starts: the letters before the byte that
    // broke it, if they begin one of them.
    std::size_t literalStart(std::size_t at) const
    {
        for (std::size_t length = std::min<std::size_t>(at, 4); length > 0; --length) {
            const std::string_view begun = m_text.substr(at - length, length);
            for (const std::string_view word : {"true", "false", "null"}) {
                if (length < word.size() && word.substr(0, length) == begun)
                    return at - length;
            }
        }
        return at;
    }

    void unexpected(std::size_t at)
    {
        const auto byte = static_cast<unsigned char>(m_text[at]);
        if (byte >= 0x20 && byte < 0x7F)
            fault("unexpected character " + characterName(char(byte)), at);
        else
            fault("unexpected byte " + codeLiteral(byte), at);
    }

    // nlohmann's fault in the words the rest of the program uses. The position is the count
    // of bytes the lexer read: one past the text when it ran out, else just past the byte it
    // stopped at, or past the token it did not expect (a token it accepted holds no control
    // characters, so its text as nlohmann shows it has its length in the file).
    void describe(std::size_t position, const std::string &lastToken, const Json::exception &error)
    {
        describeFault(position, lastToken, error);
        // Whatever broke after a whole value is one more thing than JSON allows.
        if (m_haveDocument)
            m_fault = "text after the end of the JSON value";
    }

    void describeFault(std::size_t position, const std::string &lastToken,
                       const Json::exception &error)
    {
        if (position > m_text.size() || position == 0) {
            fault("the text ends too soon", m_text.size());
            return;
        }
        const std::size_t at = position - 1;
        if (error.id == 406) { // a number too large for a double
            fault("a number out of range", tokenStart(at, lastToken));
            return;
        }
        const std::string_view what = error.what();
        const std::size_t dash = what.find(" - ");
        const std::string_view lexer =
            dash == std::string_view::npos ? std::string_view() : what.substr(dash + 3);
        if (startsWith(lexer, "invalid string: ill-formed UTF-8"))
            fault("not UTF-8", sequenceStart(at));
        else if (startsWith(lexer, "invalid string: control character"))
            fault("a control character inside a string", at);
        else if (startsWith(lexer, "invalid string: forbidden character after backslash"))
            fault("an unknown escape", at - 1);
        else if (startsWith(lexer, "invalid string: '\\u'"))
            fault("a \\u escape needs four hex digits", at);
        else if (startsWith(lexer, "invalid string: surrogate"))
            fault("a \\u escape of half a character", at);
        else if (startsWith(lexer, "invalid BOM"))
            unexpected(0);
        else if (startsWith(lexer, "invalid literal"))
            unexpected(literalStart(at));
        else if (startsWith(lexer, "invalid"))
            unexpected(at); // a number or byte order mark cut short by this byte
        else if (lexer.find("expected end of input") != std::string_view::npos)
            fault("text after the end of the JSON value", tokenStart(at, lastToken));
        else
            unexpected(tokenStart(at, lastToken)); // a whole token where another was needed
    }

    std::string_view m_text;
    const char *const *m_readTo;
    std::size_t m_keptLevels;
    std::vector<Open> m_open;
    JsonValue m_document;
    bool m_haveDocument = false;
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

Result<JsonValue> readJson(std::string_view text, int keptLevels)
{
    const char *readTo = text.data();
    ValueBuilder builder(text, &readTo, std::size_t(std::max(keptLevels, 0)));
    const TrackedIterator begin(text.data(), &readTo);
    const TrackedIterator end(text.data() + text.size(), &readTo);
    if (!nlohmann::json::sax_parse(begin, end, &builder))
        return Result<JsonValue>::failure(builder.failure());
    // nlohmann's lexer takes a zero byte for the end of the text; JSON has none outside a
    // string (inside one, it is a control character the lexer refuses).
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        return Result<JsonValue>::failure("text after the end of the JSON value at byte " +
                                          std::to_string(zero));
    }
    return Result<JsonValue>::success(std::move(builder.document()));
}
