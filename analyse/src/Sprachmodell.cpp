#include "Sprachmodell.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace analyse::intern
{

namespace
{

std::vector<float> Entpacke(const char* tabelle, std::size_t laenge)
{
    std::vector<float> werte(laenge);
    for (std::size_t i = 0; i < laenge; ++i)
        werte[i] = -static_cast<float>(static_cast<unsigned char>(tabelle[i]) / daten::kSkala);
    return werte;
}

constexpr std::size_t kS = daten::kSymbole;

uint64_t Mische(uint64_t wert, const uint8_t* buchstaben, std::size_t anzahl)
{
    for (std::size_t i = 0; i < anzahl; ++i)
    {
        wert ^= static_cast<uint64_t>(buchstaben[i]) + 1;
        wert *= 1099511628211ull;
    }
    return wert;
}

uint64_t Streuwert(const uint8_t* buchstaben, std::size_t anzahl)
{
    uint64_t wert = Mische(1469598103934665603ull, buchstaben, anzahl);
    wert ^= wert >> 29;
    return wert == 0 ? 1 : wert;
}

uint64_t Paarstreuwert(const uint8_t* a, std::size_t na, const uint8_t* b, std::size_t nb)
{
    constexpr uint8_t kZwischen = 27;
    uint64_t wert = Mische(1469598103934665603ull, a, na);
    wert = Mische(wert, &kZwischen, 1);
    wert = Mische(wert, b, nb);
    wert ^= wert >> 31;
    return wert == 0 ? 1 : wert;
}

// Weight of a word pair's ln(seen / expected); 1 did better on Schleppnetz than 0.5 or 1.5.
constexpr double kPaargewicht = 1.0;

} // namespace

Sprachmodell::Sprachmodell(const daten::Modell& daten, Sprache sprache)
    : daten_(daten), sprache_(sprache), quad_(Entpacke(daten.quad, kS * kS * kS * kS)),
      tri_(Entpacke(daten.tri, kS * kS * kS)), bi_(Entpacke(daten.bi, kS * kS)),
      uni_(Entpacke(daten.uni, kS)), buchstabe_(26)
{
    for (std::size_t i = 0; i < 26; ++i)
        buchstabe_[i] = static_cast<float>(std::log(std::max(daten.anteile[i], 1e-6)));
    const std::string_view woerter(daten.wortschatz, daten.wortschatzLaenge);
    std::size_t anzahl = 0;
    for (char c : woerter)
        anzahl += c == '\n' ? 1 : 0;
    std::size_t groesse = 1024;
    while (groesse < 2 * anzahl)
        groesse *= 2;
    woerter_.assign(groesse, 0);
    maske_ = groesse - 1;
    werte_.assign(groesse, 0);
    std::vector<uint8_t> wort;
    for (char c : woerter)
    {
        if (c != '\n')
        {
            wort.push_back(static_cast<uint8_t>(c - 'A'));
            continue;
        }
        // The byte before the line end: ln(seen / expected by the n-grams), so that a word
        // the texts use far more often than its letters suggest ("HIER") beats one that
        // only fits them ("SIER").
        const double verhaeltnis =
            (static_cast<double>(static_cast<uint8_t>(wort.back() + 'A')) - 128) / 8;
        wort.pop_back();
        const uint64_t wert = Streuwert(wort.data(), wort.size());
        for (uint64_t i = wert & maske_;; i = (i + 1) & maske_)
            if (woerter_[i] == 0 || woerter_[i] == wert)
            {
                woerter_[i] = wert;
                werte_[i] = static_cast<float>(std::max(0.0, Wortbonus(wort.size()) + verhaeltnis));
                break;
            }
        wort.clear();
    }

    const std::string_view paare(daten.wortpaare, daten.wortpaareLaenge);
    anzahl = 0;
    for (char c : paare)
        anzahl += c == '\n' ? 1 : 0;
    groesse = 1024;
    while (groesse < 2 * anzahl)
        groesse *= 2;
    paare_.assign(groesse, 0);
    paarwerte_.assign(groesse, 0);
    paarmaske_ = groesse - 1;
    std::vector<uint8_t> erstes;
    for (char c : paare)
    {
        if (c == ' ')
        {
            erstes.swap(wort);
            wort.clear();
            continue;
        }
        if (c != '\n')
        {
            wort.push_back(static_cast<uint8_t>(c - 'A'));
            continue;
        }
        const double pmi = (static_cast<double>(static_cast<uint8_t>(wort.back() + 'A')) - 32) / 16;
        wort.pop_back();
        const uint64_t wert = Paarstreuwert(erstes.data(), erstes.size(), wort.data(), wort.size());
        for (uint64_t i = wert & paarmaske_;; i = (i + 1) & paarmaske_)
            if (paare_[i] == 0 || paare_[i] == wert)
            {
                paare_[i] = wert;
                paarwerte_[i] = static_cast<float>(kPaargewicht * pmi);
                break;
            }
        wort.clear();
        erstes.clear();
    }
}

double Sprachmodell::Paarwert(const uint8_t* a, std::size_t na, const uint8_t* b,
                              std::size_t nb) const
{
    const uint64_t wert = Paarstreuwert(a, na, b, nb);
    for (uint64_t i = wert & paarmaske_;; i = (i + 1) & paarmaske_)
    {
        if (paare_[i] == wert)
            return paarwerte_[i];
        if (paare_[i] == 0)
            return 0;
    }
}

double Wortbonus(std::size_t laenge)
{
    return 1.8 * static_cast<double>(laenge);
}

double Sprachmodell::Wortwert(const uint8_t* buchstaben, std::size_t anzahl) const
{
    const uint64_t wert = Streuwert(buchstaben, anzahl);
    for (uint64_t i = wert & maske_;; i = (i + 1) & maske_)
    {
        if (woerter_[i] == wert)
            return werte_[i];
        if (woerter_[i] == 0)
            return 0;
    }
}

const Sprachmodell& Sprachmodell::Von(Sprache sprache)
{
    // Built on first use; C++ makes the two initialisations thread-safe.
    if (sprache == Sprache::Deutsch)
    {
        static const Sprachmodell deutsch(daten::kDeutsch, Sprache::Deutsch);
        return deutsch;
    }
    static const Sprachmodell englisch(daten::kEnglisch, Sprache::Englisch);
    return englisch;
}

Chiffretext::Chiffretext(const Zeilenliste& text)
{
    const int32_t anzahl = text.Anzahl();
    zeilen_.reserve(static_cast<std::size_t>(std::max(anzahl, 0)));
    strom_.push_back(daten::kTrenner);
    for (int32_t i = 0; i < anzahl; ++i)
    {
        zeilen_.push_back(text.Zeile(i));
        for (const char zeichen : zeilen_.back())
        {
            const unsigned char c = Gross(static_cast<unsigned char>(zeichen));
            if (c >= 'A' && c <= 'Z')
            {
                strompos_.push_back(static_cast<uint32_t>(strom_.size()));
                strom_.push_back(static_cast<uint32_t>(daten::kSymbole + wert_.size()));
                stelle_.push_back(static_cast<uint32_t>(zeichen_.size()));
                wert_.push_back(static_cast<uint8_t>(c - 'A'));
            }
            else if (c >= 128)
                strom_.push_back(daten::kFremd);
            else if (strom_.back() != daten::kTrenner)
                strom_.push_back(daten::kTrenner);
            zeichen_.push_back(c);
        }
        // A line break separates words like a blank but takes no key position.
        if (strom_.back() != daten::kTrenner)
            strom_.push_back(daten::kTrenner);
    }
    wortVon_.assign(wert_.size(), -1);
    laufVon_.assign(wert_.size(), 0);
    for (std::size_t b = 0; b < wert_.size();)
    {
        std::size_t e = b + 1;
        while (e < wert_.size() && strompos_[e] == strompos_[e - 1] + 1)
            ++e;
        for (std::size_t k = b; k < e; ++k)
            laufVon_[k] = static_cast<uint32_t>(laeufe_.size());
        laeufe_.emplace_back(static_cast<uint32_t>(b), static_cast<uint32_t>(e - b));
        if (e - b >= 3)
        {
            for (std::size_t k = b; k < e; ++k)
                wortVon_[k] = static_cast<int32_t>(woerter_.size());
            woerter_.emplace_back(static_cast<uint32_t>(b), static_cast<uint32_t>(e - b));
        }
        b = e;
    }
}

double Chiffretext::Woerter(const Sprachmodell& modell, const uint8_t* klar,
                            const std::vector<uint32_t>& woerter) const
{
    double summe = 0;
    for (const uint32_t w : woerter)
        summe += modell.Wortwert(klar + woerter_[w].first, woerter_[w].second);
    return summe;
}

double Chiffretext::Paare(const Sprachmodell& modell, const uint8_t* klar,
                          const std::vector<uint32_t>& paare) const
{
    double summe = 0;
    for (const uint32_t p : paare)
    {
        const auto& [a, na] = laeufe_[p];
        const auto& [b, nb] = laeufe_[p + 1];
        summe += modell.Paarwert(klar + a, na, klar + b, nb);
    }
    return summe;
}

double Chiffretext::Bewerte(const Sprachmodell& modell, const uint8_t* klar, bool paare) const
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
    for (std::size_t i = 3; i < n; ++i)
    {
        const uint32_t d = symbol(i);
        summe += modell.Quad(((a * kS + b) * kS + c) * kS + d);
        a = b;
        b = c;
        c = d;
    }
    for (const auto& [anfang, anzahl] : woerter_)
        summe += modell.Wortwert(klar + anfang, anzahl);
    for (std::size_t p = 0; paare && p + 1 < laeufe_.size(); ++p)
    {
        const auto& [a, na] = laeufe_[p];
        const auto& [b, nb] = laeufe_[p + 1];
        summe += modell.Paarwert(klar + a, na, klar + b, nb);
    }
    return summe;
}

double Chiffretext::BewerteFenster(const Sprachmodell& modell, const uint8_t* klar,
                                   const Bereich& bereich) const
{
    const auto& enden = bereich.enden;
    auto symbol = [&](std::size_t i)
    {
        const uint32_t eintrag = strom_[i];
        return eintrag < kS ? eintrag : klar[eintrag - kS];
    };
    double summe = 0;
    for (const uint32_t i : enden)
    {
        if (i >= 3)
            summe += modell.Quad(((symbol(i - 3) * kS + symbol(i - 2)) * kS + symbol(i - 1)) * kS +
                                 symbol(i));
        else if (i == 2)
            summe += modell.Tri((symbol(0) * kS + symbol(1)) * kS + symbol(2));
        else if (i == 1)
            summe += modell.Bi(symbol(0) * kS + symbol(1));
    }
    return summe + Woerter(modell, klar, bereich.woerter) + Paare(modell, klar, bereich.paare);
}

Bereich Chiffretext::Fenster(const std::vector<uint32_t>& buchstaben, bool mitPaaren) const
{
    Bereich bereich;
    auto& enden = bereich.enden;
    enden.reserve(buchstaben.size() * 4);
    for (const uint32_t b : buchstaben)
        for (uint32_t k = 0; k < 4; ++k)
            if (strompos_[b] + k < strom_.size())
                enden.push_back(strompos_[b] + k);
    std::sort(enden.begin(), enden.end());
    enden.erase(std::unique(enden.begin(), enden.end()), enden.end());
    for (const uint32_t b : buchstaben)
        if (wortVon_[b] >= 0)
            bereich.woerter.push_back(static_cast<uint32_t>(wortVon_[b]));
    std::sort(bereich.woerter.begin(), bereich.woerter.end());
    bereich.woerter.erase(std::unique(bereich.woerter.begin(), bereich.woerter.end()),
                          bereich.woerter.end());
    auto& paare = bereich.paare;
    for (const uint32_t b : buchstaben)
    {
        if (!mitPaaren)
            break;
        const uint32_t lauf = laufVon_[b];
        if (lauf > 0)
            paare.push_back(lauf - 1);
        if (lauf + 1 < laeufe_.size())
            paare.push_back(lauf);
    }
    std::sort(paare.begin(), paare.end());
    paare.erase(std::unique(paare.begin(), paare.end()), paare.end());
    return bereich;
}

Bereich Chiffretext::Vereinige(const Bereich& a, const Bereich& b)
{
    Bereich summe;
    std::set_union(a.enden.begin(), a.enden.end(), b.enden.begin(), b.enden.end(),
                   std::back_inserter(summe.enden));
    std::set_union(a.woerter.begin(), a.woerter.end(), b.woerter.begin(), b.woerter.end(),
                   std::back_inserter(summe.woerter));
    std::set_union(a.paare.begin(), a.paare.end(), b.paare.begin(), b.paare.end(),
                   std::back_inserter(summe.paare));
    return summe;
}

} // namespace analyse::intern
