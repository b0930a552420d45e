// The one rule by which every breaker calls its answer "sicher".
//
// A lead over the runner-up alone is not enough: told the wrong method, given random letters
// or a text of another language, a breaker still ranks its readings, and on a long text the
// best of them leads the next by many nats. What such a reading lacks is the language: the
// model likes it no better than its own letters shuffled. So a sure answer must also beat
// its shuffled letters by more than its key could buy by chance, and on a longer text by
// under half of what a plaintext of the language shows per letter (less where it has no
// blanks, which hold much of that).
#include "Knacker.h"

#include <algorithm>
#include <random>

namespace analyse::intern
{

namespace
{

// The model's score of the same letters in shuffled orders (a fixed seed), in the text's own
// shape: what the letters' shares alone earn, with whatever the model holds against that
// shape (a text without blanks, which its windows expect). What a reading earns beyond it
// is the language in its order.
double Gemischt(const Chiffretext& text, const Sprachmodell& modell,
                const std::vector<uint8_t>& klar)
{
    constexpr int kMischungen = 3;
    std::mt19937_64 zufall(0x6d697363);
    std::vector<uint8_t> gemischt = klar;
    double summe = 0;
    for (int i = 0; i < kMischungen; ++i)
    {
        // Fisher-Yates by hand: std::shuffle may order differently from one library to the
        // next, and the verdict must not.
        for (std::size_t k = gemischt.size(); k > 1; --k)
            std::swap(gemischt[k - 1], gemischt[zufall() % k]);
        summe += text.Bewerte(modell, gemischt.data());
    }
    return summe / kMischungen;
}

// How far the text has the blanks and marks of prose, from 0 to 1: the rates hold in full
// from kUeblicheTrenner on.
double Trennanteil(const Chiffretext& text)
{
    const double strom = static_cast<double>(std::max<std::size_t>(1, text.Stromlaenge()));
    const double buchstaben = static_cast<double>(text.Buchstaben());
    return std::min(1.0, (strom - buchstaben) / strom / kUeblicheTrenner);
}

} // namespace

// Much of a plaintext's evidence lies in its words, so the rate per letter asks less where
// the text has fewer blanks and marks (letters only, as on a worksheet, show a fifth of it).
double NoetigerBeleg(const Chiffretext& text, double rate)
{
    const double buchstaben = static_cast<double>(text.Buchstaben());
    return kSprachschwelle +
           rate * Trennanteil(text) * std::max(0.0, buchstaben - kSprachgrundlage);
}

void Beurteile(Ergebnis& ergebnis, const Chiffretext& text, const Sprachmodell& modell,
               const std::vector<uint8_t>& klar, double gesamt, double marge,
               std::size_t mindestens, double noetigeMarge)
{
    ergebnis.vorsprung = marge;
    ergebnis.sprachbeleg = gesamt - Gemischt(text, modell, klar);
    if (text.Buchstaben() < mindestens)
        ergebnis.sicherheit = Sicherheit::ZuKurz;
    else if (marge >= noetigeMarge &&
             ergebnis.sprachbeleg >=
                 NoetigerBeleg(text, kSprachrate) +
                     (kLangrate - kSprachrate) * Trennanteil(text) *
                         std::max(0.0, static_cast<double>(text.Buchstaben()) - kLangtext))
        ergebnis.sicherheit = Sicherheit::Sicher;
    else
        ergebnis.sicherheit = Sicherheit::Unsicher;
}

} // namespace analyse::intern
