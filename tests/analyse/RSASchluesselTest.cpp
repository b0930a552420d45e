// Keyless RSA that finds the key in the numbers: products of codes that agree show n, and
// discrete logarithms modulo its factors give e.
#include "../Postkarte.h"
#include "Analyse.h"
#include "Modulsuche.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{

using analyse::Methode;
using analyse::Sicherheit;
using Zeilen = std::vector<std::string>;

const Zeilen& kKarte = Postkarte();

Zeilen Rsa(int32_t e, int32_t n, const Zeilen& klar)
{
    Zeilenpuffer geheim;
    Chiffre::ChiffriereMitRSA(Zeilenpuffer(klar), geheim, e, n);
    return geheim.Zeilen();
}

struct Schluessel
{
    int32_t e, n, d;
};

TEST(RSASchluessel, TheNumbersGiveAwayTheKeyAndEveryCharacter)
{
    // From "krypto rsa-schluessel": 46327,46337 65537; 13,23 5; 53,59 7.
    for (const Schluessel s : {Schluessel{65537, 2146654199, 1213121537}, Schluessel{5, 299, 53},
                               Schluessel{7, 3127, 431}})
    {
        SCOPED_TRACE(s.n);
        const Zeilen geheim = Rsa(s.e, s.n, kKarte);
        analyse::Optionen optionen;
        optionen.saat = 3;
        const analyse::Ergebnis ergebnis =
            analyse::Knacke(Zeilenpuffer(geheim), Methode::RSA, optionen);
        ASSERT_EQ(ergebnis.methode, Methode::RSA);
        ASSERT_TRUE(ergebnis.rsa);
        const analyse::RSABefund& b = *ergebnis.rsa;
        ASSERT_TRUE(b.gefunden);
        ASSERT_FALSE(ergebnis.kandidaten.empty());
        EXPECT_EQ(ergebnis.kandidaten.front().klartext, kKarte);
        EXPECT_EQ(analyse::Klartext(Zeilenpuffer(geheim), ergebnis), kKarte);
        EXPECT_EQ(ergebnis.sicherheit, Sicherheit::Sicher);
        // The key as the program derives it: e up to λ, d from the extended Euclid.
        EXPECT_EQ(b.schluessel.n, s.n);
        EXPECT_EQ(int64_t{b.p} * b.q, s.n);
        ASSERT_GT(b.lambda, 0);
        EXPECT_EQ((s.e - b.schluessel.e) % b.lambda, 0);
        EXPECT_EQ(ergebnis.kandidaten.front().schluessel,
                  std::to_string(b.d) + "," + std::to_string(s.n));
        EXPECT_EQ(analyse::Entschluessele(Zeilenpuffer(geheim), Methode::RSAFaktoren,
                                          std::to_string(b.d) + "," + std::to_string(s.n)),
                  kKarte);
        EXPECT_FALSE(b.mehrdeutig);
        // The evidence: n divides the differences shown, and their gcd is a multiple of n.
        ASSERT_EQ(b.belege.size(), 2U);
        for (const analyse::RSAModulbeleg& beleg : b.belege)
        {
            int64_t links = 1, rechts = 1;
            for (const unsigned char c : beleg.links)
                links *= c;
            for (const unsigned char c : beleg.rechts)
                rechts *= c;
            EXPECT_EQ(links, rechts);
        }
        EXPECT_GE(b.teilt, 2U);
        EXPECT_LE(b.teilt, b.beziehungen);
    }
}

// A text too short to hold products that agree, or one of few distinct characters, keeps
// the substitution's reading, without an error.
TEST(RSASchluessel, WithoutRelationsTheReadingStaysTheSubstitutions)
{
    const std::vector<Zeilen> texte = {
        {"Die Sonne schien warm auf das kleine Dorf am Rande des Waldes.",
         "Die Kinder spielten auf der Wiese und die alten Leute sassen vor ihren Haeusern."},
        {"abba abba abba baba abab abba baab abba baba abab abba abba abab baba abba abab"},
    };
    for (const Zeilen& klar : texte)
    {
        const Zeilen geheim = Rsa(7, 3127, klar);
        analyse::Optionen optionen;
        optionen.sprache = analyse::Sprache::Deutsch;
        const analyse::Ergebnis ergebnis =
            analyse::KnackeRSAOhneSchluessel(Zeilenpuffer(geheim), optionen);
        ASSERT_TRUE(ergebnis.rsa);
        EXPECT_FALSE(ergebnis.rsa->gefunden);
        ASSERT_FALSE(ergebnis.kandidaten.empty());
        EXPECT_EQ(ergebnis.kandidaten.front().schluessel, "");
        EXPECT_EQ(ergebnis.kandidaten.front().klartext.size(), klar.size());
        EXPECT_NE(ergebnis.sicherheit, Sicherheit::Sicher);
    }
}

// A reading with one trusted symbol wrong still gives the key: that symbol spoils only the
// relations it stands in, and the key then reads it right.
TEST(RSASchluessel, OneWrongTrustedSymbolDoesNotHideTheKey)
{
    constexpr int32_t e = 65537, n = 2146654199;
    std::map<int, int> anzahl;
    for (const std::string& zeile : kKarte)
    {
        for (const char c : zeile)
            ++anzahl[static_cast<unsigned char>(c)];
        ++anzahl[13];
    }
    std::vector<std::pair<int32_t, int>> vertraut;
    std::vector<int32_t> zahlen;
    for (const auto& [code, mal] : anzahl)
    {
        zahlen.push_back(PotenzModulo(code, e, n));
        if (mal >= 5)
            vertraut.emplace_back(PotenzModulo(code, e, n), code);
    }
    ASSERT_GE(vertraut.size(), 12U);
    // 'n' read as 'm': it stands in n·. = s·, among others.
    for (auto& [zahl, code] : vertraut)
        if (code == 'n')
            code = 'm';
    const std::optional<analyse::intern::RSAFund> fund =
        analyse::intern::FindeRSASchluessel(vertraut, zahlen);
    ASSERT_TRUE(fund);
    EXPECT_EQ(fund->n, n);
    EXPECT_EQ((e - fund->e) % fund->lambda, 0);
    EXPECT_EQ(fund->abweichend, 1U);
    EXPECT_EQ(fund->tafel['n'], PotenzModulo('n', e, n));
    // With every trusted symbol one code off, no key explains the reading.
    for (auto& [zahl, code] : vertraut)
        code = code == 'm' ? 'o' : code + 1;
    EXPECT_FALSE(analyse::intern::FindeRSASchluessel(vertraut, zahlen));
}

} // namespace
