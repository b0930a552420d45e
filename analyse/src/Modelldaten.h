// The language models that the generator computes at build time from Debian text files.
//
// A text becomes a stream of symbols: 0..25 for the letters 'A'..'Z' (after uppercasing),
// kTrenner for a run of other codes below 128 (blanks, punctuation, digits, line breaks)
// and kFremd for each code of 128 or more (umlauts, 'ß'), which the ciphers pass through
// like any non-letter. The tables hold -ln P(symbol | the symbols before it), scaled by
// kSkala and rounded to a byte, with Dirichlet smoothing down to the single symbol.
#pragma once

#include <cstddef>
#include <cstdint>

namespace analyse::daten
{

constexpr int kSymbole = 28;
constexpr int kTrenner = 26;
constexpr int kFremd = 27;
constexpr double kSkala = 10.0;
constexpr double kHochSkala = 16.0;

// Punctuation that the word pairs also pair with a word: "NEIN," and "FRAU:" are common,
// "SEIN," and "SIND:" are not. Such a pair is written like a pair of words, the mark as a
// one-letter word of its own: "NEIN ," is NEIN followed by ',', "\" NEIN" the mark before.
constexpr bool IstSatzzeichen(unsigned char c)
{
    switch (c)
    {
    case '.':
    case ',':
    case '!':
    case '?':
    case ':':
    case ';':
    case '"':
    case '\'':
    case '(':
    case ')':
    case '-':
        return true;
    default:
        return false;
    }
}

struct Modell
{
    const char* quad; // kSymbole^4, index ((a*28 + b)*28 + c)*28 + d for P(d | a b c)
    const char* tri;  // kSymbole^3
    const char* bi;   // kSymbole^2
    const char* uni;  // kSymbole
    double anteile[26];
    double koinzidenz;
    // Dictionary words for keywords, letters only and in capitals, one per '\n'; only the
    // shortest word of each keyword alphabet is kept.
    const char* woerter;
    std::size_t woerterLaenge;
    // Runs of at least three letters that are words (or parts of words cut at an umlaut):
    // those of the dictionary and those seen twice in the training texts; one per '\n',
    // each ending in a byte b: ln(seen / expected by the n-grams) = (b - 128) / 8.
    const char* wortschatz;
    std::size_t wortschatzLaenge;
    // Two runs of letters that follow one another ("A B", any length, split like the words
    // above) more often than chance; one per '\n', each ending in a byte b:
    // ln(seen / expected from the single runs' counts) = (b - 32) / 16.
    const char* wortpaare;
    std::size_t wortpaareLaenge;
    uint64_t symbole; // size of the training stream
    // The long-context model of the whole text's score (Kneser-Ney up to six symbols), as
    // -ln P times kHochSkala in a byte: `basis` the fourth order, dense like `quad`;
    // `hoch` entries of five bytes, a key (little-endian) and its value. A key is
    // tag << 30 | the symbols packed five bits each, the last lowest: tag 0 a seen 6-gram,
    // 1 a seen 5-gram (its P), 2 a context of five symbols, 3 one of four (the share that an
    // n-gram it was not seen with gets of the order below); ascending.
    const char* basis;
    const char* hoch;
    std::size_t hochAnzahl;
};

extern const Modell kDeutsch;
extern const Modell kEnglisch;

} // namespace analyse::daten
