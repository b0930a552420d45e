// Letter statistics and key-length evidence, on the letters as the ciphers see them.
#include "Knacker.h"

#include <limits>
#include <unordered_map>

namespace analyse
{

namespace
{

void Zaehle(Statistik& statistik, std::string_view zeile)
{
    for (const char zeichen : zeile)
    {
        const unsigned char c = intern::Gross(static_cast<unsigned char>(zeichen));
        if (c >= 'A' && c <= 'Z')
        {
            ++statistik.anzahl[static_cast<std::size_t>(c - 'A')];
            ++statistik.buchstaben;
        }
    }
    statistik.zeichen += zeile.size();
}

void Schliesse(Statistik& statistik)
{
    if (statistik.buchstaben == 0)
        return;
    const auto n = static_cast<double>(statistik.buchstaben);
    double paare = 0;
    for (std::size_t i = 0; i < 26; ++i)
    {
        const auto k = static_cast<double>(statistik.anzahl[i]);
        statistik.anteil[i] = k / n;
        paare += k * (k - 1);
    }
    statistik.koinzidenzindex = n < 2 ? 0 : paare / (n * (n - 1));
}

} // namespace

Statistik Zaehle(const Zeilenliste& text)
{
    Statistik statistik;
    const int32_t anzahl = text.Anzahl();
    for (int32_t i = 0; i < anzahl; ++i)
        Zaehle(statistik, text.Zeile(i));
    statistik.zeilen = static_cast<uint64_t>(std::max(anzahl, 0));
    Schliesse(statistik);
    return statistik;
}

Statistik Zaehle(std::string_view text)
{
    Statistik statistik;
    // Line breaks (CR, LF or CR LF) part lines and count as no character.
    std::size_t anfang = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
    {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n')
            continue;
        Zaehle(statistik, text.substr(anfang, i - anfang));
        ++statistik.zeilen;
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
            ++i;
        anfang = i + 1;
    }
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        --statistik.zeilen;
    if (text.empty())
        statistik.zeilen = 0;
    Schliesse(statistik);
    return statistik;
}

const std::array<double, 26>& Referenzanteile(Sprache sprache)
{
    static const auto kAnteile = []
    {
        std::array<std::array<double, 26>, 2> anteile{};
        for (std::size_t i = 0; i < 26; ++i)
        {
            anteile[0][i] = daten::kDeutsch.anteile[i];
            anteile[1][i] = daten::kEnglisch.anteile[i];
        }
        return anteile;
    }();
    return kAnteile[sprache == Sprache::Deutsch ? 0 : 1];
}

double Referenzkoinzidenz(Sprache sprache)
{
    return sprache == Sprache::Deutsch ? daten::kDeutsch.koinzidenz : daten::kEnglisch.koinzidenz;
}

double ChiQuadrat(const Statistik& statistik, Sprache sprache)
{
    if (statistik.buchstaben == 0)
        return 0;
    const auto& anteile = Referenzanteile(sprache);
    const auto n = static_cast<double>(statistik.buchstaben);
    double chi = 0;
    for (std::size_t i = 0; i < 26; ++i)
    {
        const double erwartet = n * anteile[i];
        const double abweichung = static_cast<double>(statistik.anzahl[i]) - erwartet;
        chi += abweichung * abweichung / erwartet;
    }
    return chi;
}

std::vector<Laengenbeleg> Schluessellaengen(const Zeilenliste& chiffretext, int maxLaenge)
{
    return intern::Laengenbelege(intern::Chiffretext(chiffretext), maxLaenge);
}

namespace intern
{

std::vector<Laengenbeleg> Laengenbelege(const Chiffretext& text, int maxLaenge)
{
    const std::size_t l = static_cast<std::size_t>(std::max(1, maxLaenge));
    std::vector<Laengenbeleg> belege(l);
    const auto& zeichen = text.Zeichen();
    // Kasiski: distances between repeats of three letters in a row, counted in
    // characters, since the key moves on at every character.
    const std::size_t grenze = std::min<std::size_t>(zeichen.size(), 200000);
    std::unordered_map<uint32_t, std::size_t> zuletzt;
    std::vector<std::size_t> abstaende;
    for (std::size_t j = 0; j + 2 < grenze; ++j)
    {
        if (!(zeichen[j] >= 'A' && zeichen[j] <= 'Z' && zeichen[j + 1] >= 'A' &&
              zeichen[j + 1] <= 'Z' && zeichen[j + 2] >= 'A' && zeichen[j + 2] <= 'Z'))
            continue;
        const uint32_t schluessel = (static_cast<uint32_t>(zeichen[j]) << 16) |
                                    (static_cast<uint32_t>(zeichen[j + 1]) << 8) | zeichen[j + 2];
        const auto [eintrag, neu] = zuletzt.emplace(schluessel, j);
        if (!neu)
        {
            abstaende.push_back(j - eintrag->second);
            eintrag->second = j;
        }
    }
    for (std::size_t laenge = 1; laenge <= l; ++laenge)
    {
        auto& beleg = belege[laenge - 1];
        beleg.laenge = static_cast<int>(laenge);
        beleg.bewertung = std::numeric_limits<double>::quiet_NaN();
        for (const std::size_t abstand : abstaende)
            beleg.kasiski += abstand % laenge == 0 ? 1 : 0;
        std::vector<std::array<uint32_t, 26>> spalten(laenge, std::array<uint32_t, 26>{});
        for (std::size_t b = 0; b < text.Buchstaben(); ++b)
            ++spalten[text.Stelle()[b] % laenge][text.Wert()[b]];
        double summe = 0;
        int gezaehlt = 0;
        for (const auto& spalte : spalten)
        {
            double n = 0, paare = 0;
            for (const uint32_t k : spalte)
            {
                n += k;
                paare += static_cast<double>(k) * (static_cast<double>(k) - 1);
            }
            if (n >= 2)
            {
                summe += paare / (n * (n - 1));
                ++gezaehlt;
            }
        }
        beleg.koinzidenz = gezaehlt > 0 ? summe / gezaehlt : 0;
    }
    return belege;
}

} // namespace intern

} // namespace analyse
