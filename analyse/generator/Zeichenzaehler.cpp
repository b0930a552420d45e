#include "Zeichenzaehler.h"

#include "../src/Zeichenmodell.h"

#include <algorithm>
#include <cmath>

namespace generator
{

namespace
{

using namespace analyse::daten;
constexpr std::size_t kK = kZeichenklassen;

// Windows-1252 for the code points it has beyond Latin-1, from 0x80 on; 0: none.
constexpr uint32_t k80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                              0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

unsigned char Byte(uint32_t punkt)
{
    if (punkt < 0x80 || (punkt >= 0xA0 && punkt < 0x100))
        return static_cast<unsigned char>(punkt);
    for (std::size_t k = 0; k < 32; ++k)
        if (k80[k] == punkt && punkt != 0)
            return static_cast<unsigned char>(0x80 + k);
    return '?';
}

unsigned char Quantisiere(double p)
{
    return static_cast<unsigned char>(
        std::clamp(std::round(-std::log(p) * kZeichenSkala), 0.0, 255.0));
}

} // namespace

Zeichenzaehler::Zeichenzaehler()
    : quad_(kZeichenQuad), fall_(kZeichenFall), bytes_(256), davor_("\n\n\n"),
      satz_(kSatzFaecher * kSatzMarken)
{
}

void Zeichenzaehler::Fuege(const std::vector<uint32_t>& punkte)
{
    std::string zeile;
    for (const uint32_t punkt : punkte)
    {
        if (punkt == '\n')
        {
            if (!zeile.empty() && zeile.back() == '\r')
                zeile.pop_back();
            if (!zeile.empty() && zeile != "%")
                FuegeZeile(zeile + '\n');
            zeile.clear();
        }
        else
            zeile += static_cast<char>(Byte(punkt));
    }
    if (!zeile.empty() && zeile != "%")
        FuegeZeile(zeile + '\n');
}

void Zeichenzaehler::FuegeZeile(const std::string& zeile)
{
    // Pictures drawn in marks teach runs of them that no prose holds.
    std::size_t buchstaben = 0, rest = 0;
    for (const char c : zeile)
    {
        const int k = Zeichenklasse(static_cast<unsigned char>(c));
        buchstaben += k <= kKlasseAndererBuchstabe ? 1U : 0U;
        rest += k == kKlasseRest ? 1U : 0U;
    }
    if (2 * rest > buchstaben)
        return;
    // The stream's bytes: the three before this line, then the line.
    const std::string s = davor_ + zeile;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    auto klasse = [&](std::size_t i) { return static_cast<std::size_t>(Zeichenklasse(byte(i))); };
    for (std::size_t i = 3; i < s.size(); ++i)
    {
        const unsigned char b = byte(i);
        bytes_[b] += 1;
        ++quad_[((klasse(i - 3) * kK + klasse(i - 2)) * kK + klasse(i - 1)) * kK + klasse(i)];
        const int k = Zeichenklasse(b);
        if (k < kFallklassen)
        {
            // The two classes after it; where the line ends, line ends.
            const std::size_t k1 = i + 1 < s.size() ? klasse(i + 1) : kKlasseZeilenende;
            const std::size_t k2 = i + 2 < s.size() ? klasse(i + 2) : kKlasseZeilenende;
            const int z = Zustand(byte(i - 1), byte(i - 2), byte(i - 3));
            ++fall_[FallIndex(z, k, static_cast<int>(k1), static_cast<int>(k2)) +
                    (IstGrossByte(b) ? 1 : 0)];
        }
    }
    davor_ = s.substr(s.size() - 3);
    // A sentence's first word, until a mark ends the sentence.
    for (const char zeichen : zeile)
    {
        const auto b = static_cast<unsigned char>(zeichen);
        const bool buchstabe = Zeichenklasse(b) <= kKlasseAndererBuchstabe;
        if (buchstabe && satzanfang_)
            satzwort_ += zeichen;
        else if (!satzwort_.empty())
            satzanfang_ = false;
        if (const int m = Satzmarke(b); m >= 0)
        {
            if (!satzwort_.empty())
            {
                SatzFach fach;
                for (const char c : satzwort_)
                    fach.Fuege(static_cast<unsigned char>(c));
                satz_[fach.Fach() * kSatzMarken + static_cast<std::size_t>(m)] += 1;
            }
            satzwort_.clear();
            satzanfang_ = true;
        }
    }
}

std::vector<unsigned char> Zeichenzaehler::Tabellen() const
{
    std::vector<unsigned char> aus;
    aus.reserve(kZeichenLaenge);
    // The n-grams of classes, each order backing onto the one below (Dirichlet).
    constexpr double kBeta = 4.0;
    // Lower orders from the last symbols of each 4-gram: (b c d), (c d), (d).
    std::vector<double> t3(kK * kK * kK), t2(kK * kK), t1(kK);
    for (std::size_t i = 0; i < kZeichenQuad; ++i)
    {
        t3[i % (kK * kK * kK)] += quad_[i];
        t2[i % (kK * kK)] += quad_[i];
        t1[i % kK] += quad_[i];
    }
    double alle = 0;
    for (double c : t1)
        alle += c;
    std::vector<double> p1(kK), p2(kK * kK), p3(kK * kK * kK);
    for (std::size_t d = 0; d < kK; ++d)
        p1[d] = (t1[d] + 0.5) / (alle + 0.5 * kK);
    for (std::size_t c = 0; c < kK; ++c)
    {
        double kontext = 0;
        for (std::size_t d = 0; d < kK; ++d)
            kontext += t2[c * kK + d];
        for (std::size_t d = 0; d < kK; ++d)
            p2[c * kK + d] = (t2[c * kK + d] + kBeta * p1[d]) / (kontext + kBeta);
    }
    for (std::size_t bc = 0; bc < kK * kK; ++bc)
    {
        double kontext = 0;
        for (std::size_t d = 0; d < kK; ++d)
            kontext += t3[bc * kK + d];
        for (std::size_t d = 0; d < kK; ++d)
            p3[bc * kK + d] =
                (t3[bc * kK + d] + kBeta * p2[(bc % kK) * kK + d]) / (kontext + kBeta);
    }
    for (std::size_t abc = 0; abc < kK * kK * kK; ++abc)
    {
        double kontext = 0;
        for (std::size_t d = 0; d < kK; ++d)
            kontext += quad_[abc * kK + d];
        for (std::size_t d = 0; d < kK; ++d)
            aus.push_back(
                Quantisiere((quad_[abc * kK + d] + kBeta * p3[(abc % (kK * kK)) * kK + d]) /
                            (kontext + kBeta)));
    }
    // Case: the state and the letter, then its next class, then the one after (Dirichlet).
    constexpr double kFallBeta = 3.0;
    std::vector<double> f1(kZustaende * kFallklassen * 2), f2(kZustaende * kFallklassen * kK * 2);
    for (std::size_t i = 0; i < kZeichenFall; ++i)
    {
        const std::size_t paar = i / 2, gross = i % 2;
        const std::size_t zk = paar / (kK * kK), k1 = paar / kK % kK;
        f1[zk * 2 + gross] += fall_[i];
        f2[(zk * kK + k1) * 2 + gross] += fall_[i];
    }
    double klein = 0, gross = 0;
    for (std::size_t i = 0; i < f1.size(); i += 2)
    {
        klein += f1[i];
        gross += f1[i + 1];
    }
    const double p0 = (gross + 1) / (klein + gross + 2);
    for (std::size_t zk = 0; zk < kZustaende * kFallklassen; ++zk)
    {
        const double n1 = f1[zk * 2] + f1[zk * 2 + 1];
        const double q1 = (f1[zk * 2 + 1] + kFallBeta * p0) / (n1 + kFallBeta);
        for (std::size_t k1 = 0; k1 < kK; ++k1)
        {
            const std::size_t i2 = (zk * kK + k1) * 2;
            const double n2 = f2[i2] + f2[i2 + 1];
            const double q2 = (f2[i2 + 1] + kFallBeta * q1) / (n2 + kFallBeta);
            for (std::size_t k2 = 0; k2 < kK; ++k2)
            {
                const std::size_t i3 = ((zk * kK + k1) * kK + k2) * 2;
                const double n3 = fall_[i3] + fall_[i3 + 1];
                const double q3 = (fall_[i3 + 1] + kFallBeta * q2) / (n3 + kFallBeta);
                aus.push_back(Quantisiere(1 - q3));
                aus.push_back(Quantisiere(q3));
            }
        }
    }
    // A byte within its class, where case does not tell the bytes apart.
    std::vector<double> klassen(kK);
    double summe = 0;
    for (std::size_t b = 0; b < 256; ++b)
    {
        klassen[static_cast<std::size_t>(Zeichenklasse(static_cast<unsigned char>(b)))] +=
            bytes_[b] + 0.1;
        summe += bytes_[b] + 0.1;
    }
    for (std::size_t b = 0; b < 256; ++b)
    {
        const int k = Zeichenklasse(static_cast<unsigned char>(b));
        aus.push_back(k < kFallklassen || k == 29
                          ? 0
                          : Quantisiere((bytes_[b] + 0.1) / klassen[static_cast<std::size_t>(k)]));
    }
    for (std::size_t b = 0; b < 256; ++b)
        aus.push_back(Quantisiere((bytes_[b] + 0.1) / summe));
    // The end marks by first word, smoothed toward their shares in all sentences.
    double marken[kSatzMarken] = {};
    for (std::size_t i = 0; i < satz_.size(); ++i)
        marken[i % kSatzMarken] += satz_[i];
    const double alleMarken = marken[0] + marken[1] + marken[2];
    constexpr double kSatzBeta = 2.0;
    for (std::size_t f = 0; f < kSatzFaecher; ++f)
    {
        double n = 0;
        for (std::size_t m = 0; m < kSatzMarken; ++m)
            n += satz_[f * kSatzMarken + m];
        for (std::size_t m = 0; m < kSatzMarken; ++m)
        {
            const double anteil = (marken[m] + 1) / (alleMarken + kSatzMarken);
            aus.push_back(
                Quantisiere((satz_[f * kSatzMarken + m] + kSatzBeta * anteil) / (n + kSatzBeta)));
        }
    }
    return aus;
}

} // namespace generator
