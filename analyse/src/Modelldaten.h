// The language models that the generator computes at build time from Debian text files
// (the tables in a data file, see Modelldatei.h; the letter statistics in source).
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

// The first run of letters of a line is paired with this mark as a one-letter word before
// it ("^ WER"): a line, and so a pupil's text, starts with WER, WAS or WENN far more often
// than with DER, DAS or DEN in the middle of a sentence.
constexpr char kZeilenmarke = '^';

// What the letter statistics need of the models without loading them (the window's
// frequency chart, krypto analyse): the share of each letter among the letters and the
// index of coincidence of the training texts. Generated with the model file, in source.
struct Kennzahlen
{
    double anteile[26];
    double koinzidenz;
};

extern const Kennzahlen kDeutsch;
extern const Kennzahlen kEnglisch;
// The checksum of the training texts both came from; a model file must carry the same.
extern const uint64_t kEingaben;

} // namespace analyse::daten
