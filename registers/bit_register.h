#pragma once
// SPDX-License-Identifier: MIT

#include <array>
#include <string>

// A byte held as eight one-character text cells ("0"/"1"), cell 0 least significant.
// Plain value: no Qt, no signals; its holder asks for the texts after each change.
// An index outside 0..7 or a digit other than "0"/"1" is a caller error and throws
// std::out_of_range / std::invalid_argument in every build.
class BitRegister
{
public:
    static constexpr int CellCount = 8;

    void Reset();
    const std::string &Cell(int index) const;
    void SetCell(int index, const std::string &digit);
    std::string Toggle(int index);  // returns the new digit
    std::string BinaryText() const; // cell 7 first
    int Value() const;
    std::string HexText() const;

private:
    std::array<std::string, CellCount> m_cells;
};
