// Texts of any size and shape: the search reads a bounded beginning, the whole text is
// decrypted once with the key found, and a cancelled run returns as such, never "sicher".
#include "Analyse.h"
#include "Geheimtext.h"
#include "Knackerliste.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace
{

using analyse::Methode;
using analyse::Sicherheit;
using Zeilen = std::vector<std::string>;

const Zeilen kAbsatz = {
    "Am Montag fuhr die ganze Klasse mit dem Zug an die See. Die Lehrerin hatte",
    "Brote und Tee dabei, und als der Regen kam, sassen alle im Wartesaal und",
    "spielten Karten, bis die Sonne wieder schien und der Strand frei war. Danach",
    "gingen sie baden, bauten eine Burg aus Sand und sammelten Muscheln, bis es",
    "Abend wurde und der Zug sie wieder nach Hause brachte. Alle waren muede und",
    "gluecklich, und die Lehrerin sagte, das sei der schoenste Tag des Jahres gewesen.",
};

// The paragraph `mal` times, as lines or joined into one line.
Zeilen Lang(int mal, bool eineZeile)
{
    Zeilen zeilen;
    std::string eine;
    for (int i = 0; i < mal; ++i)
        for (const auto& zeile : kAbsatz)
        {
            if (eineZeile)
                eine += zeile + " ";
            else
                zeilen.push_back(zeile);
        }
    if (eineZeile)
        zeilen.push_back(eine);
    return zeilen;
}

uint64_t Zeichen(const Zeilenliste& text)
{
    uint64_t n = 0;
    for (int32_t i = 0; i < text.Anzahl(); ++i)
        n += text.Zeile(i).size();
    return n;
}

struct Fall
{
    const char* name;
    Methode methode; // Unbekannt: recognised
    Methode chiffre;
    std::string schluessel;
    bool eineZeile;
    int mal;
};

// A key stream stays in step across a cut line: the whole plaintext is exact.
TEST(Stichprobe, LongTextsAreSearchedOnTheirBeginningAndDecryptedWhole)
{
    const std::vector<Fall> faelle = {
        {"one line of 60,000 characters, Vigenère", Methode::Vigenere, Methode::Vigenere,
         "LEHRERIN", true, 130},
        {"one line, recognised Schleppnetz", Methode::Unbekannt, Methode::Schleppnetz, "ZUG", true,
         130},
        {"3,000 lines, recognised Caesar", Methode::Unbekannt, Methode::Caesar, "19", false, 500},
        {"3,000 lines, Vigenère", Methode::Vigenere, Methode::Vigenere, "SEE", false, 500},
    };
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.name);
        const Zeilenpuffer klar(Lang(fall.mal, fall.eineZeile));
        const Zeilenpuffer geheim = testhilfe::Verschluessele(fall.chiffre, klar, fall.schluessel);
        bool gekuerzt = false;
        const Zeilenpuffer probe = analyse::Stichprobe(geheim, gekuerzt);
        EXPECT_TRUE(gekuerzt);
        EXPECT_LE(Zeichen(probe), analyse::kStichprobeZeichen);
        EXPECT_LE(analyse::Zaehle(probe).buchstaben, analyse::kStichprobeBuchstaben);
        // The beginning, a prefix of the text.
        ASSERT_GE(probe.Anzahl(), 1);
        EXPECT_EQ(geheim.Zeile(probe.Anzahl() - 1).rfind(probe.Zeile(probe.Anzahl() - 1), 0), 0U);

        analyse::Optionen optionen;
        optionen.sprache = analyse::Sprache::Deutsch;
        const analyse::Ergebnis ergebnis = analyse::Knacke(geheim, fall.methode, optionen);
        EXPECT_EQ(ergebnis.methode, fall.chiffre);
        EXPECT_TRUE(ergebnis.gekuerzt);
        EXPECT_EQ(ergebnis.untersucht, Zeichen(probe));
        ASSERT_FALSE(ergebnis.kandidaten.empty());
        // A Schleppnetz key may differ in a letter that decides no plaintext letter.
        if (fall.chiffre != Methode::Schleppnetz)
        {
            EXPECT_EQ(ergebnis.kandidaten.front().schluessel, fall.schluessel);
        }
        // The ciphers write capitals; the text has no umlauts.
        Zeilen gross = klar.Zeilen();
        for (auto& zeile : gross)
            for (char& c : zeile)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(ergebnis.kandidaten.front().klartext, gross);
        EXPECT_EQ(ergebnis.buchstaben, analyse::Zaehle(klar).buchstaben);
    }
}

// On a line of letters only, a Schleppnetz key letter's chain runs to the line's end, far
// past the searched beginning: the characters it decides are those of the whole text.
TEST(Stichprobe, SchleppnetzPlacesCountOnTheWholeText)
{
    std::string buchstaben;
    for (const auto& zeile : Lang(12, false))
        for (const char c : zeile)
            if (std::isalpha(static_cast<unsigned char>(c)))
                buchstaben += c;
    const Zeilenpuffer klar(Zeilen{buchstaben});
    Zeilenpuffer geheim;
    Chiffre::ChiffriereSchleppnetz(klar, geheim, "ZUG");
    analyse::Optionen optionen;
    optionen.sprache = analyse::Sprache::Deutsch;
    const analyse::Ergebnis ergebnis = analyse::Knacke(geheim, Methode::Schleppnetz, optionen);
    ASSERT_TRUE(ergebnis.gekuerzt);
    ASSERT_GT(buchstaben.size(), 4 * analyse::kStichprobeBuchstaben);
    ASSERT_EQ(ergebnis.plaetze.size(), 3U);
    const auto n = static_cast<int>(buchstaben.size());
    for (const auto& platz : ergebnis.plaetze)
    {
        SCOPED_TRACE(platz.position);
        ASSERT_EQ(static_cast<int>(platz.stellen.size()), (n - platz.position + 2) / 3);
        EXPECT_EQ(platz.stellen.back().zeile, 0);
        EXPECT_GE(platz.stellen.back().spalte, n - 3);
    }
}

TEST(Stichprobe, AShortTextIsSearchedWholeAndANumberListByItsNumbers)
{
    bool gekuerzt = true;
    const Zeilenpuffer kurz(kAbsatz);
    EXPECT_EQ(analyse::Stichprobe(kurz, gekuerzt).Zeilen(), kAbsatz);
    EXPECT_FALSE(gekuerzt);

    Zeilen zahlen;
    for (int i = 0; i < 3 * analyse::kStichprobeZahlen; ++i)
        zahlen.push_back(i % 7 == 0 ? std::string() : std::to_string(1000 + i));
    const Zeilenpuffer probe = analyse::Stichprobe(Zeilenpuffer(zahlen), gekuerzt);
    EXPECT_TRUE(gekuerzt);
    int32_t nummern = 0;
    for (const auto& zeile : probe.Zeilen())
        nummern += zeile.empty() ? 0 : 1;
    EXPECT_EQ(nummern, analyse::kStichprobeZahlen);
}

// Cancelled once the run reports progress: every breaker of the list and recognition
// return, marked abgebrochen, and none says "sicher", on a text that gives a sure answer
// when left to finish.
TEST(Stichprobe, ACancelledRunReturnsAbgebrochenAndNeverSure)
{
    const Zeilenpuffer klar(Lang(20, false));
    Zeilenpuffer caesar;
    Chiffre::ChiffriereCaesar(klar, caesar, 4);
    std::vector<Methode> methoden = {Methode::Unbekannt};
    for (const analyse::Knacker* knacker : analyse::Knackerliste())
        if (knacker->Antwortet(analyse::Form(caesar), {}))
            methoden.push_back(knacker->Art());
    ASSERT_GE(methoden.size(), 5U);
    for (const int faeden : {1, 4})
        for (const Methode methode : methoden)
        {
            SCOPED_TRACE(std::string(analyse::Methodenkuerzel(methode)) + " on " +
                         std::to_string(faeden) + " threads");
            std::atomic<bool> abbrechen{false};
            analyse::Optionen optionen;
            optionen.faeden = faeden;
            optionen.abbrechen = &abbrechen;
            optionen.fortschritt = [&abbrechen](double) { abbrechen = true; };
            const analyse::Ergebnis ergebnis = analyse::Knacke(caesar, methode, optionen);
            EXPECT_TRUE(ergebnis.abgebrochen);
            EXPECT_NE(ergebnis.sicherheit, Sicherheit::Sicher);
        }
}

} // namespace
