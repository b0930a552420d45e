#include "../Referenzmodell.h"
#include "Protokollliste.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace
{

using Zeilen = std::vector<std::string>;
using Operation = std::function<void(const Zeilenliste&, Zeilenliste&)>;

Zeilen Wende(const Operation& operation, const Zeilen& eingabe)
{
    const Zeilenpuffer quelle(eingabe);
    Zeilenpuffer ziel({"old content"});
    operation(quelle, ziel);
    return ziel.Zeilen();
}

Zeilen Gross(const Zeilen& zeilen)
{
    Zeilen ergebnis;
    for (const std::string& zeile : zeilen)
        ergebnis.push_back(GrossSchreiben(zeile));
    return ergebnis;
}

bool IstBuchstabe(char zeichen)
{
    const unsigned char gross =
        static_cast<unsigned char>(GrossSchreiben(std::string(1, zeichen))[0]);
    return gross >= 'A' && gross <= 'Z';
}

// Random lines holding every byte value but CR and LF, empty lines among them.
Zeilen ZufallsText(unsigned saat)
{
    std::mt19937 zufall(saat);
    Zeilen zeilen;
    for (int z = 0; z < 40; ++z)
    {
        std::string zeile;
        const int laenge = z % 7 == 3 ? 0 : static_cast<int>(zufall() % 90);
        for (int i = 0; i < laenge; ++i)
        {
            char zeichen;
            do
                zeichen = static_cast<char>(zufall() % 256);
            while (zeichen == '\r' || zeichen == '\n');
            zeile.push_back(zeichen);
        }
        zeilen.push_back(zeile);
    }
    std::string alle;
    for (int code = 0; code < 256; ++code)
        if (code != '\r' && code != '\n')
            alle.push_back(static_cast<char>(code));
    zeilen.push_back(alle);
    return zeilen;
}

struct Verfahren
{
    const char* name;
    std::function<void(const Zeilenliste&, Zeilenliste&, const std::string&)> chiffriere;
    std::function<void(const Zeilenliste&, Zeilenliste&, const std::string&)> dechiffriere;
};

// Keys are given as text; Caesar reads its shift from it.
const std::vector<Verfahren>& AlleVerfahren()
{
    static const std::vector<Verfahren> verfahren{
        {"Caesar",
         [](const Zeilenliste& q, Zeilenliste& z, const std::string& s)
         { Chiffre::ChiffriereCaesar(q, z, LiesGanzzahl(s)); },
         [](const Zeilenliste& q, Zeilenliste& z, const std::string& s)
         { Chiffre::DechiffriereCaesar(q, z, LiesGanzzahl(s)); }},
        {"Schluesselalphabet", Chiffre::ChiffriereSchluesselalphabet,
         Chiffre::DechiffriereSchluesselalphabet},
        {"Vigenere", Chiffre::ChiffriereVigenere, Chiffre::DechiffriereVigenere},
        {"Schleppnetz", Chiffre::ChiffriereSchleppnetz, Chiffre::DechiffriereSchleppnetz},
    };
    return verfahren;
}

const Verfahren& Finde(const std::string& name)
{
    for (const Verfahren& verfahren : AlleVerfahren())
        if (name == verfahren.name)
            return verfahren;
    throw std::logic_error("unknown cipher " + name);
}

Operation Chiffrierung(const std::string& name, const std::string& schluessel)
{
    return [&verfahren = Finde(name), schluessel](const Zeilenliste& q, Zeilenliste& z)
    { verfahren.chiffriere(q, z, schluessel); };
}

Operation Dechiffrierung(const std::string& name, const std::string& schluessel)
{
    return [&verfahren = Finde(name), schluessel](const Zeilenliste& q, Zeilenliste& z)
    { verfahren.dechiffriere(q, z, schluessel); };
}

} // namespace

// --- Published examples and fixed results -----------------------------------------------

struct Beispiel
{
    const char* verfahren;
    const char* schluessel;
    Zeilen klar;
    Zeilen geheim;
};

void PrintTo(const Beispiel& fall, std::ostream* aus)
{
    *aus << fall.verfahren << " with key \"" << fall.schluessel << '"';
}

class FesteErgebnisse : public testing::TestWithParam<Beispiel>
{
};

TEST_P(FesteErgebnisse, EncryptAndDecrypt)
{
    const Beispiel& fall = GetParam();
    EXPECT_EQ(Wende(Chiffrierung(fall.verfahren, fall.schluessel), fall.klar), fall.geheim);
    EXPECT_EQ(Wende(Dechiffrierung(fall.verfahren, fall.schluessel), fall.geheim),
              Gross(fall.klar));
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, FesteErgebnisse,
    testing::Values(
        // Published Vigenere and autokey examples.
        Beispiel{"Vigenere", "LEMON", {"ATTACKATDAWN"}, {"LXFOPVEFRNHR"}},
        Beispiel{"Vigenere", "lemon", {"attackatdawn"}, {"LXFOPVEFRNHR"}},
        Beispiel{"Schleppnetz", "QUEENLY", {"ATTACKATDAWN"}, {"QNXEPVYTWTWP"}},
        Beispiel{"Schleppnetz", "queenly", {"AttackAtDawn"}, {"QNXEPVYTWTWP"}},
        Beispiel{"Caesar", "3", {"abc XYZ", "", "Äpfel 123"}, {"DEF ABC", "", "ÄSIHO 123"}},
        Beispiel{"Caesar", "0", {"Hallo, Welt!"}, {"HALLO, WELT!"}},
        Beispiel{"Caesar", "26", {"Hallo, Welt!"}, {"HALLO, WELT!"}},
        // Reduced shifts: letters stay letters.
        Beispiel{"Caesar", "-3", {"ABCXYZ"}, {"XYZUVW"}},
        Beispiel{"Caesar", "27", {"ABCXYZ"}, {"BCDYZA"}},
        Beispiel{"Caesar", "2147483647", {"ABZ"}, {"XYW"}},  // 2^31-1 = 23 mod 26
        Beispiel{"Caesar", "-2147483648", {"ABZ"}, {"CDB"}}, // -2^31 = 2 mod 26
        // Vigenere: the key moves on at blanks and across line ends; empty lines use none.
        Beispiel{"Vigenere", "ABC", {"AA", "", "A A", "AAA"}, {"AB", "", "C B", "CAB"}},
        // A blank in the keyword shifts by (32-65) mod 26 = 19; 'Ä' (196) by 131 mod 26 = 1.
        Beispiel{"Vigenere", " ", {"AZ"}, {"TS"}}, Beispiel{"Vigenere", "\xC4", {"AZ"}, {"BA"}},
        // Schleppnetz: after the keyword, the previous plain letter is the key, 'A' after a
        // non-letter, also across a line end.
        Beispiel{"Schleppnetz", "B", {"AB", "C D"}, {"BB", "D D"}},
        Beispiel{"Schleppnetz", "AAA", {"HALLO"}, {"HALSO"}},
        // Keyword alphabet GEHIMNSVOLABCDFJKPQRTUWXYZ.
        Beispiel{
            "Schluesselalphabet", "Geheimnisvolle", {"abc xyz", "Hallo!"}, {"GEH XYZ", "VGBBF!"}},
        Beispiel{"Schluesselalphabet", "", {"Hallo"}, {"HALLO"}},
        Beispiel{"Schluesselalphabet", "123 \xE4\xF6", {"Hallo"}, {"HALLO"}}));

// For shifts 0 to 26 and key letters the results are exactly the textbook ones.
TEST(Caesar, ShiftsZeroToTwentySixMoveLettersCyclically)
{
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int verschiebung = 0; verschiebung <= 26; ++verschiebung)
    {
        const std::string erwartet = referenz::Caesar({alphabet}, verschiebung, true)[0];
        EXPECT_EQ(Wende(Chiffrierung("Caesar", std::to_string(verschiebung)), {alphabet}),
                  Zeilen{erwartet});
        EXPECT_EQ(Wende(Dechiffrierung("Caesar", std::to_string(verschiebung)), {erwartet}),
                  Zeilen{alphabet});
    }
}

TEST(Caesar, ShiftsThatDifferByMultiplesOf26AreEqual)
{
    const Zeilen text{"The quick brown fox", "jumps over the lazy dog"};
    for (const int32_t verschiebung : {1, 5, 25})
        for (const int32_t vielfaches : {26, 52, 26 * 1000, 26 * 82595523})
            EXPECT_EQ(
                Wende(Chiffrierung("Caesar", std::to_string(verschiebung + vielfaches)), text),
                Wende(Chiffrierung("Caesar", std::to_string(verschiebung)), text));
}

// --- Round trips over every byte value --------------------------------------------------

struct Rundreise
{
    const char* verfahren;
    std::string schluessel;
};

void PrintTo(const Rundreise& fall, std::ostream* aus)
{
    *aus << fall.verfahren << " key of " << fall.schluessel.size() << " bytes";
}

class Rundreisen : public testing::TestWithParam<Rundreise>
{
};

TEST_P(Rundreisen, DecryptionUndoesEncryptionAndLettersStayLetters)
{
    const Rundreise& fall = GetParam();
    for (unsigned saat = 1; saat <= 3; ++saat)
    {
        const Zeilen klar = ZufallsText(saat);
        const Zeilen geheim = Wende(Chiffrierung(fall.verfahren, fall.schluessel), klar);
        ASSERT_EQ(geheim.size(), klar.size());
        for (std::size_t z = 0; z < klar.size(); ++z)
        {
            ASSERT_EQ(geheim[z].size(), klar[z].size());
            for (std::size_t i = 0; i < klar[z].size(); ++i)
            {
                if (IstBuchstabe(klar[z][i]))
                    ASSERT_TRUE(geheim[z][i] >= 'A' && geheim[z][i] <= 'Z')
                        << "line " << z << " position " << i;
                else
                    ASSERT_EQ(geheim[z][i], klar[z][i]) << "line " << z << " position " << i;
            }
        }
        EXPECT_EQ(Wende(Dechiffrierung(fall.verfahren, fall.schluessel), geheim), Gross(klar));
    }
}

std::vector<Rundreise> RundreiseFaelle()
{
    std::vector<Rundreise> faelle;
    for (const char* verschiebung :
         {"0", "1", "3", "13", "25", "26", "27", "51", "1000", "-1", "-3", "-26", "-27",
          "2147483647", "2147483622", "-2147483648", "-2147483647"})
        faelle.push_back({"Caesar", verschiebung});
    std::string alleBytes;
    for (int code = 1; code < 256; ++code)
        alleBytes.push_back(static_cast<char>(code));
    for (const char* verfahren : {"Schluesselalphabet", "Vigenere", "Schleppnetz"})
        for (const std::string& schluessel :
             {std::string("Geheimnisvolle"), std::string("a"), std::string("Z"),
              std::string("Schl\xFC"
                          "ssel 2024!"),
              std::string(" "), std::string("0"), std::string("\xC4\xD6\xDC\xDF\xE4"),
              std::string("\0\xFF", 2), alleBytes})
            faelle.push_back({verfahren, schluessel});
    faelle.push_back({"Schluesselalphabet", ""});
    return faelle;
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Rundreisen, testing::ValuesIn(RundreiseFaelle()));

// The result depends only on the sequence of characters, not on where lines end.
TEST(Schluesselstand, DoesNotDependOnLineBreaks)
{
    const std::string text = "Der Schluessel laeuft ueber Zeilenenden weiter, 123 ABC xyz.";
    const Zeilen eineZeile{text};
    const Zeilen zerlegt{text.substr(0, 7), "", text.substr(7, 20), text.substr(27)};
    for (const char* verfahren : {"Vigenere", "Schleppnetz"})
    {
        const Zeilen ganz = Wende(Chiffrierung(verfahren, "Kryptographie"), eineZeile);
        const Zeilen teile = Wende(Chiffrierung(verfahren, "Kryptographie"), zerlegt);
        EXPECT_EQ(teile[0] + teile[1] + teile[2] + teile[3], ganz[0]) << verfahren;
        EXPECT_EQ(teile[1], "") << verfahren;
    }
}

// A wrong cipher letter spoils the plain letters L, 2L, ... places on until a non-letter.
TEST(Schleppnetz, AlteredCipherLetterSpoilsAChainUntilANonLetter)
{
    const Zeilen klar{"AAAAAAA AAAAA"};
    Zeilen geheim = Wende(Chiffrierung("Schleppnetz", "BCD"), klar);
    geheim[0][1] = geheim[0][1] == 'Q' ? 'R' : 'Q';
    const std::string zurueck = Wende(Dechiffrierung("Schleppnetz", "BCD"), geheim)[0];
    // L = 3: places 1 and 4 come out wrong; the blank at 7 puts 'A' into the queue again.
    for (std::size_t i = 0; i < zurueck.size(); ++i)
        if (i == 1 || i == 4)
            EXPECT_NE(zurueck[i], 'A') << i;
        else
            EXPECT_EQ(zurueck[i], klar[0][i]) << i;
}

// --- Keyword alphabet -----------------------------------------------------------------

TEST(BildeSchluesselalphabet, KeywordLettersFirstThenTheRest)
{
    EXPECT_EQ(BildeSchluesselalphabet("Geheimnisvolle"), "GEHIMNSVOLABCDFJKPQRTUWXYZ");
    EXPECT_EQ(BildeSchluesselalphabet(""), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(BildeSchluesselalphabet("123 \xC4\xE4\xDF!"), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(BildeSchluesselalphabet("aAbBzZ"), "ABZCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(BildeSchluesselalphabet("zyxwvutsrqponmlkjihgfedcbaZ"), "ZYXWVUTSRQPONMLKJIHGFEDCBA");
    EXPECT_EQ(BildeSchluesselalphabet("Gr\xFC\xDF"
                                      "e"),
              "GRE"
              "ABCDFHIJKLMNOPQSTUVWXYZ");
}

TEST(Schluesselalphabet, DecryptionWithAnotherKeywordMapsLettersToLetters)
{
    const Zeilen geheim =
        Wende(Chiffrierung("Schluesselalphabet", "Geheimnisvolle"), {"Kryptographie"});
    EXPECT_EQ(Wende(Dechiffrierung("Schluesselalphabet", "Zebra"), geheim),
              Zeilen{"ERZLDHTRILWQO"});
}

// --- Order of calls on the lists, and the empty keyword -------------------------------

class Listenaufrufe : public testing::TestWithParam<std::tuple<std::string, bool>>
{
};

TEST_P(Listenaufrufe, ClearTargetCountOnceReadInOrder)
{
    const auto [name, chiffrieren] = GetParam();
    std::vector<std::string> protokoll;
    const Protokollliste quelle("quelle", {"ab", "", "c"}, &protokoll);
    Protokollliste ziel("ziel", {"x"}, &protokoll);
    const Operation operation = chiffrieren ? Chiffrierung(name, name == "Caesar" ? "3" : "Key")
                                            : Dechiffrierung(name, name == "Caesar" ? "3" : "Key");
    operation(quelle, ziel);
    EXPECT_EQ(protokoll,
              (std::vector<std::string>{"ziel.Leeren", "quelle.Anzahl", "quelle.Zeile 0",
                                        "ziel.Hinzufuegen", "quelle.Zeile 1", "ziel.Hinzufuegen",
                                        "quelle.Zeile 2", "ziel.Hinzufuegen"}));
    EXPECT_EQ(quelle.Zeilen(), (Zeilen{"ab", "", "c"}));
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Listenaufrufe,
                         testing::Combine(testing::Values("Caesar", "Schluesselalphabet",
                                                          "Vigenere", "Schleppnetz"),
                                          testing::Bool()));

TEST(LeeresSchluesselwort, PolyalphabeticCiphersRefuseItBeforeTouchingAList)
{
    for (const char* name : {"Vigenere", "Schleppnetz"})
        for (const bool chiffrieren : {true, false})
        {
            std::vector<std::string> protokoll;
            const Protokollliste quelle("quelle", {"123", "abc"}, &protokoll);
            Protokollliste ziel("ziel", {"keep me"}, &protokoll);
            const Operation operation =
                chiffrieren ? Chiffrierung(name, "") : Dechiffrierung(name, "");
            try
            {
                operation(quelle, ziel);
                ADD_FAILURE() << name << ": no error";
            }
            catch (const ChiffreFehler& fehler)
            {
                EXPECT_STREQ(fehler.what(), "The keyword must not be empty");
            }
            EXPECT_TRUE(protokoll.empty()) << name;
            EXPECT_EQ(ziel.Zeilen(), Zeilen{"keep me"});
        }
}

TEST(Zeilen, EmptySourceEmptiesTargetAndEmptyLinesStay)
{
    for (const Verfahren& verfahren : AlleVerfahren())
    {
        const std::string schluessel = std::string(verfahren.name) == "Caesar" ? "5" : "Key";
        EXPECT_EQ(Wende(Chiffrierung(verfahren.name, schluessel), {}), Zeilen{}) << verfahren.name;
        EXPECT_EQ(Wende(Dechiffrierung(verfahren.name, schluessel), {"", "", ""}),
                  (Zeilen{"", "", ""}))
            << verfahren.name;
    }
}
