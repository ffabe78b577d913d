// SPDX-License-Identifier: MIT
#include "wiring_text.h"

QString wiringCaption(const Wiring &wiring)
{
    // Commas in the bit order become spaces, so "dp,g,f,e,d,c,b,a" reads "dp g f e d c b a".
    QString caption = QString::fromLatin1(polarityName(wiring.polarity())) + QStringLiteral(", ") +
                      QString::fromStdString(wiring.bitOrder()).replace(u',', u' ');
    // An upright board adds nothing; any other orientation appends its name.
    if (wiring.orientation() != Orientation::Upright)
        caption += QStringLiteral(", ") + QLatin1String(orientationName(wiring.orientation()));
    return caption;
}
