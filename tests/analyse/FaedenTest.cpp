// The breakers on several threads at once, as the Knacken window runs them: a new break may
// start while a cancelled one is still winding down, and all of them read the same language
// models. Each finished break equals the same break on one thread. Built and run under
// ThreadSanitizer too (preset tsan), which reports any unsynchronised access between them.
#include "Analyse.h"
#include "Geheimtext.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{

using analyse::Methode;

const std::vector<std::string> kKlar = {
    "Morgen fahren wir mit dem Zug an die See und bleiben dort bis zum Sonntag.",
    "Die Kinder freuen sich schon seit Wochen auf den Strand und das Meer.",
};

struct Fall
{
    Methode methode;
    std::string schluessel;
};

// Key lengths up to 6 only, so that the break stays short under ThreadSanitizer.
analyse::Optionen Kurz()
{
    analyse::Optionen optionen;
    optionen.maxLaenge = 6;
    return optionen;
}

Zeilenpuffer Geheim(const Fall& fall)
{
    return testhilfe::Verschluessele(fall.methode, Zeilenpuffer(kKlar), fall.schluessel);
}

TEST(Faeden, BreaksSideBySideAnswerAsOnOneThread)
{
    const std::vector<Fall> faelle = {
        {Methode::Caesar, "7"}, {Methode::Vigenere, "SONNE"}, {Methode::Schleppnetz, "ZUG"}};
    std::vector<Zeilenpuffer> texte;
    texte.reserve(faelle.size());
    for (const Fall& fall : faelle)
        texte.push_back(Geheim(fall));

    std::vector<analyse::Ergebnis> allein;
    for (std::size_t i = 0; i < faelle.size(); ++i)
        allein.push_back(analyse::Knacke(texte[i], faelle[i].methode, Kurz()));

    // One more break of the longest case, cancelled from another thread once it reports
    // progress, runs beside the others.
    std::atomic<bool> abbrechen{false};
    std::atomic<bool> begonnen{false};
    analyse::Ergebnis abgebrochen;
    std::vector<analyse::Ergebnis> nebeneinander(faelle.size());
    std::vector<std::thread> faeden;
    faeden.reserve(faelle.size() + 2);
    faeden.emplace_back(
        [&]
        {
            analyse::Optionen optionen = Kurz();
            optionen.abbrechen = &abbrechen;
            optionen.fortschritt = [&](double) { begonnen = true; };
            abgebrochen = analyse::Knacke(texte[2], Methode::Schleppnetz, optionen);
        });
    faeden.emplace_back(
        [&]
        {
            while (!begonnen)
                std::this_thread::yield();
            abbrechen = true;
        });
    for (std::size_t i = 0; i < faelle.size(); ++i)
        faeden.emplace_back(
            [&, i] { nebeneinander[i] = analyse::Knacke(texte[i], faelle[i].methode, Kurz()); });
    for (std::thread& faden : faeden)
        faden.join();

    for (std::size_t i = 0; i < faelle.size(); ++i)
    {
        SCOPED_TRACE(faelle[i].schluessel);
        EXPECT_EQ(nebeneinander[i].methode, allein[i].methode);
        ASSERT_FALSE(nebeneinander[i].kandidaten.empty());
        ASSERT_EQ(nebeneinander[i].kandidaten.size(), allein[i].kandidaten.size());
        for (std::size_t k = 0; k < allein[i].kandidaten.size(); ++k)
        {
            EXPECT_EQ(nebeneinander[i].kandidaten[k].schluessel,
                      allein[i].kandidaten[k].schluessel);
            EXPECT_EQ(nebeneinander[i].kandidaten[k].klartext, allein[i].kandidaten[k].klartext);
        }
    }
    // The cancelled break returned, with what it had (it may also have finished first).
    EXPECT_LE(abgebrochen.kandidaten.size(), analyse::Optionen{}.kandidatenzahl);
}

} // namespace

namespace
{

// The threads a break may use change nothing in its answer: every method of the list, and
// recognition, on one thread and on four.
TEST(Faeden, TheAnswerDoesNotDependOnTheThreadCount)
{
    const Zeilenpuffer klar(kKlar);
    Zeilenpuffer caesar, vigenere, schleppnetz, schleppnetz6, alphabet;
    Chiffre::ChiffriereCaesar(klar, caesar, 11);
    Chiffre::ChiffriereVigenere(klar, vigenere, "SONNE");
    Chiffre::ChiffriereSchleppnetz(klar, schleppnetz, "ZUG");
    // Six letters: the last polish of long keys runs, and shares its work with the places.
    Chiffre::ChiffriereSchleppnetz(klar, schleppnetz6, "STRAND");
    Chiffre::ChiffriereSchluesselalphabet(klar, alphabet, "STRANDKORB");
    const std::vector<std::pair<Methode, const Zeilenpuffer*>> faelle = {
        {Methode::Unbekannt, &vigenere},       {Methode::Caesar, &caesar},
        {Methode::Schluesselwort, &alphabet},  {Methode::Substitution, &alphabet},
        {Methode::Vigenere, &vigenere},        {Methode::Schleppnetz, &schleppnetz},
        {Methode::Schleppnetz, &schleppnetz6},
    };
    for (const auto& [methode, text] : faelle)
    {
        SCOPED_TRACE(std::string(analyse::Methodenkuerzel(methode)));
        analyse::Optionen eins = Kurz(), vier = Kurz();
        eins.faeden = 1;
        vier.faeden = 4;
        const analyse::Ergebnis a = analyse::Knacke(*text, methode, eins);
        const analyse::Ergebnis b = analyse::Knacke(*text, methode, vier);
        EXPECT_EQ(a.methode, b.methode);
        EXPECT_EQ(a.sprache, b.sprache);
        EXPECT_EQ(a.sicherheit, b.sicherheit);
        ASSERT_EQ(a.kandidaten.size(), b.kandidaten.size());
        ASSERT_FALSE(a.kandidaten.empty());
        for (std::size_t k = 0; k < a.kandidaten.size(); ++k)
        {
            EXPECT_EQ(a.kandidaten[k].schluessel, b.kandidaten[k].schluessel);
            EXPECT_EQ(a.kandidaten[k].bewertung, b.kandidaten[k].bewertung);
            EXPECT_EQ(a.kandidaten[k].klartext, b.kandidaten[k].klartext);
        }
        ASSERT_EQ(a.plaetze.size(), b.plaetze.size());
        for (std::size_t r = 0; r < a.plaetze.size(); ++r)
        {
            ASSERT_EQ(a.plaetze[r].buchstaben.size(), b.plaetze[r].buchstaben.size()) << r;
            for (std::size_t i = 0; i < a.plaetze[r].buchstaben.size(); ++i)
            {
                EXPECT_EQ(a.plaetze[r].buchstaben[i].buchstabe,
                          b.plaetze[r].buchstaben[i].buchstabe);
                EXPECT_EQ(a.plaetze[r].buchstaben[i].bewertung,
                          b.plaetze[r].buchstaben[i].bewertung);
                EXPECT_EQ(a.plaetze[r].buchstaben[i].abstand, b.plaetze[r].buchstaben[i].abstand);
            }
        }
    }
}

} // namespace
