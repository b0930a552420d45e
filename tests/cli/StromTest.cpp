// The block-by-block walk against one engine call on the whole text: random texts, every
// command, blocks and reads of a few bytes, so that line breaks, CR LF pairs, key states and
// RSA's waiting numbers fall on every kind of boundary.
#include "Strom.h"
#include "Befehle.h"
#include "Fensterergebnis.h"
#include "Textdatei.h"
#include "Zeilenpuffer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <random>
#include <string>
#include <vector>

namespace
{

std::string Gestroemt(const Chiffrierbefehl& befehl, const std::string& datei,
                      const std::string& schluessel, std::size_t block, std::size_t faeden,
                      std::mt19937& zufall)
{
    std::size_t gelesen = 0;
    Lesefunktion lies = [&](char* ziel, std::size_t laenge)
    {
        std::uniform_int_distribution<std::size_t> stueck(1, 7);
        const std::size_t n = std::min({laenge, stueck(zufall), datei.size() - gelesen});
        datei.copy(ziel, n, gelesen);
        gelesen += n;
        return n;
    };
    std::string ergebnis;
    Schreibfunktion schreibe = [&ergebnis](const char* bytes, std::size_t laenge)
    { ergebnis.append(bytes, laenge); };
    Stromoptionen optionen;
    optionen.blockgroesse = block;
    optionen.arbeitsfaeden = faeden;
    Stroeme(befehl, schluessel, lies, schreibe, optionen);
    return ergebnis;
}

// Letters most of all, and every kind of line break, NUL and the upper half.
std::string Zufallstext(std::mt19937& zufall, std::size_t laenge)
{
    static const std::string haeufig = "abcxyzABCXYZ  ..,\r\n\r\n\n\r";
    std::uniform_int_distribution<int> wahl(0, 9);
    std::uniform_int_distribution<std::size_t> index(0, haeufig.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text;
    for (std::size_t i = 0; i < laenge; ++i)
        text.push_back(wahl(zufall) < 8 ? haeufig[index(zufall)] : static_cast<char>(byte(zufall)));
    return text;
}

// RSA cipher text of a random text, with its lines broken in every way, sometimes a line
// that is no number, sometimes blanks before a number.
std::string Zufallszahlen(std::mt19937& zufall, std::size_t laenge)
{
    const std::string zahlen =
        Fensterergebnis(Befehl::Finde(Chiffrierart::RSA, Richtung::Chiffrieren),
                        Zufallstext(zufall, laenge), "5,299");
    static const std::vector<std::string> brueche = {"\r\n", "\n", "\r"};
    std::uniform_int_distribution<std::size_t> bruch(0, brueche.size() - 1);
    std::uniform_int_distribution<int> wahl(0, 199);
    std::string text;
    std::size_t anfang = 0;
    for (std::size_t ende; (ende = zahlen.find("\r\n", anfang)) != std::string::npos;
         anfang = ende + 2)
    {
        const int w = wahl(zufall);
        text += (w == 0   ? "x"
                 : w == 1 ? "  "
                          : "") +
                zahlen.substr(anfang, ende - anfang) + brueche[bruch(zufall)];
    }
    return text;
}

struct Fall
{
    const char* name;
    const Chiffrierbefehl* befehl;
    std::vector<std::string> schluessel;
    bool zahlen; // the command reads RSA numbers
};

class StromTest : public testing::TestWithParam<Fall>
{
};

TEST_P(StromTest, GleichtEinemAufrufAufDenGanzenText)
{
    const Fall& fall = GetParam();
    std::mt19937 zufall(20261222);
    std::uniform_int_distribution<std::size_t> laenge(0, 400);
    std::uniform_int_distribution<std::size_t> block(1, 24);
    for (int runde = 0; runde < 300; ++runde)
    {
        const std::string datei = fall.zahlen ? Zufallszahlen(zufall, laenge(zufall) / 4)
                                              : Zufallstext(zufall, laenge(zufall));
        for (const std::string& schluessel : fall.schluessel)
        {
            const std::size_t groesse = runde % 10 == 0 ? std::size_t{1} << 20 : block(zufall);
            // Blocks on one thread, and side by side on a few.
            const auto faeden = static_cast<std::size_t>(1 + runde % 4);
            std::string erwartet;
            std::string fehler;
            try
            {
                erwartet = Fensterergebnis(*fall.befehl, datei, schluessel);
            }
            catch (const ChiffreFehler& f)
            {
                fehler = f.Meldung();
            }
            SCOPED_TRACE("Schlüssel " + schluessel + ", Block " + std::to_string(groesse) +
                         ", Fäden " + std::to_string(faeden) + ", Text " +
                         testing::PrintToString(datei));
            if (fehler.empty())
                ASSERT_EQ(Gestroemt(*fall.befehl, datei, schluessel, groesse, faeden, zufall),
                          erwartet);
            else
            {
                try
                {
                    Gestroemt(*fall.befehl, datei, schluessel, groesse, faeden, zufall);
                    FAIL() << "erwartet: " << fehler;
                }
                catch (const ChiffreFehler& f)
                {
                    ASSERT_EQ(f.Meldung(), fehler);
                }
            }
        }
    }
}

// A CR LF cut between two blocks, the LF alone in the second: no empty piece, no line end
// owed at the end.
TEST(Strom, CrLfUeberDieBlockgrenze)
{
    std::mt19937 zufall(7);
    for (const Chiffrierbefehl* befehl :
         {&Befehl::Finde(Chiffrierart::Caesar, Richtung::Chiffrieren),
          &Befehl::Finde(Chiffrierart::RSA, Richtung::Chiffrieren)})
        for (const std::string datei : {"ab\r\n", "ab\r\ncd\r\n", "\r\n", "a\r\n\r\n"})
            for (std::size_t block = 1; block <= 4; ++block)
            {
                const std::string schluessel = befehl->Art == Chiffrierart::RSA ? "5,299" : "3";
                SCOPED_TRACE(testing::PrintToString(datei) + ", Block " + std::to_string(block));
                EXPECT_EQ(Gestroemt(*befehl, datei, schluessel, block, 2, zufall),
                          Fensterergebnis(*befehl, datei, schluessel));
            }
}

const std::vector<std::string> kWoerter = {"Geheimnisvolle", "k", "Zz 9\xC4", "abcdefghijklmnop"};

INSTANTIATE_TEST_SUITE_P(
    AlleBefehle, StromTest,
    testing::Values(
        Fall{"CaesarChiffrieren",
             &Befehl::Finde(Chiffrierart::Caesar, Richtung::Chiffrieren),
             {"3", "-30"},
             false},
        Fall{"CaesarDechiffrieren",
             &Befehl::Finde(Chiffrierart::Caesar, Richtung::Dechiffrieren),
             {"3", "40"},
             false},
        Fall{"SchluesselwortChiffrieren",
             &Befehl::Finde(Chiffrierart::Schluesselwort, Richtung::Chiffrieren), kWoerter, false},
        Fall{"SchluesselwortDechiffrieren",
             &Befehl::Finde(Chiffrierart::Schluesselwort, Richtung::Dechiffrieren), kWoerter,
             false},
        Fall{"VigenereChiffrieren", &Befehl::Finde(Chiffrierart::Vigenere, Richtung::Chiffrieren),
             kWoerter, false},
        Fall{"VigenereDechiffrieren",
             &Befehl::Finde(Chiffrierart::Vigenere, Richtung::Dechiffrieren), kWoerter, false},
        Fall{"SchleppnetzChiffrieren",
             &Befehl::Finde(Chiffrierart::Schleppnetz, Richtung::Chiffrieren), kWoerter, false},
        Fall{"SchleppnetzDechiffrieren",
             &Befehl::Finde(Chiffrierart::Schleppnetz, Richtung::Dechiffrieren), kWoerter, false},
        Fall{"RSAChiffrieren",
             &Befehl::Finde(Chiffrierart::RSA, Richtung::Chiffrieren),
             {"5,299", "3,33"},
             false},
        // The right key, one whose line ends fall elsewhere, and one that never ends a line.
        Fall{"RSADechiffrieren",
             &Befehl::Finde(Chiffrierart::RSA, Richtung::Dechiffrieren),
             {"53,299", "7,299", "5,13"},
             true}),
    [](const testing::TestParamInfo<Fall>& testfall) { return std::string(testfall.param.name); });

} // namespace
