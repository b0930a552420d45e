// The breakers on fixed texts, encrypted by the engine with fixed keys, and the statistics
// under the ciphers' own notion of a letter.
#include "Analyse.h"
#include "Geheimtext.h"
#include "Knacker.h"
#include "Sprachmodell.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{

using analyse::Methode;
using analyse::Sicherheit;
using analyse::Sprache;
using testhilfe::Verschluessele;
using Zeilen = std::vector<std::string>;

// Texts written for these tests, in Windows-1252 (0xE4 'ä', 0xF6 'ö', 0xFC 'ü', 0xDF 'ß').
const Zeilen kDeutsch = {
    "Am Montag fuhr die ganze Klasse mit dem Zug an die See. Die Lehrerin",
    "hatte Brote und Tee dabei, und als der Regen kam, sa\xDF"
    "en alle im Wartesaal",
    "und spielten Karten, bis die Sonne wieder schien und der Strand frei war.",
};
const Zeilen kEnglisch = {
    "On Monday the whole class took the train to the sea. The teacher had",
    "brought bread and tea, and when the rain came they all sat in the waiting",
    "room and played cards until the sun came out again and the beach was free.",
};
// A short German text with umlauts, digits and an empty line between its lines.
const Zeilen kMitUmlauten = {
    "Gr\xFC\xDF"
    "e aus M\xFCnchen: Wir sind am 3. Mai angekommen,",
    "",
    "das Wetter ist sch\xF6n und die Stra\xDF"
    "en sind voller Leute, die in den",
    "Biergarten gehen und dort bis in die Nacht sitzen.",
};

Zeilen Gross(const Zeilen& zeilen)
{
    Zeilen ergebnis;
    for (const auto& zeile : zeilen)
        ergebnis.push_back(GrossSchreiben(zeile));
    return ergebnis;
}

// The same characters in the lines a pane of `breite` characters shows: each line broken
// after the last blank that fits (the blank stays at the line's end), a longer word cut.
Zeilen Umbrochen(const Zeilen& zeilen, std::size_t breite)
{
    Zeilen ergebnis;
    for (const auto& zeile : zeilen)
    {
        std::size_t anfang = 0;
        do
        {
            std::size_t ende = std::min(zeile.size(), anfang + breite);
            if (ende < zeile.size())
            {
                const std::size_t blank = zeile.rfind(' ', ende - 1);
                if (blank != std::string::npos && blank >= anfang)
                    ende = blank + 1;
            }
            ergebnis.push_back(zeile.substr(anfang, ende - anfang));
            anfang = ende;
        } while (anfang < zeile.size());
    }
    return ergebnis;
}

struct Fall
{
    const char* name;
    Methode methode;
    const Zeilen* text;
    std::string schluessel;
    std::size_t breite; // 0: the text's own lines
    bool sicher = true;
};

void PrintTo(const Fall& fall, std::ostream* aus)
{
    *aus << fall.name;
}

class Knacken : public testing::TestWithParam<Fall>
{
};

TEST_P(Knacken, FindsTheKeyAndTheEnginesPlaintext)
{
    const Fall& fall = GetParam();
    const Zeilen klar = fall.breite == 0 ? *fall.text : Umbrochen(*fall.text, fall.breite);
    const Zeilenpuffer geheim(Verschluessele(fall.methode, klar, fall.schluessel));
    const analyse::Ergebnis ergebnis = analyse::Knacke(geheim, fall.methode);
    ASSERT_FALSE(ergebnis.kandidaten.empty());
    const analyse::Kandidat& bester = ergebnis.kandidaten.front();
    EXPECT_EQ(bester.klartext, Gross(klar));
    EXPECT_EQ(bester.klartext, analyse::Entschluessele(geheim, fall.methode, bester.schluessel));
    if (fall.methode == Methode::Schluesselwort)
    {
        EXPECT_EQ(bester.alphabet, BildeSchluesselalphabet(fall.schluessel));
        EXPECT_EQ(bester.schluessel, analyse::KuerzestesSchluesselwort(bester.alphabet));
    }
    else if (fall.methode == Methode::Vigenere)
    {
        EXPECT_EQ(bester.schluessel, fall.schluessel);
    }
    else
    {
        // A Schleppnetz key letter at a non-letter serves no letter: any letter is right.
        const std::string zeichen = [&]
        {
            std::string alle;
            for (const auto& zeile : klar)
                alle += zeile;
            return alle;
        }();
        ASSERT_EQ(bester.schluessel.size(), fall.schluessel.size());
        for (std::size_t i = 0; i < fall.schluessel.size(); ++i)
        {
            if (std::isalpha(static_cast<unsigned char>(zeichen[i])))
            {
                EXPECT_EQ(bester.schluessel[i], fall.schluessel[i]) << i;
            }
        }
    }
    // A Schleppnetz letter whose chain ends at once is held by its neighbours alone; the
    // answer may then be right and still be called "unsicher".
    if (fall.sicher)
    {
        EXPECT_EQ(ergebnis.sicherheit, Sicherheit::Sicher);
    }
    else
    {
        EXPECT_NE(ergebnis.sicherheit, Sicherheit::ZuKurz);
    }
    EXPECT_EQ(ergebnis.sprache, fall.text == &kEnglisch ? Sprache::Englisch : Sprache::Deutsch);
    for (std::size_t i = 1; i < ergebnis.kandidaten.size(); ++i)
    {
        EXPECT_LE(ergebnis.kandidaten[i].bewertung, ergebnis.kandidaten[i - 1].bewertung);
        EXPECT_NE(ergebnis.kandidaten[i].klartext, bester.klartext);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Analyse, Knacken,
    testing::Values(
        Fall{"CaesarDeutsch", Methode::Caesar, &kDeutsch, "7", 0},
        Fall{"CaesarEnglisch", Methode::Caesar, &kEnglisch, "19", 0},
        Fall{"CaesarUmlaute", Methode::Caesar, &kMitUmlauten, "25", 0},
        Fall{"SchluesselwortWort", Methode::Schluesselwort, &kDeutsch, "Fahrrad", 0},
        Fall{"SchluesselwortZufall", Methode::Schluesselwort, &kEnglisch, "QXJVWMB", 0},
        Fall{"VigenereDeutsch", Methode::Vigenere, &kDeutsch, "ZUGFAHRT", 0},
        Fall{"VigenereEnglisch", Methode::Vigenere, &kEnglisch, "KQXWEPMRTA", 0},
        Fall{"VigenereUmbrochen", Methode::Vigenere, &kDeutsch, "LINSE", 7},
        Fall{"VigenereUmlaute", Methode::Vigenere, &kMitUmlauten, "WOLKE", 0},
        Fall{"SchleppnetzDeutsch", Methode::Schleppnetz, &kDeutsch, "BAHN", 0},
        Fall{"SchleppnetzEnglisch", Methode::Schleppnetz, &kEnglisch, "PXQTMZ", 0, false},
        Fall{"SchleppnetzUmbrochen", Methode::Schleppnetz, &kDeutsch, "KOFFER", 9},
        Fall{"SchleppnetzUmlaute", Methode::Schleppnetz, &kMitUmlauten, "REISE", 0, false}),
    [](const testing::TestParamInfo<Fall>& testfall) { return std::string(testfall.param.name); });

// The key moves on at every character and carries over line ends: lines cut anywhere give
// the same key, and the plaintext comes back in the same cut.
TEST(Analyse, KeyCarriesOverLineEndsWhereverTheLinesBreak)
{
    const Zeilen geheim = Verschluessele(Methode::Vigenere, kDeutsch, "NORDSEE");
    for (const std::size_t breite : {12u, 20u, 31u, 45u})
    {
        const Zeilenpuffer umbrochen(Umbrochen(geheim, breite));
        const auto ergebnis = analyse::KnackeVigenere(umbrochen);
        ASSERT_FALSE(ergebnis.kandidaten.empty());
        EXPECT_EQ(ergebnis.kandidaten.front().schluessel, "NORDSEE") << breite;
        EXPECT_EQ(ergebnis.kandidaten.front().klartext, Gross(Umbrochen(kDeutsch, breite)));
    }
}

// What the search scored is the engine's plaintext: the score of the returned plaintext
// differs from the candidate's only by whole key letters of cost ln 26.
TEST(Analyse, SearchScoresTheEnginesPlaintext)
{
    struct Eintrag
    {
        Methode methode;
        std::string schluessel;
    };
    for (const Eintrag& e : {Eintrag{Methode::Caesar, "3"}, Eintrag{Methode::Vigenere, "HAFEN"},
                             Eintrag{Methode::Schleppnetz, "MOEWE"}})
    {
        const Zeilenpuffer geheim(Verschluessele(e.methode, kMitUmlauten, e.schluessel));
        analyse::Optionen optionen;
        optionen.sprache = Sprache::Deutsch;
        const auto ergebnis = analyse::Knacke(geheim, e.methode, optionen);
        const double strom =
            static_cast<double>(analyse::intern::Chiffretext(geheim).Stromlaenge());
        ASSERT_GE(ergebnis.kandidaten.size(), 2u);
        for (const auto& kandidat : ergebnis.kandidaten)
        {
            const double kosten =
                (analyse::Bewerte(kandidat.klartext, Sprache::Deutsch) - kandidat.bewertung) *
                strom / std::log(26.0);
            EXPECT_NEAR(kosten, std::round(kosten), 1e-6) << kandidat.schluessel;
            EXPECT_GE(std::round(kosten), 1.0);
        }
    }
}

TEST(Analyse, ShortTextsAreTooShortAndTextsWithoutLettersHaveNoCandidates)
{
    const Zeilenpuffer kurz({"QEB"});
    for (const Methode methode :
         {Methode::Caesar, Methode::Schluesselwort, Methode::Vigenere, Methode::Schleppnetz})
    {
        const auto ergebnis = analyse::Knacke(kurz, methode);
        EXPECT_EQ(ergebnis.sicherheit, Sicherheit::ZuKurz) << analyse::Methodenkuerzel(methode);
        EXPECT_FALSE(ergebnis.kandidaten.empty());
        const auto leer = analyse::Knacke(Zeilenpuffer({"123 !? \xE4\xF6\xFC", ""}), methode);
        EXPECT_TRUE(leer.kandidaten.empty());
        EXPECT_EQ(leer.sicherheit, Sicherheit::ZuKurz);
    }
    EXPECT_EQ(analyse::ErkenneMethode(Zeilenpuffer({"12", "-7", "", "33"})).methode, Methode::RSA);
    EXPECT_EQ(analyse::ErkenneMethode(Zeilenpuffer()).methode, Methode::Unbekannt);
}

TEST(Analyse, RecognisesEachMethod)
{
    struct Eintrag
    {
        Methode methode;
        std::string schluessel;
        const Zeilen* text;
    };
    for (const Eintrag& e : {Eintrag{Methode::Caesar, "11", &kDeutsch},
                             Eintrag{Methode::Schluesselwort, "WINTERMANTEL", &kDeutsch},
                             Eintrag{Methode::Vigenere, "QWERTZ", &kEnglisch},
                             Eintrag{Methode::Schleppnetz, "LAMPE", &kEnglisch}})
    {
        const Zeilenpuffer geheim(Verschluessele(e.methode, *e.text, e.schluessel));
        const auto erkennung = analyse::ErkenneMethode(geheim);
        EXPECT_EQ(erkennung.methode, e.methode) << e.schluessel;
        ASSERT_FALSE(erkennung.ergebnis.kandidaten.empty());
        EXPECT_EQ(erkennung.ergebnis.kandidaten.front().klartext, Gross(*e.text));
    }
}

// Random capitals fit some key of each length a little; however long, that is never sure.
// A long real text of the same breakers still is.
TEST(Analyse, LongRandomLettersAreNeverSureALongTextIs)
{
    std::mt19937_64 zufall(3);
    Zeilen zeilen;
    for (int z = 0; z < 20; ++z)
    {
        std::string zeile;
        for (int i = 0; i < 60; ++i)
            zeile += static_cast<char>('A' + zufall() % 26);
        zeilen.push_back(zeile);
    }
    Zeilen lang;
    for (int k = 0; k < 3; ++k)
        lang.insert(lang.end(), kDeutsch.begin(), kDeutsch.end());
    for (const Methode methode : {Methode::Vigenere, Methode::Schleppnetz})
    {
        SCOPED_TRACE(std::string(analyse::Methodenkuerzel(methode)));
        const analyse::Ergebnis zufaellig = analyse::Knacke(Zeilenpuffer(zeilen), methode);
        EXPECT_NE(zufaellig.sicherheit, Sicherheit::Sicher);
        const analyse::Ergebnis echt =
            analyse::Knacke(Zeilenpuffer(Verschluessele(methode, lang, "LAMPE")), methode);
        EXPECT_EQ(echt.sicherheit, Sicherheit::Sicher);
        ASSERT_FALSE(echt.kandidaten.empty());
        EXPECT_EQ(echt.kandidaten.front().klartext, Gross(lang));
    }
}

TEST(Analyse, CancelledRunReturnsAndProgressEndsAtOne)
{
    const Zeilenpuffer geheim(Verschluessele(Methode::Vigenere, kDeutsch, "ABENDROT"));
    std::atomic<bool> abbrechen{true};
    analyse::Optionen optionen;
    optionen.abbrechen = &abbrechen;
    EXPECT_TRUE(analyse::KnackeVigenere(geheim, optionen).abgebrochen);
    EXPECT_TRUE(analyse::KnackeSchluesselwort(geheim, optionen).abgebrochen);

    abbrechen = false;
    std::vector<double> meldungen;
    optionen.fortschritt = [&](double anteil) { meldungen.push_back(anteil); };
    const auto ergebnis = analyse::KnackeVigenere(geheim, optionen);
    EXPECT_FALSE(ergebnis.abgebrochen);
    ASSERT_FALSE(meldungen.empty());
    for (std::size_t i = 1; i < meldungen.size(); ++i)
        EXPECT_GE(meldungen[i], meldungen[i - 1]);
    EXPECT_DOUBLE_EQ(meldungen.back(), 1.0);
}

TEST(Analyse, KeyLengthEvidencePointsAtThePeriod)
{
    Zeilen lang;
    for (int i = 0; i < 3; ++i)
        lang.insert(lang.end(), kDeutsch.begin(), kDeutsch.end());
    const Zeilenpuffer geheim(Verschluessele(Methode::Vigenere, lang, "SONNE"));
    const auto belege = analyse::Schluessellaengen(geheim, 12);
    ASSERT_EQ(belege.size(), 12u);
    std::size_t bester = 0;
    for (std::size_t i = 0; i < belege.size(); ++i)
    {
        EXPECT_EQ(belege[i].laenge, static_cast<int>(i) + 1);
        if (belege[i].koinzidenz > belege[bester].koinzidenz + 1e-12)
            bester = i;
    }
    EXPECT_EQ(belege[bester].laenge % 5, 0);
    EXPECT_GT(belege[4].kasiski, belege[3].kasiski);
    EXPECT_GT(belege[4].kasiski, belege[5].kasiski);
    const auto ergebnis = analyse::KnackeVigenere(geheim);
    ASSERT_EQ(ergebnis.laengen.size(), 20u);
    EXPECT_EQ(ergebnis.schluessellaenge, 5);
}

TEST(Analyse, StatisticsCountOnlyAsciiLetters)
{
    // Umlauts, 'ß' and every code >= 128 are no letters; lowercase counts as capital.
    const Zeilenpuffer text({"aAb \xC4\xE4\xDF\xFF", "", "zZ9!"});
    const analyse::Statistik s = analyse::Zaehle(text);
    EXPECT_EQ(s.buchstaben, 5u);
    EXPECT_EQ(s.anzahl[0], 2u);
    EXPECT_EQ(s.anzahl[1], 1u);
    EXPECT_EQ(s.anzahl[25], 2u);
    EXPECT_EQ(s.zeichen, 12u);
    EXPECT_EQ(s.zeilen, 3u);
    EXPECT_DOUBLE_EQ(s.anteil[0], 0.4);
    EXPECT_DOUBLE_EQ(s.koinzidenzindex, (2.0 + 0 + 2.0) / 20.0);
    const analyse::Statistik t =
        analyse::Zaehle(std::string_view("aAb \xC4\xE4\xDF\xFF\r\n\r\nzZ9!"));
    EXPECT_EQ(t.anzahl, s.anzahl);
    EXPECT_EQ(t.zeichen, s.zeichen);
    EXPECT_EQ(t.zeilen, s.zeilen);

    // German text lies nearer the German shares than the English, and English the other way.
    const auto de = analyse::Zaehle(Zeilenpuffer(kDeutsch));
    const auto en = analyse::Zaehle(Zeilenpuffer(kEnglisch));
    EXPECT_LT(analyse::ChiQuadrat(de, Sprache::Deutsch),
              analyse::ChiQuadrat(de, Sprache::Englisch));
    EXPECT_LT(analyse::ChiQuadrat(en, Sprache::Englisch),
              analyse::ChiQuadrat(en, Sprache::Deutsch));
    EXPECT_EQ(analyse::ChiQuadrat(analyse::Zaehle(Zeilenpuffer({"123"})), Sprache::Deutsch), 0);
    for (const Sprache sprache : {Sprache::Deutsch, Sprache::Englisch})
    {
        double summe = 0;
        for (const double anteil : analyse::Referenzanteile(sprache))
            summe += anteil;
        EXPECT_NEAR(summe, 1.0, 1e-9);
        EXPECT_GT(analyse::Referenzkoinzidenz(sprache), 0.06);
        EXPECT_LT(analyse::Referenzkoinzidenz(sprache), 0.085);
    }
}

// Two readings of a text, the right one and a wrong one.
struct Lesarten
{
    Sprache sprache;
    std::string richtig, falsch;
};

// The model scores each right reading above its wrong one.
void ErwarteVorn(const std::vector<Lesarten>& paare)
{
    for (const Lesarten& p : paare)
        EXPECT_GT(analyse::Bewerte({p.richtig}, p.sprache), analyse::Bewerte({p.falsch}, p.sprache))
            << p.richtig;
}

// A frequent word beats a rarer one that its letters' n-grams like as much: the errors the
// breakers made in the first letters of a text, where a Schleppnetz key letter reaches one
// letter only.
TEST(Analyse, FrequentWordsOutweighWordsThatOnlyFitTheLetters)
{
    ErwarteVorn({Lesarten{Sprache::Deutsch, "HIER DAS GLEICHE WIE VOR ZWEI JAHREN.",
                          "SIER DAS GLEICHE WIE VOR ZWEI JAHREN."},
                 Lesarten{Sprache::Englisch, "HERE IS THE SAME AS TWO YEARS AGO.",
                          "MERE IS THE SAME AS TWO YEARS AGO."}});
}

// The punctuation beside a word, which every cipher leaves as it is, tells words apart that
// the letters around them do not: in dialogue "NEIN," and "JA!" are common, "SEIN," is not.
TEST(Analyse, PunctuationBesideAWordTellsWordsApart)
{
    ErwarteVorn({Lesarten{Sprache::Deutsch, "\"NEIN, DANKE.\"", "\"SEIN, DANKE.\""},
                 Lesarten{Sprache::Deutsch, "ER RUFT: \"JA!\"", "ER RUFT: \"DA!\""},
                 Lesarten{Sprache::Englisch, "\"YES,\" HE SAID.", "\"YET,\" HE SAID."},
                 Lesarten{Sprache::Englisch, "\"NO!\" CRIED THE BOY.", "\"SO!\" CRIED THE BOY."}});
}

// Six symbols see the word before ("IST GELB", "ICH BLEIBE") where four do not: the choices
// that a Schleppnetz key letter reaching one letter leaves to the language.
TEST(Analyse, TheLongContextTellsWordsApartThatFourSymbolsDoNot)
{
    ErwarteVorn(
        {Lesarten{Sprache::Deutsch, "DAS AUTO IST GELB UND STEHT VOR DEM HAUS.",
                  "DAS AUTO IST GELD UND STEHT VOR DEM HAUS."},
         Lesarten{Sprache::Deutsch, "\"WAS MACHST DU DENN HIER?\"", "\"DAS MACHST DU DENN HIER?\""},
         Lesarten{Sprache::Deutsch, "ICH BLEIBE HIER, BIS DU KOMMST.",
                  "ICH KLEINE HIER, BIS DU KOMMST."},
         Lesarten{Sprache::Englisch, "WHAT DID YOU SAY?", "THAT DID YOU SAY?"},
         Lesarten{Sprache::Englisch, "THE CAT SAT ON THE MAT.", "THE CAT SAT IN THE MAT."}});
}

// German joins words without a blank, and the word lists hold few such compounds whole;
// a question's first word is a question word far more often than a statement's. Both
// are the only differences of these readings.
TEST(Analyse, CompoundsAndQuestionWordsCountAsWords)
{
    ErwarteVorn({Lesarten{Sprache::Deutsch, "- EIN EISBERGSALAT.", "- EIN EINBERGSALAT."},
                 Lesarten{Sprache::Deutsch, "ES GIBT PILZSUPPE.", "ES GIBT PILLSUPPE."},
                 Lesarten{Sprache::Deutsch, "WAS IST EIN GUTAUSSEHENDER MANN?",
                          "DAS IST EIN GUTAUSSEHENDER MANN?"},
                 Lesarten{Sprache::Deutsch, "WER HAT DAS GESAGT?", "DER HAT DAS GESAGT?"},
                 Lesarten{Sprache::Deutsch, "WAS KOSTET DAS?", "DAS KOSTET DAS?"}});
}

// A text, like each of its lines, starts with WIE or WAS far more often than with DIE or
// DAS in the middle of a sentence, and DIE DU or DAS DER seldom follow one another: the
// first word of a text, where a Schleppnetz key letter reaches one letter only.
TEST(Analyse, TheFirstWordOfALineAndPairsSeldomSeenTellWordsApart)
{
    ErwarteVorn({Lesarten{Sprache::Deutsch, "WIE DU MIR, SO ICH DIR.", "DIE DU MIR, SO ICH DIR."},
                 Lesarten{Sprache::Deutsch, "WAS DER BAUER NICHT KENNT, ISST ER NICHT.",
                          "DAS DER BAUER NICHT KENNT, ISST ER NICHT."}});
}

// The polish scores only what its trials change of the whole text's score; that part must
// change exactly as the whole does: the long windows at both ends of a changed letter, its
// words, pairs and marks, and a repetition anywhere in the text.
TEST(Analyse, WhatALetterTouchesChangesAsTheWholeScore)
{
    const Zeilen text = {"Mami, ich will ein Eis! Wie sagt man da?", "",
                         "Mami, ich will bitte ein Eis, sagt sie. Gr\xFC\xDF"
                         "e!"};
    const analyse::intern::Chiffretext chiffretext{Zeilenpuffer(text)};
    for (const Sprache sprache : {Sprache::Deutsch, Sprache::Englisch})
    {
        const auto& modell = analyse::intern::Sprachmodell::Von(sprache);
        std::vector<uint8_t> klar = chiffretext.Wert();
        std::mt19937 zufall(7);
        for (int versuch = 0; versuch < 200; ++versuch)
        {
            std::vector<uint32_t> buchstaben;
            for (int k = 0; k <= versuch % 3; ++k)
                buchstaben.push_back(static_cast<uint32_t>(zufall() % klar.size()));
            std::sort(buchstaben.begin(), buchstaben.end());
            buchstaben.erase(std::unique(buchstaben.begin(), buchstaben.end()), buchstaben.end());
            const auto bereich = chiffretext.Fenster(buchstaben, true, true);
            const double ganzVorher = chiffretext.Bewerte(modell, klar.data());
            const double teilVorher = chiffretext.BewerteFenster(modell, klar.data(), bereich);
            // Every other trial puts the letters back as the text has them, which mends the
            // repetitions ("MAMI", "EIS") that an earlier trial broke.
            for (const uint32_t b : buchstaben)
                klar[b] =
                    static_cast<uint8_t>(versuch % 2 == 0 ? zufall() % 26 : chiffretext.Wert()[b]);
            const double ganz = chiffretext.Bewerte(modell, klar.data()) - ganzVorher;
            const double teil =
                chiffretext.BewerteFenster(modell, klar.data(), bereich) - teilVorher;
            ASSERT_NEAR(teil, ganz, 1e-3) << versuch;
        }
    }
}

// With a two-letter Schleppnetz key the first "Mami" is decided by two key letters alone
// (the comma and the blank end both chains); the n-grams prefer "HERE". The second "Mami",
// which the text decrypts by itself, settles it.
TEST(Analyse, AWordTheTextRepeatsDecidesLettersThatOnlyTheKeyReaches)
{
    const Zeilen klar = {"Mami, ich will ein Eis!", "Wie sagt man da?",
                         "Mami, ich will bitte ein Eis!"};
    for (const std::string schluessel : {"SN", "KX"})
    {
        const Zeilen geheim = Verschluessele(Methode::Schleppnetz, klar, schluessel);
        analyse::Optionen optionen;
        optionen.sprache = Sprache::Deutsch;
        const auto ergebnis = analyse::Knacke(Zeilenpuffer(geheim), Methode::Schleppnetz, optionen);
        ASSERT_FALSE(ergebnis.kandidaten.empty());
        EXPECT_EQ(ergebnis.kandidaten.front().schluessel, schluessel);
        EXPECT_EQ(ergebnis.kandidaten.front().klartext, Gross(klar));
    }
}

// Under a 16-letter Schleppnetz key each letter of the first line's "ARZT" is a chain of its
// own, and "ABER" holds against changing one or two of them: single and pair sweeps stop
// there, although the text reads better as it is. Moving three key letters together mends it.
TEST(Analyse, SchleppnetzMovesSeveralKeyLettersTogetherWhereAWordNeedsThem)
{
    const Zeilen klar = {"FRAGT DER ARZT:",
                         "\"RAUCHEN SIE?\"",
                         "\"NEIN.\"",
                         "\"TRINKEN SIE?\"",
                         "\"NEIN.\"",
                         "DARAUF DER ARZT:",
                         "\"GRINSEN SIE NICHT SO BL\366D, ICH FIND SCHON NOCH WAS!\"",
                         "EIN DOKTO"};
    const std::string schluessel = "UVZFEHGFTAWDCKLP";
    const Zeilen geheim = Verschluessele(Methode::Schleppnetz, klar, schluessel);
    analyse::Optionen optionen;
    optionen.sprache = Sprache::Deutsch;
    const auto ergebnis = analyse::Knacke(Zeilenpuffer(geheim), Methode::Schleppnetz, optionen);
    ASSERT_FALSE(ergebnis.kandidaten.empty());
    EXPECT_EQ(ergebnis.kandidaten.front().klartext, Gross(klar));
}

// Under a 16-letter Schleppnetz key the first "Brakelmann" lies in ten chains, and a reading
// that is no word holds against moving one, two or five neighbouring key letters. Read as the
// word the text repeats twice further on, it implies all ten key letters at once.
TEST(Analyse, SchleppnetzReadsAWordSpreadOverManyChainsAsAWordTheTextHolds)
{
    const Zeilen klar = {"Frau Brakelmann kam gestern spaet nach Hause. Brakelmann war muede,",
                         "denn die Arbeit im Hafen war schwer, und Brakelmann schlief sofort ein."};
    for (const std::string schluessel :
         {"VIOJQUVZLLIULXNL", "FWOLKQEQFGLPJWCX", "VXNFTYSQVNJTRYUI"})
    {
        const Zeilen geheim = Verschluessele(Methode::Schleppnetz, klar, schluessel);
        analyse::Optionen optionen;
        optionen.sprache = Sprache::Deutsch;
        const auto ergebnis = analyse::Knacke(Zeilenpuffer(geheim), Methode::Schleppnetz, optionen);
        ASSERT_FALSE(ergebnis.kandidaten.empty());
        EXPECT_EQ(ergebnis.kandidaten.front().klartext, Gross(klar)) << schluessel;
    }
}

TEST(Analyse, ShortestKeywordGivesTheSameAlphabet)
{
    struct Eintrag
    {
        const char* wort;
        const char* kuerzestes;
    };
    for (const Eintrag& e : {Eintrag{"ZEBRA", "ZEBR"}, Eintrag{"Zebras", "ZEBRAS"},
                             Eintrag{"ABC", ""}, Eintrag{"Schl\xFCssel", "SCHLE"},
                             Eintrag{"QAB", "Q"}, Eintrag{"ABCDZ", "ABCDZ"}, Eintrag{"", ""}})
    {
        const std::string alphabet = BildeSchluesselalphabet(e.wort);
        EXPECT_EQ(analyse::KuerzestesSchluesselwort(alphabet), e.kuerzestes) << e.wort;
    }
}

// A hash the filter forgot would silently cost a word or a pair its value.
TEST(Analyse, TheFilterKeepsEveryNotedHashAndTurnsAwayMostOthers)
{
    std::mt19937_64 zufall(1);
    constexpr std::size_t kAnzahl = 20000;
    analyse::intern::Bloomfilter filter(kAnzahl);
    std::vector<uint64_t> gemerkt(kAnzahl);
    for (auto& streu : gemerkt)
    {
        streu = zufall();
        filter.Merke(streu);
    }
    for (const uint64_t streu : gemerkt)
        ASSERT_TRUE(filter.Vielleicht(streu)) << streu;
    int durch = 0;
    for (int i = 0; i < 100000; ++i)
        durch += filter.Vielleicht(zufall()) ? 1 : 0;
    EXPECT_LT(durch, 1000);
}

// A keyword alphabet fitted to another alphabet's text reads its frequent letters right and
// the rest wrong: on hundreds of letters that shows some language, about 2 nats a letter,
// but it is no plaintext, however far it leads its rivals.
TEST(Analyse, AReadingRightOnlyInItsFrequentLettersIsNotSureOnALongText)
{
    const Zeilen wahr = {
        "WAR EIGENTLICH DIE NETTE DAME VORHIN?\"",
        "EIN MATHEMATIKPROFESSOR TRIFFT AUF DEM UNIPLATZ EINEN KOLLEGEN UND",
        "SIE MIR VIELLEICHT SAGEN, AUS WELCHER RICHTUNG ICH VORHIN KAM?\"",
        "ER: \"AHA, DANN WAR ICH ALSO NOCH NICHT ESSEN GEWESEN.\"",
        "AM ENDE DES SOMMERS KAM ES ZUM ERSTEN HEIMSPIEL IN HARVARD.  DER",
        "SCHIEDSRICHTER BETRAT",
    };
    const Zeilen halb = {
        "SZR EIGENTLICH DIE NETTE DZME VURHIN?\"",
        "EIN MZTHEMZTIYXRUFEWWUR TRIFFT ZAF DEM ANIXLZTB EINEN YULLEGEN AND",
        "WIE MIR VIELLEICHT WZGEN, ZAW SELCHER RICHTANG ICH VURHIN YZM?\"",
        "ER: \"ZHZ, DZNN SZR ICH ZLWU NUCH NICHT EWWEN GESEWEN.\"",
        "ZM ENDE DEW WUMMERW YZM EW BAM ERWTEN HEIMWXIEL IN HZRVZRD.  DER",
        "WCHIEDWRICHTER PETRZT",
    };
    const auto& modell = analyse::intern::Sprachmodell::Von(Sprache::Deutsch);
    for (const auto& [zeilen, sicher] : {std::pair{wahr, true}, std::pair{halb, false}})
    {
        const analyse::intern::Chiffretext text{Zeilenpuffer(zeilen)};
        analyse::Ergebnis ergebnis;
        analyse::intern::Beurteile(ergebnis, text, modell, text.Wert(),
                                   text.Bewerte(modell, text.Wert().data()), 50.0, 10, 6.0);
        EXPECT_EQ(ergebnis.sicherheit == Sicherheit::Sicher, sicher)
            << zeilen.front() << ": " << ergebnis.sprachbeleg << " in " << text.Buchstaben();
    }
}

} // namespace

// The keyword climbs score without the word pairs and the key's cost; a keyword a step or
// two from their best that the verdict's own score prefers is still reached ("FRUEH" read
// as "GRUEH", "SCHNELL" as "SHYNELL" and called sure).
TEST(Analyse, TheKeywordAnswerIsTheBestUnderTheVerdictsOwnScore)
{
    struct Fall
    {
        const char* klar;
        const char* schluessel;
    };
    for (const Fall& fall :
         {Fall{"Wer im Juli verreist, sollte frueh ein Zimmer am See buchen.", "CNVKJHXJC"},
          Fall{"Ein Taxi brachte uns schnell zum Bahnhof, der Zug war puenktlich.", "AQAKPROCTEVL"},
          Fall{"Ein Boxer trainiert jeden Tag, damit er stark und schnell bleibt.", "VPCXUEMW"}})
    {
        const Zeilen klar = {fall.klar};
        const Zeilenpuffer geheim(Verschluessele(Methode::Schluesselwort, klar, fall.schluessel));
        for (const int faeden : {1, 4})
        {
            analyse::Optionen optionen;
            optionen.faeden = faeden;
            const analyse::Ergebnis ergebnis = analyse::KnackeSchluesselwort(geheim, optionen);
            ASSERT_FALSE(ergebnis.kandidaten.empty());
            EXPECT_EQ(ergebnis.kandidaten.front().klartext, Gross(klar))
                << fall.schluessel << " on " << faeden << " threads";
        }
    }
}
