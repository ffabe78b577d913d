// SPDX-License-Identifier: MIT
#include "display_module.h"

#include <vector>

// Every slot is first set to its own index and then only the first `digits` are kept, so digit i
// sits at slot i and the slot count equals the digit count: 3 gives slots 0, 1, 2 and three slots.
DigitLayout DigitLayout::inReadingOrder(std::size_t digits)
{
    std::array<std::size_t, MaxDigits> slots{};
    for (std::size_t digit = 0; digit < MaxDigits; ++digit)
        slots[digit] = digit;
    return DigitLayout(std::span(slots).first(digits), digits, std::nullopt);
}

// The digit count is the span's length, while slotCount may be larger when a colon has a slot of
// its own; the HT16K33 row spreads four digits over five slots.
DigitLayout::DigitLayout(std::span<const std::size_t> slotOfDigit, std::size_t slotCount,
                         std::optional<ColonBits> colon)
    : m_digitCount(slotOfDigit.size()), m_slotCount(slotCount), m_colon(colon)
{
    if (slotOfDigit.size() > MaxDigits)
        throw "DigitLayout: more digits than a layout holds";
    // Only the first digitCount entries are copied; the rest of m_slotOfDigit keep their zero
    // start.
    for (std::size_t digit = 0; digit < slotOfDigit.size(); ++digit)
        m_slotOfDigit[digit] = slotOfDigit[digit];
}

namespace
{

// Four digits at slots 0 to 3 in reading order, used by the four-digit TM1637 module, whose colon
// is a bit on slot 1.
constexpr std::array<std::size_t, 4> FourInOrder{0, 1, 2, 3};
// Six-digit TM1637 modules wire their digits, from the left, to the grids at addresses C2H,
// C1H, C0H, C5H, C4H, C3H.
constexpr std::array<std::size_t, 6> Tm1637Six{2, 1, 0, 5, 4, 3};
// The backpack's display RAM words: digits at 0, 1, 3, 4; word 2 is the colon's.
constexpr std::array<std::size_t, 4> Ht16k33Four{0, 1, 3, 4};
// MAX7219 digit 0 (register 01h) is the rightmost.
constexpr std::array<std::size_t, 8> Max7219Eight{7, 6, 5, 4, 3, 2, 1, 0};

// A function-local static, built on the first call, so the span from displayModules and the
// pointers from displayModuleNamed refer to the same list for the rest of the run.
const std::vector<DisplayModule> &modules()
{
    // Each ColonBits reads {slot, mask, afterDigit}: the TM1637 colon is bit 0x80 of slot 1,
    // shared with the second digit's byte, while the HT16K33 colon is 0x02 in slot 2, which no
    // digit uses.
    static const std::vector<DisplayModule> list{
        {"tm1637-4", "TM1637 four-digit clock modules", "tm1637",
         DigitLayout(FourInOrder, 4, ColonBits{1, 0x80, 1}),
         "TM1637Display library: digits at C0H to C3H from the left, the colon on the second "
         "digit's bit 7 (showNumberDecEx dots 0b01000000)"},
        {"tm1637-6", "TM1637 six-digit modules", "tm1637", DigitLayout(Tm1637Six, 6, std::nullopt),
         "the six-digit modules' wiring: the digits from the left at C2H, C1H, C0H, C5H, C4H, "
         "C3H"},
        {"ht16k33-4", "HT16K33 four-digit backpacks", "ht16k33",
         DigitLayout(Ht16k33Four, 5, ColonBits{2, 0x02, 1}),
         "Adafruit_LED_Backpack: displaybuffer[0], [1], [3], [4] are the digits, "
         "displaybuffer[2] = 0x02 the colon"},
        {"max7219-8", "MAX7219 eight-digit modules", "max7219",
         DigitLayout(Max7219Eight, 8, std::nullopt),
         "MAX7219 datasheet, Table 2: digit 0 (register 01h) to digit 7 (08h), digit 0 on the "
         "right of the usual modules"},
    };
    return list;
}

} // namespace

const Board &DisplayModule::board() const
{
    // The table above names boards that exist.
    return **boardNamed(boardName);
}

std::span<const DisplayModule> displayModules()
{
    return modules();
}

// Exact, case-sensitive comparison of names; the pointer returned points into the static list.
const DisplayModule *displayModuleNamed(std::string_view name)
{
    for (const DisplayModule &module : modules()) {
        if (module.name == name)
            return &module;
    }
    return nullptr;
}

// Joined with ", " only, in list order: "tm1637-4, tm1637-6, ht16k33-4, max7219-8".
std::string displayModuleNames()
{
    std::string names;
    for (const DisplayModule &module : modules()) {
        if (!names.empty())
            names += ", ";
        names += module.name;
    }
    return names;
}
