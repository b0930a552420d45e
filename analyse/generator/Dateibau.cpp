#include "Dateibau.h"

#include "../src/Bloomfilter.h"
#include "../src/Modelldatei.h"
#include "../src/Modelldaten.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace generator
{

namespace
{

using analyse::daten::Abschnitt;
using analyse::daten::Hocheintrag;
using analyse::daten::Worteintrag;
using analyse::intern::Bloomfilter;

// What a word of the vocabulary with this many letters adds to a score: n-grams alone let
// a rare context that happens to fit beat a real word ("GENDMAL" over "GENERAL"), and the
// longer the word, the less likely it is one by chance.
double Wortbonus(std::size_t laenge)
{
    return 1.8 * static_cast<double>(laenge);
}

// Weight of a word pair's ln(seen / expected); 1 did better on Schleppnetz than 0.5 or 1.5.
constexpr double kPaargewicht = 1.0;

std::vector<float> Entpacke(const std::vector<unsigned char>& tabelle, double skala)
{
    std::vector<float> werte(tabelle.size());
    for (std::size_t i = 0; i < tabelle.size(); ++i)
        werte[i] = -static_cast<float>(tabelle[i] / skala);
    return werte;
}

struct Hochtabelle
{
    std::vector<Hocheintrag> eintraege;
    uint32_t schieben = 22;
};

Hochtabelle Hoch(const std::vector<std::pair<uint32_t, unsigned char>>& eintraege)
{
    Hochtabelle tabelle;
    std::size_t groesse = 1024;
    while (groesse < 2 * eintraege.size())
    {
        groesse *= 2;
        --tabelle.schieben;
    }
    tabelle.eintraege.assign(groesse, Hocheintrag{});
    for (const auto& [schluessel, byte] : eintraege)
    {
        std::size_t i = analyse::daten::HochPlatz(schluessel, tabelle.schieben);
        while (tabelle.eintraege[i].schluessel != analyse::daten::kHochLeer)
            i = (i + 1) & (groesse - 1);
        tabelle.eintraege[i] = {schluessel, -static_cast<float>(byte / analyse::daten::kHochSkala)};
    }
    return tabelle;
}

struct Worttabelle
{
    std::vector<Worteintrag> eintraege;
    Bloomfilter filter;
};

// Open addressing from the hashes and values in the order given; a hash seen again takes
// the later value.
class Wortbau
{
public:
    explicit Wortbau(const std::string& zeilen)
    {
        const auto anzahl =
            static_cast<std::size_t>(std::count(zeilen.begin(), zeilen.end(), '\n'));
        std::size_t groesse = 1024;
        while (groesse < 2 * anzahl)
            groesse *= 2;
        tabelle_.eintraege.assign(groesse, Worteintrag{});
        tabelle_.filter = Bloomfilter(anzahl);
    }

    void Setze(uint64_t wert, float zahl)
    {
        const uint64_t maske = tabelle_.eintraege.size() - 1;
        for (uint64_t i = wert & maske;; i = (i + 1) & maske)
            if (tabelle_.eintraege[i].streu == 0 || tabelle_.eintraege[i].streu == wert)
            {
                tabelle_.eintraege[i].streu = wert;
                tabelle_.filter.Merke(wert);
                tabelle_.eintraege[i].wert = zahl;
                return;
            }
    }

    Worttabelle Fertig() { return std::move(tabelle_); }

private:
    Worttabelle tabelle_;
};

Worttabelle Wortschatz(const std::string& woerter)
{
    Wortbau bau(woerter);
    std::vector<uint8_t> wort;
    for (const char c : woerter)
    {
        if (c != '\n')
        {
            wort.push_back(static_cast<uint8_t>(c - 'A'));
            continue;
        }
        // The byte before the line end: ln(seen / expected by the n-grams), so that a word
        // the texts use far more often than its letters suggest ("HIER") beats one that
        // only fits them ("SIER").
        const double verhaeltnis =
            (static_cast<double>(static_cast<uint8_t>(wort.back() + 'A')) - 128) / 8;
        wort.pop_back();
        bau.Setze(analyse::daten::Streuwert(wort.data(), wort.size()),
                  static_cast<float>(std::max(0.0, Wortbonus(wort.size()) + verhaeltnis)));
        wort.clear();
    }
    return bau.Fertig();
}

Worttabelle Wortpaare(const std::string& paare)
{
    Wortbau bau(paare);
    std::vector<uint8_t> wort, erstes;
    for (const char c : paare)
    {
        if (c == ' ')
        {
            erstes.swap(wort);
            wort.clear();
            continue;
        }
        if (c != '\n')
        {
            wort.push_back(static_cast<uint8_t>(c - 'A'));
            continue;
        }
        const double pmi = (static_cast<double>(static_cast<uint8_t>(wort.back() + 'A')) - 32) / 16;
        wort.pop_back();
        bau.Setze(
            analyse::daten::Paarstreuwert(analyse::daten::Streuwert(erstes.data(), erstes.size()),
                                          analyse::daten::Streuwert(wort.data(), wort.size())),
            static_cast<float>(kPaargewicht * pmi));
        wort.clear();
        erstes.clear();
    }
    return bau.Fertig();
}

class Schreiber
{
public:
    Schreiber() : bytes_(sizeof(analyse::daten::Kopf), '\0') {}

    template <class T> Abschnitt Haenge(const std::vector<T>& werte)
    {
        return Haenge(werte.data(), werte.size() * sizeof(T));
    }
    Abschnitt Haenge(const std::string& text) { return Haenge(text.data(), text.size()); }
    Abschnitt Haenge(const void* daten, std::size_t laenge)
    {
        bytes_.resize((bytes_.size() + analyse::daten::kAusrichtung - 1) /
                          analyse::daten::kAusrichtung * analyse::daten::kAusrichtung,
                      '\0');
        const Abschnitt abschnitt{bytes_.size(), laenge};
        bytes_.append(static_cast<const char*>(daten), laenge);
        return abschnitt;
    }
    std::string& Bytes() { return bytes_; }

private:
    std::string bytes_;
};

analyse::daten::Sprachteil Schreibe(Schreiber& aus, const Sprachdaten& d)
{
    analyse::daten::Sprachteil teil;
    teil.quad = aus.Haenge(d.quad);
    teil.tri = aus.Haenge(d.tri);
    teil.bi = aus.Haenge(Entpacke(d.bi, analyse::daten::kSkala));
    teil.uni = aus.Haenge(Entpacke(d.uni, analyse::daten::kSkala));
    teil.basis = aus.Haenge(Entpacke(d.basis, analyse::daten::kHochSkala));
    const Hochtabelle hoch = Hoch(d.hoch);
    teil.hoch = aus.Haenge(hoch.eintraege);
    teil.hochschieben = hoch.schieben;
    teil.woerter = aus.Haenge(d.woerter);
    const Worttabelle woerter = Wortschatz(d.wortschatz);
    teil.wortschatz = aus.Haenge(woerter.eintraege);
    teil.wortfilter = aus.Haenge(woerter.filter.Woerter());
    // Each line is a word and its value byte.
    std::size_t zeile = 0;
    for (const char c : d.wortschatz)
        if (c != '\n')
            ++zeile;
        else
        {
            teil.laengstesWort = std::max(teil.laengstesWort, static_cast<uint32_t>(zeile - 1));
            zeile = 0;
        }
    const Worttabelle paare = Wortpaare(d.wortpaare);
    teil.paare = aus.Haenge(paare.eintraege);
    teil.paarfilter = aus.Haenge(paare.filter.Woerter());
    teil.symbole = d.symbole;
    teil.zeichen = aus.Haenge(d.zeichen);
    return teil;
}

} // namespace

std::string Modelldatei(const Sprachdaten& deutsch, const Sprachdaten& englisch, uint64_t eingaben)
{
    Schreiber aus;
    analyse::daten::Kopf kopf{};
    std::memcpy(kopf.magie, analyse::daten::kMagie, sizeof kopf.magie);
    kopf.format = analyse::daten::kFormat;
    kopf.kopfgroesse = sizeof kopf;
    kopf.eingaben = eingaben;
    kopf.sprachen[0] = Schreibe(aus, deutsch);
    kopf.sprachen[1] = Schreibe(aus, englisch);
    std::string& bytes = aus.Bytes();
    kopf.dateigroesse = bytes.size();
    std::memcpy(bytes.data(), &kopf, sizeof kopf);
    kopf.pruefsumme = analyse::daten::Dateipruefsumme(
        reinterpret_cast<const unsigned char*>(bytes.data()) + analyse::daten::kGeprueftAb,
        bytes.size() - analyse::daten::kGeprueftAb);
    std::memcpy(bytes.data(), &kopf, sizeof kopf);
    return std::move(bytes);
}

std::string Kennzahlenquelle(const Sprachdaten& deutsch, const Sprachdaten& englisch,
                             uint64_t eingaben)
{
    std::string quelle =
        "// Generated by analyse_modellgenerator from the files of analyse/korpus.\n"
        "#include \"Modelldaten.h\"\n\nnamespace analyse::daten\n{\n\n";
    char zahl[64];
    for (const auto* sprache : {&deutsch, &englisch})
    {
        quelle += sprache == &deutsch ? "const Kennzahlen kDeutsch = {\n    {"
                                      : "const Kennzahlen kEnglisch = {\n    {";
        for (std::size_t i = 0; i < 26; ++i)
        {
            std::snprintf(zahl, sizeof zahl, "%.9g", sprache->anteile[i]);
            quelle += (i ? ", " : "") + std::string(zahl);
        }
        std::snprintf(zahl, sizeof zahl, "%.9g", sprache->koinzidenz);
        quelle += "},\n    " + std::string(zahl) + "};\n\n";
    }
    std::snprintf(zahl, sizeof zahl, "0x%016llxull", static_cast<unsigned long long>(eingaben));
    quelle +=
        "const uint64_t kEingaben = " + std::string(zahl) + ";\n\n} // namespace analyse::daten\n";
    return quelle;
}

} // namespace generator
