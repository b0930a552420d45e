// Vigenère: the keyword's characters in turn, one per character of the text, across lines.
// A block goes on with the keyword turned to its key position, which the number of
// characters before it tells.
#include "Bausteine.h"

namespace verfahren
{

namespace
{

void Chiffriere(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel& s)
{
    Chiffre::ChiffriereVigenere(quelle, ziel, s.wort);
}

void Dechiffriere(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel& s)
{
    Chiffre::DechiffriereVigenere(quelle, ziel, s.wort);
}

std::string Gedreht(const std::string& schluessel, uint64_t zeichen, std::string_view)
{
    if (schluessel.empty())
        return schluessel;
    const std::size_t schritte = static_cast<std::size_t>(zeichen % schluessel.size());
    return schluessel.substr(schritte) + schluessel.substr(0, schritte);
}

template <bool dechiffrieren>
Stand Block(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel&, const Stand& vorher,
            bool letzteGehtWeiter)
{
    if constexpr (dechiffrieren)
        Chiffre::DechiffriereVigenere(quelle, ziel, vorher.schluessel);
    else
        Chiffre::ChiffriereVigenere(quelle, ziel, vorher.schluessel);
    return bausteine::Buchstabenstand(Gedreht(vorher.schluessel, Zeichenzahl(quelle), {}),
                                      letzteGehtWeiter);
}

} // namespace

extern const Beschreibung kVigenere;
const Beschreibung kVigenere{
    Kennung::Vigenere,
    "vigenere",
    "Vigen\xc3\xa8re",
    Schluesselform::Wort,
    true,
    Herleitungsart::Schluesselwort,
    nullptr,
    {Chiffriere, Block<false>, Schluesselfolge::AusEingabe, Gedreht, true, 1,
     bausteine::Buchstabengroesse<Chiffriere>},
    {Dechiffriere, Block<true>, Schluesselfolge::AusEingabe, Gedreht, true, 1,
     bausteine::Buchstabengroesse<Dechiffriere>},
};

} // namespace verfahren
