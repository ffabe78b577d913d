#pragma once
// SPDX-License-Identifier: MIT

#include "board.h"
#include "result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A colon that is not a digit of its own: bits of one byte of the module's memory, lit
// between two digits.
struct ColonBits {
    std::size_t slot;       // the byte of the module's memory it is on
    std::uint8_t mask;      // the bits that light it
    std::size_t afterDigit; // it sits after this digit, counted from 0 at the left
};

// How a row of digits sits in a module's memory: one byte (a "slot") per digit, in an order
// the module's wiring decides, and perhaps a colon in a slot of its own or on a digit's bit.
class DigitLayout
{
public:
    // Digits in reading order at slots 0, 1, ..., no colon: a plain row of at most MaxDigits.
    static DigitLayout inReadingOrder(std::size_t digits);
    // slotOfDigit[i] is the slot of the i-th digit from the left; slotCount covers every slot
    // and the colon's.
    DigitLayout(std::span<const std::size_t> slotOfDigit, std::size_t slotCount,
                std::optional<ColonBits> colon);

    std::size_t digitCount() const { return m_digitCount; }
    std::size_t slotCount() const { return m_slotCount; }
    std::size_t slotOfDigit(std::size_t digit) const { return m_slotOfDigit[digit]; }
    const std::optional<ColonBits> &colon() const { return m_colon; }

    static constexpr std::size_t MaxDigits = 16;

private:
    std::array<std::size_t, MaxDigits> m_slotOfDigit{};
    std::size_t m_digitCount = 0;
    std::size_t m_slotCount = 0;
    std::optional<ColonBits> m_colon;
};

// A display module as sold: a driver board's wiring with a fixed row of digits.
struct DisplayModule {
    std::string_view name;        // "tm1637-6"
    std::string_view description; // for people
    std::string_view boardName;   // the wiring, one of boards()
    DigitLayout layout;
    std::string_view source; // where the digit order comes from

    const Board &board() const;
};

// Every module preset, in the order lists show them.
std::span<const DisplayModule> displayModules();
// The module with that name, or null.
const DisplayModule *displayModuleNamed(std::string_view name);
// "tm1637-4, tm1637-6, ...", for messages.
std::string displayModuleNames();
