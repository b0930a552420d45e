// Long texts against a character-by-character model of each letter cipher: lines longer and
// shorter than the engine's vector blocks, keywords on both sides of 32, more text than the
// Schleppnetz key stream holds before it moves back, and targets that are and are not a
// Zeilenpuffer.
#include "../Referenzmodell.h"
#include "Protokollliste.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

namespace
{

using Zeilen = std::vector<std::string>;

// Mostly letters of both cases, some umlaut bytes, digits and other codes.
Zeilen LangerText(unsigned saat, int anzahl)
{
    std::mt19937 zufall(saat);
    const std::string haeufig =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ \xE4\xF6\xDC\xDF.,19";
    Zeilen zeilen;
    for (int z = 0; z < anzahl; ++z)
    {
        const auto laenge = static_cast<unsigned>(z % 9 == 0 ? zufall() % 4 : zufall() % 250);
        std::string zeile;
        for (unsigned i = 0; i < laenge; ++i)
        {
            char zeichen = haeufig[zufall() % haeufig.size()];
            if (zufall() % 8 == 0)
                do
                    zeichen = static_cast<char>(zufall() % 256);
                while (zeichen == '\r' || zeichen == '\n');
            zeile.push_back(zeichen);
        }
        zeilen.push_back(zeile);
    }
    return zeilen;
}

Zeilen Erwartet(const std::string& verfahren, bool chiffrieren, const std::string& schluessel,
                const Zeilen& text)
{
    if (verfahren == "Caesar")
        return referenz::Caesar(text, LiesGanzzahl(schluessel), chiffrieren);
    if (verfahren == "Schluesselalphabet")
        return referenz::Schluesselwort(text, schluessel, chiffrieren);
    if (verfahren == "Vigenere")
        return referenz::Vigenere(text, schluessel, chiffrieren);
    return referenz::Schleppnetz(text, schluessel, chiffrieren);
}

void Wende(const std::string& verfahren, bool chiffrieren, const std::string& schluessel,
           const Zeilenliste& quelle, Zeilenliste& ziel)
{
    if (verfahren == "Caesar")
        chiffrieren ? Chiffre::ChiffriereCaesar(quelle, ziel, LiesGanzzahl(schluessel))
                    : Chiffre::DechiffriereCaesar(quelle, ziel, LiesGanzzahl(schluessel));
    else if (verfahren == "Schluesselalphabet")
        chiffrieren ? Chiffre::ChiffriereSchluesselalphabet(quelle, ziel, schluessel)
                    : Chiffre::DechiffriereSchluesselalphabet(quelle, ziel, schluessel);
    else if (verfahren == "Vigenere")
        chiffrieren ? Chiffre::ChiffriereVigenere(quelle, ziel, schluessel)
                    : Chiffre::DechiffriereVigenere(quelle, ziel, schluessel);
    else
        chiffrieren ? Chiffre::ChiffriereSchleppnetz(quelle, ziel, schluessel)
                    : Chiffre::DechiffriereSchleppnetz(quelle, ziel, schluessel);
}

struct Fall
{
    std::string verfahren;
    std::string schluessel;
};

void PrintTo(const Fall& fall, std::ostream* aus)
{
    *aus << fall.verfahren << " with a key of " << fall.schluessel.size() << " characters";
}

std::string Schluesselwort(std::size_t laenge)
{
    std::mt19937 zufall(static_cast<unsigned>(laenge));
    std::string wort;
    for (std::size_t i = 0; i < laenge; ++i)
        wort.push_back(i % 5 == 4 ? static_cast<char>(zufall() % 256)
                                  : static_cast<char>('a' + zufall() % 26));
    return wort;
}

std::vector<Fall> Faelle()
{
    std::vector<Fall> faelle{
        {"Caesar", "3"}, {"Caesar", "-1000001"}, {"Schluesselalphabet", "Zebra"}};
    for (const char* verfahren : {"Vigenere", "Schleppnetz"})
        for (const std::size_t laenge : {1u, 14u, 31u, 32u, 33u, 300u, 70000u})
            faelle.push_back({verfahren, Schluesselwort(laenge)});
    return faelle;
}

class LangeTexte : public testing::TestWithParam<Fall>
{
protected:
    // About 100 000 characters, more than the key stream's first stretch.
    static const Zeilen& Text()
    {
        static const Zeilen text = LangerText(11, 800);
        return text;
    }
};

TEST_P(LangeTexte, BothDirectionsMatchTheCharacterModel)
{
    const Fall& fall = GetParam();
    const Zeilenpuffer quelle(Text());
    for (const bool chiffrieren : {true, false})
    {
        const Zeilen erwartet = Erwartet(fall.verfahren, chiffrieren, fall.schluessel, Text());
        // A reused buffer holding other lines, then a list that is no Zeilenpuffer.
        Zeilenpuffer puffer(LangerText(5, 300));
        puffer.Leeren();
        puffer.Hinzufuegen("stale");
        Wende(fall.verfahren, chiffrieren, fall.schluessel, quelle, puffer);
        EXPECT_EQ(puffer.Zeilen(), erwartet) << (chiffrieren ? "encrypting" : "decrypting");
        Protokollliste liste("ziel", {"stale"});
        Wende(fall.verfahren, chiffrieren, fall.schluessel, puffer, liste);
        EXPECT_EQ(liste.Zeilen(), Erwartet(fall.verfahren, chiffrieren, fall.schluessel, erwartet));
        // A source that is no Zeilenpuffer, line by line into a buffer.
        const Protokollliste fremd("quelle", Text());
        Zeilenpuffer zeilenweise;
        Wende(fall.verfahren, chiffrieren, fall.schluessel, fremd, zeilenweise);
        EXPECT_EQ(zeilenweise.Zeilen(), erwartet);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabelle, LangeTexte, testing::ValuesIn(Faelle()));

} // namespace
