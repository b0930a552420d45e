// Caesar: every letter moved on by one shift, LiesGanzzahl of the answer.
#include "Bausteine.h"

namespace verfahren
{

namespace
{

void Chiffriere(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel& s)
{
    Chiffre::ChiffriereCaesar(quelle, ziel, s.zahl);
}

void Dechiffriere(const Zeilenliste& quelle, Zeilenliste& ziel, const Schluessel& s)
{
    Chiffre::DechiffriereCaesar(quelle, ziel, s.zahl);
}

std::string Geheimalphabet(const Schluessel& s)
{
    const int64_t rest = int64_t{s.zahl} % 26;
    const auto versatz = static_cast<int>(rest < 0 ? rest + 26 : rest);
    std::string alphabet;
    for (int i = 0; i < 26; ++i)
        alphabet.push_back(static_cast<char>('A' + (i + versatz) % 26));
    return alphabet;
}

} // namespace

extern const Beschreibung kCaesar;
const Beschreibung kCaesar{
    Kennung::Caesar,
    "caesar",
    "Caesar",
    Schluesselform::Ganzzahl,
    true,
    Herleitungsart::Verschiebung,
    Geheimalphabet,
    {Chiffriere, bausteine::FesterBlock<Chiffriere>, Schluesselfolge::Fest, nullptr, true, 1,
     bausteine::Buchstabengroesse<Chiffriere>},
    {Dechiffriere, bausteine::FesterBlock<Dechiffriere>, Schluesselfolge::Fest, nullptr, true, 1,
     bausteine::Buchstabengroesse<Dechiffriere>},
};

} // namespace verfahren
