// The line walk that every text operation of Chiffre shares.
#pragma once

#include "Zeilenliste.h"
#include "Zeilenpuffer.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace rahmen
{

// Clears the target, takes the source's count once and hands each source line, in
// ascending order, to `schritt(zeile, ziel)`, which appends what the line yields.
// A Zeilenpuffer source is read in place: its copy per line would be all Zeile() adds.
template <class ZeilenSchritt>
void WandleZeilen(const Zeilenliste& quelle, Zeilenliste& ziel, ZeilenSchritt&& schritt)
{
    ziel.Leeren();
    const int32_t anzahl = quelle.Anzahl();
    if (const auto* puffer = dynamic_cast<const Zeilenpuffer*>(&quelle))
    {
        const std::string* zeilen = puffer->Zeilen().data();
        for (int32_t i = 0; i < anzahl; ++i)
            schritt(static_cast<const std::string&>(zeilen[i]), ziel);
        return;
    }
    for (int32_t i = 0; i < anzahl; ++i)
        schritt(quelle.Zeile(i), ziel);
}

inline bool IstBuchstabe(unsigned char grossZeichen)
{
    return grossZeichen >= 'A' && grossZeichen <= 'Z';
}

// The letter ciphers' walk: one output line per source line, of the same length.
// `wandler(ein, aus, laenge)` writes the output bytes of each line, in reading order, so a
// key that moves on at every character can do so. A Zeilenpuffer target is written in
// place; any other gets each line through one reused buffer.
template <class ZeilenWandler>
void WandleBuchstaben(const Zeilenliste& quelle, Zeilenliste& ziel, ZeilenWandler&& wandler)
{
    auto* zielPuffer = dynamic_cast<Zeilenpuffer*>(&ziel);
    std::string zwischen;
    WandleZeilen(quelle, ziel,
                 [&](const std::string& zeile, Zeilenliste& ausgabe)
                 {
                     const auto* ein = reinterpret_cast<const unsigned char*>(zeile.data());
                     const std::size_t laenge = zeile.size();
                     if (zielPuffer != nullptr)
                     {
                         std::string& neu = zielPuffer->NeueZeile(laenge);
                         wandler(ein, reinterpret_cast<unsigned char*>(neu.data()), laenge);
                         return;
                     }
                     zwischen.resize(laenge);
                     wandler(ein, reinterpret_cast<unsigned char*>(zwischen.data()), laenge);
                     ausgabe.Hinzufuegen(zwischen);
                 });
}

// WandleBuchstaben for a key that runs on from each character to the next across line ends.
// Between two Zeilenpuffer, where the order of the list calls cannot be seen, the lines are
// laid end to end in stretches of about kStrecke bytes and `wandler` turns a whole stretch
// at once, which is then cut back into lines: a chain of keys that cannot be split then runs
// on without starting over at every short line.
template <class ZeilenWandler>
void WandleBuchstabenAmStueck(const Zeilenliste& quelle, Zeilenliste& ziel, ZeilenWandler&& wandler)
{
    constexpr std::size_t kStrecke = std::size_t{8} << 10;
    const auto* quellPuffer = dynamic_cast<const Zeilenpuffer*>(&quelle);
    auto* zielPuffer = dynamic_cast<Zeilenpuffer*>(&ziel);
    if (quellPuffer == nullptr || zielPuffer == nullptr)
        return WandleBuchstaben(quelle, ziel, wandler);
    ziel.Leeren();
    const std::vector<std::string>& zeilen = quellPuffer->Zeilen();
    const std::size_t anzahl = zeilen.size();
    std::string ein;
    std::string aus;
    for (std::size_t naechste = 0; naechste < anzahl;)
    {
        ein.clear();
        std::size_t ende = naechste;
        while (ende < anzahl && ein.size() < kStrecke)
            ein += zeilen[ende++];
        aus.resize(ein.size());
        wandler(reinterpret_cast<const unsigned char*>(ein.data()),
                reinterpret_cast<unsigned char*>(aus.data()), ein.size());
        for (std::size_t anfang = 0; naechste < ende; ++naechste)
        {
            const std::size_t laenge = zeilen[naechste].size();
            std::memcpy(zielPuffer->NeueZeile(laenge).data(), aus.data() + anfang, laenge);
            anfang += laenge;
        }
    }
}

} // namespace rahmen
