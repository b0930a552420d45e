// What the breakers share: the run's options and cancel flag, the key prior, and the step
// that turns a found key into a candidate through the engine's own decryption.
#pragma once

#include "Analyse.h"
#include "Sprachmodell.h"

#include <cmath>
#include <cstdint>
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

} // namespace analyse::intern
