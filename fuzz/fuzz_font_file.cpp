// SPDX-License-Identifier: MIT
// libFuzzer target for the font-file reader: every input is read as a font file's bytes. An
// accepted file must hold a valid font whose table round-trips through saving unchanged; a
// rejected one must give a short one-line message that a terminal shows as it is (no control
// character, no byte that is not UTF-8, whatever the file holds), and the same one when read
// again after another file (the reader keeps nothing between files). Any broken property
// aborts, so libFuzzer reports it with the input that broke it.
#include "font_file.h"
#include "fuzz_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

// The longest message a refused file may get: the longest fixed text is under 100 bytes, and
// a message echoes at most two values from the file, each cut at 24 characters (at most 6
// bytes each, as \u009b) with its size said.
constexpr std::size_t FontMessageMaxBytes = 512;

// What a font may hold, checked here without the font's own checks: printable ASCII, each
// character once, no lit point.
bool holdsOnlyGoodCharacters(const Font &font)
{
    bool seen[128] = {};
    for (const SegmentCharacter &entry : font.characters()) {
        const auto code = static_cast<unsigned char>(entry.character);
        if (code < 0x20 || code > 0x7E || seen[code] || entry.segments.contains(Segment::Point))
            return false;
        seen[code] = true;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    // The last accepted file, as saved: read between two reads of a refused one.
    static std::string lastAccepted = fontFileText(Font::builtIn());

    const Result<Font> read = parseFontFile(bytes);
    if (!read) {
        const std::string &message = read.error();
        FUZZ_CHECK(!message.empty());
        FUZZ_CHECK(isPlainLine(message));
        FUZZ_CHECK(message.size() <= FontMessageMaxBytes);
        // The reader keeps nothing between files: read again after an accepted file, the
        // same input gets the same message.
        FUZZ_CHECK(parseFontFile(lastAccepted).ok());
        const Result<Font> again = parseFontFile(bytes);
        FUZZ_CHECK(!again.ok() && again.error() == message);
        return 0;
    }

    FUZZ_CHECK(holdsOnlyGoodCharacters(*read));
    FUZZ_CHECK(!read->characters().empty());
    // Saved and read again: the same table, and saving that gives the same bytes.
    const std::string saved = fontFileText(*read);
    const Result<Font> reread = parseFontFile(saved);
    FUZZ_CHECK(reread.ok());
    FUZZ_CHECK(sameFont(*reread, *read));
    FUZZ_CHECK(fontFileText(*reread) == saved);
    lastAccepted = saved;
    return 0;
}
