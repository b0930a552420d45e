// What a Schleppnetz answer says of each key letter: the characters it decides, the rivals
// the text can hardly tell from it, and the letters that decide nothing at all.
#include "Analyse.h"
#include "Geheimtext.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using analyse::Textstelle;
using Zeilen = std::vector<std::string>;

Zeilenpuffer Schleppnetz(const Zeilen& klar, const std::string& schluessel)
{
    return testhilfe::Verschluessele(analyse::Methode::Schleppnetz, Zeilenpuffer(klar), schluessel);
}

analyse::Ergebnis Knacke(const Zeilenliste& geheim)
{
    analyse::Optionen optionen;
    optionen.sprache = analyse::Sprache::Deutsch;
    optionen.maxLaenge = 8;
    return analyse::KnackeSchleppnetz(geheim, optionen);
}

bool Bietet(const analyse::Schluesselplatz& platz, char buchstabe)
{
    return std::any_of(platz.buchstaben.begin(), platz.buchstaben.end(),
                       [&](const auto& b) { return b.buchstabe == buchstabe; });
}

const Zeilen kWer = {"Wer kommt heute Abend zu uns zum Essen? Der Hund bellt laut im Garten."};

} // namespace

// A chain takes every L-th character of the text with the line ends left out, and ends at
// its first non-letter; umlauts are no letters.
TEST(Schluesselplaetze, AChainEndsAtItsFirstNonLetterAcrossLines)
{
    // End to end: A B ' ' C D | (empty) | E F G | H 0xE4 I J, positions 0..11.
    const Zeilenpuffer text(Zeilen{"AB CD", "", "EFG", "H\xE4IJ"});
    struct Fall
    {
        int laenge, position;
        std::vector<Textstelle> stellen;
    };
    const std::vector<Fall> faelle = {
        {2, 0, {{0, 0}}},                         // A, then the blank
        {2, 1, {{0, 1}, {0, 3}, {2, 0}, {2, 2}}}, // B C E G, then the umlaut
        {3, 1, {{0, 1}, {0, 4}, {2, 2}, {3, 2}}}, // B D G I, then the text ends
        {3, 0, {{0, 0}, {0, 3}, {2, 1}}},         // A C F, then the umlaut
        {1, 0, {{0, 0}, {0, 1}}},
        {3, 2, {}}, // the blank: a free key letter
        {4, 4, {}}, // no such key letter
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(analyse::Schleppnetzstellen(text, fall.laenge, fall.position), fall.stellen)
            << "L " << fall.laenge << ", position " << fall.position;
}

// The first letter of "Wer kommt" is a chain of one letter: "Der kommt" reads as well. The
// answer offers the letters there, never says "sicher" beside them, and one of the offered
// letters gives the text back.
TEST(Schluesselplaetze, AKeyLetterWithACloseRivalIsOfferedAndNeverSure)
{
    const Zeilenpuffer geheim = Schleppnetz(kWer, "KUH");
    const analyse::Ergebnis ergebnis = Knacke(geheim);
    ASSERT_FALSE(ergebnis.kandidaten.empty());
    const std::string schluessel = ergebnis.kandidaten.front().schluessel;
    ASSERT_EQ(schluessel.size(), 3u);
    ASSERT_EQ(ergebnis.plaetze.size(), 3u);
    for (const auto& platz : ergebnis.plaetze)
    {
        EXPECT_EQ(platz.stellen, analyse::Schleppnetzstellen(geheim, 3, platz.position));
        ASSERT_FALSE(platz.buchstaben.empty());
        EXPECT_EQ(platz.buchstaben.front().abstand, 0);
        const char eigener = schluessel[static_cast<std::size_t>(platz.position)];
        for (std::size_t k = 1; k < platz.buchstaben.size(); ++k)
        {
            EXPECT_GE(platz.buchstaben[k].abstand, platz.buchstaben[k - 1].abstand);
            EXPECT_TRUE(platz.buchstaben[k].abstand <= analyse::kRivalenmarge ||
                        platz.buchstaben[k].buchstabe == eigener);
            EXPECT_LE(platz.buchstaben[k].bewertung, platz.buchstaben.front().bewertung);
        }
        EXPECT_LE(platz.buchstaben.size(), analyse::kRivalenzahl);
        EXPECT_TRUE(Bietet(platz, schluessel[static_cast<std::size_t>(platz.position)]));
    }
    const auto& erster = ergebnis.plaetze[0];
    EXPECT_EQ(erster.stellen, (std::vector<Textstelle>{{0, 0}}));
    EXPECT_TRUE(erster.Unentschieden());
    EXPECT_TRUE(Bietet(erster, 'K'));
    EXPECT_TRUE(Bietet(erster, 'D') || schluessel[0] != 'K');
    EXPECT_NE(ergebnis.sicherheit, analyse::Sicherheit::Sicher);
    EXPECT_EQ(schluessel.substr(1), "UH");
    EXPECT_EQ(
        analyse::Entschluessele(geheim, analyse::Methode::Schleppnetz, "KUH"),
        analyse::Entschluessele(geheim, analyse::Methode::Schleppnetz, "K" + schluessel.substr(1)));
}

// A key letter whose place is a non-letter decides nothing: "TEE" and "TEA" give the same
// plaintext, and the answer says that the letter is free.
TEST(Schluesselplaetze, AKeyLetterThatDecidesNothingIsFree)
{
    struct Fall
    {
        Zeilen klar;
        std::string schluessel, antwort;
        std::vector<int> frei;
    };
    const std::vector<Fall> faelle = {
        {{"Da ist der Hund."}, "TEE", "TEA", {2}},
        {kWer, "ZEBRA", "ZEBAA", {3}},
    };
    for (const Fall& fall : faelle)
    {
        const Zeilenpuffer geheim = Schleppnetz(fall.klar, fall.schluessel);
        EXPECT_EQ(analyse::Entschluessele(geheim, analyse::Methode::Schleppnetz, fall.schluessel),
                  analyse::Entschluessele(geheim, analyse::Methode::Schleppnetz, fall.antwort));
        const analyse::Ergebnis ergebnis = Knacke(geheim);
        ASSERT_FALSE(ergebnis.kandidaten.empty());
        EXPECT_EQ(ergebnis.kandidaten.front().schluessel, fall.antwort);
        EXPECT_EQ(ergebnis.freiePositionen, fall.frei);
        for (const int position : fall.frei)
        {
            const auto& platz = ergebnis.plaetze.at(static_cast<std::size_t>(position));
            EXPECT_TRUE(platz.Frei());
            EXPECT_FALSE(platz.Unentschieden());
        }
    }
}

// "HOMER" read as "NOMEN" changes two key letters four places apart: neither right letter
// reads well beside the other's wrong one, so each alone falls far behind. Each key letter
// that the answer has wrong is marked and offers the right one, so one click per marked
// letter gives the text back.
TEST(Schluesselplaetze, OneOfferedLetterPerMarkedPlaceGivesTheTextBack)
{
    struct Fall
    {
        Zeilen klar;
        std::string schluessel;
        analyse::Sprache sprache;
    };
    const std::vector<Fall> faelle = {
        {{"VON HOMER WEI\xDF MAN NICHT RICHTIG, WIE UND WO ER GEBOREN WURDE.",
          "\"DAS SCHWEIN TR\xE4GT SEINEN NAMEN NICHT UMSONST\" - STILBL\xFCTEN AUS", "KIN"},
         "ZUDKRGLUUP",
         analyse::Sprache::Deutsch},
    };
    for (const Fall& fall : faelle)
    {
        const Zeilenpuffer geheim = Schleppnetz(fall.klar, fall.schluessel);
        analyse::Optionen optionen;
        optionen.sprache = fall.sprache;
        const analyse::Ergebnis ergebnis = analyse::KnackeSchleppnetz(geheim, optionen);
        ASSERT_FALSE(ergebnis.kandidaten.empty());
        std::string schluessel = ergebnis.kandidaten.front().schluessel;
        ASSERT_EQ(schluessel.size(), fall.schluessel.size());
        for (const analyse::Schluesselplatz& platz : ergebnis.plaetze)
        {
            const auto r = static_cast<std::size_t>(platz.position);
            if (platz.Frei() || schluessel[r] == fall.schluessel[r])
                continue;
            EXPECT_TRUE(platz.Unentschieden()) << "key letter " << r + 1;
            EXPECT_TRUE(Bietet(platz, fall.schluessel[r])) << "key letter " << r + 1;
            schluessel[r] = fall.schluessel[r];
        }
        EXPECT_EQ(analyse::Entschluessele(geheim, analyse::Methode::Schleppnetz, schluessel),
                  analyse::Entschluessele(geheim, analyse::Methode::Schleppnetz, fall.schluessel));
    }
}
