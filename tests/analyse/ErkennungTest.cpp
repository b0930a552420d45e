// Recognition runs the cheap breakers first and leaves out the costly ones only where a sure
// answer already reads as the language; what it recognises must not change by that.
#include "Analyse.h"
#include "Geheimtext.h"
#include "Zeilenpuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace
{

using analyse::Methode;
using analyse::Sicherheit;
using Zeilen = std::vector<std::string>;

// Written for these tests: about 1,000 letters of German prose.
const Zeilen kLang = {
    "Am Rand des Dorfes stand eine alte Muehle, die seit vielen Jahren niemand mehr",
    "benutzte. Die Kinder erzaehlten sich, dass dort nachts ein Licht brenne und dass",
    "man manchmal leise Stimmen hoere, wenn der Wind von den Bergen herunter wehte.",
    "Eines Abends beschlossen Anna und ihr Bruder Paul, der Sache auf den Grund zu gehen.",
    "Sie nahmen eine Taschenlampe, etwas Brot und einen warmen Pullover mit und gingen",
    "ueber die Wiese, auf der im Sommer die Kuehe des Nachbarn grasten. Der Himmel war",
    "klar, und der Mond schien so hell, dass sie die Lampe gar nicht brauchten. Vor der",
    "Tuer der Muehle blieben sie stehen und lauschten. Zuerst hoerten sie nur das",
    "Rauschen des Baches, dann aber ein Knarren, als ob jemand ueber alte Bretter ginge.",
    "Paul wollte sofort umkehren, doch Anna drueckte die Tuer auf und trat ein. Im",
    "Schein des Mondes sahen sie einen alten Mann, der an einem Tisch sass und in einem",
    "dicken Buch las. Er blickte auf, laechelte freundlich und fragte, ob sie nicht",
    "hereinkommen wollten, denn draussen werde es bald kalt. Er erzaehlte ihnen, dass er",
    "frueher der Mueller gewesen sei und dass er jeden Abend hierher komme, weil er die",
    "Ruhe liebe und weil ihn die Geraeusche des Wassers an seine Jugend erinnerten.",
};
// A short text, under a hundred letters.
const Zeilen kKurz = {"Morgen fahren wir mit dem Zug an die See und bleiben dort",
                      "eine ganze Woche bei der Tante."};
const Zeilen kMittel = {
    "Als der Winter kam, zog die ganze Familie in das kleine Haus am See. Der Vater",
    "hackte jeden Morgen Holz, die Mutter backte Brot, und die Kinder liefen mit dem",
    "Hund durch den tiefen Schnee bis zum Wald.",
};

struct Fall
{
    const char* name;
    const Zeilen* klar;
    Methode art;
    std::string schluessel;
    Methode erkannt;
    bool sicher;
};

// Each method's text, short and long, among them a Schleppnetz text with a key of two
// letters, whose chains break at nearly every blank, so that much of it reads as plaintext
// under a shift: the method and the whole plaintext as recognition gave them before it ran
// in stages, and "sicher" where it was.
TEST(Erkennung, StagedRecognitionFindsEachMethodsPlaintext)
{
    const std::vector<Fall> faelle = {
        {"Caesar, short", &kKurz, Methode::Caesar, "3", Methode::Caesar, true},
        {"Caesar, long", &kLang, Methode::Caesar, "19", Methode::Caesar, true},
        {"keyword", &kMittel, Methode::Schluesselwort, "ZEBRA", Methode::Schluesselwort, true},
        {"keyword, long", &kLang, Methode::Schluesselwort, "MUEHLE", Methode::Schluesselwort, true},
        {"Vigenère", &kMittel, Methode::Vigenere, "HAUS", Methode::Vigenere, true},
        {"Vigenère, long", &kLang, Methode::Vigenere, "GEHEIMNIS", Methode::Vigenere, true},
        {"Schleppnetz", &kMittel, Methode::Schleppnetz, "KORB", Methode::Schleppnetz, false},
        {"Schleppnetz, long, a key of two letters", &kLang, Methode::Schleppnetz, "ZU",
         Methode::Schleppnetz, false},
    };
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.name);
        const Zeilen geheim = testhilfe::Verschluessele(fall.art, *fall.klar, fall.schluessel);
        const analyse::Erkennung erkennung = analyse::ErkenneMethode(Zeilenpuffer(geheim));
        EXPECT_EQ(erkennung.methode, fall.erkannt);
        ASSERT_FALSE(erkennung.ergebnis.kandidaten.empty());
        EXPECT_EQ(erkennung.ergebnis.kandidaten.front().klartext,
                  analyse::Entschluessele(Zeilenpuffer(*fall.klar), Methode::Caesar, "0"));
        EXPECT_EQ(erkennung.ergebnis.sprache, analyse::Sprache::Deutsch);
        // Schleppnetz may leave a key letter undecided; the others are sure.
        if (fall.sicher)
        {
            EXPECT_EQ(erkennung.ergebnis.sicherheit, Sicherheit::Sicher);
        }
    }
}

// On a long text the columns of a key length prime to the period mix all its alphabets and
// keep flat letter shares: Vigenère leaves such lengths out (no score in the chart), searches
// the period and its multiples, and still finds the key.
TEST(Erkennung, LongVigenereTextsAreSearchedAtThePeriodsTheLettersShow)
{
    const Zeilen geheim = testhilfe::Verschluessele(Methode::Vigenere, kLang, "SCHULE");
    analyse::Optionen optionen;
    optionen.sprache = analyse::Sprache::Deutsch;
    const analyse::Ergebnis ergebnis = analyse::KnackeVigenere(Zeilenpuffer(geheim), optionen);
    ASSERT_FALSE(ergebnis.kandidaten.empty());
    EXPECT_EQ(ergebnis.kandidaten.front().schluessel, "SCHULE");
    EXPECT_EQ(ergebnis.sicherheit, Sicherheit::Sicher);
    ASSERT_EQ(ergebnis.laengen.size(), 20U);
    for (const analyse::Laengenbeleg& beleg : ergebnis.laengen)
    {
        SCOPED_TRACE(beleg.laenge);
        if (std::gcd(beleg.laenge, 6) == 1)
        {
            EXPECT_TRUE(std::isnan(beleg.bewertung));
        }
        if (beleg.laenge % 6 == 0)
        {
            EXPECT_FALSE(std::isnan(beleg.bewertung));
        }
    }
}

} // namespace
