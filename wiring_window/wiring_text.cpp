// SPDX-License-Identifier: MIT
#include "wiring_text.h"

QString polarityName(Polarity polarity)
{
    return polarity == Polarity::CommonAnode ? QStringLiteral("anode") : QStringLiteral("cathode");
}

std::optional<Polarity> polarityNamed(const QString &name)
{
    for (Polarity polarity : {Polarity::CommonAnode, Polarity::CommonCathode}) {
        if (name == polarityName(polarity))
            return polarity;
    }
    return std::nullopt;
}

QString wiringCaption(const Wiring &wiring)
{
    QString caption = polarityName(wiring.polarity()) + QStringLiteral(", ") +
                      QString::fromStdString(wiring.bitOrder()).replace(u',', u' ');
    if (wiring.orientation() != Orientation::Upright)
        caption += QStringLiteral(", ") + QLatin1String(orientationName(wiring.orientation()));
    return caption;
}
