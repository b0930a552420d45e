// The breakers' view of a cipher text and of a language model.
//
// Chiffretext flattens a pane's lines into the one character sequence that the key runs
// along (line breaks take no key position) and lays out the symbol stream that the models
// score: every letter is a slot whose plaintext letter the breaker fills in, everything
// else is fixed, because all four ciphers pass non-letters through unchanged.
#pragma once

#include "Analyse.h"
#include "Bloomfilter.h"
#include "Modelldatei.h"
#include "Modelldaten.h"
#include "Modellquelle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace analyse::daten
{

// One language's tables inside a checked model file.
struct Modell
{
    const unsigned char* quad; // kSymbole^4, index ((a*28 + b)*28 + c)*28 + d for P(d | a b c)
    const unsigned char* tri;  // kSymbole^3
    const float* bi;           // kSymbole^2, ln P
    const float* uni;          // kSymbole, ln P
    const float* basis;        // kSymbole^4, ln P of the long-context model's fourth order
    const Hocheintrag* hoch;
    std::size_t hochGroesse; // a power of two
    uint32_t hochschieben;
    // Dictionary words for keywords, letters only and in capitals, one per '\n'; only the
    // shortest word of each keyword alphabet is kept.
    const char* woerter;
    std::size_t woerterLaenge;
    const Worteintrag* wortschatz;
    std::size_t wortschatzGroesse; // a power of two
    const uint64_t* wortfilter;
    std::size_t wortfilterBloecke;
    const Worteintrag* paare;
    std::size_t paareGroesse;
    const uint64_t* paarfilter;
    std::size_t paarfilterBloecke;
    uint64_t symbole;       // size of the training stream
    uint32_t laengstesWort; // letters of the vocabulary's longest word, 0 if not known
    const Kennzahlen* kennzahlen;
    const unsigned char* zeichen; // the character model, Zeichenmodell.h
};

} // namespace analyse::daten

namespace analyse::intern
{

class Sprachmodell
{
public:
    // The model of the language, from the model file; loads the file on first use (any
    // thread) and throws ModellFehler when it cannot.
    static const Sprachmodell& Von(Sprache sprache);

    // A view of tables that outlive it.
    Sprachmodell(const daten::Modell& daten, Sprache sprache);

    // Natural log-probabilities, the same numbers the generator quantised.
    // Read from the generator's bytes through a table of their 256 values: a quarter of the
    // memory of floats, which the breakers' random look-ups feel.
    float Quad(std::size_t index) const { return stufe_[quad_[index]]; }
    float Tri(std::size_t index) const { return stufe_[tri_[index]]; }
    float Bi(std::size_t index) const { return bi_[index]; }
    // ln P of the last of six symbols after the five before it, packed five bits each, the
    // last lowest: the long-context model of the whole text's score.
    float Sechs(uint32_t code) const
    {
        const float* gesehen = Hoch(code);
        if (gesehen != nullptr)
            return *gesehen;
        const float* kontext = Hoch((2u << 30) | (code >> 5));
        float summe = kontext != nullptr ? *kontext : 0.0f;
        const uint32_t fuenf = code & ((1u << 25) - 1);
        gesehen = Hoch((1u << 30) | fuenf);
        if (gesehen != nullptr)
            return summe + *gesehen;
        kontext = Hoch((3u << 30) | (fuenf >> 5));
        if (kontext != nullptr)
            summe += *kontext;
        const std::size_t index = (((fuenf >> 15) & 31) * kS + ((fuenf >> 10) & 31)) * kS * kS +
                                  ((fuenf >> 5) & 31) * kS + (fuenf & 31);
        return summe + basis_[index];
    }
    float Uni(int symbol) const { return uni_[static_cast<std::size_t>(symbol)]; }
    // ln share of the letter 0..25 among letters, for unigram starts.
    float Buchstabe(int buchstabe) const { return buchstabe_[static_cast<std::size_t>(buchstabe)]; }

    // What the letters (values 0..25) add to a score as a word of the model's vocabulary:
    // a bonus that grows with its length plus how much more often the training texts hold
    // the word than the n-grams expect (the generator adds them up); 0 for no word.
    // The letters are given by their Laufstreuwert.
    double Wortwert(uint64_t streu) const;
    // What a run that is no word of the vocabulary adds as two of them joined (a compound),
    // 0 for none.
    double Zusammensetzung(const uint8_t* buchstaben, std::size_t anzahl) const;
    // What two runs of letters that follow one another add as a pair the training texts
    // hold more often than chance ("DER MANN" over "DER KANN"), or take away as two
    // frequent runs that seldom or never follow one another ("DER DEM"); 0 for any other pair.
    double Paarwert(uint64_t a, uint64_t b) const;
    // The hash under which the tables find a run of letters.
    static uint64_t Laufstreuwert(const uint8_t* buchstaben, std::size_t anzahl);
    // ln P of the letters as a word between two separators, by the n-grams alone.
    double Wortlogp(const uint8_t* buchstaben, std::size_t anzahl) const;

    const daten::Modell& Daten() const { return daten_; }
    Sprache Art() const { return sprache_; }

private:
    daten::Modell daten_;
    Sprache sprache_;
    const unsigned char* quad_;
    const unsigned char* tri_;
    float stufe_[256];
    const float* bi_;
    const float* uni_;
    float buchstabe_[26];
    using Eintrag = daten::Worteintrag;
    const Eintrag* woerter_;
    uint64_t maske_ = 0;
    // Most runs a search tries are no words, and most pairs no pairs of the table.
    Bloomsicht wortfilter_;
    const Eintrag* paare_;
    uint64_t paarmaske_ = 0;
    Bloomsicht paarfilter_;
    static constexpr std::size_t kS = daten::kSymbole;
    const float* basis_;
    using Hocheintrag = daten::Hocheintrag;
    static constexpr uint32_t kLeer = daten::kHochLeer;
    const Hocheintrag* hoch_;
    std::size_t hochmaske_ = 0;
    uint32_t hochschieben_ = 0;
    std::size_t laengstesWort_ = 0;
    const float* Hoch(uint32_t schluessel) const
    {
        for (std::size_t i = daten::HochPlatz(schluessel, hochschieben_);; i = (i + 1) & hochmaske_)
        {
            if (hoch_[i].schluessel == schluessel)
                return &hoch_[i].wert;
            if (hoch_[i].schluessel == kLeer)
                return nullptr;
        }
    }
};

// Both languages' tables inside the bytes of a model file, checked as Modelldatei.h says;
// throws ModellFehler, naming `wo` (the file, or where the bytes came from).
struct Modelltabellen
{
    daten::Modell deutsch, englisch;
};
Modelltabellen PruefeModelldatei(const unsigned char* bytes, std::size_t groesse,
                                 const std::string& wo);

// What a change of some letters touches: the n-gram windows (their end positions in the
// stream) and the words (runs of letters) that hold any of them.
struct Bereich
{
    std::vector<uint32_t> enden;
    std::vector<uint32_t> woerter; // runs of letters long enough to count as words
    std::vector<uint32_t> paare;   // p: the runs of letters p and p + 1
    std::vector<uint32_t> eigene;  // the runs whose letters change, for their marks
    // The runs to look up, ascending, and where the words, the pairs' first runs and the
    // runs of `eigene` are.
    std::vector<uint32_t> laeufe, wortStellen, paarStellen, eigeneStellen;
    // The windows are those of the whole text's score (six symbols, the long-context model).
    bool lang = false;
    // The score adds the repeated words; with `lang` it then changes as the whole score does.
    bool wiederholungen = false;
};

// Runs of fewer letters are no words of the vocabulary (but may be part of a pair).
constexpr uint32_t kWortlaenge = 3;

class Chiffretext
{
public:
    explicit Chiffretext(const Zeilenliste& text);

    const std::vector<std::string>& Zeilen() const { return zeilen_; }
    // All characters, uppercased, line breaks left out: the key's positions.
    const std::vector<unsigned char>& Zeichen() const { return zeichen_; }
    // For each letter (in reading order): its position in Zeichen() and its value 0..25.
    const std::vector<uint32_t>& Stelle() const { return stelle_; }
    const std::vector<uint8_t>& Wert() const { return wert_; }
    std::size_t Buchstaben() const { return wert_.size(); }

    // Sum of the model's log-probabilities over the stream, with the letter slots read from
    // `klar` (one value 0..25 per letter).
    // `paare` false leaves out the word pairs and the repeated words and reads the four-symbol
    // tables throughout: a search whose key decides every letter at once gains little by the
    // rest and pays its cost at each trial.
    // `wiederholungen` false leaves out only the repeated words: under a substitution every
    // plaintext repeats exactly the words the cipher text repeats, so the repetition is no
    // evidence for one reading over another, only a reward for reading the copies as a rare
    // word ("UND" thrice read as "UNF").
    double Bewerte(const Sprachmodell& modell, const uint8_t* klar, bool paare = true,
                   bool wiederholungen = true) const;

    // The part of Bewerte that the windows ending at the stream positions `enden` make up.
    double BewerteFenster(const Sprachmodell& modell, const uint8_t* klar,
                          const Bereich& bereich) const;
    // The windows and words (and with `paare` the word pairs) that hold any of the given
    // letters, ascending; `ganz` for those of the whole text's score (with the pairs).
    Bereich Fenster(const std::vector<uint32_t>& buchstaben, bool paare, bool ganz = false) const;
    // Both regions in one, each part once.
    static Bereich Vereinige(const Bereich& a, const Bereich& b);
    // For letters in groups (`gruppeVon` per letter: 0..gruppen-1, or -1 for a letter that
    // stays fixed): per group g what is decided once the groups 0..g are, and not before.
    std::vector<Bereich> Stufen(const std::vector<int32_t>& gruppeVon, int gruppen) const;
    // How many symbols Bewerte scores (for the per-symbol score).
    std::size_t Stromlaenge() const { return strom_.size(); }

private:
    std::vector<std::string> zeilen_;
    std::vector<unsigned char> zeichen_;
    std::vector<uint32_t> stelle_;
    std::vector<uint8_t> wert_;
    std::vector<uint32_t> strompos_; // each letter's place in strom_
    // Every run of letters (first letter and count) and each letter's run.
    std::vector<std::pair<uint32_t, uint32_t>> laeufe_;
    std::vector<uint32_t> laufVon_;
    // Per run the hashes of the punctuation marks before and after it, 0 for none.
    std::vector<std::pair<uint64_t, uint64_t>> marken_;
    // Per run that opens a sentence the hash of the mark that ends it, twice ("??"), else 0:
    // the pair of the two says a question starts with WAS rather than DAS.
    std::vector<uint64_t> satzenden_;
    // Per run 1 where it is the first of its line, paired with the line mark.
    std::vector<uint8_t> zeilenanfang_;
    void Satzanfaenge();
    double Markenwert(const Sprachmodell& modell, uint32_t lauf, uint64_t streu) const;
    // What the run adds as a word or a compound.
    double Laufwert(const Sprachmodell& modell, const uint8_t* klar, uint32_t lauf,
                    uint64_t streu) const;
    // What words that the text holds more than once add: a text repeats its own words (a
    // name, the subject of a joke) far more often than the language as a whole would.
    double Wiederholungen(const Sprachmodell& modell, const uint8_t* klar,
                          const uint64_t* streu) const;
    static void Ordne(Bereich& bereich);
    // < kSymbole: a fixed symbol; otherwise kSymbole + the letter's index.
    std::vector<uint32_t> strom_;
};

inline bool IstBuchstabe(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
inline unsigned char Gross(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c;
}

} // namespace analyse::intern
