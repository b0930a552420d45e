// The byte kernels, each variant this machine runs (the scalar one always) against one table
// of cases and a character model: lengths around the vector step, every code, keywords on
// both sides of 32.
#include "Buchstabenkern.h"
#include "../Referenzmodell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace kern
{
// A variant is shown by its name, not its address.
void PrintTo(const Variante* variante, std::ostream* aus)
{
    *aus << variante->name;
}
} // namespace kern

namespace
{

using Bytes = std::vector<unsigned char>;

const std::size_t kLaengen[] = {0, 1, 5, 31, 32, 33, 63, 64, 65, 100, 257, 1000};
const std::size_t kSchluessellaengen[] = {1, 2, 14, 31, 32, 33, 40};

// The letter rules of the reference model, on the kernels' bytes.
int Index(unsigned char code)
{
    return referenz::Index(static_cast<char>(code));
}

unsigned char Capital(int index)
{
    return static_cast<unsigned char>(referenz::Capital(index));
}

// Every code occurs in the first 256 bytes, then random bytes, letters among them often.
Bytes Eingabe(std::size_t laenge, unsigned saat)
{
    std::mt19937 zufall(saat);
    Bytes bytes(laenge);
    for (std::size_t i = 0; i < laenge; ++i)
        bytes[i] = i < 256        ? static_cast<unsigned char>((i * 97 + saat) % 256)
                   : zufall() % 2 ? static_cast<unsigned char>('a' + zufall() % 26)
                                  : static_cast<unsigned char>(zufall());
    return bytes;
}

Bytes Versaetze(std::size_t laenge, unsigned saat)
{
    std::mt19937 zufall(saat);
    Bytes versatz(laenge + kern::kRand);
    for (unsigned char& v : versatz)
        v = static_cast<unsigned char>(zufall() % 26);
    return versatz;
}

class Kern : public testing::TestWithParam<const kern::Variante*>
{
protected:
    const kern::Variante& V() const { return *GetParam(); }
};

TEST_P(Kern, ErsetzeMapsLettersByTheRowAndKeepsTheRest)
{
    std::array<unsigned char, 26> reihe{};
    std::iota(reihe.begin(), reihe.end(), static_cast<unsigned char>('A'));
    std::shuffle(reihe.begin(), reihe.end(), std::mt19937(3));
    const kern::Ersetzung ersetzung = kern::BildeErsetzung(reihe);
    for (const std::size_t laenge : kLaengen)
    {
        const Bytes ein = Eingabe(laenge, 1);
        Bytes aus(laenge, 0xEE);
        V().ersetze(ersetzung, ein.data(), aus.data(), laenge);
        for (std::size_t i = 0; i < laenge; ++i)
        {
            const int index = Index(ein[i]);
            ASSERT_EQ(aus[i], index < 0 ? ein[i] : reihe[static_cast<std::size_t>(index)])
                << "length " << laenge << ", byte " << i;
        }
    }
}

TEST_P(Kern, VerschiebeMovesEachLetterByItsOwnShiftBothWays)
{
    for (const bool zurueck : {false, true})
        for (const std::size_t laenge : kLaengen)
        {
            const Bytes ein = Eingabe(laenge, 2);
            const Bytes versatz = Versaetze(laenge, 5);
            Bytes aus(laenge, 0xEE);
            V().verschiebe(zurueck, ein.data(), versatz.data(), aus.data(), laenge);
            for (std::size_t i = 0; i < laenge; ++i)
            {
                const int index = Index(ein[i]);
                const int schritt = zurueck ? -versatz[i] : versatz[i];
                ASSERT_EQ(aus[i], index < 0 ? ein[i] : Capital(index + schritt))
                    << (zurueck ? "back" : "on") << ", length " << laenge << ", byte " << i;
            }
        }
}

TEST_P(Kern, KlarwerteAreLetterIndicesAndZeroElsewhere)
{
    for (const std::size_t laenge : kLaengen)
    {
        const Bytes ein = Eingabe(laenge, 4);
        Bytes werte(laenge, 0xEE);
        V().klarwerte(ein.data(), werte.data(), laenge);
        for (std::size_t i = 0; i < laenge; ++i)
            ASSERT_EQ(werte[i], std::max(Index(ein[i]), 0)) << "length " << laenge << ", " << i;
    }
}

// The key queue of the model: the keys given, then each decrypted character's letter index.
TEST_P(Kern, SchleppnetzZurueckFollowsTheKeyQueue)
{
    for (const std::size_t schluessellaenge : kSchluessellaengen)
        for (const std::size_t laenge : kLaengen)
        {
            const Bytes ein = Eingabe(laenge, static_cast<unsigned>(schluessellaenge));
            Bytes strom = Versaetze(schluessellaenge + laenge, 7);
            std::vector<int> schluessel(
                strom.begin(), strom.begin() + static_cast<std::ptrdiff_t>(schluessellaenge));
            Bytes aus(laenge, 0xEE);
            V().schleppnetzZurueck(ein.data(), aus.data(), strom.data(), schluessellaenge, laenge);
            for (std::size_t i = 0; i < laenge; ++i)
            {
                const int index = Index(ein[i]);
                const unsigned char klar = index < 0 ? ein[i] : Capital(index - schluessel[i]);
                ASSERT_EQ(aus[i], klar)
                    << "key length " << schluessellaenge << ", length " << laenge << ", " << i;
                schluessel.push_back(std::max(Index(klar), 0));
            }
            for (std::size_t k = laenge; k < laenge + schluessellaenge; ++k)
                ASSERT_EQ(strom[k], schluessel[k])
                    << "key length " << schluessellaenge << ", length " << laenge << ", key " << k;
        }
}

INSTANTIATE_TEST_SUITE_P(Varianten, Kern, testing::ValuesIn(kern::Varianten()),
                         [](const testing::TestParamInfo<const kern::Variante*>& testfall)
                         { return std::string(testfall.param->name); });

TEST(Varianten, TheScalarOneIsAlwaysAmongThem)
{
    ASSERT_FALSE(kern::Varianten().empty());
    EXPECT_STREQ(kern::Varianten().front()->name, "skalar");
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2"))
    {
        EXPECT_STREQ(kern::Varianten().back()->name, "avx2");
    }
#endif
}

} // namespace
