// SPDX-License-Identifier: MIT
#include "board.h"

#include <array>

namespace
{

// Each bit order is the one the source names; see the README for the quotations.
constexpr std::array<Board, 6> Boards{{
    {"max7219", "MAX7219/MAX7221 in no-decode mode", "dp,a,b,c,d,e,f,g", Polarity::CommonCathode,
     "Maxim MAX7219/MAX7221 datasheet, Table 6 (no-decode mode: D7 to D0 = DP A B C D E F G)"},
    {"tm1637", "TM1637 four-digit modules", "dp,g,f,e,d,c,b,a", Polarity::CommonCathode,
     "TM1637 datasheet (SEG1 to SEG8 on bits 0 to 7) and the TM1637Display library"},
    {"ht16k33", "HT16K33 seven-segment backpacks", "dp,g,f,e,d,c,b,a", Polarity::CommonCathode,
     "Holtek HT16K33 datasheet (ROW0 to ROW7) and Adafruit_LED_Backpack"},
    {"74hc595", "74HC595 four-digit modules (common anode)", "dp,g,f,e,d,c,b,a",
     Polarity::CommonAnode, "the modules' sample code (Q0 = a to Q7 = dp, lit by 0)"},
    {"linux", "the Linux kernel's seven-segment map (bit 7 always 0)", "dp,g,f,e,d,c,b,a",
     Polarity::CommonCathode,
     "include/uapi/linux/map_to_7segment.h (BIT_SEG7_A 0 to BIT_SEG7_G 6)"},
    {"fpga-active-low", "FPGA boards with active-low segment outputs", "dp,g,f,e,d,c,b,a",
     Polarity::CommonAnode,
     "Terasic DE10-Lite user manual (HEX0[0] = a to HEX0[7] = DP, lit by 0)"},
}};

} // namespace

// Parses the preset's text on every call and returns the Wiring by value; nothing is cached.
Wiring Board::wiring() const
{
    // The table above is written into the program, so its bit orders parse.
    return *Wiring::parse(bitOrder, polarity);
}

// A view over the static six-row table, so the span stays valid for the whole run and keeps the
// table's order.
std::span<const Board> boards()
{
    return Boards;
}

// Names compare exactly, so "MAX7219" is unknown. The success pointer points into the static
// table. The failure message quotes the input and lists every name through boardNames().
Result<const Board *> boardNamed(std::string_view name)
{
    for (const Board &board : Boards) {
        if (board.name == name)
            return Result<const Board *>::success(&board);
    }
    return Result<const Board *>::failure("unknown board " + quotedInput(name) +
                                          " (the boards are " + boardNames() + ")");
}

// Joins the names with ", " in table order: "max7219, tm1637, ht16k33, 74hc595, linux,
// fpga-active-low".
std::string boardNames()
{
    std::string names;
    for (const Board &board : Boards) {
        if (!names.empty())
            names += ", ";
        names += board.name;
    }
    return names;
}

// The first match in table order wins. Common cathode with "dp,g,f,e,d,c,b,a" is shared by tm1637,
// ht16k33 and linux, so it yields tm1637. Common anode with that order yields 74hc595, never
// fpga-active-low.
const Board *boardWithWiring(const Wiring &wiring)
{
    for (const Board &board : Boards) {
        if (board.polarity == wiring.polarity() && board.bitOrder == wiring.bitOrder())
            return &board;
    }
    return nullptr;
}
