// Each symbol takes a byte of its own; a text is scored by the character model, every term
// of which looks at the bytes three before and two after its place. A change of one symbol
// therefore touches only the terms near its places, and a search can try every byte for
// every symbol many times. First only the classes count (which letter, not its case), where
// two symbols may share a letter: climbs from the frequencies, and again from the best so far
// shaken a little. Then the bytes under the whole model: annealing with swaps and rings of
// three, and a last climb.
#include "Zahlensubstitution.h"

#include "Sprachmodell.h"
#include "Zeichenmodell.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <random>

namespace analyse::intern
{

namespace
{

using namespace daten;
constexpr std::size_t kK = kZeichenklassen;
// Before the text's first byte and after its last stand line ends.
constexpr std::size_t kVorn = 3, kHinten = 2;

// Kinds of bytes that Zustand tells apart, each with a byte that stands for it.
constexpr std::size_t kArten = 10;
constexpr unsigned char kVertreter[kArten] = {'\n', ' ', '.', ':', 'a', ',', 'A', '-', '"', '#'};

uint8_t Art(unsigned char b)
{
    if (b == '\n' || b == '\r')
        return 0;
    if (b == ' ' || b == '\t')
        return 1;
    if (b == '.' || b == '!' || b == '?')
        return 2;
    if (b == ':')
        return 3;
    if (IstKleinByte(b))
        return 4;
    if (b == ',' || b == ';')
        return 5;
    if (IstGrossByte(b))
        return 6;
    if (b == '-')
        return 7;
    if (b == '"' || b == '(' || b == '\'')
        return 8;
    return 9;
}

class Loeser
{
public:
    Loeser(const Sprachmodell& modell, const std::vector<int>& strom, int anzahl)
        : quad_(modell.Daten().zeichen), fall_(quad_ + kZeichenQuad),
          einzeln_(fall_ + kZeichenFall), haeufig_(einzeln_ + 256), n_(strom.size()),
          k_(static_cast<std::size_t>(anzahl)), stellen_(k_), terme_(k_), grobterme_(k_),
          code_(k_, -1), besitzer_(256, -1), byte_(n_ + kVorn + kHinten, kZeilenendeByte),
          klasse_(n_ + kVorn + kHinten, static_cast<uint8_t>(kKlasseZeilenende)),
          wert_(n_ + kVorn + kHinten, 0)
    {
        for (std::size_t i = 0; i < n_; ++i)
            if (strom[i] >= 0)
                stellen_[static_cast<std::size_t>(strom[i])].push_back(
                    static_cast<uint32_t>(i + kVorn));
        // The terms a symbol's byte enters: those up to three after and two before each place.
        for (std::size_t s = 0; s < k_; ++s)
        {
            auto& g = grobterme_[s];
            for (const uint32_t p : stellen_[s])
                for (uint32_t j = std::max(p, g.empty() ? p : g.back() + 1);
                     j < std::min<uint32_t>(static_cast<uint32_t>(n_ + kVorn), p + 4); ++j)
                    g.push_back(j);
            auto& t = terme_[s];
            for (const uint32_t p : stellen_[s])
            {
                const uint32_t von = std::max<uint32_t>(static_cast<uint32_t>(kVorn), p - 2);
                const uint32_t bis = std::min<uint32_t>(static_cast<uint32_t>(n_ + kVorn), p + 4);
                for (uint32_t j = std::max(von, t.empty() ? von : t.back() + 1); j < bis; ++j)
                    t.push_back(j);
            }
        }
        // The state before a byte depends on a few kinds of the three bytes before it.
        for (int b = 0; b < 256; ++b)
            art_[static_cast<std::size_t>(b)] = Art(static_cast<unsigned char>(b));
        for (std::size_t a = 0; a < kArten; ++a)
            for (std::size_t b = 0; b < kArten; ++b)
                for (std::size_t c = 0; c < kArten; ++c)
                    zustand_[(a * kArten + b) * kArten + c] =
                        static_cast<uint8_t>(Zustand(kVertreter[a], kVertreter[b], kVertreter[c]));
        // The bytes a symbol may take: those the texts hold, no control codes but the tab.
        for (int b = 0; b < 256; ++b)
        {
            const auto c = static_cast<unsigned char>(b);
            const bool steuer = (b < 32 && b != '\t') || b == 127;
            if (!steuer && haeufig_[b] < 170)
                kandidaten_.push_back(c);
        }
        std::stable_sort(kandidaten_.begin(), kandidaten_.end(),
                         [&](unsigned char a, unsigned char b)
                         { return haeufig_[a] < haeufig_[b]; });
        klassenbytes_.resize(kK);
        for (const unsigned char b : kandidaten_)
            klassenbytes_[static_cast<std::size_t>(Zeichenklasse(b))].push_back(b);
    }

    // Most frequent symbol to the most frequent byte, and so on.
    void Anfang()
    {
        std::vector<std::size_t> rang(k_);
        std::iota(rang.begin(), rang.end(), std::size_t{0});
        std::stable_sort(rang.begin(), rang.end(),
                         [&](std::size_t a, std::size_t b)
                         { return stellen_[a].size() > stellen_[b].size(); });
        std::fill(besitzer_.begin(), besitzer_.end(), -1);
        for (std::size_t i = 0; i < k_; ++i)
            Setze(rang[i], i < kandidaten_.size() ? kandidaten_[i] : FreiesByte());
        ErneuereAlle();
    }

    int64_t Gesamt() const
    {
        int64_t summe = 0;
        for (std::size_t j = kVorn; j < n_ + kVorn; ++j)
            summe += Term(j);
        return summe;
    }

    // Each symbol in turn to its best byte (taken from another symbol if need be) until no
    // change pays.
    void Klettere(const Lauf& lauf, int runden = 50)
    {
        std::vector<std::size_t> reihe(k_);
        std::iota(reihe.begin(), reihe.end(), std::size_t{0});
        for (int r = 0; r < runden && !lauf.Abgebrochen(); ++r)
        {
            bool besser = false;
            for (const std::size_t s : reihe)
            {
                int64_t besteAenderung = 0;
                int beste = -1;
                const int64_t alt = Jetzt(Terme(s));
                for (const unsigned char b : Ziele())
                {
                    const int64_t d = Aenderung(s, b, alt);
                    if (d < besteAenderung)
                    {
                        besteAenderung = d;
                        beste = b;
                    }
                }
                if (beste >= 0)
                {
                    Tausche(s, static_cast<unsigned char>(beste));
                    besser = true;
                }
            }
            if (!besser)
                break;
        }
    }

    // Random changes, worse ones taken with a chance that falls with the temperature.
    void Gluehe(std::mt19937_64& zufall, std::size_t schritte, double anfang, double ende,
                const Lauf& lauf)
    {
        if (k_ == 0 || kandidaten_.empty())
            return;
        std::uniform_real_distribution<double> eins(0.0, 1.0);
        const double faktor = std::pow(ende / anfang, 1.0 / static_cast<double>(schritte));
        double t = anfang;
        auto nimm = [&](int64_t d)
        { return d <= 0 || eins(zufall) < std::exp(-static_cast<double>(d) / t); };
        for (std::size_t i = 0; i < schritte; ++i)
        {
            if ((i & 4095) == 0 && lauf.Abgebrochen())
                return;
            t *= faktor;
            const std::size_t s = zufall() % k_;
            const uint64_t art = zufall() % 10;
            if (art < 6 || k_ < 3)
            {
                // Another byte, mostly one that another symbol holds.
                const unsigned char b = art < 4 && k_ > 1
                                            ? static_cast<unsigned char>(code_[zufall() % k_])
                                        : grob_ ? Klassenziel(zufall() % kK)
                                                : kandidaten_[Haeufiges(zufall)];
                if (b == code_[s])
                    continue;
                if (nimm(Aenderung(s, b, Jetzt(Terme(s)))))
                    Tausche(s, b);
                continue;
            }
            // Three symbols in a ring: a swap at a time would climb a hill ("ch" read as "hl").
            const std::size_t s2 = zufall() % k_, s3 = zufall() % k_;
            if (s2 == s || s3 == s || s2 == s3)
                continue;
            if (nimm(Ringaenderung(s, s2, s3)))
                Ring(s, s2, s3);
        }
    }

    // Coarse: the classes' n-grams alone, a third of the look-ups, for the hot part of a
    // search that only has to find the letters; fine: the whole model.
    void Grob(bool grob)
    {
        grob_ = grob;
        ErneuereAlle();
    }

    // From the best so far, a few random swaps among the frequent symbols and a climb, kept
    // when it ends better: a climb's optimum is local, and its neighbours' often are not.
    void Springe(std::mt19937_64& zufall, int versuche, int stoesse, const Lauf& lauf)
    {
        std::vector<int> beste = code_;
        int64_t besterWert = Gesamt();
        const std::size_t oben = std::min<std::size_t>(k_, 30);
        if (oben < 2)
            return;
        for (int v = 0; v < versuche && !lauf.Abgebrochen(); ++v)
        {
            for (int i = 0; i < stoesse; ++i)
            {
                const std::size_t a = zufall() % oben, b = zufall() % oben;
                if (a != b)
                    Tausche(a, static_cast<unsigned char>(code_[b]));
            }
            Klettere(lauf);
            const int64_t wert = Gesamt();
            if (wert < besterWert)
            {
                besterWert = wert;
                beste = code_;
            }
            else
                SetzeCodes(beste);
        }
        SetzeCodes(beste);
    }

    const std::vector<int>& Codes() const { return code_; }

    // s takes b, the symbol that held it s's byte: what that changes, and the change made.
    int64_t Probe(std::size_t s, unsigned char b) { return Aenderung(s, b, Jetzt(Terme(s))); }
    void Nimm(std::size_t s, unsigned char b) { Tausche(s, b); }

    // While only classes count, a symbol moves to a class: to a free byte of it if there is
    // one (a letter's other case), else onto the byte of the symbol it trades places with.
    // Two symbols can so share a letter before case parts them, and no symbol has to make
    // room first.
    unsigned char Klassenziel(std::size_t klasse) const
    {
        const auto& bytes = klassenbytes_[klasse];
        if (bytes.empty())
            return kandidaten_.front();
        for (const unsigned char b : bytes)
            if (besitzer_[b] < 0)
                return b;
        return bytes.front();
    }

    const std::vector<unsigned char>& Ziele()
    {
        if (!grob_)
            return kandidaten_;
        ziele_.clear();
        for (std::size_t c = 0; c < kK; ++c)
            if (!klassenbytes_[c].empty())
                ziele_.push_back(Klassenziel(c));
        return ziele_;
    }

    // A candidate byte, the frequent ones far more often than the rare.
    std::size_t Haeufiges(std::mt19937_64& zufall) const
    {
        const double u = std::uniform_real_distribution<double>(0.0, 1.0)(zufall);
        return std::min(kandidaten_.size() - 1,
                        static_cast<std::size_t>(u * u * static_cast<double>(kandidaten_.size())));
    }
    void SetzeCodes(const std::vector<int>& codes)
    {
        std::fill(besitzer_.begin(), besitzer_.end(), -1);
        for (std::size_t s = 0; s < k_; ++s)
            Setze(s, static_cast<unsigned char>(codes[s]));
        ErneuereAlle();
    }

private:
    const std::vector<uint32_t>& Terme(std::size_t s) const
    {
        return grob_ ? grobterme_[s] : terme_[s];
    }

    int64_t Term(std::size_t i) const
    {
        const std::size_t k = klasse_[i];
        int64_t kosten =
            quad_[((klasse_[i - 3] * kK + klasse_[i - 2]) * kK + klasse_[i - 1]) * kK + k];
        const unsigned char b = byte_[i];
        // Classes of many bytes pay for the byte within them, or a run of rare marks would
        // read as cheap as a word.
        if (grob_)
            return kosten + einzeln_[b];
        if (k < static_cast<std::size_t>(kFallklassen))
        {
            const int z = zustand_[(art_[byte_[i - 1]] * kArten + art_[byte_[i - 2]]) * kArten +
                                   art_[byte_[i - 3]]];
            kosten += fall_[FallIndex(z, static_cast<int>(k), klasse_[i + 1], klasse_[i + 2]) +
                            (IstGrossByte(b) ? 1 : 0)];
        }
        return kosten + einzeln_[b];
    }

    // The terms' values now, kept in wert_.
    int64_t Jetzt(const std::vector<uint32_t>& terme) const
    {
        int64_t summe = 0;
        for (const uint32_t j : terme)
            summe += wert_[j];
        return summe;
    }

    void Erneuere(const std::vector<uint32_t>& terme)
    {
        for (const uint32_t j : terme)
            wert_[j] = static_cast<int32_t>(Term(j));
    }

    void ErneuereAlle()
    {
        for (std::size_t j = kVorn; j < n_ + kVorn; ++j)
            wert_[j] = static_cast<int32_t>(Term(j));
    }

    int64_t Summe(const std::vector<uint32_t>& terme) const
    {
        int64_t summe = 0;
        for (const uint32_t j : terme)
            summe += Term(j);
        return summe;
    }

    void Schreibe(std::size_t s, unsigned char b)
    {
        const auto k = static_cast<uint8_t>(Zeichenklasse(b));
        for (const uint32_t p : stellen_[s])
        {
            byte_[p] = b;
            klasse_[p] = k;
        }
    }

    void Setze(std::size_t s, unsigned char b)
    {
        code_[s] = b;
        besitzer_[b] = static_cast<int>(s);
        Schreibe(s, b);
    }

    unsigned char FreiesByte() const
    {
        for (int b = 128; b < 256; ++b)
            if (besitzer_[static_cast<std::size_t>(b)] < 0)
                return static_cast<unsigned char>(b);
        return 0;
    }

    // Symbol s to byte b; the symbol that held b takes s's byte.
    void Tausche(std::size_t s, unsigned char b)
    {
        const int anderer = besitzer_[b];
        const auto alt = static_cast<unsigned char>(code_[s]);
        besitzer_[alt] = -1;
        if (anderer >= 0)
        {
            Setze(static_cast<std::size_t>(anderer), alt);
            Erneuere(Terme(static_cast<std::size_t>(anderer)));
        }
        Setze(s, b);
        Erneuere(Terme(s));
    }

    // What the score's cost changes by when s takes b (`alt`: the cost of s's terms now).
    int64_t Aenderung(std::size_t s, unsigned char b, int64_t alt)
    {
        const int anderer = besitzer_[b];
        const auto jetzt = static_cast<unsigned char>(code_[s]);
        if (anderer == static_cast<int>(s))
            return 0;
        if (anderer < 0)
        {
            Schreibe(s, b);
            const int64_t neu = Summe(Terme(s));
            Schreibe(s, jetzt);
            return neu - alt;
        }
        // Both symbols' terms, each once.
        const auto t = static_cast<std::size_t>(anderer);
        vereint_.clear();
        std::set_union(Terme(s).begin(), Terme(s).end(), Terme(t).begin(), Terme(t).end(),
                       std::back_inserter(vereint_));
        const int64_t vorher = Jetzt(vereint_);
        Schreibe(s, b);
        Schreibe(t, jetzt);
        const int64_t neu = Summe(vereint_);
        Schreibe(t, b);
        Schreibe(s, jetzt);
        return neu - vorher;
    }

    // s takes s2's byte, s2 s3's, s3 s's.
    void Ring(std::size_t s, std::size_t s2, std::size_t s3)
    {
        const int a = code_[s], b = code_[s2], c = code_[s3];
        Setze(s, static_cast<unsigned char>(b));
        Setze(s2, static_cast<unsigned char>(c));
        Setze(s3, static_cast<unsigned char>(a));
        Erneuere(Terme(s));
        Erneuere(Terme(s2));
        Erneuere(Terme(s3));
    }

    int64_t Ringaenderung(std::size_t s, std::size_t s2, std::size_t s3)
    {
        vereint_.clear();
        std::set_union(Terme(s).begin(), Terme(s).end(), Terme(s2).begin(), Terme(s2).end(),
                       std::back_inserter(vereint_));
        ring_.clear();
        std::set_union(vereint_.begin(), vereint_.end(), Terme(s3).begin(), Terme(s3).end(),
                       std::back_inserter(ring_));
        const int64_t vorher = Jetzt(ring_);
        const auto a = static_cast<unsigned char>(code_[s]),
                   b = static_cast<unsigned char>(code_[s2]),
                   c = static_cast<unsigned char>(code_[s3]);
        Schreibe(s, b);
        Schreibe(s2, c);
        Schreibe(s3, a);
        const int64_t neu = Summe(ring_);
        Schreibe(s, a);
        Schreibe(s2, b);
        Schreibe(s3, c);
        return neu - vorher;
    }

    uint8_t art_[256];
    uint8_t zustand_[kArten * kArten * kArten];
    const unsigned char* quad_;
    const unsigned char* fall_;
    const unsigned char* einzeln_;
    const unsigned char* haeufig_;
    std::size_t n_, k_;
    std::vector<std::vector<uint32_t>> stellen_, terme_, grobterme_;
    bool grob_ = false;
    std::vector<int> code_, besitzer_;
    std::vector<unsigned char> byte_;
    std::vector<uint8_t> klasse_;
    std::vector<uint32_t> vereint_, ring_;
    std::vector<int32_t> wert_;
    std::vector<unsigned char> kandidaten_, ziele_;
    std::vector<std::vector<unsigned char>> klassenbytes_;
};

} // namespace

Zahlenloesung LoeseZahlensubstitution(const std::vector<int>& strom, int anzahl,
                                      const std::vector<Sprache>& sprachen, uint64_t saat,
                                      const Lauf& lauf)
{
    Zahlenloesung beste;
    if (anzahl <= 0 || sprachen.empty())
        return beste;
    // The classes first, from the frequencies: climbs from the best reading so far shaken
    // by a few swaps, more of them for a short text, whose optima lie closer together. Then
    // the bytes: annealing under the whole model, temperatures in nats.
    const std::size_t n = std::max<std::size_t>(1, strom.size());
    const int spruenge = static_cast<int>(std::clamp<std::size_t>(12000 / n, 10, 40));
    constexpr int stoesse = 8;
    const std::size_t schritte = 10 * n + 10000;
    // A short text's runs are cheap and end in a wrong valley more often: one more for it.
    constexpr int runden = 1;
    const int extra = n < 600 ? 2 : 1;
    constexpr double t0 = 3.0, t1 = 0.05;
    // Each language once, the better once more: a run now and then ends in a wrong valley.
    std::mt19937_64 zufall(saat * 0x9E3779B97F4A7C15ull + 17);
    std::vector<Loeser> loeser;
    std::size_t gewinner = 0;
    int64_t besteKosten = 0;
    std::vector<int> besteCodes;
    const double teile = static_cast<double>(sprachen.size()) * runden + extra;
    double fertig = 0;
    auto runde = [&](std::size_t i)
    {
        Loeser& l = loeser[i];
        l.Grob(true);
        l.Anfang();
        l.Klettere(lauf);
        l.Springe(zufall, spruenge, stoesse, lauf);
        l.Grob(false);
        l.Gluehe(zufall, schritte, t0 * kZeichenSkala, t1 * kZeichenSkala, lauf);
        l.Klettere(lauf);
        const int64_t kosten = l.Gesamt();
        if (besteCodes.empty() || kosten < besteKosten)
        {
            besteKosten = kosten;
            gewinner = i;
            besteCodes = l.Codes();
        }
        lauf.Melde(++fertig / teile);
    };
    for (const Sprache sprache : sprachen)
        loeser.emplace_back(Sprachmodell::Von(sprache), strom, anzahl);
    for (std::size_t i = 0; i < sprachen.size(); ++i)
        for (int r = 0; r < runden && !lauf.Abgebrochen(); ++r)
            runde(i);
    for (int r = 0; r < extra && !lauf.Abgebrochen(); ++r)
        runde(gewinner);
    if (lauf.Abgebrochen())
        return beste;
    beste.codes = std::move(besteCodes);
    beste.sprache = sprachen[gewinner];
    beste.kosten = besteKosten;
    return beste;
}

struct Zeichenbewertung::Innen
{
    Loeser loeser;
};

Zeichenbewertung::Zeichenbewertung(const std::vector<int>& strom, int anzahl,
                                   const std::vector<int>& codes, Sprache sprache)
    : innen_(std::make_unique<Innen>(Innen{Loeser(Sprachmodell::Von(sprache), strom, anzahl)}))
{
    innen_->loeser.Grob(false);
    innen_->loeser.SetzeCodes(codes);
}

Zeichenbewertung::~Zeichenbewertung() = default;

int64_t Zeichenbewertung::Aenderung(std::size_t symbol, unsigned char byte)
{
    return innen_->loeser.Probe(symbol, byte);
}

void Zeichenbewertung::Tausche(std::size_t symbol, unsigned char byte)
{
    innen_->loeser.Nimm(symbol, byte);
}

int64_t Zahlenkosten(const std::vector<int>& strom, int anzahl, const std::vector<int>& codes,
                     Sprache sprache)
{
    Loeser l(Sprachmodell::Von(sprache), strom, anzahl);
    l.SetzeCodes(codes);
    return l.Gesamt();
}

} // namespace analyse::intern
