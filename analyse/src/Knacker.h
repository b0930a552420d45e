// What the breakers share: the run's options and cancel flag, the key prior, and the step
// that turns a found key into a candidate through the engine's own decryption.
#pragma once

#include "Analyse.h"
#include "Knackerliste.h"
#include "Sprachmodell.h"
#include "Verfahren.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <random>
#include <string>
#include <system_error>
#include <thread>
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
// Beyond kLangtext letters a sure answer must show kLangrate per further letter: a keyword
// alphabet fitted to another alphabet's text reads its frequent letters right and shows
// about 2 nats per letter on hundreds of letters ("SZR EIGENTLICH DIE NETTE DZME").
constexpr double kLangrate = 3.0;
constexpr double kLangtext = 200;
// The share of blanks and marks in the symbols of prose, from which on the full rate holds.
constexpr double kUeblicheTrenner = 0.12;

// The language evidence an answer must show on this text at `rate` nats per letter beyond
// kSprachgrundlage (kSprachrate for a sure one).
double NoetigerBeleg(const Chiffretext& text, double rate);

// The verdict every breaker gives its best answer `bester` (its plaintext letters and its
// total): too short below `mindestens` letters, else sure only when it leads its best rival
// by `noetigeMarge` and reads like the language; sets the result's vorsprung and sprachbeleg.
void Beurteile(Ergebnis& ergebnis, const Chiffretext& text, const Sprachmodell& modell,
               const std::vector<uint8_t>& klar, double gesamt, double marge,
               std::size_t mindestens, double noetigeMarge = kSichereMarge);

// Progress of parts that run side by side (Parallel): each part's share of its own work, and
// the width of the bar each would fill alone, for the run whose options started them.
struct Teil;
struct Teilfortschritt;
struct Teil
{
    Teilfortschritt* fortschritt = nullptr;
    std::size_t index = 0;
    double von = 0, bis = 1;
};
struct Teilfortschritt
{
    std::mutex sperre;
    const Optionen* optionen = nullptr; // of the run that started the parts
    std::vector<double> anteile, breiten;
    double hoechst = 0; // what the parts without a range of their own reported last
    Teil aussen;        // where the batch was started from
};
// The part this thread runs, while it runs one of Parallel's parts.
inline thread_local Teil dieserTeil;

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
        if (!optionen_.fortschritt)
            return;
        anteil = std::min(1.0, std::max(0.0, anteil));
        Teilfortschritt* teile = dieserTeil.fortschritt;
        if (teile == nullptr || teile->optionen != &optionen_)
        {
            optionen_.fortschritt(anteil);
            return;
        }
        // A part of this run's batch: one caller at a time, with what all parts have done,
        // reported as from the thread that started them (a batch in a batch adds up too).
        const Teil selbst = dieserTeil;
        const std::lock_guard<std::mutex> sperre(teile->sperre);
        double wert = 0;
        const double breite = selbst.bis - selbst.von;
        if (breite <= 0)
        {
            // A part without a range of its own reports the share of the whole run.
            teile->hoechst = std::max(teile->hoechst, anteil);
            wert = teile->hoechst;
        }
        else
        {
            double& teil = teile->anteile[selbst.index];
            teil = std::max(teil, std::min(1.0, std::max(0.0, (anteil - selbst.von) / breite)));
            for (std::size_t i = 0; i < teile->anteile.size(); ++i)
                wert += teile->anteile[i] * teile->breiten[i];
        }
        dieserTeil = teile->aussen;
        Melde(std::min(1.0, wert));
        dieserTeil = selbst;
    }
    const Optionen& Optionen_() const { return optionen_; }

private:
    const Optionen& optionen_;
};

// How many threads the options allow.
inline int Faeden(const Optionen& optionen)
{
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)optionen;
    return 1;
#else
    if (optionen.faeden > 0)
        return optionen.faeden;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#endif
}

// Runs teil(i) for i = 0..anzahl-1 on up to `faeden` threads, the calling one among them,
// for the run of `optionen`,
// each part reporting into the range von(i)..bis(i) of the bar as if it ran alone (an empty
// range: the part reports the share of the whole run itself); the
// results go where teil puts them by index, so they do not depend on the thread count. The
// first part's exception (by index) is thrown once all have ended.
template <class Teilaufgabe, class Bereich>
void Parallel(const Optionen& optionen, std::size_t anzahl, int faeden, Teilaufgabe&& teil,
              Bereich&& bereich)
{
    std::vector<std::exception_ptr> fehler(anzahl);
    if (faeden <= 1 || anzahl <= 1)
    {
        for (std::size_t i = 0; i < anzahl; ++i)
            teil(i);
        return;
    }
    Teilfortschritt fortschritt;
    fortschritt.optionen = &optionen;
    fortschritt.anteile.assign(anzahl, 0.0);
    for (std::size_t i = 0; i < anzahl; ++i)
    {
        const auto [von, bis] = bereich(i);
        fortschritt.breiten.push_back(bis - von);
    }
    fortschritt.aussen = dieserTeil;
    const Teil aussen = dieserTeil;
    std::atomic<std::size_t> naechster{0};
    auto arbeite = [&]
    {
        for (std::size_t i = naechster++; i < anzahl; i = naechster++)
        {
            const auto [von, bis] = bereich(i);
            dieserTeil = Teil{&fortschritt, i, von, bis};
            try
            {
                teil(i);
            }
            catch (...)
            {
                fehler[i] = std::current_exception();
            }
            dieserTeil = aussen;
        }
    };
    std::vector<std::thread> faedenListe;
    const std::size_t zusaetzlich =
        std::min<std::size_t>(anzahl, static_cast<std::size_t>(faeden)) - 1;
    for (std::size_t t = 0; t < zusaetzlich; ++t)
    {
        try
        {
            faedenListe.emplace_back(arbeite);
        }
        catch (const std::system_error&)
        {
            break; // no more threads to be had: the others share the work
        }
    }
    arbeite();
    for (auto& faden : faedenListe)
        faden.join();
    for (const auto& f : fehler)
        if (f)
            std::rethrow_exception(f);
}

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

// Runs `knacke(modell, von, bis)` for each language of the options, side by side when the
// options allow threads; the better total wins (the first language on a tie).
template <class Knackfunktion>
Ergebnis JeSprache(const Chiffretext& text, const Optionen& optionen, Knackfunktion&& knacke)
{
    const auto sprachen = Sprachen(optionen);
    const auto n = static_cast<double>(sprachen.size());
    auto bereich = [n](std::size_t i) {
        return std::pair<double, double>(static_cast<double>(i) / n,
                                         static_cast<double>(i + 1) / n);
    };
    std::vector<Ergebnis> ergebnisse(sprachen.size());
    Parallel(
        optionen, sprachen.size(), Faeden(optionen),
        [&](std::size_t i)
        {
            const auto [von, bis] = bereich(i);
            ergebnisse[i] = knacke(Sprachmodell::Von(sprachen[i]), von, bis);
        },
        bereich);
    std::size_t bester = 0;
    double besterWert = -std::numeric_limits<double>::infinity();
    bool abgebrochen = false;
    for (std::size_t i = 0; i < ergebnisse.size(); ++i)
    {
        abgebrochen |= ergebnisse[i].abgebrochen;
        const double wert = Gesamt(ergebnisse[i], text);
        if (i == 0 || wert > besterWert)
        {
            besterWert = wert;
            bester = i;
        }
    }
    Ergebnis bestes = std::move(ergebnisse[bester]);
    bestes.abgebrochen |= abgebrochen;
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

// From this many letters per key position of the longest key length on, each length's
// columns tell by their index of coincidence whether they keep a language's letter shares: a
// language's columns lie well above Spaltenschwelle(), those of letters that several key
// letters mixed near random's (a third of the way from random to English, so that the
// language's side has the wider room).
constexpr std::size_t kSpaltenbuchstaben = 40;
inline double Spaltenschwelle()
{
    return kZufallskoinzidenz + (Referenzkoinzidenz(Sprache::Englisch) - kZufallskoinzidenz) / 3;
}

// A monoalphabetic text keeps the letter shares of its language; the alphabet searches,
// which cost most, are spared on texts whose letters are flat.
bool Monoalphabetisch(const Textform& form);

} // namespace analyse::intern
