// SPDX-License-Identifier: MIT
// libFuzzer target for the font-file reader: every input is read as a font file's bytes. An
// accepted file must hold a valid font whose table round-trips through saving unchanged; a
// rejected one must give a one-line message and leave the table held before as it was. Any
// broken property aborts, so libFuzzer reports it with the input that broke it.
#include "font_file.h"
#include "fuzz_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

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

    // The table as a window holds it: replaced by an accepted file only.
    Font table = Font::builtIn();
    const Result<Font> read = parseFontFile(bytes);
    if (read)
        table = *read;

    if (!read) {
        const std::string &message = read.error();
        FUZZ_CHECK(!message.empty());
        FUZZ_CHECK(message.find('\n') == std::string::npos);
        FUZZ_CHECK(sameFont(table, Font::builtIn()));
        return 0;
    }

    FUZZ_CHECK(holdsOnlyGoodCharacters(*read));
    // Saved and read again: the same table, and saving that gives the same bytes.
    const std::string saved = fontFileText(*read);
    const Result<Font> reread = parseFontFile(saved);
    FUZZ_CHECK(reread.ok());
    FUZZ_CHECK(sameFont(*reread, *read));
    FUZZ_CHECK(fontFileText(*reread) == saved);
    return 0;
}
