// SPDX-License-Identifier: MIT
#include "code_formats.h"

#include <algorithm>
#include <array>

namespace
{

using enum FormatKind;

// Each row must sit at the index of its CodeFormat, because codeFormatInfo() indexes by it. An
// empty fileKind keeps a row out of tableExportChoices(). A non-empty messageFault keeps it out of
// messageExportChoices(). An empty messageFileKind falls back to fileKind.
constexpr std::array<CodeFormatInfo, 12> Formats{{
    {.format = CodeFormat::C,
     .name = "c",
     .kind = Language,
     .menuCaption = "&C",
     .caption = "C",
     .fileKind = "C header",
     .suffix = "h"},
    {.format = CodeFormat::Avr,
     .name = "avr",
     .kind = Language,
     .helpNote = " (a C header with the tables in flash)",
     .inFlash = true,
     .menuCaption = "&AVR C, tables in flash",
     .caption = "AVR C, in flash",
     .fileKind = "AVR C header, tables in flash",
     .messageFileKind = "AVR C header, bytes in flash",
     .suffix = "h"},
    {.format = CodeFormat::Python,
     .name = "python",
     .kind = Language,
     .menuCaption = "&Python",
     .caption = "Python",
     .fileKind = "Python module",
     .suffix = "py"},
    {.format = CodeFormat::Verilog,
     .name = "verilog",
     .kind = Language,
     .menuCaption = "&Verilog",
     .caption = "Verilog",
     .fileKind = "Verilog module",
     .suffix = "v"},
    {.format = CodeFormat::Vhdl,
     .name = "vhdl",
     .kind = Language,
     .menuCaption = "V&HDL",
     .caption = "VHDL",
     .fileKind = "VHDL entity",
     .suffix = "vhd"},
    {.format = CodeFormat::Text,
     .name = "text",
     .kind = Language,
     .menuCaption = "&Text",
     .caption = "Text",
     .fileKind = "Text table",
     .messageFileKind = "Text",
     .suffix = "txt"},
    {.format = CodeFormat::IntelHex,
     .name = "ihex",
     .kind = RomImage,
     .helpNote = " (Intel HEX)",
     .menuCaption = "&Intel HEX",
     .caption = "Intel HEX",
     .fileKind = "Intel HEX ROM image",
     .suffix = "hex"},
    {.format = CodeFormat::SRecord,
     .name = "srec",
     .kind = RomImage,
     .helpNote = " (Motorola S-records)",
     .menuCaption = "&S-records",
     .caption = "S-records",
     .fileKind = "Motorola S-record ROM image",
     .suffix = "srec"},
    {.format = CodeFormat::Memh,
     .name = "memh",
     .kind = RomImage,
     .helpNote = " (for $readmemh)",
     .menuCaption = "&Memory file for $readmemh",
     .caption = "$readmemh",
     .fileKind = "$readmemh ROM image",
     .suffix = "memh"},
    {.format = CodeFormat::Binary,
     .name = "bin",
     .kind = RomImage,
     .helpNote = " (128 raw bytes)",
     .binary = true,
     .caption = "Raw bytes",
     .fileKind = "Raw ROM image",
     .suffix = "bin"},
    // Only for the kernel's own wiring (see formatFault), so no window offers it.
    {.format = CodeFormat::LinuxMap,
     .name = "linux-map",
     .kind = RomImage,
     .helpNote = " (the Linux kernel's map_seg7)",
     .binary = true,
     .messageFault = "the Linux kernel's map holds a table of characters, not a message"},
    {.format = CodeFormat::Svg,
     .name = "svg",
     .kind = Picture,
     .helpNote = ", a picture of the digits as mounted",
     .caption = "SVG picture",
     .fileKind = "SVG picture",
     .suffix = "svg"},
}};

// Each row at its format's place, named in lists it is offered in, and never offered as text
// when it is bytes.
constexpr bool rowsAgree()
{
    // A row fails the check if it is misplaced or nameless, if it lacks a caption or fileKind
    // without a messageFault, if it has a fileKind but no suffix, or if it is binary yet has a
    // menuCaption.
    for (std::size_t index = 0; index < Formats.size(); ++index) {
        const CodeFormatInfo &row = Formats[index];
        if (std::size_t(row.format) != index || row.name.empty() ||
            (row.messageFault.empty() && (row.caption.empty() || row.fileKind.empty())) ||
            (!row.fileKind.empty() && row.suffix.empty()) ||
            (row.binary && !row.menuCaption.empty()))
            return false;
    }
    return true;
}
// An edit that breaks one of these rules stops the build rather than surfacing at run time.
static_assert(rowsAgree());

// The windows draw it; nothing here writes it.
constexpr std::string_view PngPicture = "PNG picture";
constexpr std::string_view PngSuffix = "png";

std::string fileFilter(std::string_view kind, std::string_view suffix)
{
    // For example, ("C header", "h") gives "C header (*.h)".
    return std::string(kind) + " (*." + std::string(suffix) + ")";
}

ExportChoice pngChoice()
{
    // The empty format marks a choice that no CodeFormat writes.
    return {std::nullopt, PngPicture, fileFilter(PngPicture, PngSuffix), PngSuffix};
}

} // namespace

std::span<const CodeFormatInfo> codeFormats()
{
    return Formats;
}

const CodeFormatInfo &codeFormatInfo(CodeFormat format)
{
    // There is no bounds check; the direct index is right because rowsAgree() proves each row sits
    // at its format's index.
    return Formats[std::size_t(format)];
}

// The match is exact and case-sensitive. The failure message quotes the input and lists all twelve
// names.
Result<CodeFormat> codeFormatNamed(std::string_view name)
{
    for (const CodeFormatInfo &row : Formats) {
        if (row.name == name)
            return Result<CodeFormat>::success(row.format);
    }
    return Result<CodeFormat>::failure("unknown format " + quotedInput(name) +
                                       " (the formats are " + codeFormatNames() + ")");
}

std::string codeFormatNames()
{
    std::vector<std::string> names;
    for (const CodeFormatInfo &row : Formats)
        names.emplace_back(row.name);
    // This gives "c, avr, python, verilog, vhdl, text, ihex, srec, memh, bin, linux-map or svg".
    return alternatives(names);
}

bool isBinaryFormat(CodeFormat format)
{
    return codeFormatInfo(format).binary;
}

// The last pair is joined by " or " with no comma before it: {"a", "b", "c"} gives "a, b or c".
// One word comes back as it is, and an empty list gives an empty string.
std::string alternatives(const std::vector<std::string> &words)
{
    std::string text;
    for (std::size_t index = 0; index < words.size(); ++index) {
        if (index > 0)
            text += index + 1 == words.size() ? " or " : ", ";
        text += words[index];
    }
    return text;
}

// Groups the rows by kind in the order languages, ROM images, pictures, keeping table order within
// a group. Entries carry their helpNote, and the default row gains a marker: with C as default,
// the first entry reads "c (default c)".
std::string codeFormatSummary(CodeFormat defaultFormat)
{
    std::string text;
    for (FormatKind kind : {Language, RomImage, Picture}) {
        std::vector<std::string> entries;
        for (const CodeFormatInfo &row : Formats) {
            if (row.kind != kind)
                continue;
            entries.push_back(std::string(row.name) + std::string(row.helpNote));
            if (row.format == defaultFormat)
                entries.back() += " (default " + std::string(row.name) + ")";
        }
        // A kind with no rows adds nothing, not even a separator.
        if (entries.empty())
            continue;
        // "; or " goes only between groups, never before the first.
        if (!text.empty())
            text += "; or ";
        if (kind == RomImage)
            text += "a ROM image at the character codes 0 to 127: ";
        text += alternatives(entries);
    }
    return text;
}

std::vector<const CodeFormatInfo *> tableListOrder()
{
    const auto shelf = [](const CodeFormatInfo *row) {
        // Shelf 0 holds plain languages. Shelf 1 holds ROM images and the in-flash AVR header.
        // Shelf 2 holds pictures.
        return row->kind == Picture ? 2 : row->kind == RomImage || row->inFlash ? 1 : 0;
    };
    std::vector<const CodeFormatInfo *> rows;
    for (const CodeFormatInfo &row : Formats)
        rows.push_back(&row);
    // The stable sort keeps table order within a shelf: c, python, verilog, vhdl, text, avr, ihex,
    // srec, memh, bin, linux-map, svg.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto *left, const auto *right) {
        return shelf(left) < shelf(right);
    });
    return rows;
}

const std::vector<ExportChoice> &tableExportChoices()
{
    // The list is built once on the first call and kept, so the returned reference stays valid.
    static const std::vector<ExportChoice> choices = [] {
        std::vector<ExportChoice> list;
        for (const CodeFormatInfo *row : tableListOrder()) {
            // linux-map has no fileKind, so it is left out; PNG is then added last.
            if (!row->fileKind.empty())
                list.push_back({row->format, row->caption, fileFilter(row->fileKind, row->suffix),
                                row->suffix});
        }
        list.push_back(pngChoice());
        return list;
    }();
    return choices;
}

const std::vector<ExportChoice> &messageExportChoices()
{
    static const std::vector<ExportChoice> choices = [] {
        std::vector<ExportChoice> list;
        // The list follows table order, not tableListOrder(), so avr stays second here.
        for (const CodeFormatInfo &row : Formats) {
            if (!row.messageFault.empty())
                continue;
            // Text then gives "Text (*.txt)" and avr gives "AVR C header, bytes in flash (*.h)".
            const std::string_view kind =
                row.messageFileKind.empty() ? row.fileKind : row.messageFileKind;
            list.push_back({row.format, row.caption, fileFilter(kind, row.suffix), row.suffix});
        }
        list.push_back(pngChoice());
        return list;
    }();
    return choices;
}
