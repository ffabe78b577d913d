// SPDX-License-Identifier: MIT
#include "binary_entry.h"

std::optional<QString> ParseBinaryEntry(const QString &text)
{
    constexpr qsizetype digits = 8;
    if (text.isEmpty() || text.size() > digits)
        return std::nullopt;
    const QString widened = QString(digits - text.size(), u'0') + text;
    for (const QChar character : widened) {
        if (character != u'0' && character != u'1')
            return std::nullopt;
    }
    return widened;
}
