// SPDX-License-Identifier: MIT
// libFuzzer target for the binary entry: every input is read as a typed text (as UTF-8, and
// its bytes also as raw UTF-16 code units), parsed by ParseBinaryEntry and applied to a pair
// of registers the way the main window applies an entry. Any broken property aborts, so
// libFuzzer reports it with the input that broke it.
#include "binary_entry.h"
#include "bit_register.h"

#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace
{

[[noreturn]] void fail(const char *condition, int line)
{
    std::fprintf(stderr, "fuzz_binary_entry.cpp:%d: property broken: %s\n", line, condition);
    std::abort();
}

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fail(#condition, __LINE__);                                                            \
    } while (false)

// The entry the user meant, worked out here without the parser: one to eight characters,
// each "0" or "1", widened to eight with leading "0"s. Anything else has no entry.
std::optional<QString> expectedEntry(const QString &text)
{
    if (text.isEmpty() || text.size() > 8)
        return std::nullopt;
    for (const QChar character : text) {
        if (character != u'0' && character != u'1')
            return std::nullopt;
    }
    return QString(8 - text.size(), u'0') + text;
}

BitRegister registerHolding(std::uint8_t value)
{
    BitRegister reg;
    reg.Reset();
    for (int index = 0; index < BitRegister::CellCount; ++index)
        reg.SetCell(index, (value >> index) & 1 ? "1" : "0");
    return reg;
}

std::array<std::string, BitRegister::CellCount> cellsOf(const BitRegister &reg)
{
    std::array<std::string, BitRegister::CellCount> cells;
    for (int index = 0; index < BitRegister::CellCount; ++index)
        cells[index] = reg.Cell(index);
    return cells;
}

// The main window's entry on its two registers: the complement of each typed digit
// (leftmost digit to cell 7), then every segment toggled back, 0 to 7.
void applyEntry(const std::optional<QString> &entry, BitRegister &LEDBits)
{
    if (!entry)
        return;
    for (int position = 1; position <= 8; ++position)
        LEDBits.SetCell(8 - position, entry->at(position - 1) == u'1' ? "0" : "1");
    for (int index = 0; index < BitRegister::CellCount; ++index)
        LEDBits.Toggle(index);
}

void checkText(const QString &text, std::uint8_t ledStart, std::uint8_t displayStart)
{
    const std::optional<QString> entry = ParseBinaryEntry(text);
    const std::optional<QString> expected = expectedEntry(text);

    FUZZ_CHECK(entry.has_value() == expected.has_value());
    if (entry) {
        FUZZ_CHECK(entry->size() == 8);
        for (const QChar character : *entry)
            FUZZ_CHECK(character == u'0' || character == u'1');
        FUZZ_CHECK(entry->endsWith(text));
        FUZZ_CHECK(*entry == *expected);
    }

    BitRegister LEDBits = registerHolding(ledStart);
    BitRegister DisplayBits = registerHolding(displayStart);
    const auto ledBefore = cellsOf(LEDBits);
    const auto displayBefore = cellsOf(DisplayBits);

    applyEntry(entry, LEDBits);

    FUZZ_CHECK(cellsOf(DisplayBits) == displayBefore);
    if (entry) {
        FUZZ_CHECK(LEDBits.BinaryText() == entry->toStdString());
        FUZZ_CHECK(LEDBits.Value() == entry->toInt(nullptr, 2));
    } else {
        FUZZ_CHECK(cellsOf(LEDBits) == ledBefore);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Both registers start from a state drawn from the input itself (FNV-1a of its bytes),
    // so the same input always meets the same registers.
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    const auto ledStart = static_cast<std::uint8_t>(hash);
    const auto displayStart = static_cast<std::uint8_t>(hash >> 8);

    const auto *chars = reinterpret_cast<const char *>(data);
    checkText(QString::fromUtf8(chars, static_cast<qsizetype>(size)), ledStart, displayStart);

    // The same bytes as UTF-16 code units taken as they are, lone surrogates and all.
    QString raw(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    if (!raw.isEmpty())
        std::memcpy(raw.data(), data, size / 2 * sizeof(char16_t));
    checkText(raw, ledStart, displayStart);
    return 0;
}
