// The in-memory line list: every way of appending gives back the same lines, across the
// growth of its storage, after Leeren and for lines taken from the buffer itself.
#include "Zeilenpuffer.h"

#include <gtest/gtest.h>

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
    NeueZeile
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
                         testing::Values(Weg::Hinzufuegen, Weg::HaengeAn, Weg::NeueZeile));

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

TEST(Zeilenpuffer, GleicheZeilenTakesTheLineLengths)
{
    const Zeilenpuffer vorlage(Zeilen{"abc", "", "de"});
    Zeilenpuffer puffer(Probe(10));
    char* text = puffer.GleicheZeilen(vorlage);
    std::string("XYZUV").copy(text, 5);
    EXPECT_EQ(puffer.Zeilen(), (Zeilen{"XYZ", "", "UV"}));
}

} // namespace
