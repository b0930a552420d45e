// The substitution solver: which symbol of the language model each cipher symbol stands
// for, found by climbing on the four-symbol tables from the frequency ranks, then again from
// perturbed bests.
//
// A text is a stream of tokens: a fixed model symbol (what the cipher passes through) or a
// variable cipher symbol. A permutation gives each of the 26 cipher letters its own plain
// letter (any monoalphabetic alphabet); a homophonic assignment lets up to two symbols share
// a letter (capital and small) and any number share the separator or the umlaut symbol, as
// the character codes of an RSA text do.
#pragma once

#include "Knacker.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace analyse::intern
{

class Zuordnungssuche
{
public:
    enum class Art
    {
        Permutation, // symbols and classes 0..25, each class once
        Homophon     // classes 0..27; a letter class holds at most two symbols
    };
    // A token >= kVariabel is the cipher symbol token - kVariabel; below it a fixed symbol.
    static constexpr uint16_t kVariabel = 32;

    Zuordnungssuche(const Sprachmodell& modell, std::vector<uint16_t> strom, int symbole, Art art,
                    const Lauf& lauf);

    // ln P of the stream under the classes (one per cipher symbol); separators that follow
    // a separator pay a fixed price instead, since the tables know runs as one separator.
    double Wert(const std::vector<uint8_t>& klasse) const;
    // The best assignment found from `start`; `fest` symbols keep their class.
    std::vector<uint8_t> Suche(const std::vector<uint8_t>& start, const std::vector<bool>& fest,
                               int neustarts, uint64_t saat, double anteilVon, double anteilBis);
    // Symbols that may not become the separator (letters of a word, while the rest waits).
    void SetzeKeinTrenner(std::vector<bool> keinTrenner) { keinTrenner_ = std::move(keinTrenner); }
    // How often each cipher symbol occurs.
    const std::vector<uint32_t>& Anzahl() const { return anzahl_; }
    // How many distinct plaintexts the climbs ended at within `marge` of the best's score
    // (the best included), from the last Suche.
    int Rivalen() const { return rivalen_; }
    int Treffer() const { return treffer_; }

private:
    double Steige(std::vector<uint8_t>& klasse, const std::vector<bool>& fest,
                  std::mt19937_64& zufall) const;
    bool Erlaubt(const std::vector<uint8_t>& klasse, std::size_t symbol, uint8_t ziel) const;
    // For a permutation: each window's value under `klasse` (kept in fensterwert_), and what
    // swapping symbols s and t changes.
    double Fensterwerte(const std::vector<uint8_t>& klasse) const;
    double Tauschgewinn(const std::vector<uint8_t>& klasse, std::size_t s, std::size_t t) const;

    const Sprachmodell& modell_;
    std::vector<uint16_t> strom_;
    int symbole_;
    Art art_;
    const Lauf& lauf_;
    std::vector<uint32_t> anzahl_;
    // Per symbol, how often it follows a letter; scratch of Wert.
    mutable std::vector<uint32_t> innen_, zwischen_;
    std::vector<bool> keinTrenner_;
    // A permutation never makes a separator, so the tokens that Wert scores are the same for
    // every assignment: those tokens, and per symbol the windows (by their last token) that
    // hold it. A swap then rescores only its two symbols' windows.
    std::vector<uint16_t> gewertet_;
    std::vector<std::array<uint8_t, 4>> fensterZeichen_; // each window's four tokens
    std::vector<std::vector<uint32_t>> fensterVon_;
    mutable std::vector<double> fensterwert_;
    mutable std::vector<uint32_t> marke_;
    mutable uint32_t runde_ = 0;
    int rivalen_ = 0;
    int treffer_ = 0;
};

// Plain classes by frequency rank: the language's letters in order of their shares.
std::vector<uint8_t> BuchstabenNachRang(const Sprachmodell& modell);

} // namespace analyse::intern
