// Keyword alphabet: the alphabet is the keyword's letters, then the unused letters in
// order, so the search runs over keywords, not over all 26! substitutions. Dictionary
// words come first (ranked by letter shares, the best scored in full); then a climb over
// keywords (change, insert, delete or swap letters) from those words and from random
// starts. The answer is the shortest keyword that gives the best alphabet.
#include "Knacker.h"

#include <atomic>

#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <mutex>
#include <numeric>
#include <queue>
#include <string_view>

namespace analyse::intern
{

namespace
{

using Wort = std::vector<uint8_t>;

// Plain letter of each cipher letter for the keyword.
std::array<uint8_t, 26> Dekodierung(const Wort& wort)
{
    std::array<uint8_t, 26> alphabet{};
    std::array<bool, 26> benutzt{};
    std::size_t n = 0;
    for (const uint8_t b : wort)
        if (!benutzt[b])
        {
            benutzt[b] = true;
            alphabet[n++] = b;
        }
    for (uint8_t b = 0; b < 26; ++b)
        if (!benutzt[b])
            alphabet[n++] = b;
    std::array<uint8_t, 26> dekodierung{};
    for (uint8_t i = 0; i < 26; ++i)
        dekodierung[alphabet[i]] = i;
    return dekodierung;
}

std::string Alphabettext(const Wort& wort)
{
    const auto dekodierung = Dekodierung(wort);
    std::string alphabet(26, 'A');
    for (uint8_t c = 0; c < 26; ++c)
        alphabet[dekodierung[c]] = static_cast<char>('A' + c);
    return alphabet;
}

class Suche
{
public:
    Suche(const Chiffretext& text, const Sprachmodell& modell, const Lauf& lauf)
        : text_(text), modell_(modell), lauf_(lauf), klar_(text.Buchstaben())
    {
    }

    double Wert(const Wort& wort)
    {
        const auto dekodierung = Dekodierung(wort);
        const auto& geheim = text_.Wert();
        for (std::size_t b = 0; b < geheim.size(); ++b)
            klar_[b] = dekodierung[geheim[b]];
        ++auswertungen_;
        return text_.Bewerte(modell_, klar_.data(), false);
    }
    const std::vector<uint8_t>& Klar() const { return klar_; }

    // Every keyword one step away: a letter changed, inserted, deleted, or two swapped.
    template <class Besuch> void Nachbarn(const Wort& wort, Besuch&& besuche) const
    {
        std::array<bool, 26> drin{};
        for (uint8_t b : wort)
            drin[b] = true;
        Wort neu;
        for (std::size_t p = 0; p < wort.size(); ++p)
            for (uint8_t b = 0; b < 26; ++b)
                if (!drin[b])
                {
                    neu = wort;
                    neu[p] = b;
                    besuche(neu);
                }
        if (wort.size() < 20)
            for (std::size_t p = 0; p <= wort.size(); ++p)
                for (uint8_t b = 0; b < 26; ++b)
                    if (!drin[b])
                    {
                        neu = wort;
                        neu.insert(neu.begin() + static_cast<std::ptrdiff_t>(p), b);
                        besuche(neu);
                    }
        for (std::size_t p = 0; p < wort.size(); ++p)
        {
            neu = wort;
            neu.erase(neu.begin() + static_cast<std::ptrdiff_t>(p));
            besuche(neu);
        }
        for (std::size_t p = 0; p < wort.size(); ++p)
            for (std::size_t q = p + 1; q < wort.size(); ++q)
            {
                neu = wort;
                std::swap(neu[p], neu[q]);
                besuche(neu);
            }
    }

    // Steepest ascent from `wort`; returns its final score.
    double Steige(Wort& wort)
    {
        double wert = Wert(wort);
        for (int schritt = 0; schritt < 200 && !lauf_.Abgebrochen(); ++schritt)
        {
            double bester = wert;
            Wort besterNachbar;
            Nachbarn(wort,
                     [&](const Wort& nachbar)
                     {
                         const double w = Wert(nachbar);
                         if (w > bester + 1e-9)
                         {
                             bester = w;
                             besterNachbar = nachbar;
                         }
                     });
            if (besterNachbar.empty() && bester <= wert)
                break;
            wert = bester;
            wort = besterNachbar;
        }
        return wert;
    }

    std::size_t Auswertungen() const { return auswertungen_; }

private:
    const Chiffretext& text_;
    const Sprachmodell& modell_;
    const Lauf& lauf_;
    std::vector<uint8_t> klar_;
    std::size_t auswertungen_ = 0;
};

Wort AlsWort(std::string_view text)
{
    Wort wort;
    std::array<bool, 26> drin{};
    for (const char c : text)
    {
        const auto b = static_cast<uint8_t>(c - 'A');
        if (b < 26 && !drin[b])
        {
            drin[b] = true;
            wort.push_back(b);
        }
    }
    return wort;
}

// Where each dictionary word lies in the model's list and the plain letter it gives each
// cipher letter: the same for every text, so made once per word list (compared in full,
// not by address, as a model may be made from other bytes at the same place).
struct Woerterbuch
{
    std::string woerter;
    std::vector<std::pair<std::size_t, std::size_t>> stellen;
    std::vector<std::array<uint8_t, 26>> dekodierungen;
};

const Woerterbuch& WoerterbuchVon(std::string_view woerter)
{
    static std::mutex schutz;
    static std::vector<std::unique_ptr<const Woerterbuch>> fertig;
    const std::lock_guard<std::mutex> sperre(schutz);
    for (const auto& buch : fertig)
        if (buch->woerter == woerter)
            return *buch;
    auto buch = std::make_unique<Woerterbuch>();
    buch->woerter = std::string(woerter);
    std::size_t anfang = 0;
    while (anfang < woerter.size())
    {
        std::size_t ende = woerter.find('\n', anfang);
        if (ende == std::string_view::npos)
            ende = woerter.size();
        buch->stellen.emplace_back(anfang, ende - anfang);
        buch->dekodierungen.push_back(Dekodierung(AlsWort(woerter.substr(anfang, ende - anfang))));
        anfang = ende + 1;
    }
    fertig.push_back(std::move(buch));
    return *fertig.back();
}

// The dictionary words whose alphabets fit the letter counts best, best first.
std::vector<std::string_view> Woerterwahl(const Chiffretext& text, const Sprachmodell& modell,
                                          std::size_t anzahl)
{
    std::array<double, 26> zaehlung{};
    for (const uint8_t b : text.Wert())
        zaehlung[b] += 1;
    using Eintrag = std::pair<double, std::string_view>;
    std::priority_queue<Eintrag, std::vector<Eintrag>, std::greater<>> beste;
    const std::string_view woerter(modell.Daten().woerter, modell.Daten().woerterLaenge);
    const Woerterbuch& buch = WoerterbuchVon(woerter);
    for (std::size_t w = 0; w < buch.stellen.size(); ++w)
    {
        const std::string_view wort = woerter.substr(buch.stellen[w].first, buch.stellen[w].second);
        const std::array<uint8_t, 26>& dekodierung = buch.dekodierungen[w];
        double wert = 0;
        for (uint8_t c = 0; c < 26; ++c)
            wert += zaehlung[c] * modell.Buchstabe(dekodierung[c]);
        if (beste.size() < anzahl)
            beste.emplace(wert, wort);
        else if (wert > beste.top().first)
        {
            beste.pop();
            beste.emplace(wert, wort);
        }
    }
    std::vector<std::string_view> wahl;
    while (!beste.empty())
    {
        wahl.push_back(beste.top().second);
        beste.pop();
    }
    std::reverse(wahl.begin(), wahl.end());
    return wahl;
}

// The dictionary and the climbs read the text's first letters only: beyond a couple of
// hundred the best keywords hardly change, but each trial costs in proportion. The best of
// them are then scored, and climbed again, on the whole text.
constexpr std::size_t kSuchbuchstaben = 200;
constexpr std::size_t kNachbewertet = 300;
constexpr std::size_t kNachgestiegen = 4;
// Steps of the last climb under the verdict's score.
constexpr int kNachpolitur = 8;

// The text's first `hoechstens` letters, with what lies between them.
std::unique_ptr<Chiffretext> Anfang(const Chiffretext& text, std::size_t hoechstens)
{
    std::vector<std::string> zeilen;
    std::size_t buchstaben = 0;
    for (const auto& zeile : text.Zeilen())
    {
        if (buchstaben >= hoechstens)
            break;
        std::string teil;
        for (const char zeichen : zeile)
        {
            if (buchstaben >= hoechstens)
                break;
            teil.push_back(zeichen);
            if (IstBuchstabe(static_cast<unsigned char>(zeichen)))
                ++buchstaben;
        }
        zeilen.push_back(std::move(teil));
    }
    return std::make_unique<Chiffretext>(Zeilenpuffer(zeilen));
}

} // namespace

Ergebnis SchluesselwortFuer(const Chiffretext& text, const Sprachmodell& modell, const Lauf& lauf,
                            double anteilVon, double anteilBis)
{
    Ergebnis ergebnis;
    ergebnis.methode = Methode::Schluesselwort;
    ergebnis.sprache = modell.Art();
    ergebnis.buchstaben = text.Buchstaben();
    if (text.Buchstaben() == 0)
        return ergebnis;
    Suche suche(text, modell, lauf);
    const std::unique_ptr<Chiffretext> anfang =
        text.Buchstaben() > kSuchbuchstaben + kSuchbuchstaben / 4 ? Anfang(text, kSuchbuchstaben)
                                                                  : nullptr;
    const Chiffretext& probe = anfang ? *anfang : text;
    std::mt19937_64 zufall(lauf.Optionen_().saat);

    struct Lokal
    {
        Wort wort;
        std::string wortText; // the dictionary word, if it came from one
        double wert;
        std::vector<uint8_t> klar;
    };
    std::vector<Lokal> optima;
    auto merke = [&](const Wort& wort, std::string_view herkunft, double wert)
    {
        suche.Wert(wort);
        for (auto& o : optima)
            if (o.klar == suche.Klar())
            {
                if (wert > o.wert)
                    o.wert = wert;
                return;
            }
        optima.push_back({wort, std::string(herkunft), wert, suche.Klar()});
    };

    // Dictionary words, scored in full: on 50 letters the letter counts rank the keyword's
    // alphabet below the first 3000 often enough to cost a point of success.
    const auto woerter = Woerterwahl(text, modell, 12000);
    // Scored and climbed on the run's threads, each with its own search; the results land by
    // index, so the answer is the same for any thread count.
    const int faeden = intern::Faeden(lauf.Optionen_());
    auto ganz = [](std::size_t) { return std::pair<double, double>(0, 1); };
    std::vector<std::pair<double, std::string_view>> bewertet;
    bewertet.reserve(woerter.size());
    for (const auto& wort : woerter)
        bewertet.emplace_back(0.0, wort);
    // Each word's value on `auf`, in `stuecke` interleaved parts.
    auto bewerte = [&](const Chiffretext& auf, std::size_t stuecke)
    {
        stuecke = std::min(bewertet.size(), stuecke);
        intern::Parallel(
            lauf.Optionen_(), stuecke, faeden,
            [&](std::size_t stueck)
            {
                Suche eigene(auf, modell, lauf);
                for (std::size_t i = stueck; i < bewertet.size() && !lauf.Abgebrochen();
                     i += stuecke)
                    bewertet[i].first = eigene.Wert(AlsWort(bewertet[i].second));
            },
            ganz);
    };
    bewerte(probe, 64);
    if (lauf.Abgebrochen())
    {
        ergebnis.abgebrochen = true;
        return ergebnis;
    }
    const auto nachWert = [](const auto& a, const auto& b) { return a.first > b.first; };
    std::stable_sort(bewertet.begin(), bewertet.end(), nachWert);
    if (anfang)
    {
        bewertet.resize(std::min(bewertet.size(), kNachbewertet));
        bewerte(text, 16);
        std::stable_sort(bewertet.begin(), bewertet.end(), nachWert);
    }
    for (std::size_t i = 0; i < std::min<std::size_t>(5, bewertet.size()); ++i)
        merke(AlsWort(bewertet[i].second), bewertet[i].second, bewertet[i].first);
    lauf.Melde(anteilVon + 0.1 * (anteilBis - anteilVon));

    // Every Caesar shift is a keyword alphabet too, but one of a long keyword that neither
    // the dictionary nor a climb from a short start reaches.
    for (uint8_t verschiebung = 1; verschiebung < 26; ++verschiebung)
    {
        Wort wort;
        for (uint8_t b = verschiebung; b < 26; ++b)
            wort.push_back(b);
        merke(wort, "", suche.Wert(wort));
    }

    // Climbs: from the best words, then from random keywords of 1..12 letters.
    const int starts = 40;
    std::vector<Wort> anfaenge;
    for (int s = 0; s < starts; ++s)
    {
        Wort wort;
        if (s < 3 && static_cast<std::size_t>(s) < bewertet.size())
            wort = AlsWort(bewertet[static_cast<std::size_t>(s)].second);
        else
        {
            const std::size_t laenge = 1 + zufall() % 12;
            wort = AlsWort(std::string());
            std::array<bool, 26> drin{};
            while (wort.size() < laenge)
            {
                const auto b = static_cast<uint8_t>(zufall() % 26);
                if (!drin[b])
                {
                    drin[b] = true;
                    wort.push_back(b);
                }
            }
        }
        anfaenge.push_back(std::move(wort));
    }
    std::vector<double> gipfel(anfaenge.size());
    intern::Parallel(
        lauf.Optionen_(), anfaenge.size(), faeden,
        [&](std::size_t s)
        {
            if (lauf.Abgebrochen())
                return;
            Suche eigene(probe, modell, lauf);
            gipfel[s] = eigene.Steige(anfaenge[s]);
        },
        ganz);
    if (anfang && !lauf.Abgebrochen())
    {
        // The best peaks of different alphabets climb on, now on the whole text.
        std::vector<std::size_t> reihe(anfaenge.size());
        std::iota(reihe.begin(), reihe.end(), std::size_t{0});
        std::stable_sort(reihe.begin(), reihe.end(),
                         [&](std::size_t a, std::size_t b) { return gipfel[a] > gipfel[b]; });
        std::vector<std::size_t> weiter;
        std::vector<std::array<uint8_t, 26>> gesehen;
        for (const std::size_t s : reihe)
        {
            const auto dekodierung = Dekodierung(anfaenge[s]);
            if (std::find(gesehen.begin(), gesehen.end(), dekodierung) != gesehen.end())
                continue;
            gesehen.push_back(dekodierung);
            weiter.push_back(s);
            if (weiter.size() == kNachgestiegen)
                break;
        }
        for (std::size_t s = 0; s < anfaenge.size(); ++s)
            gipfel[s] = suche.Wert(anfaenge[s]);
        intern::Parallel(
            lauf.Optionen_(), weiter.size(), faeden,
            [&](std::size_t i)
            {
                if (lauf.Abgebrochen())
                    return;
                Suche eigene(text, modell, lauf);
                gipfel[weiter[i]] = eigene.Steige(anfaenge[weiter[i]]);
            },
            ganz);
    }
    lauf.Melde(anteilBis);
    for (std::size_t s = 0; s < anfaenge.size() && !lauf.Abgebrochen(); ++s)
        merke(anfaenge[s], "", gipfel[s]);
    if (lauf.Abgebrochen())
        ergebnis.abgebrochen = true;

    // The shortest keyword of each alphabet, and its cost as a choice of letters.
    std::vector<Fund> funde;
    for (const auto& o : optima)
    {
        Fund fund;
        fund.alphabet = Alphabettext(o.wort);
        fund.schluessel = KuerzestesSchluesselwort(fund.alphabet);
        if (!o.wortText.empty() && AlsWort(o.wortText) == AlsWort(fund.schluessel))
            fund.wort = o.wortText;
        else if (!o.wortText.empty() && BildeSchluesselalphabet(o.wortText) == fund.alphabet)
            fund.wort = o.wortText;
        const double buchstabenKosten = static_cast<double>(fund.schluessel.size()) * kLn26;
        const double wortKosten =
            fund.wort.empty() ? buchstabenKosten
                              : std::log(static_cast<double>(modell.Daten().woerterLaenge) / 8.0);
        // The search left the word pairs out; the total that competes with the other
        // methods holds them.
        fund.gesamt = text.Bewerte(modell, o.klar.data()) - std::min(buchstabenKosten, wortKosten);
        fund.klar = o.klar;
        funde.push_back(std::move(fund));
    }
    const auto nachGesamt = [](const Fund& a, const Fund& b) { return a.gesamt > b.gesamt; };
    std::sort(funde.begin(), funde.end(), nachGesamt);

    // The climbs leave out the word pairs and the key's cost, which the verdict counts: a
    // keyword one step from the best that reads the text better by the verdict's own score
    // ("BOX'S" for "BOY'S", one letter fewer) stayed below the climbs' notice. The best
    // climbs on under that score.
    if (!funde.empty() && !lauf.Abgebrochen())
    {
        Wort wort = AlsWort(funde.front().schluessel);
        auto gesamt = [&](const Wort& w)
        {
            suche.Wert(w);
            return text.Bewerte(modell, suche.Klar().data()) -
                   static_cast<double>(w.size()) * kLn26;
        };
        double wert = funde.front().gesamt;
        bool weiter = true;
        for (int schritt = 0; schritt < kNachpolitur && weiter && !lauf.Abgebrochen(); ++schritt)
        {
            weiter = false;
            Wort bester;
            double besterWert = wert;
            suche.Nachbarn(wort,
                           [&](const Wort& nachbar)
                           {
                               const double w = gesamt(nachbar);
                               if (w > besterWert + 1e-9)
                               {
                                   besterWert = w;
                                   bester = nachbar;
                               }
                           });
            if (!bester.empty())
            {
                wort = bester;
                wert = besterWert;
                weiter = true;
            }
        }
        suche.Wert(wort);
        if (wert > funde.front().gesamt + 1e-9 && suche.Klar() != funde.front().klar)
        {
            Fund fund;
            fund.alphabet = Alphabettext(wort);
            fund.schluessel = KuerzestesSchluesselwort(fund.alphabet);
            fund.klar = suche.Klar();
            fund.gesamt = text.Bewerte(modell, fund.klar.data()) -
                          static_cast<double>(fund.schluessel.size()) * kLn26;
            const auto gleich = std::find_if(funde.begin(), funde.end(),
                                             [&](const Fund& f) { return f.klar == fund.klar; });
            if (gleich == funde.end())
                funde.push_back(std::move(fund));
            else if (gleich->gesamt < fund.gesamt)
                *gleich = std::move(fund);
            std::sort(funde.begin(), funde.end(), nachGesamt);
        }
    }

    // Margin: the best rival among the other optima and the best's own neighbours.
    double marge = funde.size() > 1 ? funde[0].gesamt - funde[1].gesamt
                                    : std::numeric_limits<double>::infinity();
    const Wort bestesWort = AlsWort(funde[0].schluessel);
    const double besterWert = suche.Wert(bestesWort);
    const std::vector<uint8_t> besteKlar = suche.Klar();
    suche.Nachbarn(bestesWort,
                   [&](const Wort& nachbar)
                   {
                       const double w = suche.Wert(nachbar);
                       if (suche.Klar() != besteKlar)
                           marge = std::min(marge, besterWert - w);
                   });
    Beurteile(ergebnis, text, modell, funde[0].klar, funde[0].gesamt, marge, 30);
    ergebnis.kandidaten = Kandidaten(text, Methode::Schluesselwort, std::move(funde), modell.Art(),
                                     lauf.Optionen_().kandidatenzahl);
    ergebnis.schluessellaenge = static_cast<int>(ergebnis.kandidaten.front().schluessel.size());
    return ergebnis;
}

} // namespace analyse::intern

namespace analyse
{

const Knacker& Schluesselwortknacker()
{
    static const intern::Knackerzeile knacker(Methode::Schluesselwort, "schluesselwort", "",
                                              intern::Knackerzeile::Eingabe::Buchstaben, 0.35,
                                              &KnackeSchluesselwort, &intern::Monoalphabetisch);
    return knacker;
}

} // namespace analyse
