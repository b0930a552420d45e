// A text run through one direction of a cipher block by block, as a stream runs it: blocks of
// one to six lines, each from the state the block before left; where the direction allows it,
// a block ends within a line whose rest starts the next block. The conformance suite and the
// fuzz target compare what it gives with one call on the whole text.
#pragma once

#include "Verfahren.h"
#include "Zeilenpuffer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace blockweise
{

// The lines each followed by '\n', as a stream writes them.
inline std::string AlsStrom(const std::vector<std::string>& zeilen)
{
    std::string strom;
    for (const std::string& zeile : zeilen)
        strom += zeile + '\n';
    return strom;
}

// `zufall()` gives the block sizes and cuts; `pruefe(danach, erwartet)` sees, for a direction
// whose state follows from its input, the state a block left and the one its input tells.
// Each block writes into a target holding `vorlage`, which the block must clear. Throws what
// the operation throws.
template <class Zufall, class Pruefe>
std::string Stroeme(const verfahren::Beschreibung& v, verfahren::Richtung richtung,
                    const std::vector<std::string>& text, const verfahren::Schluessel& s,
                    Zufall& zufall, Pruefe&& pruefe, const std::vector<std::string>& vorlage = {})
{
    const verfahren::Weg& weg = v.In(richtung);
    std::string gestroemt;
    verfahren::Stand stand = verfahren::Anfang(v, s);
    std::optional<std::string> abschluss;
    std::size_t i = 0;
    std::size_t schon = 0; // characters of text[i] in blocks before
    while (i < text.size())
    {
        Zeilenpuffer block;
        const std::size_t bis = std::min(text.size(), i + 1 + zufall() % 6);
        bool offen = false;
        std::string vorher;
        for (; i < bis; ++i, schon = 0)
        {
            const std::string rest = text[i].substr(schon);
            if (i + 1 == bis && weg.teilbar && rest.size() > 1 && zufall() % 2)
            {
                const std::size_t teil = 1 + zufall() % (rest.size() - 1);
                block.HaengeAn(rest.substr(0, teil));
                vorher += rest.substr(0, teil);
                schon += teil;
                offen = true;
                break;
            }
            block.HaengeAn(rest);
            vorher += rest;
        }
        const std::string erwartet = verfahren::Weiter(
            v, richtung, stand.schluessel, vorher.size(),
            vorher.substr(vorher.size() - std::min(vorher.size(), stand.schluessel.size())));
        Zeilenpuffer ziel(vorlage);
        const verfahren::Stand danach = weg.block(block, ziel, s, stand, offen);
        if (weg.folge == verfahren::Schluesselfolge::AusEingabe)
            pruefe(danach.schluessel, erwartet);
        std::string aus = AlsStrom(ziel.Zeilen());
        if (danach.zeileOffen && !aus.empty())
            aus.pop_back();
        gestroemt += aus;
        abschluss = danach.abschluss;
        stand = danach;
    }
    if (abschluss)
        gestroemt += *abschluss + '\n';
    return gestroemt;
}

} // namespace blockweise
