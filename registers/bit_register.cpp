// SPDX-License-Identifier: MIT
#include "bit_register.h"

#include <stdexcept>

namespace
{

void checkIndex(int index)
{
    if (index < 0 || index >= BitRegister::CellCount)
        throw std::out_of_range("BitRegister: cell index " + std::to_string(index) +
                                " outside 0..7");
}

} // namespace

void BitRegister::Reset()
{
    for (auto &cell : m_cells)
        cell.assign(1, '0');
}

const std::string &BitRegister::Cell(int index) const
{
    checkIndex(index);
    return m_cells[index];
}

void BitRegister::SetCell(int index, const std::string &digit)
{
    checkIndex(index);
    if (digit != "0" && digit != "1")
        throw std::invalid_argument("BitRegister: digit \"" + digit + "\" is not \"0\" or \"1\"");
    m_cells[index] = digit;
}

std::string BitRegister::Toggle(int index)
{
    checkIndex(index);
    // Anything but "0" counts as set, so it toggles to "0".
    m_cells[index].assign(1, m_cells[index] == "0" ? '1' : '0');
    return m_cells[index];
}

std::string BitRegister::BinaryText() const
{
    std::string text;
    for (int index = CellCount - 1; index >= 0; --index)
        text += m_cells[index];
    return text;
}

int BitRegister::Value() const
{
    int value = 0;
    for (int index = CellCount - 1; index >= 0; --index) {
        if (m_cells[index] == "1")
            value += 1 << index;
    }
    return value;
}

std::string BitRegister::HexText() const
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const int value = Value();
    std::string hex;
    if (value >= 16)
        hex += digits[value / 16];
    hex += digits[value % 16];
    // The readout always starts with a decimal digit: one-digit values and values
    // from 160 (0xA0) up get a leading "0", so 160..255 read "0A0".."0FF". Intended.
    if (value < 16 || value > 159)
        hex = "0" + hex;
    return hex;
}
