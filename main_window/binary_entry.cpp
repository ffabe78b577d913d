// SPDX-License-Identifier: MIT
#include "binary_entry.h"

#include "bit_register.h"

std::optional<QString> ParseBinaryEntry(const QString &text)
{
    constexpr qsizetype digits = 8;
    if (text.isEmpty() || text.size() > digits)
        return std::nullopt;
    // Pads on the left before checking, so "101" becomes "00000101" and the padding zeros pass the
    // same digit test.
    const QString widened = QString(digits - text.size(), u'0') + text;
    for (const QChar character : widened) {
        if (character != u'0' && character != u'1')
            return std::nullopt;
    }
    return widened;
}

void ApplyBinaryEntry(const QString &digits, BitRegister &segments,
                      const std::function<void(int)> &toggleSegment)
{
    // The leftmost digit goes to cell 7, stored as its complement: for "00000101", cell 0 holds
    // "0" until its toggle below makes it "1".
    for (int position = 1; position <= BitRegister::CellCount; ++position)
        segments.SetCell(BitRegister::CellCount - position,
                         digits.at(position - 1) == u'1' ? "0" : "1");
    // Every cell is toggled exactly once, which turns each complement back into its digit.
    for (int index = 0; index < BitRegister::CellCount; ++index)
        toggleSegment(index);
}
