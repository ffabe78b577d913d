#pragma once
// SPDX-License-Identifier: MIT

#include "wiring.h"

#include <QString>
#include <optional>

// How the window writes a wiring for people and for its settings file.

// "anode" or "cathode", as the command line's --anode and --cathode spell it.
QString polarityName(Polarity polarity);
// The polarity with that name, or none.
std::optional<Polarity> polarityNamed(const QString &name);

// What a menu entry shows in brackets: "cathode, dp g f e d c b a" (bit 7 first), then the
// orientation unless upright: ", rotated".
QString wiringCaption(const Wiring &wiring);
