// Schleppnetz: the keyword, then the plain text itself as the key. A block goes on with the
// key queue: encryption knows it from its input, decryption only from its result.
#include "Bausteine.h"
#include "Laufschluessel.h"

namespace verfahren
{

namespace
{

void Chiffriere(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel& s)
{
    Chiffre::ChiffriereSchleppnetz(quelle, ziel, s.wort);
}

void Dechiffriere(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel& s)
{
    Chiffre::DechiffriereSchleppnetz(quelle, ziel, s.wort);
}

// The queue after `zeichen` plain characters, `letzte` the last of them: what is left of it,
// then what those characters put in.
std::string Nachgeschoben(const std::string& schlange, uint64_t zeichen, std::string_view letzte)
{
    std::string danach;
    if (zeichen < schlange.size())
        danach = GrossSchreiben(schlange.substr(static_cast<std::size_t>(zeichen)));
    for (const char klar : letzte)
        danach.push_back(Nachschub(static_cast<unsigned char>(klar)));
    return danach;
}

template <bool dechiffrieren>
Stand Block(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel&, const Stand& vorher,
            bool letzteGehtWeiter)
{
    return bausteine::Buchstabenstand(
        intern::SchleppnetzMitStand(quelle, ziel, vorher.schluessel, dechiffrieren),
        letzteGehtWeiter);
}

} // namespace

extern const Beschreibung kSchleppnetz;
const Beschreibung kSchleppnetz{
    Kennung::Schleppnetz,
    "schleppnetz",
    "Schleppnetz",
    Schluesselform::Wort,
    true,
    Herleitungsart::Laufschluessel,
    nullptr,
    {Chiffriere, Block<false>, Schluesselfolge::AusEingabe, Nachgeschoben, true, 1,
     bausteine::Buchstabengroesse<Chiffriere>},
    {Dechiffriere, Block<true>, Schluesselfolge::AusErgebnis, nullptr, true, 1,
     bausteine::Buchstabengroesse<Dechiffriere>},
};

} // namespace verfahren
