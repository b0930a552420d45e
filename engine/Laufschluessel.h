// The Schleppnetz walk with its key queue handed in and out, for a text run block by block.
#pragma once

#include "Zeilenliste.h"

#include <string>

namespace intern
{

// Schleppnetz on `quelle` with `schlange` (at least one character) as the key queue it
// starts with; returns the queue after the last character, as capitals.
std::string SchleppnetzMitStand(const Zeilenliste& quelle, Zeilenliste& ziel,
                                const std::string& schlange, bool dechiffrieren);

} // namespace intern
