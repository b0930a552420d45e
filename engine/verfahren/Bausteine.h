// What the cipher descriptions of engine/verfahren/ share: the pieces of a row that every
// letter cipher fills in alike.
#pragma once

#include "U_Chiffre.h"
#include "Verfahren.h"

#include <cstdint>
#include <string>

namespace verfahren::bausteine
{

// A letter cipher's state after a block: the key goes on as `schluessel`, and a piece of a
// line leaves its line open, closed by a bare line end when the text ends there.
Stand Buchstabenstand(std::string schluessel, bool letzteGehtWeiter);

// The last `n` characters of the lines end to end (n at most as many as the lines hold).
std::string LetzteZeichen(const Zeilenliste& zeilen, std::size_t n);

// A letter cipher's result: every line as long as its source line. The operation runs on
// no lines first, so that a key it refuses fails here with its message.
template <void (*wandle)(const Zeilenliste&, Zeilenliste&, const Schluessel&)>
std::optional<std::size_t> Buchstabengroesse(const Zeilenpuffer& quelle,
                                             const Schluessel& schluessel)
{
    const Zeilenpuffer leer;
    Zeilenpuffer nichts;
    wandle(leer, nichts, schluessel);
    return quelle.Textlaenge() + static_cast<std::size_t>(quelle.Anzahl());
}

// A cipher whose key does not move: each block runs the operation with the key itself.
template <void (*wandle)(const Zeilenliste&, Zeilenliste&, const Schluessel&)>
Stand FesterBlock(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel& schluessel,
                  const Stand&, bool letzteGehtWeiter)
{
    wandle(quelle, ziel, schluessel);
    return Buchstabenstand({}, letzteGehtWeiter);
}

} // namespace verfahren::bausteine
