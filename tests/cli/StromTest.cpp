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

#include <ostream>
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
std::string Zufallszahlen(Chiffrierart art, std::mt19937& zufall, std::size_t laenge)
{
    const std::string zahlen = Fensterergebnis(Befehl::Finde(art, Richtung::Chiffrieren),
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
    std::string name;
    const Chiffrierbefehl* befehl;
    std::vector<std::string> schluessel;
    bool zahlen; // the command reads RSA numbers
};

// A case is shown by its name.
void PrintTo(const Fall& fall, std::ostream* aus)
{
    *aus << fall.name;
}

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
        const std::string datei = fall.zahlen
                                      ? Zufallszahlen(fall.befehl->Art, zufall, laenge(zufall) / 4)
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

// Every command of the list, with keys after the cipher's key form: shifts on both sides of
// 26, keywords of one and of many characters, blanks and umlauts; for a pair the right key,
// one whose line ends fall elsewhere, and one that never ends a line.
std::vector<Fall> Faelle()
{
    std::vector<Fall> faelle;
    for (const Chiffrierbefehl& befehl : Befehl::Alle())
    {
        const bool hin = befehl.Weg == Richtung::Chiffrieren;
        Fall fall{std::string(befehl.Untermenue).substr(3) +
                      (hin ? "Chiffrieren" : "Dechiffrieren"),
                  &befehl, kWoerter, false};
        switch (befehl.Verfahren->form)
        {
        case verfahren::Schluesselform::Ganzzahl:
            fall.schluessel =
                hin ? std::vector<std::string>{"3", "-30"} : std::vector<std::string>{"3", "40"};
            break;
        case verfahren::Schluesselform::Zahlenpaar:
            fall.schluessel = hin ? std::vector<std::string>{"5,299", "3,33"}
                                  : std::vector<std::string>{"53,299", "7,299", "5,13"};
            fall.zahlen = !hin;
            break;
        case verfahren::Schluesselform::Wort:
            break;
        }
        faelle.push_back(fall);
    }
    return faelle;
}

INSTANTIATE_TEST_SUITE_P(AlleBefehle, StromTest, testing::ValuesIn(Faelle()),
                         [](const testing::TestParamInfo<Fall>& testfall)
                         { return testfall.param.name; });

} // namespace
