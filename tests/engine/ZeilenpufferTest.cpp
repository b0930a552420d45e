// The in-memory line list: every way of appending gives back the same lines, across the
// growth of its storage, after Leeren and for lines taken from the buffer itself.
#include "Zeilenpuffer.h"
#include "U_Chiffre.h"

#include <gtest/gtest.h>

#include <functional>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Zeilen = std::vector<std::string>;

// Lines of 0..40 bytes, NUL and high codes among them, enough to grow the storage often.
Zeilen Probe(int anzahl)
{
    Zeilen zeilen;
    for (int i = 0; i < anzahl; ++i)
    {
        std::string zeile;
        for (int j = 0; j < (i * 7) % 41; ++j)
            zeile.push_back(static_cast<char>((i * 31 + j * 17) % 256));
        zeilen.push_back(zeile);
    }
    return zeilen;
}

enum class Weg
{
    Hinzufuegen,
    HaengeAn,
    NeueZeile,
    HaengeZeilenAn
};

void Fuege(Zeilenpuffer& puffer, const std::string& zeile, Weg weg)
{
    switch (weg)
    {
    case Weg::Hinzufuegen:
        puffer.Hinzufuegen(zeile);
        break;
    case Weg::HaengeAn:
        puffer.HaengeAn(zeile);
        break;
    case Weg::NeueZeile:
        zeile.copy(puffer.NeueZeile(zeile.size()), zeile.size());
        break;
    case Weg::HaengeZeilenAn:
    {
        const uint32_t ende = static_cast<uint32_t>(zeile.size());
        puffer.HaengeZeilenAn(zeile, {&ende, 1});
        break;
    }
    }
}

class Anhaengen : public testing::TestWithParam<Weg>
{
};

TEST_P(Anhaengen, GivesBackEveryLineAlsoAfterLeeren)
{
    for (const int anzahl : {0, 1, 3000})
    {
        const Zeilen zeilen = Probe(anzahl);
        Zeilenpuffer puffer;
        for (int runde = 0; runde < 2; ++runde)
        {
            // The second round refills storage that still holds the first round's bytes.
            puffer.Leeren();
            for (const std::string& zeile : zeilen)
                Fuege(puffer, zeile, GetParam());
            ASSERT_EQ(puffer.Zeilen(), zeilen) << anzahl << " lines, round " << runde;
            ASSERT_EQ(puffer.Anzahl(), anzahl);
            std::size_t laenge = 0;
            for (int i = 0; i < anzahl; ++i)
            {
                ASSERT_EQ(puffer.Zeile(i), zeilen[static_cast<std::size_t>(i)]);
                laenge += zeilen[static_cast<std::size_t>(i)].size();
            }
            ASSERT_EQ(puffer.Textlaenge(), laenge);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Anhaengen,
                         testing::Values(Weg::Hinzufuegen, Weg::HaengeAn, Weg::NeueZeile,
                                         Weg::HaengeZeilenAn),
                         [](const testing::TestParamInfo<Weg>& testfall)
                         {
                             switch (testfall.param)
                             {
                             case Weg::Hinzufuegen:
                                 return "Hinzufuegen";
                             case Weg::HaengeAn:
                                 return "HaengeAn";
                             case Weg::NeueZeile:
                                 return "NeueZeile";
                             case Weg::HaengeZeilenAn:
                                 return "HaengeZeilenAn";
                             }
                             return "?";
                         });

TEST(Zeilenpuffer, AppendsItsOwnLinesWhileItGrows)
{
    Zeilenpuffer puffer;
    puffer.HaengeAn("Anfang");
    Zeilen erwartet{"Anfang"};
    for (int i = 0; i < 2000; ++i)
    {
        puffer.HaengeAn(puffer.Sicht(static_cast<std::size_t>(puffer.Anzahl() - 1)));
        erwartet.push_back("Anfang");
    }
    EXPECT_EQ(puffer.Zeilen(), erwartet);
}

// Several lines in one call, empty ones among them, also when they come from the buffer's
// own text while it grows; a list that is no buffer gets them one by one.
TEST(Zeilenpuffer, AppendsLinesLaidEndToEnd)
{
    Zeilenpuffer puffer;
    const uint32_t enden[] = {3, 3, 5, 9};
    puffer.HaengeZeilenAn("abcdefghi", enden);
    EXPECT_EQ(puffer.Zeilen(), (Zeilen{"abc", "", "de", "fghi"}));
    Zeilen erwartet = puffer.Zeilen();
    for (int i = 0; i < 12; ++i)
    {
        const std::size_t laenge = puffer.Textlaenge();
        const uint32_t ende = static_cast<uint32_t>(laenge);
        puffer.HaengeZeilenAn({puffer.Text(), laenge}, {&ende, 1});
        std::string alles;
        for (const std::string& zeile : erwartet)
            alles += zeile;
        erwartet.push_back(alles);
    }
    EXPECT_EQ(puffer.Zeilen(), erwartet);
}

TEST(Zeilenpuffer, RefusesALineItDoesNotHold)
{
    const Zeilenpuffer puffer(Zeilen{"a", ""});
    EXPECT_EQ(puffer.Zeile(1), "");
    EXPECT_THROW(puffer.Zeile(2), std::out_of_range);
    EXPECT_THROW(puffer.Zeile(-1), std::out_of_range);
}

TEST(Zeilenpuffer, CopiesAreIndependentAndMovedFromIsEmpty)
{
    Zeilenpuffer original(Probe(50));
    Zeilenpuffer kopie(original);
    original.HaengeAn("neu");
    EXPECT_EQ(kopie.Zeilen(), Probe(50));
    kopie = original;
    EXPECT_EQ(kopie.Zeilen(), original.Zeilen());

    Zeilenpuffer bewegt(std::move(original));
    EXPECT_EQ(bewegt.Anzahl(), 51);
    EXPECT_EQ(original.Anzahl(), 0); // NOLINT(bugprone-use-after-move): moved-from is reusable
    original.HaengeAn("wieder");
    EXPECT_EQ(original.Zeilen(), Zeilen{"wieder"});
}

// Beyond its bound a buffer fails with the engine's one error type, whichever way the line
// comes, and keeps the lines before it; so does every operation writing into it.
TEST_P(Anhaengen, BeyondTheBoundFailsWithChiffreFehlerAndKeepsTheLinesBefore)
{
    Zeilenpuffer puffer(Zeilenpuffer::Grenze{100});
    const std::string zeile(30, 'x');
    for (int i = 0; i < 3; ++i)
        Fuege(puffer, zeile, GetParam());
    try
    {
        Fuege(puffer, zeile, GetParam());
        ADD_FAILURE() << "no error";
    }
    catch (const ChiffreFehler& fehler)
    {
        EXPECT_STREQ(fehler.what(), "Out of memory");
    }
    EXPECT_EQ(puffer.Zeilen(), Zeilen(3, zeile));
    Fuege(puffer, std::string(10, 'y'), GetParam());
    EXPECT_EQ(puffer.Anzahl(), 4);
}

struct Operation
{
    const char* name;
    std::function<void(const Zeilenliste&, Zeilenliste&)> aufruf;
    Zeilen quelle;

    friend void PrintTo(const Operation& o, std::ostream* aus) { *aus << o.name; }
};

class Grenze : public testing::TestWithParam<Operation>
{
};

TEST_P(Grenze, AnOperationBeyondItFailsWithChiffreFehler)
{
    const Zeilenpuffer quelle(GetParam().quelle);
    Zeilenpuffer ziel(Zeilenpuffer::Grenze{64});
    try
    {
        GetParam().aufruf(quelle, ziel);
        ADD_FAILURE() << "no error";
    }
    catch (const ChiffreFehler& fehler)
    {
        EXPECT_STREQ(fehler.what(), "Out of memory");
    }
    EXPECT_LE(ziel.Textlaenge(), 64u);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Grenze,
                         testing::Values(Operation{"Caesar",
                                                   [](const Zeilenliste& q, Zeilenliste& z)
                                                   { Chiffre::ChiffriereCaesar(q, z, 3); },
                                                   Zeilen(5, std::string(20, 'a'))},
                                         Operation{"Vigenere",
                                                   [](const Zeilenliste& q, Zeilenliste& z)
                                                   { Chiffre::DechiffriereVigenere(q, z, "Key"); },
                                                   Zeilen{std::string(65, 'a')}},
                                         Operation{"Schleppnetz",
                                                   [](const Zeilenliste& q, Zeilenliste& z)
                                                   { Chiffre::ChiffriereSchleppnetz(q, z, "Key"); },
                                                   Zeilen(70, "b")},
                                         Operation{"RSA",
                                                   [](const Zeilenliste& q, Zeilenliste& z)
                                                   { Chiffre::ChiffriereMitRSA(q, z, 5, 299); },
                                                   Zeilen{std::string(30, 'A')}},
                                         Operation{"RSA back",
                                                   [](const Zeilenliste& q, Zeilenliste& z)
                                                   { Chiffre::DechiffriereMitRSA(q, z, 1, 1000); },
                                                   Zeilen(70, "65")}),
                         [](const testing::TestParamInfo<Operation>& testfall)
                         {
                             std::string name = testfall.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
