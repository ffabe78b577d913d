// SPDX-License-Identifier: MIT
#include "font_file.h"

#include "json_reader.h"
#include "program_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr std::string_view FormatName = "ledlumbix-font";
constexpr int Version = 1;

Result<Font> fault(std::string message)
{
    return Result<Font>::failure(std::move(message));
}

const char *typeName(JsonValue::Type type)
{
    switch (type) {
    case JsonValue::Type::Null:
        return "null";
    case JsonValue::Type::Boolean:
        return "true or false";
    case JsonValue::Type::Number:
        return "a number";
    case JsonValue::Type::String:
        return "a text";
    case JsonValue::Type::Array:
        return "a list";
    case JsonValue::Type::Object:
        return "an object";
    }
    return "a value";
}

// The first key of an object that is not one of known, as a message; empty when none.
std::string unknownKey(const JsonValue &object, std::initializer_list<std::string_view> known)
{
    for (const auto &[key, value] : object.members) {
        if (std::find(known.begin(), known.end(), key) == known.end())
            return "unknown key " + quotedForMessage(key);
    }
    return {};
}

// The lit segments of one entry, or the message saying why its letters are wrong.
Result<SegmentSet> segmentsFrom(const std::string &letters, const std::string &owner)
{
    SegmentSet segments;
    for (std::size_t index = 0; index < letters.size(); ++index) {
        const char letter = letters[index];
        if (letter < 'a' || letter > 'g') {
            // The whole character, if it is one of several bytes.
            std::size_t end = index + 1;
            while (end < letters.size() &&
                   (static_cast<unsigned char>(letters[end]) & 0xC0) == 0x80)
                ++end;
            return Result<SegmentSet>::failure(
                owner + ": segment letter " + quotedForMessage(letters.substr(index, end - index)) +
                " is not one of a to g");
        }
        const auto segment = Segment(letter - 'a');
        if (segments.contains(segment)) {
            return Result<SegmentSet>::failure(owner + ": segment letter " +
                                               quotedForMessage(std::string(1, letter)) +
                                               " appears twice");
        }
        segments.insert(segment);
    }
    return Result<SegmentSet>::success(segments);
}

std::string jsonString(char character)
{
    // Printable ASCII only: the quote and the backslash are the two that need escaping.
    if (character == '"' || character == '\\')
        return std::string("\"\\") + character + '"';
    return std::string("\"") + character + '"';
}

// Closes the descriptor it holds when it goes.
struct Descriptor {
    explicit Descriptor(int descriptor) : value(descriptor) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() { ::close(value); }
    int value;
};

} // namespace

Result<Font> parseFontFile(std::string_view bytes)
{
    if (bytes.size() > FontFileMaxBytes) {
        return fault("larger than 1 MiB (" + std::to_string(bytes.size()) +
                     " bytes); a font file is far smaller");
    }
    // The top object, the list of characters, and each character's object: nothing deeper
    // is looked at.
    const Result<JsonValue> json = readJson(bytes, 3);
    if (!json)
        return fault("not JSON: " + json.error());
    const JsonValue &top = *json;
    if (top.type != JsonValue::Type::Object)
        return fault(std::string("not a font file: it holds ") + typeName(top.type) +
                     ", not an object");

    const JsonValue *format = top.member("format");
    if (!format)
        return fault("not a font file: \"format\" is missing");
    if (format->type != JsonValue::Type::String || format->text != FormatName) {
        return fault("not a font file: \"format\" is " +
                     (format->type == JsonValue::Type::String ? quotedForMessage(format->text)
                                                              : typeName(format->type)) +
                     ", not \"" + std::string(FormatName) + "\"");
    }
    const JsonValue *version = top.member("version");
    if (!version)
        return fault("\"version\" is missing");
    if (version->type != JsonValue::Type::Number)
        return fault("\"version\" is not a number");
    double number = 0;
    const char *begin = version->text.data();
    const char *end = begin + version->text.size();
    const auto [parsedTo, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || parsedTo != end || number != Version) {
        // A number as written may be a megabyte long: shown cut, as any value from the file.
        return fault("font file version " + shownText(version->text, EchoedFileValueCharacters) +
                     " is not supported (this program reads version " + std::to_string(Version) +
                     ")");
    }
    if (std::string unknown = unknownKey(top, {"format", "version", "characters"});
        !unknown.empty())
        return fault(unknown);
    const JsonValue *list = top.member("characters");
    if (!list)
        return fault("\"characters\" is missing");
    if (list->type != JsonValue::Type::Array)
        return fault("\"characters\" is not a list");

    std::vector<SegmentCharacter> characters;
    std::size_t entryOf[128] = {}; // character -> its entry number, from 1
    for (std::size_t index = 0; index < list->items.size(); ++index) {
        const std::string entryName = "character entry " + std::to_string(index + 1);
        const JsonValue &entry = list->items[index];
        if (entry.type != JsonValue::Type::Object)
            return fault(entryName + " is not an object");
        if (std::string unknown = unknownKey(entry, {"character", "segments"}); !unknown.empty())
            return fault(entryName + ": " + unknown);

        const JsonValue *characterValue = entry.member("character");
        if (!characterValue)
            return fault(entryName + ": \"character\" is missing");
        if (characterValue->type != JsonValue::Type::String)
            return fault(entryName + ": \"character\" is not a text");
        const std::string &text = characterValue->text;
        if (text.size() != 1 || text[0] < ' ' || text[0] > '~')
            return fault(entryName + ": " + quotedForMessage(text) +
                         " is not one printable ASCII character");
        const char character = text[0];
        if (const std::size_t seen = entryOf[std::size_t(character)]; seen != 0) {
            return fault("character " + characterName(character) + " appears twice (entries " +
                         std::to_string(seen) + " and " + std::to_string(index + 1) + ")");
        }
        entryOf[std::size_t(character)] = index + 1;

        const std::string owner = "character " + characterName(character);
        const JsonValue *segmentsValue = entry.member("segments");
        if (!segmentsValue)
            return fault(owner + ": \"segments\" is missing");
        if (segmentsValue->type != JsonValue::Type::String)
            return fault(owner + ": \"segments\" is not a text");
        const Result<SegmentSet> segments = segmentsFrom(segmentsValue->text, owner);
        if (!segments)
            return fault(segments.error());
        characters.push_back({character, *segments});
    }
    // Nothing can be made of a font with no characters (a code table needs one), so every
    // reader refuses it alike and the window does not save one.
    if (characters.empty())
        return fault("the font has no characters");
    // Checked above already; the font's own check stays the last word.
    return Font::make(std::move(characters));
}

std::string fontFileText(const Font &font)
{
    std::string text = "{\n    \"format\": \"" + std::string(FormatName) +
                       "\",\n    \"version\": " + std::to_string(Version) +
                       ",\n    \"characters\": [";
    const std::vector<SegmentCharacter> &characters = font.characters();
    for (std::size_t index = 0; index < characters.size(); ++index) {
        std::string letters;
        for (char letter = 'a'; letter <= 'g'; ++letter) {
            if (characters[index].segments.contains(Segment(letter - 'a')))
                letters += letter;
        }
        text += index == 0 ? "\n" : ",\n";
        text += "        {\"character\": " + jsonString(characters[index].character) +
                ", \"segments\": \"" + letters + "\"}";
    }
    text += characters.empty() ? "]\n}\n" : "\n    ]\n}\n";
    return text;
}

Result<Font> readFontFile(const std::string &path)
{
    const auto notRegular = [&path] {
        return fault(path + ": cannot be read: not a regular file (a pipe, a device or a "
                            "socket); a font is read from a file");
    };
    // Without O_NONBLOCK, opening a FIFO waits for a writer: the window would freeze.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        // A socket cannot be opened at all (ENXIO); it is refused as the other non-files are.
        struct stat status {
        };
        if (error == ENXIO && ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
            !S_ISDIR(status.st_mode))
            return notRegular();
        return fault(path + ": cannot be read: " + fileFaultReason(error));
    }
    const Descriptor closer{descriptor};
    struct stat status {
    };
    if (fstat(descriptor, &status) != 0)
        return fault(path + ": cannot be read: " + fileFaultReason(errno));
    if (S_ISDIR(status.st_mode))
        return fault(path + ": cannot be read: " + fileFaultReason(EISDIR));
    if (!S_ISREG(status.st_mode))
        return notRegular();
    // The size first, so a huge file is never read.
    if (std::uintmax_t(status.st_size) > FontFileMaxBytes) {
        return fault(path + ": larger than 1 MiB (" + std::to_string(status.st_size) +
                     " bytes); a font file is far smaller");
    }
    return readFontFrom(descriptor, path, std::size_t(status.st_size));
}

Result<Font> readFontFrom(int descriptor, const std::string &name, std::size_t expectedBytes)
{
    // Room for what the file system says the file holds and one byte more, so the end shows
    // at once; a file whose size it does not tell (a pipe, /proc) grows the buffer as it comes.
    std::string bytes(std::min(expectedBytes, FontFileMaxBytes) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > FontFileMaxBytes)
                break; // one byte over the limit is enough to refuse
            bytes.resize(std::min(bytes.size() * 2 + 4096, FontFileMaxBytes + 1));
        }
        const ssize_t got = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fault(name + ": cannot be read: " + fileFaultReason(errno));
        }
        filled += std::size_t(got);
    }
    if (filled > FontFileMaxBytes)
        return fault(name + ": larger than 1 MiB; a font file is far smaller");
    bytes.resize(filled);
    const Result<Font> font = parseFontFile(bytes);
    if (!font)
        return fault(name + ": " + font.error());
    return font;
}

bool sameFont(const Font &first, const Font &second)
{
    const auto &a = first.characters();
    const auto &b = second.characters();
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SegmentCharacter &x, const SegmentCharacter &y) {
                          return x.character == y.character && x.segments == y.segments;
                      });
}
