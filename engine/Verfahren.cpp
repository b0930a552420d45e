#include "Verfahren.h"

#include "U_Chiffre.h"
#include "verfahren/Bausteine.h"

#include <algorithm>
#include <array>

namespace verfahren
{

#define VERFAHREN(name) extern const Beschreibung k##name;
#include "Verfahrensliste.def"
#undef VERFAHREN

namespace
{

constexpr std::array kListe = {
#define VERFAHREN(name) &k##name,
#include "Verfahrensliste.def"
#undef VERFAHREN
};

} // namespace

std::span<const Beschreibung* const> Alle()
{
    return kListe;
}

const Beschreibung& Finde(Kennung kennung)
{
    // The rows stand in the order of the enumeration, which the same list makes.
    return *kListe[static_cast<std::size_t>(kennung)];
}

const Beschreibung* FindeKurzname(std::string_view kurzname)
{
    for (const Beschreibung* verfahren : kListe)
        if (verfahren->kurzname == kurzname)
            return verfahren;
    return nullptr;
}

Schluessel LiesSchluessel(Schluesselform form, std::string_view antwort)
{
    Schluessel schluessel;
    switch (form)
    {
    case Schluesselform::Ganzzahl:
        schluessel.zahl = LiesGanzzahl(antwort);
        break;
    case Schluesselform::Wort:
        schluessel.wort = std::string(antwort);
        break;
    case Schluesselform::Zahlenpaar:
        LiesZahlenpaar(std::string(antwort), schluessel.zahl, schluessel.modul);
        break;
    }
    return schluessel;
}

void Wandle(const Beschreibung& verfahren, Richtung richtung, const Zeilenliste& quelle,
            Zeilenliste& ziel, std::string_view antwort)
{
    verfahren.In(richtung).wandle(quelle, ziel, LiesSchluessel(verfahren.form, antwort));
}

Stand Anfang(const Beschreibung&, const Schluessel& schluessel)
{
    Stand stand;
    stand.schluessel = GrossSchreiben(schluessel.wort);
    return stand;
}

std::string Weiter(const Beschreibung& verfahren, Richtung richtung, const std::string& schluessel,
                   uint64_t zeichen, std::string_view letzte)
{
    const Weg& weg = verfahren.In(richtung);
    return weg.weiter != nullptr ? weg.weiter(schluessel, zeichen, letzte) : schluessel;
}

char Nachschub(unsigned char klarzeichen)
{
    const auto gross = klarzeichen >= 'a' && klarzeichen <= 'z'
                           ? static_cast<unsigned char>(klarzeichen - 32)
                           : klarzeichen;
    return gross >= 'A' && gross <= 'Z' ? static_cast<char>(gross) : 'A';
}

namespace bausteine
{

Stand Buchstabenstand(std::string schluessel, bool letzteGehtWeiter)
{
    Stand stand;
    stand.schluessel = std::move(schluessel);
    stand.zeileOffen = letzteGehtWeiter;
    if (letzteGehtWeiter)
        stand.abschluss.emplace();
    return stand;
}

std::string LetzteZeichen(const Zeilenliste& zeilen, std::size_t n)
{
    std::string letzte(n, '\0');
    std::string ablage;
    for (int32_t i = zeilen.Anzahl() - 1; i >= 0 && n > 0; --i)
    {
        const std::string_view zeile = zeilen.Lies(i, ablage);
        const std::size_t nimm = std::min(n, zeile.size());
        n -= nimm;
        std::copy(zeile.end() - static_cast<std::ptrdiff_t>(nimm), zeile.end(),
                  letzte.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return letzte;
}

} // namespace bausteine

} // namespace verfahren
