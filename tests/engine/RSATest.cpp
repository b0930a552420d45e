#include "Protokollliste.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace
{

constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();
constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();

using Zeilen = std::vector<std::string>;

// Readable parameter names in test listings.
std::ostream& operator<<(std::ostream& aus, const Zeilen& zeilen)
{
    aus << "{";
    for (const std::string& zeile : zeilen)
        aus << testing::PrintToString(zeile) << " ";
    return aus << "}";
}

void ErwarteFehler(const std::function<void()>& aufruf, const std::string& meldung)
{
    try
    {
        aufruf();
        ADD_FAILURE() << "no ChiffreFehler, expected: " << meldung;
    }
    catch (const ChiffreFehler& fehler)
    {
        EXPECT_EQ(fehler.what(), meldung);
    }
}

// Repeated multiplication with truncating remainders, for operands whose products stay small.
int32_t SchrittweisePotenz(int32_t basis, int32_t exponent, int32_t modul)
{
    int64_t ergebnis = 1;
    for (int32_t i = 0; i < exponent; ++i)
        ergebnis = ergebnis * basis % modul;
    return static_cast<int32_t>(ergebnis);
}

Zeilen Chiffriert(const Zeilen& text, int32_t e, int32_t m)
{
    Zeilenpuffer quelle(text), ziel;
    Chiffre::ChiffriereMitRSA(quelle, ziel, e, m);
    return ziel.Zeilen();
}

Zeilen Dechiffriert(const Zeilen& text, int32_t d, int32_t m)
{
    Zeilenpuffer quelle(text), ziel;
    Chiffre::DechiffriereMitRSA(quelle, ziel, d, m);
    return ziel.Zeilen();
}

// Lines a pane can hold: every code but the line end 13, alone and together, and empty lines.
Zeilen JederCode()
{
    Zeilen text{"", "", "Hallo, Welt!"};
    std::string alle;
    for (int code = 0; code < 256; ++code)
        if (code != 13)
        {
            alle.push_back(static_cast<char>(code));
            text.emplace_back(1, static_cast<char>(code));
        }
    text.push_back(alle);
    text.emplace_back();
    return text;
}

// ---------------------------------------------------------------- PotenzModulo

TEST(PotenzModulo, MatchesRepeatedMultiplicationWithTruncatingRemainders)
{
    for (int32_t modul = -40; modul <= 40; ++modul)
    {
        if (modul == 0)
            continue;
        for (int32_t basis = -300; basis <= 300; ++basis)
            for (int32_t exponent = -2; exponent <= 12; ++exponent)
                ASSERT_EQ(PotenzModulo(basis, exponent, modul),
                          SchrittweisePotenz(basis, exponent, modul))
                    << basis << "^" << exponent << " mod " << modul;
    }
}

struct PotenzFall
{
    int32_t basis, exponent, modul, ergebnis;

    friend void PrintTo(const PotenzFall& f, std::ostream* aus)
    {
        *aus << f.basis << "^" << f.exponent << " mod " << f.modul;
    }
};

class PotenzModuloWerte : public testing::TestWithParam<PotenzFall>
{
};

TEST_P(PotenzModuloWerte, GivesTheExactPower)
{
    const PotenzFall& fall = GetParam();
    EXPECT_EQ(PotenzModulo(fall.basis, fall.exponent, fall.modul), fall.ergebnis);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, PotenzModuloWerte,
    testing::Values(
        // Exponent 0 or below: 1 before any remainder, whatever base and modulus.
        PotenzFall{7, 0, 0, 1}, PotenzFall{0, 0, 1, 1}, PotenzFall{Min32, -5, 0, 1},
        PotenzFall{Min32, Min32, -1, 1}, PotenzFall{5, -1, 1, 1},
        // Modulus 1 or -1.
        PotenzFall{123, 1, 1, 0}, PotenzFall{-7, 3, -1, 0}, PotenzFall{Min32, 1, 1, 0},
        // The published example and its inverse.
        PotenzFall{65, 17, 3233, 2790}, PotenzFall{2790, 2753, 3233, 65},
        PotenzFall{65, 17, -3233, 2790}, PotenzFall{-65, 17, 3233, -2790},
        PotenzFall{-65, 2, 3233, 992},
        // 31-bit exponents: 2^31 = 1 and Fermat modulo the prime 2^31 - 1.
        PotenzFall{2, Max32, Max32, 2}, PotenzFall{3, Max32 - 1, Max32, 1},
        PotenzFall{-1, Max32, 5, -1},
        // Products beyond 32 bits.
        PotenzFall{50000, 2, Max32, 352516353}, PotenzFall{255, 65537, 2120046911, 1263929253},
        PotenzFall{Min32, 1, Max32, -1}, PotenzFall{Min32, 3, 3, -2}, PotenzFall{-3, 3, Min32, -27},
        PotenzFall{Min32, 1, Min32, 0}));

struct PotenzFehlerFall
{
    int32_t basis, exponent, modul;
    const char* meldung;

    friend void PrintTo(const PotenzFehlerFall& f, std::ostream* aus)
    {
        *aus << f.basis << "^" << f.exponent << " mod " << f.modul;
    }
};

class PotenzModuloFehler : public testing::TestWithParam<PotenzFehlerFall>
{
};

TEST_P(PotenzModuloFehler, Fails)
{
    const PotenzFehlerFall& fall = GetParam();
    ErwarteFehler([&] { PotenzModulo(fall.basis, fall.exponent, fall.modul); }, fall.meldung);
}

INSTANTIATE_TEST_SUITE_P(Faelle, PotenzModuloFehler,
                         testing::Values(PotenzFehlerFall{5, 1, 0, "Division by zero"},
                                         PotenzFehlerFall{0, Max32, 0, "Division by zero"},
                                         PotenzFehlerFall{Min32, 1, -1, "Integer overflow"},
                                         PotenzFehlerFall{Min32, 2, -1, "Integer overflow"}));

// ---------------------------------------------------------------- ErweiterterEuklid

struct EuklidFall
{
    int32_t a, b, g, x, y;

    friend void PrintTo(const EuklidFall& f, std::ostream* aus)
    {
        *aus << "a=" << f.a << " b=" << f.b;
    }
};

class ErweiterterEuklidWerte : public testing::TestWithParam<EuklidFall>
{
};

TEST_P(ErweiterterEuklidWerte, WritesBezoutCoefficients)
{
    const EuklidFall& fall = GetParam();
    int32_t x = 99, y = 99;
    EXPECT_EQ(ErweiterterEuklid(fall.a, fall.b, x, y), fall.g);
    EXPECT_EQ(x, fall.x);
    EXPECT_EQ(y, fall.y);
    EXPECT_EQ(int64_t{fall.a} * x + int64_t{fall.b} * y, fall.g);
}

INSTANTIATE_TEST_SUITE_P(Faelle, ErweiterterEuklidWerte,
                         testing::Values(EuklidFall{240, 46, 2, -9, 47},
                                         EuklidFall{46, 240, 2, 47, -9}, EuklidFall{0, 0, 0, 1, 0},
                                         EuklidFall{17, 0, 17, 1, 0}, EuklidFall{0, 17, 17, 0, 1},
                                         EuklidFall{0, -5, -5, 0, 1}, EuklidFall{-12, 18, 6, 1, 1},
                                         EuklidFall{12, -18, -6, 1, 1},
                                         EuklidFall{3120, 17, 1, 2, -367},
                                         EuklidFall{Max32, Max32 - 1, 1, 1, -1},
                                         EuklidFall{-Max32, 65537, 1, 2, 65535}));

TEST(ErweiterterEuklid, FailsOnTheOneQuotientThatDoesNotFit)
{
    int32_t x = 0, y = 0;
    ErwarteFehler([&] { ErweiterterEuklid(Min32, -1, x, y); }, "Integer overflow");
    ErwarteFehler([&] { ErweiterterEuklid(-1, Min32, x, y); }, "Integer overflow");
}

// ---------------------------------------------------------------- ErzeugeRSASchluessel

struct SchluesselFall
{
    int32_t p, q, e, n, d;

    friend void PrintTo(const SchluesselFall& f, std::ostream* aus)
    {
        *aus << "p=" << f.p << " q=" << f.q << " e=" << f.e;
    }
};

class ErzeugeRSASchluesselWerte : public testing::TestWithParam<SchluesselFall>
{
};

TEST_P(ErzeugeRSASchluesselWerte, DerivesModulusAndPrivateExponent)
{
    const SchluesselFall& fall = GetParam();
    int32_t n = 99, d = 99;
    Chiffre::ErzeugeRSASchluessel(fall.p, fall.q, fall.e, n, d);
    EXPECT_EQ(n, fall.n);
    EXPECT_EQ(d, fall.d);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ErzeugeRSASchluesselWerte,
    testing::Values(
        // Working keys: e*d = 1 modulo phi, 1 <= d < phi.
        SchluesselFall{61, 53, 17, 3233, 2753}, SchluesselFall{13, 23, 5, 299, 53},
        SchluesselFall{45989, 46099, 65537, 2120046911, 1864927529},
        SchluesselFall{211, 223, 17, 47053, 38393}, SchluesselFall{13, 23, 269, 299, 53},
        SchluesselFall{13, 23, 2147376005, 299, 53}, SchluesselFall{13, 23, 1, 299, 1},
        // Unfit input still gives keys: e*d = gcd(e, phi), phi = 0, p = q, e <= 0.
        SchluesselFall{13, 23, 6, 299, 1}, SchluesselFall{1, 23, 5, 23, 1},
        SchluesselFall{13, 1, 0, 13, 0}, SchluesselFall{13, 23, 0, 299, 0},
        SchluesselFall{13, 23, -5, 299, 53}, SchluesselFall{2, 2, 3, 4, 0},
        SchluesselFall{17, 17, 3, 289, 171},
        // Negative phi: the coefficient is raised by |phi|.
        SchluesselFall{-5, 7, 5, -35, 7}, SchluesselFall{-13, 23, 5, -299, 123},
        SchluesselFall{-7, -11, 7, 77, 55}));

struct UeberlaufFall
{
    int32_t p, q, e, n;

    friend void PrintTo(const UeberlaufFall& f, std::ostream* aus)
    {
        *aus << "p=" << f.p << " q=" << f.q << " e=" << f.e;
    }
};

class ErzeugeRSASchluesselUeberlauf : public testing::TestWithParam<UeberlaufFall>
{
};

TEST_P(ErzeugeRSASchluesselUeberlauf, FailsInsteadOfWrapping)
{
    const UeberlaufFall& fall = GetParam();
    int32_t n = 99, d = 99;
    ErwarteFehler([&] { Chiffre::ErzeugeRSASchluessel(fall.p, fall.q, fall.e, n, d); },
                  "Integer overflow");
    EXPECT_EQ(n, fall.n);
    EXPECT_EQ(d, 0);
}

INSTANTIATE_TEST_SUITE_P(Faelle, ErzeugeRSASchluesselUeberlauf,
                         testing::Values(
                             // p*q
                             UeberlaufFall{50000, 50000, 3, 0}, UeberlaufFall{46349, 46349, 3, 0},
                             // p - 1 or q - 1
                             UeberlaufFall{Min32, 1, 3, Min32}, UeberlaufFall{0, Min32, 3, 0},
                             // (p - 1)*(q - 1) while p*q fits
                             UeberlaufFall{-2, 715827884, 3, -1431655768},
                             // phi = -2^31 and e = -1 in the Euclidean steps
                             UeberlaufFall{-32767, 65537, -1, -2147450879}));

// ---------------------------------------------------------------- Schranke

struct SchrankenFall
{
    int32_t p, q;
    int64_t schranke; // beyond the 32-bit range where it must fail

    friend void PrintTo(const SchrankenFall& f, std::ostream* aus)
    {
        *aus << "p=" << f.p << " q=" << f.q;
    }
};

class SchrankeWerte : public testing::TestWithParam<SchrankenFall>
{
};

TEST_P(SchrankeWerte, IsTheProductOfBothPredecessorsOrOverflow)
{
    const SchrankenFall& fall = GetParam();
    if (fall.schranke >= INT32_MIN && fall.schranke <= INT32_MAX)
        EXPECT_EQ(Chiffre::Schranke(fall.p, fall.q), fall.schranke);
    else
        ErwarteFehler([&] { Chiffre::Schranke(fall.p, fall.q); }, "Integer overflow");
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, SchrankeWerte,
    testing::Values(SchrankenFall{13, 23, 264}, SchrankenFall{1, 23, 0}, SchrankenFall{0, 0, 1},
                    SchrankenFall{-5, 7, -36},
                    // the largest bound that fits, and one past it either way
                    SchrankenFall{46341, 46342, 2147441940},
                    SchrankenFall{46342, 46342, 2147488281},
                    SchrankenFall{Min32, 2, Min32 - int64_t{1}},
                    SchrankenFall{Min32, Min32, (Min32 - int64_t{1}) * (Min32 - int64_t{1})}));

// ---------------------------------------------------------------- PruefeRSASchluessel

struct PruefFall
{
    int32_t p, q, e, n, d;
    RSASchluesselMangel mangel;

    friend void PrintTo(const PruefFall& f, std::ostream* aus)
    {
        *aus << "p=" << f.p << " q=" << f.q << " e=" << f.e << " n=" << f.n << " d=" << f.d;
    }
};

class PruefeRSASchluesselWerte : public testing::TestWithParam<PruefFall>
{
};

TEST_P(PruefeRSASchluesselWerte, NamesTheFirstUnmetCondition)
{
    const PruefFall& fall = GetParam();
    EXPECT_EQ(PruefeRSASchluessel(fall.p, fall.q, fall.e, fall.n, fall.d), fall.mangel);
}

using M = RSASchluesselMangel;
INSTANTIATE_TEST_SUITE_P(
    Faelle, PruefeRSASchluesselWerte,
    testing::Values(
        PruefFall{13, 23, 5, 299, 53, M::Keiner}, PruefFall{61, 53, 17, 3233, 2753, M::Keiner},
        PruefFall{45989, 46099, 65537, 2120046911, 1864927529, M::Keiner},
        PruefFall{13, 23, 1, 299, 1, M::Keiner},
        // A square-free modulus can work without primes: the pair decides first.
        PruefFall{15, 23, 5, 345, 185, M::Keiner}, PruefFall{1, 23, 5, 23, 1, M::KeinePrimzahlen},
        PruefFall{25, 23, 5, 575, 317, M::KeinePrimzahlen},
        PruefFall{-13, 23, 5, -299, 123, M::KeinePrimzahlen},
        PruefFall{17, 17, 3, 289, 171, M::GleichePrimzahlen},
        PruefFall{13, 23, 6, 299, 1, M::GemeinsamerTeiler},
        // gcd(0, phi) is phi.
        PruefFall{13, 23, 0, 299, 0, M::GemeinsamerTeiler},
        PruefFall{3, 5, 3, 15, 3, M::ModulZuKlein}, PruefFall{13, 23, -5, 299, 53, M::Unbrauchbar},
        PruefFall{13, 23, 5, 299, 54, M::Unbrauchbar},
        PruefFall{13, 23, 5, 0, 53, M::Unbrauchbar}));

// ---------------------------------------------------------------- ChiffriereMitRSA

struct ChiffrierFall
{
    Zeilen klar;
    int32_t e, m;
    Zeilen code;

    friend void PrintTo(const ChiffrierFall& f, std::ostream* aus)
    {
        *aus << f.klar << " e=" << f.e << " m=" << f.m;
    }
};

class ChiffriereMitRSAWerte : public testing::TestWithParam<ChiffrierFall>
{
};

TEST_P(ChiffriereMitRSAWerte, WritesOneNumberPerCharacterAndAMarkerPerLine)
{
    const ChiffrierFall& fall = GetParam();
    Zeilenpuffer quelle(fall.klar), ziel({"old", "lines"});
    Chiffre::ChiffriereMitRSA(quelle, ziel, fall.e, fall.m);
    EXPECT_EQ(ziel.Zeilen(), fall.code);
    EXPECT_EQ(quelle.Zeilen(), fall.klar);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ChiffriereMitRSAWerte,
    testing::Values(
        // No lines: no power is computed, not even by modulus 0.
        ChiffrierFall{{}, 17, 3233, {}}, ChiffrierFall{{}, 5, 0, {}},
        ChiffrierFall{{""}, 17, 3233, {"47"}}, ChiffrierFall{{"", ""}, 5, 299, {"234", "234"}},
        // c + k lines; equal characters give equal lines.
        ChiffrierFall{{"AA", "", "A"}, 17, 3233, {"2790", "2790", "47", "47", "2790", "47"}},
        ChiffrierFall{{"Hi"}, 5, 299, {"128", "27", "234"}},
        // A code 13 inside a line writes the marker's number.
        ChiffrierFall{{"A\rA"}, 17, 3233, {"2790", "47", "2790", "47"}},
        // Exponent 0 or below turns everything into 1.
        ChiffrierFall{{"ab", ""}, 0, 3233, {"1", "1", "1", "1"}},
        ChiffrierFall{{"\xff"}, -3, 0, {"1", "1"}},
        // Codes above 127 are unsigned.
        ChiffrierFall{{"\xff"}, 1, 1000, {"255", "13"}}));

TEST(ChiffriereMitRSA, FailsOnModulusZeroBeforeAnyLine)
{
    Zeilenpuffer quelle({"abc", "d"}), ziel({"old"});
    ErwarteFehler([&] { Chiffre::ChiffriereMitRSA(quelle, ziel, 5, 0); }, "Division by zero");
    EXPECT_TRUE(ziel.Zeilen().empty());
}

// ---------------------------------------------------------------- DechiffriereMitRSA

struct DechiffrierFall
{
    Zeilen code;
    int32_t d, m;
    Zeilen klar;

    friend void PrintTo(const DechiffrierFall& f, std::ostream* aus)
    {
        *aus << f.code << " d=" << f.d << " m=" << f.m;
    }
};

class DechiffriereMitRSAWerte : public testing::TestWithParam<DechiffrierFall>
{
};

TEST_P(DechiffriereMitRSAWerte, LetsTheLowByteDecide)
{
    const DechiffrierFall& fall = GetParam();
    Zeilenpuffer quelle(fall.code), ziel({"old"});
    Chiffre::DechiffriereMitRSA(quelle, ziel, fall.d, fall.m);
    EXPECT_EQ(ziel.Zeilen(), fall.klar);
}

// With d = 1 and m = 1000 every number up to 999 decrypts to itself.
INSTANTIATE_TEST_SUITE_P(
    Faelle, DechiffriereMitRSAWerte,
    testing::Values(
        DechiffrierFall{{}, 1, 0, {}}, DechiffrierFall{{"13", "13"}, 1, 1000, {"", ""}},
        // 269 ends a line; 321 and -191 are both 'A'; the rest after the last end is kept.
        DechiffrierFall{{"65", "269", "321", "-191", "66"}, 1, 1000, {"A", "AAB"}},
        DechiffrierFall{{"72", "105"}, 1, 1000, {"Hi"}},
        DechiffrierFall{{"2790", "47", "2790", "2790"}, 2753, 3233, {"A", "AA"}},
        // Whatever LiesGanzzahl reads.
        DechiffrierFall{{"0x41", "  66", "$d"}, 1, 1000, {"AB"}},
        // 0 < m <= 13 never yields a line end.
        DechiffrierFall{{"14", "27", "13"}, 1, 13, {std::string("\x01\x01\0", 3)}},
        DechiffrierFall{{"5", "13"}, 1, 1, {std::string(2, '\0')}},
        // What a public exponent <= 0 wrote.
        DechiffrierFall{{"1", "1", "1"}, 53, 299, {"\x01\x01\x01"}}));

struct DechiffrierFehlerFall
{
    Zeilen code;
    int32_t d, m;
    std::string meldung;
    Zeilen klar;

    friend void PrintTo(const DechiffrierFehlerFall& f, std::ostream* aus)
    {
        *aus << f.code << " d=" << f.d << " m=" << f.m;
    }
};

class DechiffriereMitRSAFehler : public testing::TestWithParam<DechiffrierFehlerFall>
{
};

TEST_P(DechiffriereMitRSAFehler, StopsAndKeepsTheCompletedLines)
{
    const DechiffrierFehlerFall& fall = GetParam();
    Zeilenpuffer quelle(fall.code), ziel({"old"});
    ErwarteFehler([&] { Chiffre::DechiffriereMitRSA(quelle, ziel, fall.d, fall.m); }, fall.meldung);
    EXPECT_EQ(ziel.Zeilen(), fall.klar);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, DechiffriereMitRSAFehler,
    testing::Values(
        DechiffrierFehlerFall{
            {"65", "269", "66 "}, 1, 1000, "'66 ' is not a valid integer value", {"A"}},
        DechiffrierFehlerFall{{""}, 1, 1000, "'' is not a valid integer value", {}},
        DechiffrierFehlerFall{{"65", "", "269"}, 1, 1000, "'' is not a valid integer value", {}},
        DechiffrierFehlerFall{{"269", "abc"}, 1, 1000, "'abc' is not a valid integer value", {""}},
        DechiffrierFehlerFall{{"269", "2147483648", "269"},
                              1,
                              1000,
                              "'2147483648' is not a valid integer value",
                              {""}},
        // Modulus 0 fails at the first line that converts.
        DechiffrierFehlerFall{{"x", "65"}, 1, 0, "'x' is not a valid integer value", {}},
        DechiffrierFehlerFall{{"65", "x"}, 1, 0, "Division by zero", {}}));

// ---------------------------------------------------------------- Round trips

struct SchluesselPaar
{
    const char* name;
    int32_t e, d, m;

    friend void PrintTo(const SchluesselPaar& f, std::ostream* aus) { *aus << f.name; }
};

class RSARundreise : public testing::TestWithParam<SchluesselPaar>
{
};

TEST_P(RSARundreise, GivesBackEveryLineOfEveryCode)
{
    const SchluesselPaar& paar = GetParam();
    const Zeilen text = JederCode();
    const Zeilen code = Chiffriert(text, paar.e, paar.m);
    std::size_t zeichen = 0;
    for (const std::string& zeile : text)
        zeichen += zeile.size();
    ASSERT_EQ(code.size(), zeichen + text.size());
    EXPECT_EQ(Dechiffriert(code, paar.d, paar.m), text);
}

TEST_P(RSARundreise, ReadsACodeThirteenAsALineEnd)
{
    const SchluesselPaar& paar = GetParam();
    EXPECT_EQ(Dechiffriert(Chiffriert({"ab\rc", ""}, paar.e, paar.m), paar.d, paar.m),
              (Zeilen{"ab", "c", ""}));
}

// Between two buffers the numbers are written and read in place; any other list gets and
// gives them through the list calls. Both must agree, for numbers up to 11 characters and
// for lines that only the full number reader takes.
TEST_P(RSARundreise, BuffersAndOtherListsAgree)
{
    const SchluesselPaar& paar = GetParam();
    for (const int32_t modul : {paar.m, -paar.m})
    {
        const Zeilen text = JederCode();
        const Zeilen code = Chiffriert(text, paar.e, modul);
        Protokollliste liste("ziel", {"old"});
        Chiffre::ChiffriereMitRSA(Protokollliste("quelle", text), liste, paar.e, modul);
        EXPECT_EQ(liste.Zeilen(), code) << modul;

        Zeilen fremd = code;
        fremd.insert(fremd.begin(), {" 1", "+2", "0x3", "$4", "0000000005", "13"});
        const Zeilen klar = Dechiffriert(fremd, paar.d, modul);
        Zeilen erwartet{""};
        for (const std::string& zahl : fremd)
        {
            const auto zeichen = static_cast<char>(
                static_cast<uint32_t>(PotenzModulo(LiesGanzzahl(zahl), paar.d, modul)) & 0xFFu);
            if (zeichen == '\r')
                erwartet.emplace_back();
            else
                erwartet.back().push_back(zeichen);
        }
        if (erwartet.back().empty())
            erwartet.pop_back();
        EXPECT_EQ(klar, erwartet) << modul;
        Protokollliste zurueck("ziel", {"old"});
        Chiffre::DechiffriereMitRSA(Protokollliste("quelle", fremd), zurueck, paar.d, modul);
        EXPECT_EQ(zurueck.Zeilen(), klar) << modul;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schluessel, RSARundreise,
    testing::Values(SchluesselPaar{"p61_q53_e17", 17, 2753, 3233},
                    SchluesselPaar{"p13_q23_e5", 5, 53, 299},
                    SchluesselPaar{"p13_q23_31BitExponents", 2147376005, 2147376053, 299},
                    SchluesselPaar{"p45989_q46099", 65537, 1864927529, 2120046911},
                    SchluesselPaar{"p211_q223", 17, 38393, 47053}),
    [](const testing::TestParamInfo<SchluesselPaar>& testfall) { return testfall.param.name; });

} // namespace
