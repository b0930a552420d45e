// The breaker list, any alphabet and the three RSA attacks on fixed texts and keys.
#include "Knackerliste.h"
#include "Analyse.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <vector>

namespace
{

using analyse::Methode;
using analyse::Sicherheit;
using Zeilen = std::vector<std::string>;

// Written for these tests, Windows-1252 in octal: \374 'ü', \337 'ß', \366 'ö'.
const Zeilen kText = {
    "Am Montag fuhr die ganze Klasse mit dem Zug an die See. Die Lehrerin hatte",
    "Brote und Tee dabei, und als der Regen kam, sa\337en alle im Wartesaal und",
    "spielten Karten, bis die Sonne wieder schien und der Strand frei war. Danach",
    "gingen sie baden, bauten eine Burg aus Sand und sammelten Muscheln, bis es",
    "Abend wurde und der Zug sie wieder nach Hause brachte. Alle waren m\374de und",
    "gl\374cklich, und die Lehrerin sagte, das sei der sch\366nste Tag des Jahres gewesen.",
};

Zeilen Rsa(int32_t e, int32_t n, const Zeilen& klar = kText)
{
    Zeilenpuffer geheim;
    Chiffre::ChiffriereMitRSA(Zeilenpuffer(klar), geheim, e, n);
    return geheim.Zeilen();
}

analyse::Optionen MitSchluessel(int32_t e, int32_t n)
{
    analyse::Optionen optionen;
    optionen.rsaSchluessel = analyse::RSASchluessel{e, n};
    return optionen;
}

TEST(Knackerliste, EachBreakerHasOneIdentityAndTheNamesComeFromTheList)
{
    std::set<std::string_view> kuerzel;
    std::set<Methode> arten;
    for (const analyse::Knacker* knacker : analyse::Knackerliste())
    {
        EXPECT_TRUE(kuerzel.insert(knacker->Kuerzel()).second) << knacker->Kuerzel();
        EXPECT_TRUE(arten.insert(knacker->Art()).second) << knacker->Kuerzel();
        EXPECT_EQ(analyse::FindeKnacker(knacker->Kuerzel()), knacker);
        EXPECT_EQ(analyse::Methodenkuerzel(knacker->Art()), knacker->Kuerzel());
        EXPECT_EQ(analyse::Methodencode(knacker->Kuerzel()), knacker->Art());
        EXPECT_EQ(analyse::Methodenname(knacker->Art()), knacker->Name());
    }
    EXPECT_EQ(analyse::FindeKnacker("enigma"), nullptr);
    EXPECT_EQ(analyse::Methodenkuerzel(Methode::Unbekannt), "unbekannt");
}

TEST(Knackerliste, TheFormDecidesWhichBreakersAnswer)
{
    const auto zahlen = analyse::Form(Zeilenpuffer(Rsa(7, 3127)));
    const auto buchstaben = analyse::Form(Zeilenpuffer(kText));
    const analyse::Optionen ohne;
    const auto mit = MitSchluessel(7, 3127);
    for (const analyse::Knacker* knacker : analyse::Knackerliste())
    {
        const bool rsa = knacker->Art() == Methode::RSA || knacker->Art() == Methode::RSAFaktoren ||
                         knacker->Art() == Methode::RSAWoerterbuch;
        EXPECT_EQ(knacker->Antwortet(buchstaben, ohne), !rsa) << knacker->Kuerzel();
        EXPECT_EQ(knacker->Antwortet(zahlen, mit), rsa) << knacker->Kuerzel();
        EXPECT_EQ(knacker->Antwortet(zahlen, ohne), knacker->Art() == Methode::RSA)
            << knacker->Kuerzel();
    }
}

// Recognition stopped after its first breaker has a Caesar answer that would be "sicher" on
// its own; stopped, it is not.
TEST(Knackerliste, ACancelledRunIsNeverSure)
{
    Zeilenpuffer geheim;
    Chiffre::ChiffriereCaesar(Zeilenpuffer(kText), geheim, 7);
    ASSERT_EQ(analyse::KnackeCaesar(geheim).sicherheit, Sicherheit::Sicher);
    std::atomic<bool> abbrechen{true};
    analyse::Optionen optionen;
    optionen.abbrechen = &abbrechen;
    for (const Methode methode : {Methode::Unbekannt, Methode::Vigenere, Methode::Substitution})
    {
        const auto ergebnis = analyse::Knacke(geheim, methode, optionen);
        EXPECT_TRUE(ergebnis.abgebrochen) << analyse::Methodenkuerzel(methode);
        EXPECT_NE(ergebnis.sicherheit, Sicherheit::Sicher) << analyse::Methodenkuerzel(methode);
    }
}

TEST(Substitution, FindsAnAlphabetNoKeywordMakes)
{
    const std::string alphabet = "QWERTZUIOPASDFGHJKLYXCVBNM";
    Zeilenpuffer geheim;
    Chiffre::ChiffriereSchluesselalphabet(Zeilenpuffer(kText), geheim, alphabet);
    analyse::Optionen optionen;
    optionen.sprache = analyse::Sprache::Deutsch;
    const auto ergebnis = analyse::KnackeSubstitution(geheim, optionen);
    ASSERT_FALSE(ergebnis.kandidaten.empty());
    Zeilenpuffer klar;
    Chiffre::DechiffriereSchluesselalphabet(geheim, klar, alphabet);
    EXPECT_EQ(ergebnis.kandidaten.front().klartext, klar.Zeilen());
    // The key runs the menu's keyword command: its alphabet agrees on every letter the text has.
    EXPECT_EQ(analyse::Entschluessele(geheim, Methode::Substitution,
                                      ergebnis.kandidaten.front().schluessel),
              klar.Zeilen());
    // Recognised as what it is: no keyword gives this alphabet more cheaply.
    EXPECT_EQ(analyse::ErkenneMethode(geheim).methode, Methode::Substitution);
}

// The letters the text lacks change no plaintext, so nothing in the text decides them: they
// follow the alphabet, and the answer is the same whatever the search's seed.
TEST(Substitution, LettersTheTextLacksFollowTheAlphabet)
{
    std::string fehlend;
    for (char c = 'A'; c <= 'Z'; ++c)
    {
        bool da = false;
        for (const auto& zeile : kText)
            for (const char z : zeile)
                da = da || z == c || z == c + 32;
        if (!da)
            fehlend += c;
    }
    ASSERT_GE(fehlend.size(), 3u);
    for (const std::string alphabet : {"QWERTZUIOPASDFGHJKLYXCVBNM", "MNBVCXYLKJHGFDSAPOIUZTREWQ"})
    {
        Zeilenpuffer geheim;
        Chiffre::ChiffriereSchluesselalphabet(Zeilenpuffer(kText), geheim, alphabet);
        Zeilenpuffer klar;
        Chiffre::DechiffriereSchluesselalphabet(geheim, klar, alphabet);
        std::set<std::string> schluessel;
        for (const uint64_t saat : {1u, 7u, 1234u})
        {
            analyse::Optionen optionen;
            optionen.sprache = analyse::Sprache::Deutsch;
            optionen.saat = saat;
            const auto ergebnis = analyse::KnackeSubstitution(geheim, optionen);
            ASSERT_FALSE(ergebnis.kandidaten.empty());
            const auto& kandidat = ergebnis.kandidaten.front();
            EXPECT_EQ(kandidat.klartext, klar.Zeilen()) << alphabet << " " << saat;
            schluessel.insert(kandidat.schluessel);
            // The alphabet the key spells: the missing plain letters take the cipher letters
            // the text lacks in ascending order.
            Zeilenpuffer bild;
            Chiffre::ChiffriereSchluesselalphabet(
                Zeilenpuffer(Zeilen{"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}), bild, kandidat.schluessel);
            const std::string gefunden = bild.Zeilen().front();
            EXPECT_EQ(std::set<char>(gefunden.begin(), gefunden.end()).size(), 26u);
            std::string bilder;
            for (const char c : fehlend)
                bilder += gefunden[static_cast<std::size_t>(c - 'A')];
            EXPECT_TRUE(std::is_sorted(bilder.begin(), bilder.end())) << bilder;
        }
        EXPECT_EQ(schluessel.size(), 1u) << alphabet;
    }
}

// Texts of few words, each repeated. A substitution repeats the cipher text's words whatever
// its key, so the repetition must not pay for reading the copies as a rare word: in the first
// the only D stands in "und", four times, and the text has no F ("unf"). The second, of a
// dozen words, left both of the solver's chains in wrong basins on one of these seeds.
TEST(Substitution, TextsOfFewRepeatedWords)
{
    struct Fall
    {
        Zeilen text;
        std::string alphabet;
        analyse::Sprache sprache;
    };
    const Fall faelle[] = {
        {{"\"Guten Morgen! Haben Sie noch warme Semmeln?\"",
          "\"Nein, mein Junge, warme Semmeln gibt es erst morgen!\"", "Am Morgen klingelt es:",
          "\"Guten Morgen! Haben Sie nun warme Semmeln mit Mohn und Sesam?\"",
          "\"Ja, mein Junge, Semmeln mit Mohn und Sesam haben wir heute.",
          "Wie viele sollen es sein?\"", "\"Zwei Semmeln mit Mohn und Sesam, bitte!\""},
         "QWERTZUIOPASDFGHJKLYXCVBNM",
         analyse::Sprache::Deutsch},
        {{"She who sings sings for those who listen, and those who listen sing along.",
          "He who sings alone sings for nobody, and nobody sings along with him.",
          "Those who sing along with nobody sing for themselves, and so they sing alone.",
          "Who sings for those who never listen? Nobody sings for them, so they sing alone."},
         "PMXGWJZVFKOAQCILUHNBDTESYR",
         analyse::Sprache::Englisch},
    };
    for (const Fall& fall : faelle)
    {
        Zeilenpuffer geheim;
        Chiffre::ChiffriereSchluesselalphabet(Zeilenpuffer(fall.text), geheim, fall.alphabet);
        Zeilenpuffer klar;
        Chiffre::DechiffriereSchluesselalphabet(geheim, klar, fall.alphabet);
        for (const uint64_t saat : {1u, 2u, 6u})
        {
            analyse::Optionen optionen;
            optionen.sprache = fall.sprache;
            optionen.saat = saat;
            const auto ergebnis = analyse::KnackeSubstitution(geheim, optionen);
            ASSERT_FALSE(ergebnis.kandidaten.empty());
            EXPECT_EQ(ergebnis.kandidaten.front().klartext, klar.Zeilen())
                << fall.text.front() << " " << saat;
        }
    }
}

TEST(RSA, FactoringDerivesTheKeyAndDecryptsWithTheEngine)
{
    const Zeilen geheim = Rsa(7, 3127);
    const auto ergebnis = analyse::KnackeRSAFaktoren(Zeilenpuffer(geheim), MitSchluessel(7, 3127));
    ASSERT_TRUE(ergebnis.rsa);
    EXPECT_EQ(ergebnis.rsa->p, 53);
    EXPECT_EQ(ergebnis.rsa->q, 59);
    EXPECT_EQ(ergebnis.rsa->phi, 3016);
    EXPECT_EQ(ergebnis.rsa->d, 431);
    ASSERT_EQ(ergebnis.kandidaten.size(), 1u);
    EXPECT_EQ(ergebnis.kandidaten.front().schluessel, "431,3127");
    EXPECT_EQ(ergebnis.kandidaten.front().klartext, kText);
    EXPECT_EQ(ergebnis.sicherheit, Sicherheit::Sicher);
    // Recognition takes the key from the options.
    EXPECT_EQ(analyse::ErkenneMethode(Zeilenpuffer(geheim), MitSchluessel(7, 3127)).methode,
              Methode::RSAFaktoren);
}

TEST(RSA, DictionaryReadsTheTextWithoutFactoring)
{
    const Zeilen geheim = Rsa(5, 299);
    const auto ergebnis =
        analyse::KnackeRSAWoerterbuch(Zeilenpuffer(geheim), MitSchluessel(5, 299));
    ASSERT_TRUE(ergebnis.rsa);
    EXPECT_EQ(ergebnis.rsa->woerterbuch['A'], PotenzModulo('A', 5, 299));
    EXPECT_EQ(ergebnis.kandidaten.front().klartext, kText);
    EXPECT_EQ(ergebnis.sicherheit, Sicherheit::Sicher);
    EXPECT_EQ(ergebnis.rsa->p, 0); // nothing factored
}

// e = 3 shares the factor 3 with phi = 4 * 66 = 264 (n = 13 * 23 = 299): codes collide.
TEST(RSA, DictionaryOfAKeyThatDoesNotInvertMarksTheSharedNumbers)
{
    const Zeilen geheim = Rsa(3, 299);
    const auto ergebnis =
        analyse::KnackeRSAWoerterbuch(Zeilenpuffer(geheim), MitSchluessel(3, 299));
    ASSERT_TRUE(ergebnis.rsa);
    EXPECT_TRUE(ergebnis.rsa->mehrdeutig);
    EXPECT_EQ(ergebnis.sicherheit, Sicherheit::Unsicher);
    ASSERT_FALSE(ergebnis.kandidaten.empty());
    const std::string& erste = ergebnis.kandidaten.front().klartext.front();
    EXPECT_NE(erste.find('?'), std::string::npos);
    EXPECT_EQ(erste.size(), kText.front().size());
}

TEST(RSA, KeysThatCannotBeAttackedAreRefused)
{
    struct Fall
    {
        int32_t e, n;
        const char* meldung;
    };
    const Zeilen geheim = Rsa(7, 3127);
    for (const Fall& fall :
         {Fall{5, 289, "Quadrat der Primzahl 17 (p = q)"},
          Fall{7, 5041, "Quadrat der Primzahl 71 (p = q)"}, Fall{5, 293, "ist eine Primzahl"},
          Fall{5, 1001, "kein Produkt zweier Primzahlen"}, Fall{13, 3127, "nicht teilerfremd"},
          Fall{5, 221, "kleiner als 256"}})
    {
        try
        {
            analyse::KnackeRSAFaktoren(Zeilenpuffer(geheim), MitSchluessel(fall.e, fall.n));
            ADD_FAILURE() << fall.n;
        }
        catch (const ChiffreFehler& fehler)
        {
            EXPECT_NE(fehler.Meldung().find(fall.meldung), std::string::npos) << fehler.Meldung();
        }
    }
    EXPECT_THROW(analyse::KnackeRSAFaktoren(Zeilenpuffer(geheim), {}), ChiffreFehler);
}

TEST(RSA, FactoringBeyond32BitsUsesRho)
{
    // Two primes near 2^31: 2147483647 (2^31 - 1) and 2147483629.
    const analyse::Zerlegung z = analyse::Faktorisiere(2147483647ull * 2147483629ull);
    EXPECT_EQ(z.p, 2147483629ull);
    EXPECT_EQ(z.q, 2147483647ull);
    EXPECT_EQ(analyse::Faktorisiere(2147483647ull).p, 0u);         // a prime
    EXPECT_EQ(analyse::Faktorisiere(2147483647ull * 3 * 5).p, 0u); // three factors
    EXPECT_EQ(analyse::Faktorisiere(4294967291ull * 4294967279ull).q, 4294967291ull);
}

TEST(RSA, WithoutAKeyTheNumbersAreSolvedAsASubstitution)
{
    const Zeilen geheim = Rsa(7, 3127);
    analyse::Optionen optionen;
    optionen.sprache = analyse::Sprache::Deutsch;
    const auto ergebnis = analyse::KnackeRSAOhneSchluessel(Zeilenpuffer(geheim), optionen);
    ASSERT_TRUE(ergebnis.rsa);
    EXPECT_EQ(ergebnis.rsa->zeilenende, PotenzModulo(13, 7, 3127));
    ASSERT_FALSE(ergebnis.kandidaten.empty());
    const Zeilen& klar = ergebnis.kandidaten.front().klartext;
    // The line ends are the marker's: the lines come back as many and as long.
    ASSERT_EQ(klar.size(), kText.size());
    std::size_t gleich = 0, alle = 0;
    for (std::size_t z = 0; z < klar.size(); ++z)
    {
        ASSERT_EQ(klar[z].size(), kText[z].size());
        for (std::size_t i = 0; i < klar[z].size(); ++i)
            gleich += klar[z][i] == kText[z][i] ? 1U : 0U;
        alle += klar[z].size();
    }
    EXPECT_GE(10 * gleich, 9 * alle) << gleich << " of " << alle;
    // Case and marks are read from places: "sicher" only where the key the numbers give
    // away makes every character right.
    if (ergebnis.sicherheit == Sicherheit::Sicher)
    {
        EXPECT_EQ(klar, kText);
    }
    // The frequencies beside: the blank is the most frequent number.
    EXPECT_EQ(ergebnis.rsa->haeufigkeit.front().first, PotenzModulo(' ', 7, 3127));
    // Recognised from the numbers alone.
    EXPECT_EQ(analyse::ErkenneMethode(Zeilenpuffer(geheim)).methode, Methode::RSA);
}

// A letter of about a thousand characters: capitals, umlauts in Windows-1252, marks of
// several kinds, digits and lines of uneven length.
const Zeilen kBrief = {
    "Liebe Frau Bergmann,",
    "vielen Dank f\374r Ihren Brief vom letzten Montag. Wir haben uns sehr dar\374ber gefreut,",
    "dass Sie im Sommer wieder zu uns an den See kommen m\366chten. Das kleine Haus am",
    "Ufer ist ab dem ersten Juli frei, und der Garten steht Ihnen wie immer offen.",
    "Die Kinder fragen schon jetzt, ob Sie wieder mit ihnen segeln gehen. Im letzten",
    "Jahr war das Wetter leider oft schlecht; in diesem Jahr soll es besser werden.",
    "Unser Nachbar, der alte Herr Kr\344mer, hat seinen Laden in der Stadt verkauft und",
    "wohnt nun das ganze Jahr hier drau\337en. Er erz\344hlt gern von fr\374her,",
    "als die Stra\337e noch",
    "nicht gebaut war und man nur mit dem Boot in das Dorf kam. Wenn Sie m\366gen, zeigt",
    "er Ihnen die alten Bilder: Sie sind wirklich sch\366n, und manche davon hat sein",
    "Vater selbst gemacht. Wissen Sie schon, wann Ihr Zug ankommt? Wir holen Sie gern",
    "am Bahnhof ab. Schreiben Sie uns einfach eine kurze Nachricht, oder rufen Sie an!",
    "Meine Frau backt dann wieder den Kuchen mit den \304pfeln aus unserem Garten, den",
    "Sie im letzten Sommer so gelobt haben. \334brigens haben wir jetzt auch einen Hund; er",
    "hei\337t Bruno und ist sehr freundlich, auch wenn er laut bellt. Wir freuen uns auf",
    "Ihren Besuch und w\374nschen Ihnen bis dahin eine gute Zeit.",
    "Mit herzlichen Gr\374\337en aus dem Dorf am See",
    "Ihre Familie Wagner"};

TEST(RSA, WithoutAKeyALongLetterReadsAlmostWhole)
{
    const Zeilen geheim = Rsa(17, 3127, kBrief);
    analyse::Optionen optionen;
    optionen.saat = 7;
    const auto ergebnis = analyse::KnackeRSAOhneSchluessel(Zeilenpuffer(geheim), optionen);
    ASSERT_FALSE(ergebnis.kandidaten.empty());
    EXPECT_EQ(ergebnis.sprache, analyse::Sprache::Deutsch);
    const Zeilen& klar = ergebnis.kandidaten.front().klartext;
    ASSERT_EQ(klar.size(), kBrief.size());
    std::size_t gleich = 0, alle = 0;
    for (std::size_t z = 0; z < klar.size(); ++z)
    {
        ASSERT_EQ(klar[z].size(), kBrief[z].size()) << z;
        for (std::size_t i = 0; i < klar[z].size(); ++i)
            gleich += klar[z][i] == kBrief[z][i] ? 1U : 0U;
        alle += klar[z].size();
    }
    EXPECT_GE(100 * gleich, 97 * alle) << gleich << " of " << alle;
    if (ergebnis.sicherheit == Sicherheit::Sicher)
    {
        EXPECT_EQ(klar, kBrief);
    }
    // The lesson's table: every number of the text once, the line end first, each beside
    // the code it was read as; the frequencies count every number.
    ASSERT_TRUE(ergebnis.rsa);
    const auto& befund = *ergebnis.rsa;
    ASSERT_EQ(befund.zuordnung.size(), befund.haeufigkeit.size());
    EXPECT_EQ(befund.zuordnung.front(),
              std::make_pair(PotenzModulo(13, 17, 3127), static_cast<unsigned char>(13)));
    std::set<int32_t> zahlen;
    std::set<unsigned char> codes;
    for (const auto& [zahl, code] : befund.zuordnung)
    {
        zahlen.insert(zahl);
        codes.insert(code);
    }
    EXPECT_EQ(zahlen.size(), befund.zuordnung.size());
    EXPECT_EQ(codes.size(), befund.zuordnung.size()); // distinct codes: RSA is one to one
    uint64_t summe = 0;
    for (const auto& [zahl, anzahl] : befund.haeufigkeit)
        summe += anzahl;
    EXPECT_EQ(summe, geheim.size());
    // The same seed, the same answer.
    const auto nochmal = analyse::KnackeRSAOhneSchluessel(Zeilenpuffer(geheim), optionen);
    ASSERT_FALSE(nochmal.kandidaten.empty());
    EXPECT_EQ(nochmal.kandidaten.front().klartext, klar);
}

TEST(RSA, TheWholeTextReadsWithTheTableFound)
{
    const Zeilen geheim = Rsa(5, 299);
    const auto ergebnis = analyse::KnackeRSAWoerterbuch(
        Zeilenpuffer(Zeilen(geheim.begin(), geheim.begin() + 10)), MitSchluessel(5, 299));
    EXPECT_EQ(analyse::Klartext(Zeilenpuffer(geheim), ergebnis), kText);
}

} // namespace
