// SPDX-License-Identifier: MIT
#include "wiring_text.h"

QString wiringCaption(const Wiring &wiring)
{
    return QString::fromLatin1(polarityName(wiring.polarity())) + QStringLiteral(", ") +
           QString::fromStdString(wiring.bitOrder()).replace(u',', u' ');
}
