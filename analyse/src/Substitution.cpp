// Any monoalphabetic alphabet: the 26! substitutions are searched by the substitution
// solver on the four-symbol tables, the best then polished by swaps of two letters under the
// whole model (words and pairs), which also measures how far ahead it is.
#include "Knacker.h"
#include "Zuordnung.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace analyse
{

namespace
{

using intern::Chiffretext;
using intern::Fund;
using intern::Lauf;
using intern::Sprachmodell;
using intern::Zuordnungssuche;

// Restarts of the solver from perturbed bests; 40 was as good as 80 on 200 letters.
constexpr int kNeustarts = 40;

std::vector<uint16_t> Strom(const Chiffretext& text)
{
    std::vector<uint16_t> strom;
    for (const auto& zeile : text.Zeilen())
    {
        for (const char zeichen : zeile)
        {
            const auto c = intern::Gross(static_cast<unsigned char>(zeichen));
            if (c >= 'A' && c <= 'Z')
                strom.push_back(static_cast<uint16_t>(Zuordnungssuche::kVariabel + (c - 'A')));
            else if (c >= 128)
                strom.push_back(daten::kFremd);
            else if (strom.empty() || strom.back() != daten::kTrenner)
                strom.push_back(daten::kTrenner);
        }
        if (strom.empty() || strom.back() != daten::kTrenner)
            strom.push_back(daten::kTrenner);
    }
    return strom;
}

std::string Alphabet(const std::vector<uint8_t>& klasse)
{
    std::string alphabet(26, 'A');
    for (std::size_t c = 0; c < 26; ++c)
        alphabet[klasse[c]] = static_cast<char>('A' + c);
    return alphabet;
}

Ergebnis SubstitutionFuer(const Chiffretext& text, const Sprachmodell& modell, const Lauf& lauf,
                          double von, double bis)
{
    Ergebnis ergebnis;
    ergebnis.methode = Methode::Substitution;
    ergebnis.sprache = modell.Art();
    ergebnis.buchstaben = text.Buchstaben();
    if (text.Buchstaben() == 0)
        return ergebnis;
    Zuordnungssuche suche(modell, Strom(text), 26, Zuordnungssuche::Art::Permutation, lauf);
    // Frequency ranks first: the most frequent cipher letter is the language's E.
    std::vector<uint8_t> rang(26);
    for (uint8_t c = 0; c < 26; ++c)
        rang[c] = c;
    std::stable_sort(rang.begin(), rang.end(),
                     [&](uint8_t a, uint8_t b) { return suche.Anzahl()[a] > suche.Anzahl()[b]; });
    const auto sprache = intern::BuchstabenNachRang(modell);
    std::vector<uint8_t> klasse(26);
    for (std::size_t i = 0; i < 26; ++i)
        klasse[rang[i]] = sprache[i];
    klasse = suche.Suche(klasse, std::vector<bool>(26, false), kNeustarts, lauf.Optionen_().saat,
                         von, von + 0.8 * (bis - von));
    ergebnis.abgebrochen = lauf.Abgebrochen();

    // Polish under the whole model; the best swap left is the margin.
    std::vector<uint8_t> klar(text.Buchstaben());
    auto wert = [&](const std::vector<uint8_t>& k)
    {
        for (std::size_t b = 0; b < klar.size(); ++b)
            klar[b] = k[text.Wert()[b]];
        return text.Bewerte(modell, klar.data());
    };
    std::vector<std::size_t> da;
    for (std::size_t c = 0; c < 26; ++c)
        if (suche.Anzahl()[c] > 0)
            da.push_back(c);
    double bester = wert(klasse);
    // A polish that still improved in its last round has not measured its lead.
    double marge = 0;
    for (int runde = 0; runde < 4 && !lauf.Abgebrochen(); ++runde)
    {
        marge = 0;
        double besterNachbar = -std::numeric_limits<double>::infinity();
        std::pair<std::size_t, std::size_t> tausch{0, 0};
        for (const std::size_t s : da)
            for (std::size_t t = 0; t < 26; ++t)
            {
                if (t == s || (suche.Anzahl()[t] > 0 && t < s))
                    continue;
                std::swap(klasse[s], klasse[t]);
                const double w = wert(klasse);
                std::swap(klasse[s], klasse[t]);
                if (w > besterNachbar)
                {
                    besterNachbar = w;
                    tausch = {s, t};
                }
            }
        if (besterNachbar <= bester)
        {
            marge = bester - besterNachbar;
            break;
        }
        std::swap(klasse[tausch.first], klasse[tausch.second]);
        bester = besterNachbar;
    }

    Fund fund;
    fund.alphabet = Alphabet(klasse);
    fund.schluessel = KuerzestesSchluesselwort(fund.alphabet);
    // The key is a choice of as many plain letters as the text has distinct cipher letters.
    const double k = static_cast<double>(da.size());
    // lgamma_r: std::lgamma writes the global signgam, a race when breakers run side by side.
    int vorzeichen = 0;
    fund.gesamt = bester - (::lgamma_r(27.0, &vorzeichen) - ::lgamma_r(27.0 - k, &vorzeichen));
    for (std::size_t b = 0; b < klar.size(); ++b)
        klar[b] = klasse[text.Wert()[b]];
    fund.klar = klar;
    // Below 120 letters, or where the restarts did not agree, the lead is not measured well
    // enough to be sure.
    const bool einig = suche.Treffer() >= 3 && suche.Rivalen() == 0;
    intern::Beurteile(ergebnis, text, modell, fund.klar, fund.gesamt, marge, 60,
                      2 * intern::kSichereMarge);
    if (ergebnis.sicherheit == Sicherheit::Sicher && !(einig && text.Buchstaben() >= 120))
        ergebnis.sicherheit = Sicherheit::Unsicher;
    std::vector<Fund> funde;
    funde.push_back(std::move(fund));
    ergebnis.kandidaten = intern::Kandidaten(text, Methode::Substitution, std::move(funde),
                                             modell.Art(), lauf.Optionen_().kandidatenzahl);
    ergebnis.schluessellaenge = static_cast<int>(ergebnis.kandidaten.front().schluessel.size());
    lauf.Melde(bis);
    return ergebnis;
}

} // namespace

Ergebnis KnackeSubstitution(const Zeilenliste& chiffretext, const Optionen& optionen)
{
    const Chiffretext text(chiffretext);
    const Lauf lauf(optionen);
    Ergebnis bestes = intern::JeSprache(text, optionen,
                                        [&](const Sprachmodell& modell, double von, double bis)
                                        { return SubstitutionFuer(text, modell, lauf, von, bis); });
    lauf.Melde(1);
    return bestes;
}

const Knacker& Substitutionsknacker()
{
    static const intern::Knackerzeile knacker(Methode::Substitution, "substitution",
                                              "Beliebiges Alphabet",
                                              intern::Knackerzeile::Eingabe::Buchstaben, 0.3,
                                              &KnackeSubstitution, &intern::Monoalphabetisch);
    return knacker;
}

} // namespace analyse
