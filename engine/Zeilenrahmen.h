// The line walk that every text operation of Chiffre shares.
#pragma once

#include "Zeilenliste.h"

#include <string>

namespace rahmen
{

// Clears the target, takes the source's count once and hands each source line, in
// ascending order, to `schritt(zeile, ziel)`, which appends what the line yields.
template <class ZeilenSchritt>
void WandleZeilen(const Zeilenliste& quelle, Zeilenliste& ziel, ZeilenSchritt&& schritt)
{
    ziel.Leeren();
    const int32_t anzahl = quelle.Anzahl();
    for (int32_t i = 0; i < anzahl; ++i)
        schritt(quelle.Zeile(i), ziel);
}

inline unsigned char Gross(unsigned char zeichen)
{
    return zeichen >= 'a' && zeichen <= 'z' ? static_cast<unsigned char>(zeichen - 32) : zeichen;
}

inline bool IstBuchstabe(unsigned char grossZeichen)
{
    return grossZeichen >= 'A' && grossZeichen <= 'Z';
}

// The letter ciphers' walk: one output line per source line, of the same length.
// `zeichenSchritt` gets every character uppercased, letter or not, in reading order, so a
// key that moves on at every character can do so; it returns the output character.
template <class ZeichenSchritt>
void WandleBuchstaben(const Zeilenliste& quelle, Zeilenliste& ziel, ZeichenSchritt&& zeichenSchritt)
{
    WandleZeilen(quelle, ziel,
                 [&](std::string zeile, Zeilenliste& ausgabe)
                 {
                     for (char& zeichen : zeile)
                         zeichen = static_cast<char>(
                             zeichenSchritt(Gross(static_cast<unsigned char>(zeichen))));
                     ausgabe.Hinzufuegen(zeile);
                 });
}

} // namespace rahmen
