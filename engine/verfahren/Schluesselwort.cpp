// Keyword substitution: the alphabet that BildeSchluesselalphabet builds from the answer.
#include "Bausteine.h"

namespace verfahren
{

namespace
{

void Chiffriere(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel& s)
{
    Chiffre::ChiffriereSchluesselalphabet(quelle, ziel, s.wort);
}

void Dechiffriere(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel& s)
{
    Chiffre::DechiffriereSchluesselalphabet(quelle, ziel, s.wort);
}

std::string Geheimalphabet(const Schluessel& s)
{
    return BildeSchluesselalphabet(s.wort);
}

} // namespace

extern const Beschreibung kSchluesselwort;
const Beschreibung kSchluesselwort{
    Kennung::Schluesselwort,
    "schluesselwort",
    "Schl\xc3\xbcsselwort",
    Schluesselform::Wort,
    true,
    Herleitungsart::Alphabet,
    Geheimalphabet,
    {Chiffriere, bausteine::FesterBlock<Chiffriere>, Schluesselfolge::Fest, nullptr, true, 1,
     bausteine::Buchstabengroesse<Chiffriere>},
    {Dechiffriere, bausteine::FesterBlock<Dechiffriere>, Schluesselfolge::Fest, nullptr, true, 1,
     bausteine::Buchstabengroesse<Dechiffriere>},
};

} // namespace verfahren
