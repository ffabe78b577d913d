// SPDX-License-Identifier: MIT
// libFuzzer target for the binary entry: every input is read as a typed text (as UTF-8, and
// its bytes also as raw UTF-16 code units), parsed by ParseBinaryEntry and judged against a
// regular expression; an accepted entry is written into a register by ApplyBinaryEntry, the
// function the main window's entry calls. Any broken property aborts, so libFuzzer reports
// it with the input that broke it.
#include "binary_entry.h"
#include "bit_register.h"
#include "fuzz_check.h"

#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <string>

namespace
{

// The oracle, written without the parser: a whole text of one to eight "0"/"1" code units.
// Each UTF-16 code unit becomes one wide character, lone surrogates included, so the
// expression sees exactly what was typed.
bool isBinaryEntry(const QString &text)
{
    static const std::wregex oneToEightBinaryDigits(L"[01]{1,8}");
    std::wstring units;
    units.reserve(std::size_t(text.size()));
    for (const QChar unit : text)
        units.push_back(wchar_t(unit.unicode()));
    return std::regex_match(units, oneToEightBinaryDigits);
}

BitRegister registerHolding(std::uint8_t value)
{
    BitRegister reg;
    reg.Reset();
    for (int index = 0; index < BitRegister::CellCount; ++index)
        reg.SetCell(index, (value >> index) & 1 ? "1" : "0");
    return reg;
}

void checkText(const QString &text, std::uint8_t segmentsStart)
{
    const std::optional<QString> entry = ParseBinaryEntry(text);
    FUZZ_CHECK(entry.has_value() == isBinaryEntry(text));
    if (!entry)
        return;
    FUZZ_CHECK(entry->size() == 8);
    FUZZ_CHECK(entry->endsWith(text));
    FUZZ_CHECK(entry->left(8 - text.size()) == QString(8 - text.size(), u'0'));

    // The entry's own road into the register, as the main window takes it; the window's
    // ToggleSegment toggles the register's cell first, as this one does.
    BitRegister LEDBits = registerHolding(segmentsStart);
    std::array<int, BitRegister::CellCount> toggles{};
    ApplyBinaryEntry(*entry, LEDBits, [&](int index) {
        FUZZ_CHECK(index >= 0 && index < BitRegister::CellCount);
        ++toggles[std::size_t(index)];
        LEDBits.Toggle(index);
    });
    for (int count : toggles)
        FUZZ_CHECK(count == 1);
    FUZZ_CHECK(LEDBits.BinaryText() == entry->toStdString());
    FUZZ_CHECK(LEDBits.Value() == entry->toInt(nullptr, 2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The register starts from a state drawn from the input itself (FNV-1a of its bytes),
    // so the same input always meets the same register.
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    const auto segmentsStart = static_cast<std::uint8_t>(hash);

    const auto *chars = reinterpret_cast<const char *>(data);
    checkText(QString::fromUtf8(chars, static_cast<qsizetype>(size)), segmentsStart);

    // The same bytes as UTF-16 code units taken as they are, lone surrogates and all.
    QString raw(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    if (!raw.isEmpty())
        std::memcpy(raw.data(), data, size / 2 * sizeof(char16_t));
    checkText(raw, segmentsStart);
    return 0;
}
