// What the breakers share: the run's options and cancel flag, the key prior, and the step
// that turns a found key into a candidate through the engine's own decryption.
#pragma once

#include "Analyse.h"
#include "Knackerliste.h"
#include "Sprachmodell.h"
#include "Verfahren.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace analyse::intern
{

// ln 26: what one freely chosen key letter costs in the comparison of keys of different
// lengths (and methods), so that a longer key must buy its fit with the text.
inline const double kLn26 = std::log(26.0);

// A candidate's margin over the best rival that gives another plaintext, in nats, from
// which on the answer counts as "sicher".
constexpr double kSichereMarge = 9.0;

// How many nats of language a sure answer must show beyond its key's cost: how much more the
// model likes its plaintext than the same letters shuffled. For text without the language's
// order the best of all keys, paid for by their cost, passes it by chance only rarely.
constexpr double kSprachschwelle = 6.0;
// Beyond kSprachgrundlage letters, a sure answer must also show this much per further
// letter: under half of what German and English prose shows under its model (4.5 to 5.5
// nats per letter). A wrong method's best reading of a long text, a garbled Schleppnetz
// chain among right letters, a text in another language read under this one all show some
// language, but at most about 1.4 nats per letter.
constexpr double kSprachrate = 2.0;
constexpr double kSprachgrundlage = 20;
// The share of blanks and marks in the symbols of prose, from which on the full rate holds.
constexpr double kUeblicheTrenner = 0.12;

// The verdict every breaker gives its best answer `bester` (its plaintext letters and its
// total): too short below `mindestens` letters, else sure only when it leads its best rival
// by `noetigeMarge` and reads like the language; sets the result's vorsprung and sprachbeleg.
void Beurteile(Ergebnis& ergebnis, const Chiffretext& text, const Sprachmodell& modell,
               const std::vector<uint8_t>& klar, double gesamt, double marge,
               std::size_t mindestens, double noetigeMarge = kSichereMarge);

class Lauf
{
public:
    explicit Lauf(const Optionen& optionen) : optionen_(optionen) {}

    bool Abgebrochen() const
    {
        return optionen_.abbrechen != nullptr &&
               optionen_.abbrechen->load(std::memory_order_relaxed);
    }
    void Melde(double anteil) const
    {
        if (optionen_.fortschritt)
            optionen_.fortschritt(std::min(1.0, std::max(0.0, anteil)));
    }
    const Optionen& Optionen_() const { return optionen_; }

private:
    const Optionen& optionen_;
};

// A key found by a breaker before it becomes a Kandidat.
struct Fund
{
    std::string schluessel;
    std::string alphabet;
    std::string wort;
    double gesamt = 0; // log-likelihood minus the key's cost
    std::vector<uint8_t> klar;
};

// The languages a run tries.
std::vector<Sprache> Sprachen(const Optionen& optionen);

// Candidates from the finds, best first, decrypted with the engine; at most `anzahl`.
std::vector<Kandidat> Kandidaten(const Chiffretext& text, Methode methode, std::vector<Fund> funde,
                                 Sprache sprache, std::size_t anzahl);

// Results of the single breakers for one language; the public functions run them for each
// language asked for and keep the better.
Ergebnis CaesarFuer(const Chiffretext& text, const Sprachmodell& modell, const Lauf& lauf);
Ergebnis PeriodischFuer(const Chiffretext& text, const Sprachmodell& modell, bool schleppnetz,
                        const Lauf& lauf, double anteilVon, double anteilBis);
Ergebnis SchluesselwortFuer(const Chiffretext& text, const Sprachmodell& modell, const Lauf& lauf,
                            double anteilVon, double anteilBis);

// Index of coincidence per key length and Kasiski distances; bewertung left NaN.
std::vector<Laengenbeleg> Laengenbelege(const Chiffretext& text, int maxLaenge);

// The total (log-likelihood minus key cost) of a result's best candidate.
double Gesamt(const Ergebnis& ergebnis, const Chiffretext& text);

// Runs `knacke(modell, von, bis)` for each language of the options; the better total wins.
template <class Knackfunktion>
Ergebnis JeSprache(const Chiffretext& text, const Optionen& optionen, Knackfunktion&& knacke)
{
    const auto sprachen = Sprachen(optionen);
    Ergebnis bestes;
    double besterWert = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < sprachen.size(); ++i)
    {
        const double von = static_cast<double>(i) / static_cast<double>(sprachen.size());
        const double bis = static_cast<double>(i + 1) / static_cast<double>(sprachen.size());
        Ergebnis ergebnis = knacke(Sprachmodell::Von(sprachen[i]), von, bis);
        const double wert = Gesamt(ergebnis, text);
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

// A breaker of the list from its parts: the letter ciphers answer texts with letters, the
// RSA attacks number lists (those with a key only when the options hold one).
class Knackerzeile : public Knacker
{
public:
    enum class Eingabe
    {
        Buchstaben,
        Zahlen,
        ZahlenMitSchluessel
    };
    using Funktion = Ergebnis (*)(const Zeilenliste&, const Optionen&);
    using Pruefung = bool (*)(const Textform&);

    Knackerzeile(Methode art, std::string_view kuerzel, std::string_view name, Eingabe eingabe,
                 double aufwand, Funktion knacke, Pruefung erkennung = nullptr)
        : art_(art), kuerzel_(kuerzel), name_(name), eingabe_(eingabe), aufwand_(aufwand),
          knacke_(knacke), erkennung_(erkennung)
    {
    }
    Methode Art() const override { return art_; }
    std::string_view Kuerzel() const override { return kuerzel_; }
    // A cipher's breaker takes the engine list's name, so that both say it alike.
    std::string_view Name() const override
    {
        if (!name_.empty())
            return name_;
        const verfahren::Beschreibung* v = verfahren::FindeKurzname(kuerzel_);
        return v != nullptr ? v->name : kuerzel_;
    }
    bool Antwortet(const Textform& form, const Optionen& optionen) const override
    {
        switch (eingabe_)
        {
        case Eingabe::Buchstaben:
            return !form.zahlenliste;
        case Eingabe::Zahlen:
            return form.zahlenliste;
        case Eingabe::ZahlenMitSchluessel:
            return form.zahlenliste && optionen.rsaSchluessel.has_value();
        }
        return false;
    }
    bool Erkennung(const Textform& form, const Optionen& optionen) const override
    {
        return Antwortet(form, optionen) && (erkennung_ == nullptr || erkennung_(form));
    }
    double Aufwand(const Textform&) const override { return aufwand_; }
    Ergebnis Knacke(const Zeilenliste& chiffretext, const Optionen& optionen) const override
    {
        return knacke_(chiffretext, optionen);
    }

private:
    Methode art_;
    std::string_view kuerzel_, name_;
    Eingabe eingabe_;
    double aufwand_;
    Funktion knacke_;
    Pruefung erkennung_;
};

// A monoalphabetic text keeps the letter shares of its language; the alphabet searches,
// which cost most, are spared on texts whose letters are flat.
bool Monoalphabetisch(const Textform& form);

} // namespace analyse::intern
