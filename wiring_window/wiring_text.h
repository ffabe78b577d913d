#pragma once
// SPDX-License-Identifier: MIT

#include "wiring.h"

#include <QString>

// How the window writes a wiring for people and for its settings file.

// What a menu entry shows in brackets: "cathode, dp g f e d c b a" (bit 7 first), then the
// orientation unless upright: ", rotated".
QString wiringCaption(const Wiring &wiring);
