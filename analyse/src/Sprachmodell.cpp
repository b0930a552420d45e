#include "Sprachmodell.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string_view>

namespace analyse::intern
{

namespace
{

constexpr std::size_t kS = daten::kSymbole;

// The cache's share g of a word's probability, and the most a repetition may add (nats);
// g from 0.1 to 10 did alike on Schleppnetz, the cap keeps a repeated name from outweighing
// the rest of the text.
constexpr double kCacheanteil = 0.1;
constexpr double kCachegrenze = 10;

// A compound's share of what its two words add on their own.
constexpr double kZusammengesetzt = 0.7;

} // namespace

Sprachmodell::Sprachmodell(const daten::Modell& daten, Sprache sprache)
    : daten_(daten), sprache_(sprache), quad_(daten.quad), tri_(daten.tri), bi_(daten.bi),
      uni_(daten.uni), woerter_(daten.wortschatz), maske_(daten.wortschatzGroesse - 1),
      wortfilter_(daten.wortfilter, daten.wortfilterBloecke), paare_(daten.paare),
      paarmaske_(daten.paareGroesse - 1), paarfilter_(daten.paarfilter, daten.paarfilterBloecke),
      basis_(daten.basis), hoch_(daten.hoch), hochmaske_(daten.hochGroesse - 1),
      hochschieben_(daten.hochschieben),
      laengstesWort_(daten.laengstesWort != 0 ? daten.laengstesWort : UINT32_MAX)
{
    for (int b = 0; b < 256; ++b)
        stufe_[b] = -static_cast<float>(b / daten::kSkala);
    for (std::size_t i = 0; i < 26; ++i)
        buchstabe_[i] = static_cast<float>(std::log(std::max(daten.kennzahlen->anteile[i], 1e-6)));
}

double Sprachmodell::Paarwert(uint64_t a, uint64_t b) const
{
    const uint64_t wert = daten::Paarstreuwert(a, b);
    if (!paarfilter_.Vielleicht(wert))
        return 0;
    for (uint64_t i = wert & paarmaske_;; i = (i + 1) & paarmaske_)
    {
        if (paare_[i].streu == wert)
            return paare_[i].wert;
        if (paare_[i].streu == 0)
            return 0;
    }
}

double Sprachmodell::Wortlogp(const uint8_t* buchstaben, std::size_t anzahl) const
{
    std::size_t a = 0, b = 0, c = daten::kTrenner;
    double summe = 0;
    for (std::size_t i = 0; i <= anzahl; ++i)
    {
        const std::size_t d = i < anzahl ? buchstaben[i] : daten::kTrenner;
        summe += i == 0   ? Bi(c * kS + d)
                 : i == 1 ? Tri((b * kS + c) * kS + d)
                          : Quad(((a * kS + b) * kS + c) * kS + d);
        a = b;
        b = c;
        c = d;
    }
    return summe;
}

uint64_t Sprachmodell::Laufstreuwert(const uint8_t* buchstaben, std::size_t anzahl)
{
    return daten::Streuwert(buchstaben, anzahl);
}

double Sprachmodell::Wortwert(uint64_t wert) const
{
    if (!wortfilter_.Vielleicht(wert))
        return 0;
    for (uint64_t i = wert & maske_;; i = (i + 1) & maske_)
    {
        if (woerter_[i].streu == wert)
            return woerter_[i].wert;
        if (woerter_[i].streu == 0)
            return 0;
    }
}

double Sprachmodell::Zusammensetzung(const uint8_t* buchstaben, std::size_t anzahl) const
{
    // German joins words into one ("EISBERGSALAT", "PILZSUPPE"), which no word list holds
    // whole: two words of the vocabulary, perhaps with a linking 'S' between, count as a word
    // of less weight. Parts of four letters or more: of three, nearly any run splits.
    // Neither part is longer than the vocabulary's longest word: a long run without blanks
    // (random letters) is no compound, and each part looked up is a cache miss.
    constexpr std::size_t kTeil = 4;
    const std::size_t laengst = laengstesWort_;
    if (anzahl < 2 * kTeil || anzahl > 2 * laengst + 1)
        return 0;
    const std::size_t ab = anzahl > laengst + 1 ? anzahl - laengst - 1 : 0;
    double bester = 0;
    uint64_t anfang = daten::kStreuanfang;
    for (std::size_t i = 0; i < kTeil - 1; ++i)
        anfang = daten::StreuwertWeiter(anfang, buchstaben[i]);
    for (std::size_t i = kTeil; i + kTeil <= anzahl && i <= laengst; ++i)
    {
        anfang = daten::StreuwertWeiter(anfang, buchstaben[i - 1]);
        if (i < ab)
            continue;
        const double vorn = Wortwert(daten::StreuwertEnde(anfang));
        if (vorn <= 0)
            continue;
        for (std::size_t fuge = 0; fuge < 2; ++fuge)
        {
            if (fuge == 1 && (buchstaben[i] != 'S' - 'A' || i + 1 + kTeil > anzahl))
                break;
            if (anzahl - i - fuge > laengst)
                continue;
            const double hinten = Wortwert(Laufstreuwert(buchstaben + i + fuge, anzahl - i - fuge));
            if (hinten > 0)
                bester = std::max(bester, kZusammengesetzt * (vorn + hinten));
        }
    }
    return bester;
}

Chiffretext::Chiffretext(const Zeilenliste& text)
{
    const int32_t anzahl = text.Anzahl();
    zeilen_.reserve(static_cast<std::size_t>(std::max(anzahl, 0)));
    strom_.push_back(daten::kTrenner);
    // For each letter: the mark right after it in its line, and (for a run's first letter)
    // the last mark before it with only blanks and line breaks between (an umlaut, a digit
    // or any other character in between clears it, as in the generator).
    std::vector<unsigned char> danach, davor;
    // Per line the index its letters start at.
    std::vector<uint32_t> erste;
    unsigned char marke = 0;
    for (int32_t i = 0; i < anzahl; ++i)
    {
        zeilen_.push_back(text.Zeile(i));
        bool nachBuchstabe = false;
        erste.push_back(static_cast<uint32_t>(wert_.size()));
        for (const char zeichen : zeilen_.back())
        {
            const unsigned char c = Gross(static_cast<unsigned char>(zeichen));
            const bool buchstabe = c >= 'A' && c <= 'Z';
            if (buchstabe)
            {
                strompos_.push_back(static_cast<uint32_t>(strom_.size()));
                strom_.push_back(static_cast<uint32_t>(daten::kSymbole + wert_.size()));
                stelle_.push_back(static_cast<uint32_t>(zeichen_.size()));
                wert_.push_back(static_cast<uint8_t>(c - 'A'));
                danach.push_back(0);
                davor.push_back(marke);
                marke = 0;
            }
            else
            {
                const bool satzzeichen = c < 128 && daten::IstSatzzeichen(c);
                if (nachBuchstabe && satzzeichen)
                    danach.back() = c;
                if (satzzeichen)
                    marke = c;
                else if (c != ' ' && c != '\t')
                    marke = 0;
                if (c >= 128)
                    strom_.push_back(daten::kFremd);
                else if (strom_.back() != daten::kTrenner)
                    strom_.push_back(daten::kTrenner);
            }
            nachBuchstabe = buchstabe;
            zeichen_.push_back(c);
        }
        // A line break separates words like a blank but takes no key position.
        if (strom_.back() != daten::kTrenner)
            strom_.push_back(daten::kTrenner);
    }
    laufVon_.assign(wert_.size(), 0);
    auto markenwert = [](unsigned char c)
    {
        const auto wert = static_cast<uint8_t>(c - 'A');
        return c == 0 ? uint64_t{0} : Sprachmodell::Laufstreuwert(&wert, 1);
    };
    for (std::size_t b = 0; b < wert_.size();)
    {
        std::size_t e = b + 1;
        while (e < wert_.size() && strompos_[e] == strompos_[e - 1] + 1)
            ++e;
        for (std::size_t k = b; k < e; ++k)
            laufVon_[k] = static_cast<uint32_t>(laeufe_.size());
        laeufe_.emplace_back(static_cast<uint32_t>(b), static_cast<uint32_t>(e - b));
        marken_.emplace_back(markenwert(davor[b]), markenwert(danach[e - 1]));
        b = e;
    }
    zeilenanfang_.assign(laeufe_.size(), 0);
    for (const uint32_t b : erste)
        if (b < wert_.size())
            zeilenanfang_[laufVon_[b]] = 1;
    Satzanfaenge();
}

void Chiffretext::Satzanfaenge()
{
    // As the generator reads its texts: a sentence starts where the text does, after '.',
    // '!', '?' or ':' and after a line that is only '%'; it ends at the next '.', '!' or '?'.
    satzenden_.assign(laeufe_.size(), 0);
    std::size_t lauf = 0;
    bool anfang = true;
    std::size_t erstes = laeufe_.size();
    for (const std::string& zeile : zeilen_)
    {
        bool imLauf = false;
        for (std::size_t i = 0; i < zeile.size(); ++i)
        {
            const unsigned char c = Gross(static_cast<unsigned char>(zeile[i]));
            if (c >= 'A' && c <= 'Z')
            {
                if (!imLauf && anfang)
                {
                    erstes = lauf;
                    anfang = false;
                }
                lauf += imLauf ? 0u : 1u;
                imLauf = true;
                continue;
            }
            imLauf = false;
            if (c == '.' || c == '!' || c == '?')
            {
                if (erstes < laeufe_.size())
                {
                    const auto wert = static_cast<uint8_t>(c - 'A');
                    const uint8_t marke[2] = {wert, wert};
                    satzenden_[erstes] = Sprachmodell::Laufstreuwert(marke, 2);
                }
                erstes = laeufe_.size();
                anfang = true;
            }
            else if (c == ':' || (c == '%' && zeile.size() == 1))
            {
                erstes = laeufe_.size();
                anfang = true;
            }
        }
    }
}

double Chiffretext::Laufwert(const Sprachmodell& modell, const uint8_t* klar, uint32_t lauf,
                             uint64_t streu) const
{
    const double wert = modell.Wortwert(streu);
    if (wert > 0)
        return wert;
    const auto& [anfang, anzahl] = laeufe_[lauf];
    return modell.Zusammensetzung(klar + anfang, anzahl);
}

double Chiffretext::Markenwert(const Sprachmodell& modell, uint32_t lauf, uint64_t streu) const
{
    static const uint64_t zeilenmarke = []
    {
        const auto wert = static_cast<uint8_t>(daten::kZeilenmarke - 'A');
        return Sprachmodell::Laufstreuwert(&wert, 1);
    }();
    const auto& [vor, nach] = marken_[lauf];
    const uint64_t satz = satzenden_[lauf];
    return (vor != 0 ? modell.Paarwert(vor, streu) : 0) +
           (nach != 0 ? modell.Paarwert(streu, nach) : 0) +
           (satz != 0 ? modell.Paarwert(satz, streu) : 0) +
           (zeilenanfang_[lauf] != 0 ? modell.Paarwert(zeilenmarke, streu) : 0);
}

namespace
{

// Sorted, each value once.
void Einmal(std::vector<uint32_t>& werte)
{
    std::sort(werte.begin(), werte.end());
    werte.erase(std::unique(werte.begin(), werte.end()), werte.end());
}

// The runs' hashes of one score; a score runs on one thread and calls no other score.
std::vector<uint64_t>& Streupuffer(std::size_t anzahl)
{
    thread_local std::vector<uint64_t> puffer;
    if (puffer.size() < anzahl)
        puffer.resize(anzahl);
    return puffer;
}

} // namespace

double Chiffretext::Bewerte(const Sprachmodell& modell, const uint8_t* klar, bool paare,
                            bool wiederholungen) const
{
    const std::size_t n = strom_.size();
    if (n < 2)
        return 0;
    auto symbol = [&](std::size_t i)
    {
        const uint32_t eintrag = strom_[i];
        return eintrag < kS ? eintrag : klar[eintrag - kS];
    };
    // The stream opens with a separator and holds at least one more symbol.
    uint32_t a = symbol(0), b = symbol(1);
    double summe = modell.Bi(a * kS + b);
    if (n < 3)
        return summe;
    uint32_t c = symbol(2);
    summe += modell.Tri((a * kS + b) * kS + c);
    // The whole text's score reads the long-context model from the sixth symbol on.
    const std::size_t ende = paare ? std::min<std::size_t>(n, 5) : n;
    uint32_t code = (a << 10) | (b << 5) | c;
    for (std::size_t i = 3; i < ende; ++i)
    {
        const uint32_t d = symbol(i);
        summe += modell.Quad(((a * kS + b) * kS + c) * kS + d);
        code = (code << 5) | d;
        a = b;
        b = c;
        c = d;
    }
    for (std::size_t i = ende; i < n; ++i)
    {
        code = ((code << 5) | symbol(i)) & ((1u << 30) - 1);
        summe += modell.Sechs(code);
    }
    auto& streu = Streupuffer(laeufe_.size());
    for (std::size_t l = 0; l < laeufe_.size(); ++l)
    {
        const auto& [anfang, anzahl] = laeufe_[l];
        streu[l] = Sprachmodell::Laufstreuwert(klar + anfang, anzahl);
        if (anzahl >= kWortlaenge)
            summe += Laufwert(modell, klar, static_cast<uint32_t>(l), streu[l]);
    }
    if (!paare)
        return summe;
    for (std::size_t l = 0; l + 1 < laeufe_.size(); ++l)
        summe += modell.Paarwert(streu[l], streu[l + 1]);
    for (std::size_t l = 0; l < laeufe_.size(); ++l)
        summe += Markenwert(modell, static_cast<uint32_t>(l), streu[l]);
    return wiederholungen ? summe + Wiederholungen(modell, klar, streu.data()) : summe;
}

double Chiffretext::Wiederholungen(const Sprachmodell& modell, const uint8_t* klar,
                                   const uint64_t* streu) const
{
    std::vector<std::pair<uint64_t, uint32_t>> woerter;
    for (uint32_t l = 0; l < laeufe_.size(); ++l)
        if (laeufe_[l].second >= kWortlaenge)
            woerter.emplace_back(streu[l], l);
    std::sort(woerter.begin(), woerter.end());
    const double laeufe = static_cast<double>(laeufe_.size());
    double summe = 0;
    for (std::size_t i = 0; i < woerter.size();)
    {
        std::size_t j = i + 1;
        while (j < woerter.size() && woerter[j].first == woerter[i].first)
            ++j;
        if (j - i >= 2)
        {
            // A cache beside the model: P = (1 - g) P_model + g * (other occurrences) / runs, so
            // a rare word gains much by its repetition and a common one little.
            const auto& [anfang, anzahl] = laeufe_[woerter[i].second];
            const double logp = modell.Wortlogp(klar + anfang, anzahl);
            const double andere = static_cast<double>(j - i - 1);
            const double bonus = std::log1p(kCacheanteil * andere / laeufe * std::exp(-logp));
            summe += static_cast<double>(j - i) * std::min(bonus, kCachegrenze);
        }
        i = j;
    }
    return summe;
}

double Chiffretext::BewerteFenster(const Sprachmodell& modell, const uint8_t* klar,
                                   const Bereich& bereich) const
{
    auto symbol = [&](std::size_t i)
    {
        const uint32_t eintrag = strom_[i];
        return eintrag < kS ? eintrag : klar[eintrag - kS];
    };
    double summe = 0;
    if (bereich.lang)
        for (const uint32_t i : bereich.enden)
        {
            if (i < 5)
                continue;
            uint32_t code = 0;
            for (uint32_t k = i - 5; k <= i; ++k)
                code = (code << 5) | symbol(k);
            summe += modell.Sechs(code);
        }
    for (const uint32_t i : bereich.enden)
    {
        if (bereich.lang && i >= 5)
            continue;
        if (i >= 3)
            summe += modell.Quad(((symbol(i - 3) * kS + symbol(i - 2)) * kS + symbol(i - 1)) * kS +
                                 symbol(i));
        else if (i == 2)
            summe += modell.Tri((symbol(0) * kS + symbol(1)) * kS + symbol(2));
        else if (i == 1)
            summe += modell.Bi(symbol(0) * kS + symbol(1));
    }
    // A repetition may pair a changed word with any other in the text, so with the
    // repetitions every run is hashed and the region's runs are read from those. Its own
    // buffer: `streu` holds the region's runs only.
    thread_local std::vector<uint64_t> alle;
    if (bereich.wiederholungen)
    {
        alle.resize(laeufe_.size());
        for (std::size_t l = 0; l < laeufe_.size(); ++l)
            alle[l] = Sprachmodell::Laufstreuwert(klar + laeufe_[l].first, laeufe_[l].second);
    }
    auto& streu = Streupuffer(bereich.laeufe.size());
    for (std::size_t k = 0; k < bereich.laeufe.size(); ++k)
    {
        const uint32_t lauf = bereich.laeufe[k];
        streu[k] = bereich.wiederholungen ? alle[lauf]
                                          : Sprachmodell::Laufstreuwert(klar + laeufe_[lauf].first,
                                                                        laeufe_[lauf].second);
    }
    for (const uint32_t k : bereich.wortStellen)
        summe += Laufwert(modell, klar, bereich.laeufe[k], streu[k]);
    for (const uint32_t k : bereich.paarStellen)
        summe += modell.Paarwert(streu[k], streu[k + 1]);
    for (const uint32_t k : bereich.eigeneStellen)
        summe += Markenwert(modell, bereich.laeufe[k], streu[k]);
    if (bereich.wiederholungen)
        summe += Wiederholungen(modell, klar, alle.data());
    return summe;
}

void Chiffretext::Ordne(Bereich& bereich)
{
    auto& laeufe = bereich.laeufe;
    laeufe = bereich.woerter;
    laeufe.insert(laeufe.end(), bereich.eigene.begin(), bereich.eigene.end());
    for (const uint32_t p : bereich.paare)
    {
        laeufe.push_back(p);
        laeufe.push_back(p + 1);
    }
    Einmal(laeufe);
    auto stelle = [&](uint32_t lauf)
    {
        return static_cast<uint32_t>(std::lower_bound(laeufe.begin(), laeufe.end(), lauf) -
                                     laeufe.begin());
    };
    bereich.wortStellen.clear();
    for (const uint32_t w : bereich.woerter)
        bereich.wortStellen.push_back(stelle(w));
    bereich.eigeneStellen.clear();
    for (const uint32_t w : bereich.eigene)
        bereich.eigeneStellen.push_back(stelle(w));
    // Both runs of a pair are in the list, so the second follows the first.
    bereich.paarStellen.clear();
    for (const uint32_t p : bereich.paare)
        bereich.paarStellen.push_back(stelle(p));
}

Bereich Chiffretext::Fenster(const std::vector<uint32_t>& buchstaben, bool mitPaaren,
                             bool ganz) const
{
    Bereich bereich;
    bereich.lang = ganz;
    bereich.wiederholungen = ganz;
    mitPaaren = mitPaaren || ganz;
    const uint32_t weite = ganz ? 6 : 4;
    auto& enden = bereich.enden;
    enden.reserve(buchstaben.size() * weite);
    for (const uint32_t b : buchstaben)
        for (uint32_t k = 0; k < weite; ++k)
            if (strompos_[b] + k < strom_.size())
                enden.push_back(strompos_[b] + k);
    Einmal(enden);
    // Words, marks and pairs all follow from the runs that hold the letters.
    std::vector<uint32_t> laeufe;
    laeufe.reserve(buchstaben.size());
    for (const uint32_t b : buchstaben)
        laeufe.push_back(laufVon_[b]);
    Einmal(laeufe);
    for (const uint32_t l : laeufe)
        if (laeufe_[l].second >= kWortlaenge)
            bereich.woerter.push_back(l);
    if (mitPaaren)
    {
        for (const uint32_t l : laeufe)
        {
            if (l > 0)
                bereich.paare.push_back(l - 1);
            if (l + 1 < laeufe_.size())
                bereich.paare.push_back(l);
        }
        Einmal(bereich.paare);
        bereich.eigene = std::move(laeufe);
    }
    Ordne(bereich);
    return bereich;
}

std::vector<Bereich> Chiffretext::Stufen(const std::vector<int32_t>& gruppeVon, int gruppen) const
{
    std::vector<Bereich> stufen(static_cast<std::size_t>(std::max(gruppen, 0)));
    auto gruppe = [&](uint32_t position)
    {
        const uint32_t eintrag = strom_[position];
        return eintrag < kS ? -1 : gruppeVon[eintrag - kS];
    };
    for (uint32_t e = 1; e < strom_.size(); ++e)
    {
        int32_t hoechste = -1;
        for (uint32_t k = e >= 3 ? e - 3 : 0; k <= e; ++k)
            hoechste = std::max(hoechste, gruppe(k));
        if (hoechste >= 0)
            stufen[static_cast<std::size_t>(hoechste)].enden.push_back(e);
    }
    auto laufGruppe = [&](uint32_t lauf)
    {
        int32_t hoechste = -1;
        const auto& [anfang, anzahl] = laeufe_[lauf];
        for (uint32_t b = anfang; b < anfang + anzahl; ++b)
            hoechste = std::max(hoechste, gruppeVon[b]);
        return hoechste;
    };
    for (uint32_t l = 0; l < laeufe_.size(); ++l)
    {
        const int32_t g = laufGruppe(l);
        if (g >= 0 && laeufe_[l].second >= kWortlaenge)
            stufen[static_cast<std::size_t>(g)].woerter.push_back(l);
        if (g >= 0)
            stufen[static_cast<std::size_t>(g)].eigene.push_back(l);
        if (l + 1 < laeufe_.size())
        {
            const int32_t h = std::max(g, laufGruppe(l + 1));
            if (h >= 0)
                stufen[static_cast<std::size_t>(h)].paare.push_back(l);
        }
    }
    for (auto& stufe : stufen)
        Ordne(stufe);
    return stufen;
}

Bereich Chiffretext::Vereinige(const Bereich& a, const Bereich& b)
{
    Bereich summe;
    summe.lang = a.lang && b.lang;
    summe.wiederholungen = a.wiederholungen && b.wiederholungen;
    std::set_union(a.enden.begin(), a.enden.end(), b.enden.begin(), b.enden.end(),
                   std::back_inserter(summe.enden));
    std::set_union(a.woerter.begin(), a.woerter.end(), b.woerter.begin(), b.woerter.end(),
                   std::back_inserter(summe.woerter));
    std::set_union(a.paare.begin(), a.paare.end(), b.paare.begin(), b.paare.end(),
                   std::back_inserter(summe.paare));
    std::set_union(a.eigene.begin(), a.eigene.end(), b.eigene.begin(), b.eigene.end(),
                   std::back_inserter(summe.eigene));
    Ordne(summe);
    return summe;
}

} // namespace analyse::intern
