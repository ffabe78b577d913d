#pragma once
// SPDX-License-Identifier: MIT

#include "program_text.h"
#include "result.h"

#include <string>
#include <string_view>
#include <vector>

struct JsonMember;

// A JSON value (RFC 8259) as a font file needs it: objects keep their keys in order and may
// not name a key twice; strings are UTF-8 with their escapes undone; a number keeps its text.
// The text itself is read by nlohmann-json (json_reader.cpp), which this only records.
struct JsonValue {
    enum class Type { Null, Boolean, Number, String, Array, Object };

    Type type = Type::Null;
    bool boolean = false;
    std::string text; // a string's value, or a number as written
    std::vector<JsonValue> items;
    std::vector<JsonMember> members; // an object's, in order

    // The member with that key, or null.
    const JsonValue *member(std::string_view key) const;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

// Nesting deeper than this is refused, so no input can exhaust the stack.
inline constexpr int JsonMaxDepth = 64;

// Text from a JSON document as a message shows it: "text", with JSON's escapes for its
// control characters, cut after EchoedFileValueCharacters (see quotedText).
inline std::string quotedForMessage(std::string_view text)
{
    return quotedText(text, '"', EchoedFileValueCharacters, Escapes::Json);
}

// The value the text holds, or what is wrong and where: "unexpected character 'x' at byte 12".
// The whole text is read and checked, but only the objects and lists of the first keptLevels
// levels keep what they hold (the top value is level 1); deeper ones keep their type only,
// so a reader that looks no deeper builds no more than it reads.
Result<JsonValue> readJson(std::string_view text, int keptLevels = JsonMaxDepth);
