#pragma once
// SPDX-License-Identifier: MIT

#include "result.h"
#include "wiring.h"

#include <span>
#include <string>
#include <string_view>

// A driver chip or board whose wiring is well known, so the user picks it by name instead of
// working out its bit order.
struct Board {
    std::string_view name;        // as the command line takes it: "max7219"
    std::string_view description; // for people: "MAX7219/MAX7221 in no-decode mode"
    std::string_view bitOrder;    // bit 7 first, as Wiring::parse() reads it
    Polarity polarity;
    std::string_view source; // where the wiring comes from

    Wiring wiring() const;
};

// Every preset, in the order lists show them.
std::span<const Board> boards();

// The preset with that name; the message lists the names.
Result<const Board *> boardNamed(std::string_view name);

// "max7219, tm1637, ...", for messages.
std::string boardNames();

// The first preset with the wiring's polarity and bit order (the orientation aside), or null.
const Board *boardWithWiring(const Wiring &wiring);
