// Any monoalphabetic alphabet: the 26! substitutions are searched by the substitution
// solver on the four-symbol tables, the best then polished by swaps of two letters under the
// whole model (words and pairs), which also measures how far ahead it is.
#include "Knacker.h"
#include "Zuordnung.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

namespace analyse
{

namespace
{

using intern::Chiffretext;
using intern::Fund;
using intern::Lauf;
using intern::Sprachmodell;
using intern::Zuordnungssuche;

// Restarts of each of the solver's two chains from perturbed bests, and how many more chains
// run where those two did not agree.
constexpr int kNeustarts = 30;
constexpr int kWeitereKetten = 6;
// Letters seen at most this often weigh in their share in the language, with this weight
// (0.3 and 0.6 did alike in German, 0.3 better than none in English).
constexpr uint32_t kSelten = 2;
constexpr double kAnteilGewicht = 0.3;
// What a run adds that the model reads as a compound.
constexpr double kKompositum = 3.0;
// Rounds of the polish, and how many of the least bad swaps it tries a second swap after
// (on texts up to kSuchbuchstaben letters: longer ones seldom need it and pay most for it).
constexpr int kPolitur = 30;
constexpr std::size_t kVorschau = 4;
// The solver climbs on the first letters only, the polish then reads the whole text: beyond
// a few hundred letters the tables' answer hardly changes, but each trial costs in proportion.
constexpr std::size_t kSuchbuchstaben = 600;

// The solver's stream of the text's first `hoechstens` letters and what lies between them.
std::vector<uint16_t> Strom(const Chiffretext& text, std::size_t hoechstens)
{
    std::vector<uint16_t> strom;
    std::size_t buchstaben = 0;
    for (const auto& zeile : text.Zeilen())
    {
        if (buchstaben >= hoechstens)
            break;
        for (const char zeichen : zeile)
        {
            if (buchstaben >= hoechstens)
                break;
            const auto c = intern::Gross(static_cast<unsigned char>(zeichen));
            if (c >= 'A' && c <= 'Z')
            {
                strom.push_back(static_cast<uint16_t>(Zuordnungssuche::kVariabel + (c - 'A')));
                ++buchstaben;
            }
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

// Each run of letters of the text (first letter, count), split at line ends.
std::vector<std::pair<std::size_t, std::size_t>> Laeufe(const Chiffretext& text)
{
    std::vector<std::pair<std::size_t, std::size_t>> laeufe;
    std::size_t b = 0;
    for (const auto& zeile : text.Zeilen())
    {
        std::size_t lauf = 0;
        for (const char zeichen : zeile)
        {
            if (intern::IstBuchstabe(static_cast<unsigned char>(zeichen)))
            {
                ++lauf;
                ++b;
                continue;
            }
            if (lauf > 0)
                laeufe.emplace_back(b - lauf, lauf);
            lauf = 0;
        }
        if (lauf > 0)
            laeufe.emplace_back(b - lauf, lauf);
    }
    return laeufe;
}

// How many runs that are no word of the vocabulary the model reads as a compound of two.
double Komposita(const Sprachmodell& modell, const uint8_t* klar,
                 const std::vector<std::pair<std::size_t, std::size_t>>& laeufe)
{
    double summe = 0;
    for (const auto& [anfang, anzahl] : laeufe)
    {
        const uint8_t* w = klar + anfang;
        if (modell.Wortwert(Sprachmodell::Laufstreuwert(w, anzahl)) == 0 &&
            modell.Zusammensetzung(w, anzahl) > 0)
            summe += 1;
    }
    return summe;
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
    Zuordnungssuche suche(modell, Strom(text, kSuchbuchstaben), 26,
                          Zuordnungssuche::Art::Permutation, lauf);
    std::array<uint32_t, 26> anzahl{};
    for (const uint8_t c : text.Wert())
        ++anzahl[c];
    // Frequency ranks first: the most frequent cipher letter is the language's E.
    std::vector<uint8_t> rang(26);
    for (uint8_t c = 0; c < 26; ++c)
        rang[c] = c;
    std::stable_sort(rang.begin(), rang.end(),
                     [&](uint8_t a, uint8_t b) { return anzahl[a] > anzahl[b]; });
    const auto sprache = intern::BuchstabenNachRang(modell);
    std::vector<uint8_t> klasse(26);
    for (std::size_t i = 0; i < 26; ++i)
        klasse[rang[i]] = sprache[i];
    // Two chains of restarts, the second from a shuffled start: a chain that settles in a
    // wrong basin perturbs only its own best and may never leave it.
    std::vector<uint8_t> zweiter(26);
    std::iota(zweiter.begin(), zweiter.end(), uint8_t{0});
    std::mt19937_64 mischer(lauf.Optionen_().saat ^ 0x9E3779B97F4A7C15ull);
    std::shuffle(zweiter.begin(), zweiter.end(), mischer);
    const std::vector<bool> frei(26, false);
    const double mitte = von + 0.4 * (bis - von);
    // The chains side by side, each with its own search.
    Zuordnungssuche zweiteSuche = suche;
    const auto bereich = [&](std::size_t k)
    {
        return k == 0 ? std::pair<double, double>(von, mitte)
                      : std::pair<double, double>(mitte, von + 0.8 * (bis - von));
    };
    intern::Parallel(
        lauf.Optionen_(), 2, intern::Faeden(lauf.Optionen_()),
        [&](std::size_t k)
        {
            const auto [anfang, ende] = bereich(k);
            if (k == 0)
                klasse = suche.Suche(klasse, frei, kNeustarts, lauf.Optionen_().saat, anfang, ende);
            else
                zweiter = zweiteSuche.Suche(zweiter, frei, kNeustarts, lauf.Optionen_().saat + 1,
                                            anfang, ende);
        },
        bereich);
    bool einig = suche.Treffer() >= 3 && suche.Rivalen() == 0;
    const bool gleich = std::all_of(text.Wert().begin(), text.Wert().end(),
                                    [&](uint8_t c) { return klasse[c] == zweiter[c]; });
    if (!gleich)
    {
        einig = false;
        if (suche.Wert(zweiter) > suche.Wert(klasse))
            klasse = zweiter;
    }
    // Chains that disagree, or a chain that ended near another reading, may both sit in wrong
    // basins (a text of few words, each repeated): more chains from shuffled starts, on the
    // run's threads, each with its own solver; the first best by index wins, whatever the
    // thread count.
    if (!gleich || suche.Rivalen() > 0)
    {
        std::vector<std::vector<uint8_t>> weitere(kWeitereKetten, std::vector<uint8_t>(26));
        for (auto& start : weitere)
        {
            std::iota(start.begin(), start.end(), uint8_t{0});
            std::shuffle(start.begin(), start.end(), mischer);
        }
        const double ab = von + 0.8 * (bis - von);
        const double breite = 0.1 * (bis - von) / kWeitereKetten;
        auto teilbereich = [&](std::size_t i)
        {
            const auto k = static_cast<double>(i);
            return std::pair<double, double>(ab + breite * k, ab + breite * (k + 1));
        };
        intern::Parallel(
            lauf.Optionen_(), weitere.size(), intern::Faeden(lauf.Optionen_()),
            [&](std::size_t i)
            {
                Zuordnungssuche eigene(modell, Strom(text, kSuchbuchstaben), 26,
                                       Zuordnungssuche::Art::Permutation, lauf);
                const auto [anfang, ende] = teilbereich(i);
                weitere[i] = eigene.Suche(weitere[i], frei, kNeustarts,
                                          lauf.Optionen_().saat + 2 + i, anfang, ende);
            },
            teilbereich);
        for (const auto& weiterer : weitere)
            if (suche.Wert(weiterer) > suche.Wert(klasse) + 1e-9)
                klasse = weiterer;
    }
    ergebnis.abgebrochen = lauf.Abgebrochen();

    // Polish under the whole model; the best swap left is the margin. A letter the text
    // shows once or twice is decided by a context or two, where the model's smoothing
    // favours the rarest letters: its share in the language weighs in, and so do compounds
    // that split into words of the vocabulary ("PHILOSOPHIEEXAMEN"). The words the text
    // repeats are left out: every reading repeats them alike.
    std::vector<uint8_t> klar(text.Buchstaben());
    const auto laeufe = Laeufe(text);
    auto zielIn = [&](const std::vector<uint8_t>& k, std::vector<uint8_t>& puffer)
    {
        double anteile = 0;
        for (std::size_t b = 0; b < puffer.size(); ++b)
        {
            puffer[b] = k[text.Wert()[b]];
            if (anzahl[text.Wert()[b]] <= kSelten)
                anteile += modell.Buchstabe(puffer[b]);
        }
        return text.Bewerte(modell, puffer.data(), true, false) + kAnteilGewicht * anteile +
               kKompositum * Komposita(modell, puffer.data(), laeufe);
    };
    auto ziel = [&](const std::vector<uint8_t>& k) { return zielIn(k, klar); };
    std::vector<std::size_t> da;
    for (std::size_t c = 0; c < 26; ++c)
        if (anzahl[c] > 0)
            da.push_back(c);
    // Every swap of a letter of the text with any other letter, best first.
    using Tausch = std::pair<std::size_t, std::size_t>;
    std::vector<std::pair<double, Tausch>> nachbarn;
    // Scored side by side on the run's threads, each stripe of swaps on its own copies.
    const auto streifen = static_cast<std::size_t>(intern::Faeden(lauf.Optionen_()));
    auto bewerteTausche = [&]
    {
        nachbarn.clear();
        for (const std::size_t s : da)
            for (std::size_t t = 0; t < 26; ++t)
                if (t != s && !(anzahl[t] > 0 && t < s))
                    nachbarn.push_back({0.0, {s, t}});
        const std::size_t teile = std::min(streifen, nachbarn.size());
        intern::Parallel(
            lauf.Optionen_(), teile, static_cast<int>(teile),
            [&](std::size_t teil)
            {
                std::vector<uint8_t> eigene = klasse, puffer(klar.size());
                for (std::size_t i = teil; i < nachbarn.size(); i += teile)
                {
                    const auto [s, t] = nachbarn[i].second;
                    std::swap(eigene[s], eigene[t]);
                    nachbarn[i].first = zielIn(eigene, puffer);
                    std::swap(eigene[s], eigene[t]);
                }
            },
            [](std::size_t) { return std::pair<double, double>(0, 0); });
        std::sort(nachbarn.begin(), nachbarn.end(),
                  [](const auto& x, const auto& y) { return x.first > y.first; });
    };
    double bester = ziel(klasse);
    // A polish that still improved in its last round has not measured its lead.
    double marge = 0;
    for (int runde = 0; runde < kPolitur && !lauf.Abgebrochen(); ++runde)
    {
        marge = 0;
        bewerteTausche();
        if (nachbarn.empty())
            break;
        if (nachbarn.front().first > bester)
        {
            std::swap(klasse[nachbarn.front().second.first],
                      klasse[nachbarn.front().second.second]);
            bester = nachbarn.front().first;
            continue;
        }
        marge = bester - nachbarn.front().first;
        // Two letters that only change together ("MARZIPAN" read as "MARYIVAN"): the least
        // bad swaps, each followed by the best second one.
        const auto erste = std::vector<std::pair<double, Tausch>>(
            nachbarn.begin(),
            nachbarn.begin() +
                static_cast<std::ptrdiff_t>(std::min(
                    text.Buchstaben() <= kSuchbuchstaben ? kVorschau : 0, nachbarn.size())));
        bool besser = false;
        for (const auto& eintrag : erste)
        {
            const Tausch t1 = eintrag.second;
            std::swap(klasse[t1.first], klasse[t1.second]);
            bewerteTausche();
            if (!nachbarn.empty() && nachbarn.front().first > bester + 1e-9)
            {
                std::swap(klasse[nachbarn.front().second.first],
                          klasse[nachbarn.front().second.second]);
                bester = nachbarn.front().first;
                besser = true;
                break;
            }
            std::swap(klasse[t1.first], klasse[t1.second]);
        }
        if (!besser)
            break;
    }
    // Letters the text lacks change no plaintext; they take the plain letters left over in
    // alphabetical order, so the answer is one fixed alphabet and its keyword stays short.
    {
        std::vector<std::size_t> fehlend;
        std::vector<uint8_t> uebrig;
        for (std::size_t c = 0; c < 26; ++c)
            if (anzahl[c] == 0)
            {
                fehlend.push_back(c);
                uebrig.push_back(klasse[c]);
            }
        std::sort(uebrig.begin(), uebrig.end());
        for (std::size_t i = 0; i < fehlend.size(); ++i)
            klasse[fehlend[i]] = uebrig[i];
    }
    for (std::size_t b = 0; b < klar.size(); ++b)
        klar[b] = klasse[text.Wert()[b]];
    const double wert = text.Bewerte(modell, klar.data());

    Fund fund;
    fund.alphabet = Alphabet(klasse);
    fund.schluessel = KuerzestesSchluesselwort(fund.alphabet);
    // The key is a choice of as many plain letters as the text has distinct cipher letters.
    const double k = static_cast<double>(da.size());
    // lgamma_r: std::lgamma writes the global signgam, a race when breakers run side by side.
    int vorzeichen = 0;
    fund.gesamt = wert - (::lgamma_r(27.0, &vorzeichen) - ::lgamma_r(27.0 - k, &vorzeichen));
    fund.klar = klar;
    // Below 120 letters, or where the restarts did not agree, the lead is not measured well
    // enough to be sure.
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
