// The one rule by which every breaker calls its answer "sicher".
//
// A lead over the runner-up alone is not enough: told the wrong method, given random letters
// or a text of another language, a breaker still ranks its readings, and on a long text the
// best of them leads the next by many nats. What such a reading lacks is the language: the
// model explains it no better than the shares of its single symbols do. So a sure answer must
// also beat that plain model by more than its key could buy by chance, and on a longer text
// by about half of what a plaintext of the language shows per letter.
#include "Knacker.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace analyse::intern
{

double Chiffretext::BewerteEinzeln(const Sprachmodell& modell, const uint8_t* klar) const
{
    // Each symbol by the shares of those before it, starting from the language's: a text
    // whose letters keep a language's peaks under other names (a wrong shift of a
    // substitution) is told apart by its own shares, not by the language's.
    constexpr double kVorwissen = 26; // the language's shares count as this many symbols
    std::array<double, daten::kSymbole> anzahl{};
    double gesehen = 0;
    double summe = 0;
    // Bewerte scores every symbol after the first (the first is context only).
    for (std::size_t i = 0; i < strom_.size(); ++i)
    {
        const uint32_t eintrag = strom_[i];
        const std::size_t symbol =
            eintrag < daten::kSymbole ? eintrag : klar[eintrag - daten::kSymbole];
        if (i > 0)
            summe += std::log(
                (anzahl[symbol] + kVorwissen * std::exp(modell.Uni(static_cast<int>(symbol)))) /
                (gesehen + kVorwissen));
        anzahl[symbol] += 1;
        gesehen += 1;
    }
    return summe;
}

namespace
{

// The language a sure answer must show on a text of this many letters.
double NoetigerBeleg(std::size_t buchstaben)
{
    return kSprachschwelle +
           kSprachrate * std::max(0.0, static_cast<double>(buchstaben) - kSprachgrundlage);
}

} // namespace

void Beurteile(Ergebnis& ergebnis, const Chiffretext& text, const Sprachmodell& modell,
               const std::vector<uint8_t>& klar, double gesamt, double marge,
               std::size_t mindestens, double noetigeMarge)
{
    ergebnis.vorsprung = marge;
    ergebnis.sprachbeleg = gesamt - text.BewerteEinzeln(modell, klar.data());
    if (text.Buchstaben() < mindestens)
        ergebnis.sicherheit = Sicherheit::ZuKurz;
    else if (marge >= noetigeMarge && ergebnis.sprachbeleg >= NoetigerBeleg(text.Buchstaben()))
        ergebnis.sicherheit = Sicherheit::Sicher;
    else
        ergebnis.sicherheit = Sicherheit::Unsicher;
}

} // namespace analyse::intern
