// "sicher" is a promise: whatever a breaker is told or given, a sure answer is the plaintext.
#include "Analyse.h"
#include "Geheimtext.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <gtest/gtest.h>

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

// Written for these tests.
const Zeilen kDeutsch = {
    "Als der Winter kam, zog die ganze Familie in das kleine Haus am See. Der Vater",
    "hackte jeden Morgen Holz, die Mutter backte Brot, und die Kinder liefen mit dem",
    "Hund durch den tiefen Schnee bis zum Wald. Am Abend sassen alle am Ofen, tranken",
    "heissen Tee und erzaehlten sich Geschichten von Riesen, Zwergen und Drachen.",
};
const Zeilen kEnglisch = {
    "When the winter came, the whole family moved into the little house by the lake.",
    "Every morning the father chopped wood, the mother baked bread, and the children ran",
    "with the dog through the deep snow to the forest. In the evening they all sat by",
    "the stove, drank hot tea and told each other stories of giants, dwarfs and dragons.",
};

enum class Art
{
    Caesar,
    Schluesselwort,
    Vigenere,
    Schleppnetz,
    Klar,
    Zufall,             // random letters in the text's shape
    VigenereOhneLuecken // as the worksheets set it: letters only, no blanks or marks
};

Zeilen Text(Art art, const Zeilen& klar)
{
    switch (art)
    {
    case Art::Caesar:
        return Verschluessele(Methode::Caesar, klar, "7");
    case Art::Schluesselwort:
        return Verschluessele(Methode::Schluesselwort, klar, "QWERTZUIOPLKJHGFDSAYXCVBNM");
    case Art::Vigenere:
        return Verschluessele(Methode::Vigenere, klar, "SCHULE");
    case Art::Schleppnetz:
        return Verschluessele(Methode::Schleppnetz, klar, "MEER");
    case Art::Klar:
        return klar;
    case Art::VigenereOhneLuecken:
    {
        std::string buchstaben;
        for (const auto& zeile : klar)
            for (const char c : zeile)
                if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                    buchstaben += c;
        return Verschluessele(Methode::Vigenere, Zeilen{buchstaben}, "SCHULE");
    }
    case Art::Zufall:
        break;
    }
    std::mt19937_64 zufall(7);
    Zeilen zeilen = klar;
    for (auto& zeile : zeilen)
        for (char& c : zeile)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                c = static_cast<char>((c >= 'a' ? 'a' : 'A') + zufall() % 26);
    return zeilen;
}

// The plaintext in the form the breakers give it (the engine's, capitals).
Zeilen Grossbuchstaben(const Zeilen& klar)
{
    return analyse::Entschluessele(Zeilenpuffer(klar), Methode::Caesar, "0");
}

struct Fall
{
    const char* name;
    Art art;
    bool englisch;                // the text is English, the breaker told German
    std::vector<Methode> knacker; // told each of these (Unbekannt: recognition)
};

// Told the wrong method, given random letters or an English plaintext as German, a breaker
// still ranks its readings, and its best may lead the rest by far; it must not call a wrong
// one sure.
TEST(Sicher, OnlyThePlaintextIsSureWhateverTheBreakerIsTold)
{
    const std::vector<Fall> faelle = {
        {"Vigenère text",
         Art::Vigenere,
         false,
         {Methode::Caesar, Methode::Schluesselwort, Methode::Substitution, Methode::Schleppnetz}},
        {"Schleppnetz text", Art::Schleppnetz, false, {Methode::Caesar, Methode::Vigenere}},
        {"keyword text", Art::Schluesselwort, false, {Methode::Caesar, Methode::Vigenere}},
        {"random letters",
         Art::Zufall,
         false,
         {Methode::Caesar, Methode::Schluesselwort, Methode::Substitution, Methode::Vigenere,
          Methode::Schleppnetz, Methode::Unbekannt}},
        {"English plaintext told German",
         Art::Klar,
         true,
         {Methode::Caesar, Methode::Schluesselwort, Methode::Substitution, Methode::Vigenere,
          Methode::Unbekannt}},
    };
    for (const Fall& fall : faelle)
    {
        const Zeilen& klar = fall.englisch ? kEnglisch : kDeutsch;
        const Zeilen text = Text(fall.art, klar);
        const Zeilen erwartet = Grossbuchstaben(klar);
        analyse::Optionen optionen;
        optionen.sprache = Sprache::Deutsch;
        for (const Methode knacker : fall.knacker)
        {
            SCOPED_TRACE(std::string(fall.name) + ", told " +
                         std::string(analyse::Methodenkuerzel(knacker)));
            const analyse::Ergebnis e = analyse::Knacke(Zeilenpuffer(text), knacker, optionen);
            ASSERT_FALSE(e.kandidaten.empty());
            if (e.sicherheit == Sicherheit::Sicher)
            {
                EXPECT_NE(fall.art, Art::Zufall);
                EXPECT_EQ(e.kandidaten.front().klartext, erwartet);
            }
        }
    }
}

// The rule does not cost the right breaker its certainty on a text of a few lines, and says
// why: a clear lead and plenty of the language.
TEST(Sicher, TheRightBreakerStaysSure)
{
    const std::vector<std::pair<Art, Methode>> faelle = {
        {Art::Caesar, Methode::Caesar},     {Art::Schluesselwort, Methode::Substitution},
        {Art::Vigenere, Methode::Vigenere}, {Art::Vigenere, Methode::Unbekannt},
        {Art::Klar, Methode::Caesar},       {Art::VigenereOhneLuecken, Methode::Vigenere},
    };
    for (const auto& [art, knacker] : faelle)
        for (const bool englisch : {false, true})
        {
            SCOPED_TRACE(std::string(analyse::Methodenkuerzel(knacker)) +
                         (englisch ? ", English" : ", German"));
            const Zeilen& klar = englisch ? kEnglisch : kDeutsch;
            const Zeilen text = Text(art, klar);
            const analyse::Ergebnis e =
                analyse::Knacke(Zeilenpuffer(text), knacker, analyse::Optionen{});
            ASSERT_FALSE(e.kandidaten.empty());
            EXPECT_EQ(e.kandidaten.front().klartext,
                      art == Art::VigenereOhneLuecken
                          ? analyse::Entschluessele(Zeilenpuffer(text), Methode::Vigenere, "SCHULE")
                          : Grossbuchstaben(klar));
            EXPECT_EQ(e.sicherheit, Sicherheit::Sicher);
            EXPECT_EQ(e.sprache, englisch ? Sprache::Englisch : Sprache::Deutsch);
            EXPECT_GT(e.sprachbeleg, 100) << e.sprachbeleg / static_cast<double>(e.buchstaben);
            EXPECT_GT(e.vorsprung, 9);
        }
}

} // namespace
