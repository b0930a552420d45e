// The line walk that every text operation of Chiffre shares.
#pragma once

#include "Zeilenliste.h"
#include "Zeilenpuffer.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace rahmen
{

// Where a walk's lines go: a Zeilenpuffer takes each line in place, any other list as a
// string of its own.
class Ausgabe
{
public:
    explicit Ausgabe(Zeilenliste& ziel) : ziel_(ziel), puffer_(dynamic_cast<Zeilenpuffer*>(&ziel))
    {
    }

    void Zeile(std::string_view zeile)
    {
        if (puffer_ != nullptr)
            puffer_->HaengeAn(zeile);
        else
            ziel_.Hinzufuegen(std::string(zeile));
    }

    // The target when it is a Zeilenpuffer, else nullptr.
    Zeilenpuffer* Puffer() const { return puffer_; }

private:
    Zeilenliste& ziel_;
    Zeilenpuffer* puffer_;
};

// Clears the target, takes the source's count once and hands each source line, in
// ascending order, to `schritt(zeile, ausgabe)`, which appends what the line yields.
// A Zeilenpuffer source is read in place: its copy per line would be all Zeile() adds.
template <class ZeilenSchritt>
void WandleZeilen(const Zeilenliste& quelle, Zeilenliste& ziel, ZeilenSchritt&& schritt)
{
    Ausgabe ausgabe(ziel);
    ziel.Leeren();
    const int32_t anzahl = quelle.Anzahl();
    if (const auto* puffer = dynamic_cast<const Zeilenpuffer*>(&quelle))
    {
        for (int32_t i = 0; i < anzahl; ++i)
            schritt(puffer->Sicht(static_cast<std::size_t>(i)), ausgabe);
        return;
    }
    for (int32_t i = 0; i < anzahl; ++i)
    {
        const std::string zeile = quelle.Zeile(i);
        schritt(std::string_view(zeile), ausgabe);
    }
}

inline bool IstBuchstabe(unsigned char grossZeichen)
{
    return grossZeichen >= 'A' && grossZeichen <= 'Z';
}

// The letter ciphers' walk: one output line per source line, of the same length.
// `wandler(ein, aus, laenge)` writes the output bytes of a stretch of text, called on the
// text in reading order, so a key that moves on at every character, across line ends, can
// do so. Between two Zeilenpuffer, where the order of the list calls cannot be seen, it
// runs over the whole text end to end in stretches of kStrecke bytes, so a chain of keys
// does not start over at every short line; otherwise line by line, a Zeilenpuffer target
// written in place and any other through one reused string.
template <class ZeilenWandler>
void WandleBuchstaben(const Zeilenliste& quelle, Zeilenliste& ziel, ZeilenWandler&& wandler)
{
    constexpr std::size_t kStrecke = std::size_t{64} << 10;
    const auto* quellPuffer = dynamic_cast<const Zeilenpuffer*>(&quelle);
    auto* zielPuffer = dynamic_cast<Zeilenpuffer*>(&ziel);
    if (quellPuffer != nullptr && zielPuffer != nullptr && quellPuffer != zielPuffer)
    {
        const std::size_t laenge = quellPuffer->Textlaenge();
        auto* aus = reinterpret_cast<unsigned char*>(zielPuffer->GleicheZeilen(*quellPuffer));
        const auto* ein = reinterpret_cast<const unsigned char*>(quellPuffer->Text());
        for (std::size_t fertig = 0; fertig < laenge; fertig += kStrecke)
            wandler(ein + fertig, aus + fertig, std::min(kStrecke, laenge - fertig));
        return;
    }
    std::string zwischen;
    WandleZeilen(quelle, ziel,
                 [&](std::string_view zeile, Ausgabe& ausgabe)
                 {
                     const auto* ein = reinterpret_cast<const unsigned char*>(zeile.data());
                     const std::size_t laenge = zeile.size();
                     if (zielPuffer != nullptr)
                     {
                         auto* neu =
                             reinterpret_cast<unsigned char*>(zielPuffer->NeueZeile(laenge));
                         wandler(ein, neu, laenge);
                         return;
                     }
                     zwischen.resize(laenge);
                     wandler(ein, reinterpret_cast<unsigned char*>(zwischen.data()), laenge);
                     ausgabe.Zeile(zwischen);
                 });
}

} // namespace rahmen
