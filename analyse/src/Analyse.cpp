// The public breakers: each runs its search for the languages asked for and keeps the
// better; the recognition compares the four methods' best answers, each with its key cost.
#include "Knacker.h"

#include "U_Chiffre.h"
#include "Verfahren.h"
#include "Zeilenpuffer.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace analyse
{

std::string_view Sprachkuerzel(Sprache sprache)
{
    return sprache == Sprache::Deutsch ? "de" : "en";
}

std::optional<Sprache> Sprachcode(std::string_view kuerzel)
{
    if (kuerzel == "de")
        return Sprache::Deutsch;
    if (kuerzel == "en")
        return Sprache::Englisch;
    return std::nullopt;
}

namespace
{

struct Methodentext
{
    Methode methode;
    std::string_view kuerzel;
};

constexpr Methodentext kMethoden[] = {
    {Methode::Caesar, "caesar"},
    {Methode::Schluesselwort, "schluesselwort"},
    {Methode::Vigenere, "vigenere"},
    {Methode::Schleppnetz, "schleppnetz"},
    {Methode::RSA, "rsa"},
    {Methode::Unbekannt, "unbekannt"},
};

const Methodentext& TextVon(Methode methode)
{
    for (const auto& eintrag : kMethoden)
        if (eintrag.methode == methode)
            return eintrag;
    return kMethoden[std::size(kMethoden) - 1];
}

} // namespace

std::string_view Methodenkuerzel(Methode methode)
{
    return TextVon(methode).kuerzel;
}

std::optional<Methode> Methodencode(std::string_view kuerzel)
{
    for (const auto& eintrag : kMethoden)
        if (eintrag.kuerzel == kuerzel)
            return eintrag.methode;
    return std::nullopt;
}

std::string_view Methodenname(Methode methode)
{
    const verfahren::Beschreibung* v = verfahren::FindeKurzname(Methodenkuerzel(methode));
    return v != nullptr ? v->name : TextVon(methode).kuerzel;
}

std::string_view Sicherheitstext(Sicherheit sicherheit)
{
    switch (sicherheit)
    {
    case Sicherheit::Sicher:
        return "sicher";
    case Sicherheit::Unsicher:
        return "unsicher";
    case Sicherheit::ZuKurz:
        break;
    }
    return "zu kurz";
}

std::vector<std::string> Entschluessele(const Zeilenliste& chiffretext, verfahren::Kennung kennung,
                                        const std::string& schluessel)
{
    Zeilenpuffer klar;
    verfahren::Wandle(verfahren::Finde(kennung), verfahren::Richtung::Dechiffrieren, chiffretext,
                      klar, schluessel);
    return klar.Zeilen();
}

std::vector<std::string> Entschluessele(const Zeilenliste& chiffretext, Methode methode,
                                        const std::string& schluessel)
{
    const verfahren::Beschreibung* v = verfahren::FindeKurzname(Methodenkuerzel(methode));
    if (v == nullptr || !v->buchstabenchiffre)
        throw ChiffreFehler("No letter cipher to decrypt with");
    return Entschluessele(chiffretext, v->kennung, schluessel);
}

std::string KuerzestesSchluesselwort(std::string_view alphabet)
{
    // The keyword ends where the rest of the alphabet is the unused letters in order.
    for (std::size_t m = 0; m <= alphabet.size(); ++m)
    {
        std::string schluessel(alphabet.substr(0, m));
        if (BildeSchluesselalphabet(schluessel) == alphabet)
            return schluessel;
    }
    return std::string(alphabet);
}

double Bewerte(const std::vector<std::string>& klartext, Sprache sprache)
{
    const intern::Chiffretext text{Zeilenpuffer(klartext)};
    return text.Bewerte(intern::Sprachmodell::Von(sprache), text.Wert().data()) /
           static_cast<double>(std::max<std::size_t>(1, text.Stromlaenge()));
}

namespace intern
{

std::vector<Sprache> Sprachen(const Optionen& optionen)
{
    if (optionen.sprache)
        return {*optionen.sprache};
    return {Sprache::Deutsch, Sprache::Englisch};
}

std::vector<Kandidat> Kandidaten(const Chiffretext& text, Methode methode, std::vector<Fund> funde,
                                 Sprache sprache, std::size_t anzahl)
{
    std::stable_sort(funde.begin(), funde.end(),
                     [](const Fund& a, const Fund& b) { return a.gesamt > b.gesamt; });
    const Zeilenpuffer zeilen(text.Zeilen());
    const double strom = static_cast<double>(std::max<std::size_t>(1, text.Stromlaenge()));
    std::vector<Kandidat> kandidaten;
    for (auto& fund : funde)
    {
        if (kandidaten.size() >= std::max<std::size_t>(1, anzahl))
            break;
        Kandidat kandidat;
        kandidat.schluessel = std::move(fund.schluessel);
        kandidat.alphabet = std::move(fund.alphabet);
        kandidat.wort = std::move(fund.wort);
        kandidat.bewertung = fund.gesamt / strom;
        kandidat.sprache = sprache;
        kandidat.klartext = Entschluessele(zeilen, methode, kandidat.schluessel);
        kandidaten.push_back(std::move(kandidat));
    }
    return kandidaten;
}

double Gesamt(const Ergebnis& ergebnis, const Chiffretext& text)
{
    if (ergebnis.kandidaten.empty())
        return -std::numeric_limits<double>::infinity();
    return ergebnis.kandidaten.front().bewertung *
           static_cast<double>(std::max<std::size_t>(1, text.Stromlaenge()));
}

Ergebnis CaesarFuer(const Chiffretext& text, const Sprachmodell& modell, const Lauf& lauf)
{
    Ergebnis ergebnis;
    ergebnis.methode = Methode::Caesar;
    ergebnis.sprache = modell.Art();
    ergebnis.buchstaben = text.Buchstaben();
    std::vector<Fund> funde;
    std::vector<uint8_t> klar(text.Buchstaben());
    for (int verschiebung = 0; verschiebung < 26; ++verschiebung)
    {
        for (std::size_t b = 0; b < klar.size(); ++b)
            klar[b] = static_cast<uint8_t>((text.Wert()[b] + 26 - verschiebung) % 26);
        Fund fund;
        fund.schluessel = std::to_string(verschiebung);
        fund.gesamt = text.Bewerte(modell, klar.data()) - kLn26;
        fund.klar = klar;
        funde.push_back(std::move(fund));
    }
    std::sort(funde.begin(), funde.end(),
              [](const Fund& a, const Fund& b) { return a.gesamt > b.gesamt; });
    const double marge = funde[0].gesamt - funde[1].gesamt;
    ergebnis.sicherheit = text.Buchstaben() < 8    ? Sicherheit::ZuKurz
                          : marge >= kSichereMarge ? Sicherheit::Sicher
                                                   : Sicherheit::Unsicher;
    if (text.Buchstaben() == 0)
        return ergebnis;
    (void)lauf;
    ergebnis.kandidaten = Kandidaten(text, Methode::Caesar, std::move(funde), modell.Art(),
                                     lauf.Optionen_().kandidatenzahl);
    return ergebnis;
}

} // namespace intern

namespace
{

using intern::Chiffretext;
using intern::Lauf;
using intern::Sprachmodell;

// Runs `knacke(modell, von, bis)` for each language of the options; the better total wins.
template <class Knacker>
Ergebnis JeSprache(const Chiffretext& text, const Optionen& optionen, Knacker&& knacke)
{
    const auto sprachen = intern::Sprachen(optionen);
    Ergebnis bestes;
    double besterWert = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < sprachen.size(); ++i)
    {
        const double von = static_cast<double>(i) / static_cast<double>(sprachen.size());
        const double bis = static_cast<double>(i + 1) / static_cast<double>(sprachen.size());
        Ergebnis ergebnis = knacke(Sprachmodell::Von(sprachen[i]), von, bis);
        const double wert = intern::Gesamt(ergebnis, text);
        if (i == 0 || wert > besterWert)
        {
            besterWert = wert;
            bestes = std::move(ergebnis);
        }
        if (bestes.abgebrochen)
            break;
    }
    return bestes;
}

} // namespace

Ergebnis KnackeCaesar(const Zeilenliste& chiffretext, const Optionen& optionen)
{
    const Chiffretext text(chiffretext);
    const Lauf lauf(optionen);
    auto ergebnis = JeSprache(text, optionen,
                              [&](const Sprachmodell& modell, double, double)
                              { return intern::CaesarFuer(text, modell, lauf); });
    lauf.Melde(1);
    return ergebnis;
}

Ergebnis KnackeVigenere(const Zeilenliste& chiffretext, const Optionen& optionen)
{
    const Chiffretext text(chiffretext);
    const Lauf lauf(optionen);
    return JeSprache(text, optionen,
                     [&](const Sprachmodell& modell, double von, double bis)
                     { return intern::PeriodischFuer(text, modell, false, lauf, von, bis); });
}

Ergebnis KnackeSchleppnetz(const Zeilenliste& chiffretext, const Optionen& optionen)
{
    const Chiffretext text(chiffretext);
    const Lauf lauf(optionen);
    return JeSprache(text, optionen,
                     [&](const Sprachmodell& modell, double von, double bis)
                     { return intern::PeriodischFuer(text, modell, true, lauf, von, bis); });
}

Ergebnis KnackeSchluesselwort(const Zeilenliste& chiffretext, const Optionen& optionen)
{
    const Chiffretext text(chiffretext);
    const Lauf lauf(optionen);
    return JeSprache(text, optionen,
                     [&](const Sprachmodell& modell, double von, double bis)
                     { return intern::SchluesselwortFuer(text, modell, lauf, von, bis); });
}

namespace
{

// A list of whole numbers, one per non-empty line, as RSA writes it.
bool IstZahlenliste(const Chiffretext& text)
{
    bool zahl = false;
    for (const auto& zeile : text.Zeilen())
    {
        if (zeile.empty())
            continue;
        std::size_t i = zeile[0] == '-' ? 1 : 0;
        if (i == zeile.size())
            return false;
        for (; i < zeile.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(zeile[i])))
                return false;
        zahl = true;
    }
    return zahl;
}

} // namespace

Erkennung ErkenneMethode(const Zeilenliste& chiffretext, const Optionen& optionen)
{
    Erkennung erkennung;
    const Chiffretext text(chiffretext);
    const Lauf lauf(optionen);
    if (IstZahlenliste(text))
    {
        erkennung.methode = Methode::RSA;
        erkennung.ergebnis.methode = Methode::RSA;
        lauf.Melde(1);
        return erkennung;
    }
    if (text.Buchstaben() == 0)
    {
        lauf.Melde(1);
        return erkennung;
    }
    // Each method's best answer, with the cost of its key, competes; a monoalphabetic
    // text keeps the letter shares of its language, which spares the keyword search on
    // texts whose letters are flat.
    std::vector<Ergebnis> ergebnisse;
    ergebnisse.push_back(JeSprache(text, optionen,
                                   [&](const Sprachmodell& modell, double, double)
                                   { return intern::CaesarFuer(text, modell, lauf); }));
    ergebnisse.push_back(JeSprache(text, optionen,
                                   [&](const Sprachmodell& modell, double von, double bis) {
                                       return intern::PeriodischFuer(text, modell, false, lauf,
                                                                     0.05 + 0.3 * von,
                                                                     0.05 + 0.3 * bis);
                                   }));
    ergebnisse.push_back(JeSprache(text, optionen,
                                   [&](const Sprachmodell& modell, double von, double bis) {
                                       return intern::PeriodischFuer(text, modell, true, lauf,
                                                                     0.35 + 0.3 * von,
                                                                     0.35 + 0.3 * bis);
                                   }));
    const Statistik statistik = Zaehle(chiffretext);
    const double flach = (Referenzkoinzidenz(Sprache::Englisch) + kZufallskoinzidenz) / 2;
    if (statistik.koinzidenzindex >= flach || text.Buchstaben() < 40)
        ergebnisse.push_back(JeSprache(text, optionen,
                                       [&](const Sprachmodell& modell, double von, double bis) {
                                           return intern::SchluesselwortFuer(text, modell, lauf,
                                                                             0.65 + 0.35 * von,
                                                                             0.65 + 0.35 * bis);
                                       }));
    std::size_t bester = 0;
    for (std::size_t i = 1; i < ergebnisse.size(); ++i)
        if (intern::Gesamt(ergebnisse[i], text) > intern::Gesamt(ergebnisse[bester], text) + 1e-9)
            bester = i;
    erkennung.ergebnis = std::move(ergebnisse[bester]);
    erkennung.methode = erkennung.ergebnis.methode;
    for (const auto& ergebnis : ergebnisse)
        erkennung.ergebnis.abgebrochen |= ergebnis.abgebrochen;
    lauf.Melde(1);
    return erkennung;
}

Ergebnis Knacke(const Zeilenliste& chiffretext, Methode methode, const Optionen& optionen)
{
    switch (methode)
    {
    case Methode::Caesar:
        return KnackeCaesar(chiffretext, optionen);
    case Methode::Schluesselwort:
        return KnackeSchluesselwort(chiffretext, optionen);
    case Methode::Vigenere:
        return KnackeVigenere(chiffretext, optionen);
    case Methode::Schleppnetz:
        return KnackeSchleppnetz(chiffretext, optionen);
    case Methode::RSA:
    case Methode::Unbekannt:
        break;
    }
    return ErkenneMethode(chiffretext, optionen).ergebnis;
}

} // namespace analyse
