// The line walk that every text operation of Chiffre shares.
#pragma once

#include "Zeilenliste.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace rahmen
{

// Clears the target, takes the source's count once and hands each source line, in
// ascending order, to `schritt(zeile, ziel)`, which appends what the line yields.
template <class ZeilenSchritt>
void WandleZeilen(const Zeilenliste& quelle, Zeilenliste& ziel, ZeilenSchritt&& schritt)
{
    ziel.Leeren();
    const int32_t anzahl = quelle.Anzahl();
    std::string ablage;
    for (int32_t i = 0; i < anzahl; ++i)
        schritt(quelle.Lies(i, ablage), ziel);
}

inline bool IstBuchstabe(unsigned char grossZeichen)
{
    return grossZeichen >= 'A' && grossZeichen <= 'Z';
}

// The letter ciphers' walk: one output line per source line, of the same length.
// `wandler(ein, aus, laenge)` writes the output bytes of a line, called on the lines in
// reading order, so a key that moves on at every character, across line ends, can do so.
template <class ZeilenWandler>
void WandleBuchstaben(const Zeilenliste& quelle, Zeilenliste& ziel, ZeilenWandler&& wandler)
{
    // Only grows, so that a line costs no resize of its own.
    std::string aus;
    WandleZeilen(quelle, ziel,
                 [&](std::string_view zeile, Zeilenliste& zeilen)
                 {
                     const std::size_t laenge = zeile.size();
                     if (aus.size() < laenge)
                         aus.resize(std::max(laenge, 2 * aus.size()));
                     wandler(reinterpret_cast<const unsigned char*>(zeile.data()),
                             reinterpret_cast<unsigned char*>(aus.data()), laenge);
                     zeilen.HaengeAn({aus.data(), laenge});
                 });
}

} // namespace rahmen
