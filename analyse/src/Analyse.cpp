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
    // Any alphabet is the keyword command's (a keyword of up to all 26 letters).
    if (methode == Methode::Substitution)
        methode = Methode::Schluesselwort;
    if (methode == Methode::RSAFaktoren)
    {
        // Empty lines carry no number (a file's last line break leaves one).
        Zeilenpuffer zahlen;
        std::string ablage;
        for (int32_t i = 0; i < chiffretext.Anzahl(); ++i)
            if (const std::string_view zeile = chiffretext.Lies(i, ablage); !zeile.empty())
                zahlen.HaengeAn(zeile);
        const verfahren::Beschreibung* rsa = verfahren::FindeKurzname("rsa");
        if (rsa == nullptr)
            throw ChiffreFehler("No RSA cipher to decrypt with");
        return Entschluessele(zahlen, rsa->kennung, schluessel);
    }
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
    Beurteile(ergebnis, text, modell, funde[0].klar, funde[0].gesamt,
              funde[0].gesamt - funde[1].gesamt, 8);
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

} // namespace

Ergebnis KnackeCaesar(const Zeilenliste& chiffretext, const Optionen& optionen)
{
    const Chiffretext text(chiffretext);
    const Lauf lauf(optionen);
    auto ergebnis = intern::JeSprache(text, optionen,
                                      [&](const Sprachmodell& modell, double, double)
                                      { return intern::CaesarFuer(text, modell, lauf); });
    lauf.Melde(1);
    return ergebnis;
}

Ergebnis KnackeVigenere(const Zeilenliste& chiffretext, const Optionen& optionen)
{
    const Chiffretext text(chiffretext);
    const Lauf lauf(optionen);
    return intern::JeSprache(text, optionen,
                             [&](const Sprachmodell& modell, double von, double bis) {
                                 return intern::PeriodischFuer(text, modell, false, lauf, von, bis);
                             });
}

Ergebnis KnackeSchleppnetz(const Zeilenliste& chiffretext, const Optionen& optionen)
{
    const Chiffretext text(chiffretext);
    const Lauf lauf(optionen);
    return intern::JeSprache(text, optionen,
                             [&](const Sprachmodell& modell, double von, double bis) {
                                 return intern::PeriodischFuer(text, modell, true, lauf, von, bis);
                             });
}

Ergebnis KnackeSchluesselwort(const Zeilenliste& chiffretext, const Optionen& optionen)
{
    const Chiffretext text(chiffretext);
    const Lauf lauf(optionen);
    return intern::JeSprache(text, optionen,
                             [&](const Sprachmodell& modell, double von, double bis)
                             { return intern::SchluesselwortFuer(text, modell, lauf, von, bis); });
}

namespace intern
{

bool Monoalphabetisch(const Textform& form)
{
    const double flach = (Referenzkoinzidenz(Sprache::Englisch) + kZufallskoinzidenz) / 2;
    return form.statistik.koinzidenzindex >= flach || form.statistik.buchstaben < 40;
}

} // namespace intern

const Knacker& Caesarknacker()
{
    static const intern::Knackerzeile knacker(Methode::Caesar, "caesar", "",
                                              intern::Knackerzeile::Eingabe::Buchstaben, 0.05,
                                              &KnackeCaesar);
    return knacker;
}

} // namespace analyse
