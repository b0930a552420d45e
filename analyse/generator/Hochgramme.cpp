#include "Hochgramme.h"

#include "../src/Modelldaten.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace generator
{

namespace
{

constexpr int kS = analyse::daten::kSymbole;

Code Maske(int ordnung)
{
    return (Code{1} << (5 * ordnung)) - 1;
}

// The counts that order k smooths with: plain counts at the top, and below it in how many
// contexts an n-gram was seen ("FRANCISCO" is frequent, but only after "SAN").
struct Stufe
{
    std::unordered_map<Code, double> zahl;
    std::array<double, 4> abzug{}; // discount for counts 1, 2 and 3 or more (index 1..3)
    struct Kontext
    {
        double summe = 0, gewicht = 0; // weight: the discounted mass, before dividing by summe
    };
    std::unordered_map<Code, Kontext> kontexte;
};

std::array<double, 4> Abzuege(const std::unordered_map<Code, double>& zahl)
{
    std::array<double, 5> n{};
    for (const auto& [code, c] : zahl)
        if (c <= 4)
            n[static_cast<std::size_t>(c)] += 1;
    if (n[1] == 0 || n[2] == 0 || n[3] == 0 || n[4] == 0)
        return {0, 0.5, 1.0, 1.5};
    const double y = n[1] / (n[1] + 2 * n[2]);
    return {0, 1 - 2 * y * n[2] / n[1], 2 - 3 * y * n[3] / n[2], 3 - 4 * y * n[4] / n[3]};
}

double Abzug(const Stufe& stufe, double c)
{
    return stufe.abzug[static_cast<std::size_t>(std::min(c, 3.0))];
}

} // namespace

void Hochgramme::Fuege(const std::vector<int>& strom)
{
    Code code = 0;
    for (std::size_t i = 0; i < strom.size(); ++i)
    {
        code = ((code << 5) | static_cast<Code>(strom[i])) & Maske(kOrdnung);
        // Order 1 is smoothed from the contexts of order 2 alone, never from its own counts.
        for (int k = 2; k <= kOrdnung && static_cast<std::size_t>(k) <= i + 1; ++k)
            ++zaehlung_[k][code & Maske(k)];
    }
}

Hochgramme::Ergebnis Hochgramme::Glaette() const
{
    std::array<Stufe, kOrdnung + 1> stufen;
    for (int k = 1; k <= kOrdnung; ++k)
    {
        Stufe& stufe = stufen[static_cast<std::size_t>(k)];
        if (k == kOrdnung)
            for (const auto& [code, c] : zaehlung_[k])
                stufe.zahl[code] = c;
        else
            for (const auto& [code, c] : zaehlung_[k + 1])
                stufe.zahl[code & Maske(k)] += 1;
        stufe.abzug = Abzuege(stufe.zahl);
        for (const auto& [code, c] : stufe.zahl)
        {
            auto& kontext = stufe.kontexte[code >> 5];
            kontext.summe += c;
            kontext.gewicht += Abzug(stufe, c);
        }
    }
    auto glatt = [&](int k, Code code, double tiefer)
    {
        const Stufe& stufe = stufen[static_cast<std::size_t>(k)];
        const auto kontext = stufe.kontexte.find(code >> 5);
        if (kontext == stufe.kontexte.end())
            return tiefer;
        const auto gesehen = stufe.zahl.find(code);
        const double c = gesehen == stufe.zahl.end() ? 0 : gesehen->second;
        return (std::max(c - Abzug(stufe, c), 0.0) + kontext->second.gewicht * tiefer) /
               kontext->second.summe;
    };

    // Orders 1..4 dense, each on the one below, the first on the uniform distribution.
    std::vector<double> p(1, 1.0);
    std::size_t groesse = 1;
    for (int k = 1; k <= 4; ++k)
    {
        std::vector<double> neu(groesse * kS);
        for (std::size_t i = 0; i < neu.size(); ++i)
        {
            // Index in base 28 to the packed code, and the lower order's index.
            Code code = 0;
            std::size_t rest = i, teiler = neu.size() / kS;
            for (int j = 0; j < k; ++j, teiler /= kS)
            {
                code = (code << 5) | static_cast<Code>(rest / teiler);
                rest %= teiler;
            }
            const double tiefer = k == 1 ? 1.0 / kS : p[i % groesse];
            neu[i] = glatt(k, code, tiefer);
        }
        p = std::move(neu);
        groesse *= kS;
    }
    Ergebnis ergebnis;
    ergebnis.basis.resize(p.size());
    for (std::size_t i = 0; i < p.size(); ++i)
        ergebnis.basis[i] = std::log(p[i]);

    auto basis = [&](Code code)
    {
        std::size_t index = 0;
        for (int j = 3; j >= 0; --j)
            index = index * kS + static_cast<std::size_t>((code >> (5 * j)) & 31);
        return p[index];
    };
    // P of the fifth order for any code, seen or not.
    auto fuenf = [&](Code code) { return glatt(5, code, basis(code & Maske(4))); };
    for (const auto& [code, c] : stufen[5].zahl)
        ergebnis.eintraege.emplace_back((1u << 30) | static_cast<uint32_t>(code),
                                        std::log(fuenf(code)));
    for (const auto& [code, c] : stufen[6].zahl)
        ergebnis.eintraege.emplace_back(static_cast<uint32_t>(code),
                                        std::log(glatt(6, code, fuenf(code & Maske(5)))));
    // Back-off weights: an unseen n-gram after a seen context gets the lower order's P times
    // this share (an unseen context passes the lower order's P through unchanged).
    for (int k = 5; k <= 6; ++k)
        for (const auto& [kontext, werte] : stufen[static_cast<std::size_t>(k)].kontexte)
            ergebnis.eintraege.emplace_back((k == 6 ? 2u << 30 : 3u << 30) |
                                                static_cast<uint32_t>(kontext),
                                            std::log(werte.gewicht / werte.summe));
    std::sort(ergebnis.eintraege.begin(), ergebnis.eintraege.end());
    return ergebnis;
}

} // namespace generator
