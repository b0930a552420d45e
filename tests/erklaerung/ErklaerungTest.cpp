#include "Erklaerung.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace erklaerung;

namespace
{

using Zeilen = std::vector<std::string>;

Befehlserklaerung Erklaerung(Verfahren verfahren, bool zurueck, const Zeilen& zeilen,
                             std::string wort = {}, int32_t verschiebung = 0, int32_t exponent = 0,
                             int32_t modul = 0)
{
    Auftrag auftrag;
    auftrag.verfahren = verfahren;
    auftrag.dechiffrieren = zurueck;
    auftrag.schluesselwort = std::move(wort);
    auftrag.verschiebung = verschiebung;
    auftrag.exponent = exponent;
    auftrag.modul = modul;
    return Befehlserklaerung(auftrag, Zeilenpuffer(zeilen));
}

// ---- RSA key derivation -------------------------------------------------------------------

TEST(Schluesselherleitung, PublishedExampleGivesTheEuclidTableAndD2753)
{
    const Schluesselherleitung s = ErklaereSchluessel(61, 53, 17);
    EXPECT_EQ(s.n, 3233);
    EXPECT_EQ(s.phi, 3120);
    const std::vector<std::tuple<int32_t, int32_t, std::optional<int32_t>, int32_t, int32_t>>
        erwartet{{3120, 17, 183, 1, 0},
                 {17, 9, 1, 0, 1},
                 {9, 8, 1, 1, -183},
                 {8, 1, 8, -1, 184},
                 {1, 0, std::nullopt, 2, -367}};
    ASSERT_EQ(s.euklid.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i)
    {
        const Euklidzeile& z = s.euklid[i];
        EXPECT_EQ(std::make_tuple(z.a, z.b, z.quotient, z.x, z.y), erwartet[i]) << "row " << i;
    }
    EXPECT_EQ(s.ggT, 1);
    EXPECT_EQ(s.y, -367);
    EXPECT_EQ(s.anhebungen, 1);
    EXPECT_EQ(s.d, 2753);
    EXPECT_EQ(s.produktEd, 17 * 2753);
    EXPECT_EQ(s.restEd, 1);
    EXPECT_EQ(s.mangel, RSASchluesselMangel::Keiner);
}

struct Schluesselfall
{
    int32_t p, q, e;
    RSASchluesselMangel mangel;
};

class SchluesselFaelle : public testing::TestWithParam<Schluesselfall>
{
};

// Each row of the table holds a = phi·x + e·y, its last row gives what the engine's
// ErweiterterEuklid gives, and d and the reason are the engine's.
TEST_P(SchluesselFaelle, TableAgreesWithTheEngineAndNamesTheKeyBoxReason)
{
    const Schluesselfall f = GetParam();
    const Schluesselherleitung s = ErklaereSchluessel(f.p, f.q, f.e);
    int32_t n = 0, d = 0, x = 0, y = 0;
    Chiffre::ErzeugeRSASchluessel(f.p, f.q, f.e, n, d);
    const int32_t g = ErweiterterEuklid(s.phi, f.e, x, y);
    EXPECT_EQ(s.n, n);
    EXPECT_EQ(s.d, d);
    EXPECT_EQ(s.ggT, g);
    EXPECT_EQ(s.euklid.back().x, x);
    EXPECT_EQ(s.euklid.back().y, y);
    for (const Euklidzeile& z : s.euklid)
        EXPECT_EQ(int64_t{s.phi} * z.x + int64_t{f.e} * z.y, z.a);
    for (std::size_t i = 0; i + 1 < s.euklid.size(); ++i)
        EXPECT_EQ(s.euklid[i + 1].b, s.euklid[i].a - *s.euklid[i].quotient * s.euklid[i].b);
    EXPECT_EQ(s.mangel, f.mangel);
    if (s.restEd)
    {
        EXPECT_EQ(*s.restEd, ((int64_t{f.e} * d) % s.phi + s.phi) % s.phi);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, SchluesselFaelle,
    testing::Values(Schluesselfall{13, 23, 5, RSASchluesselMangel::Keiner},
                    Schluesselfall{61, 53, 65537, RSASchluesselMangel::Keiner},
                    Schluesselfall{61, 53, 6, RSASchluesselMangel::GemeinsamerTeiler},
                    Schluesselfall{15, 21, 7, RSASchluesselMangel::KeinePrimzahlen},
                    Schluesselfall{17, 17, 3, RSASchluesselMangel::GleichePrimzahlen},
                    Schluesselfall{5, 7, 5, RSASchluesselMangel::ModulZuKlein},
                    Schluesselfall{61, 53, -17, RSASchluesselMangel::Unbrauchbar},
                    Schluesselfall{61, 53, 0, RSASchluesselMangel::GemeinsamerTeiler}));

TEST(Schluesselherleitung, FailsAsTheKeyDerivationFails)
{
    EXPECT_THROW(ErklaereSchluessel(65536, 65537, 3), ChiffreFehler);
}

// ---- RSA powers ---------------------------------------------------------------------------

TEST(Potenz, SixtyFiveToTheSeventeenthModulo3233StepByStep)
{
    const Potenz p = BerechnePotenz(65, 17, 3233);
    struct Zeile
    {
        int bit;
        uint64_t quadrat, quadratRest;
        bool mal;
        uint64_t produkt, rest;
    };
    const std::vector<Zeile> erwartet{{1, 1, 1, true, 65, 65},
                                      {0, 4225, 992, false, 0, 992},
                                      {0, 984064, 1232, false, 0, 1232},
                                      {0, 1517824, 1547, false, 0, 1547},
                                      {1, 2393209, 789, true, 51285, 2790}};
    ASSERT_EQ(p.schritte.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i)
    {
        const Potenzschritt& s = p.schritte[i];
        const Zeile& z = erwartet[i];
        EXPECT_EQ(
            std::make_tuple(s.bit, s.quadrat, s.quadratRest, s.multipliziert, s.produkt, s.rest),
            std::make_tuple(z.bit, z.quadrat, z.quadratRest, z.mal, z.produkt, z.rest))
            << "row " << i;
    }
    EXPECT_EQ(p.ergebnis, 2790);
}

TEST(Potenz, AgreesWithPotenzModuloOnRandomOperandsAndSigns)
{
    std::mt19937 zufall(15);
    for (int i = 0; i < 20000; ++i)
    {
        const auto basis = static_cast<int32_t>(zufall());
        const auto exponent = static_cast<int32_t>(zufall()) >> (zufall() % 32);
        auto modul = static_cast<int32_t>(zufall()) >> (zufall() % 32);
        if (modul == 0 || (modul == -1 && basis == INT32_MIN))
            modul = 7;
        const Potenz p = BerechnePotenz(basis, exponent, modul);
        ASSERT_EQ(p.ergebnis, PotenzModulo(basis, exponent, modul))
            << basis << "^" << exponent << " mod " << modul;
        EXPECT_EQ(p.schritte.empty(), exponent <= 0);
    }
}

TEST(Potenz, FailsAsPotenzModuloFails)
{
    EXPECT_THROW(BerechnePotenz(5, 3, 0), ChiffreFehler);
    EXPECT_EQ(BerechnePotenz(5, 0, 0).ergebnis, 1);
}

// ---- letter ciphers -----------------------------------------------------------------------

TEST(Vigenere, EveryCharacterUsesAKeyPositionAcrossBlanksAndLineEnds)
{
    const Befehlserklaerung e =
        Erklaerung(Verfahren::Vigenere, false, {"a b", "", "c,d", "e"}, "bcd");
    // (place, keyword position, key, output); the blank and the comma use up positions.
    const std::vector<std::tuple<Stelle, int32_t, char, char>> faelle{
        {{0, 0}, 0, 'B', 'B'}, {{0, 1}, 1, 'C', ' '}, {{0, 2}, 2, 'D', 'E'}, {{2, 0}, 0, 'B', 'D'},
        {{2, 1}, 1, 'C', ','}, {{2, 2}, 2, 'D', 'G'}, {{3, 0}, 0, 'B', 'F'}};
    for (const auto& [stelle, position, schluessel, aus] : faelle)
    {
        const Herleitung h = e.Erklaere(stelle);
        ASSERT_TRUE(h.schluessel);
        EXPECT_EQ(h.schluessel->wortstelle, position);
        EXPECT_EQ(h.schluessel->schluessel, static_cast<unsigned char>(schluessel));
        EXPECT_EQ(h.schluessel->quelle, Schluesselherkunft::Quelle::Schluesselwort);
        EXPECT_EQ(h.ergebnis, static_cast<unsigned char>(aus));
    }
    EXPECT_EQ(e.Schluesselstrom(0), "BCD");
    EXPECT_EQ(e.Schluesselstrom(1), "");
    EXPECT_EQ(e.Schluesselstrom(2), "BCD");
}

TEST(Vigenere, KeyCharacterOutsideTheLettersShiftsByItsCodeModulo26)
{
    // 'Ä' (196) is 131 from 'A', which is 1 modulo 26; '1' (49) is -16, which is 10.
    const Befehlserklaerung e = Erklaerung(Verfahren::Vigenere, false, {"zz"},
                                           "\xC4"
                                           "1");
    const Herleitung erste = e.Erklaere({0, 0});
    EXPECT_EQ(erste.schluessel->rohversatz, 131);
    EXPECT_EQ(erste.versatz, 1);
    EXPECT_EQ(erste.summe, 26);
    EXPECT_EQ(erste.ergebnis, 'A');
    const Herleitung zweite = e.Erklaere({0, 1});
    EXPECT_EQ(zweite.schluessel->rohversatz, -16);
    EXPECT_EQ(zweite.versatz, 10);
    EXPECT_EQ(zweite.ergebnis, 'J');
}

class SchleppnetzRichtung : public testing::TestWithParam<bool>
{
};

// Keyword "AB": characters 0 and 1 take the keyword; from then on each takes the plain
// character two places back, across the line end, and 'A' for the digit.
TEST_P(SchleppnetzRichtung, KeyComesFromThePlainTextAcrossLineEndsAndAForANonLetter)
{
    const Zeilen klar{"xy", "", "Z1c", "de"};
    const bool zurueck = GetParam();
    Zeilen quelle = klar;
    if (zurueck)
    {
        Zeilenpuffer k(klar), g;
        Chiffre::ChiffriereSchleppnetz(k, g, "ab");
        quelle = g.Zeilen();
    }
    const Befehlserklaerung e = Erklaerung(Verfahren::Schleppnetz, zurueck, quelle, "ab");
    using Q = Schluesselherkunft::Quelle;
    struct Fall
    {
        Stelle stelle;
        Q quelle;
        int32_t wortstelle;
        Stelle klarstelle;
        char klarzeichen, schluessel;
    };
    const std::vector<Fall> faelle{
        {{0, 0}, Q::Schluesselwort, 0, {}, 0, 'A'}, {{0, 1}, Q::Schluesselwort, 1, {}, 0, 'B'},
        {{2, 0}, Q::Klartext, 0, {0, 0}, 'x', 'X'}, {{2, 1}, Q::Klartext, 0, {0, 1}, 'y', 'Y'},
        {{2, 2}, Q::Klartext, 0, {2, 0}, 'Z', 'Z'}, {{3, 0}, Q::KeinBuchstabe, 0, {2, 1}, '1', 'A'},
        {{3, 1}, Q::Klartext, 0, {2, 2}, 'c', 'C'}};
    for (const Fall& f : faelle)
    {
        const Herleitung h = e.Erklaere(f.stelle);
        ASSERT_TRUE(h.schluessel);
        const Schluesselherkunft& s = *h.schluessel;
        EXPECT_EQ(s.quelle, f.quelle) << f.stelle.zeile << "," << f.stelle.zeichen;
        EXPECT_EQ(s.schluessel, static_cast<unsigned char>(f.schluessel));
        if (f.quelle == Q::Schluesselwort)
            EXPECT_EQ(s.wortstelle, f.wortstelle);
        else
        {
            EXPECT_EQ(s.klarstelle, f.klarstelle);
            // Decryption names the plain character it made, in capitals.
            EXPECT_EQ(s.klarzeichen,
                      static_cast<unsigned char>(zurueck ? GrossSchreiben({f.klarzeichen})[0]
                                                         : f.klarzeichen));
        }
    }
    EXPECT_EQ(e.Schluesselstrom(2), "XYZ");
    EXPECT_EQ(e.Schluesselstrom(3), "AC");
}

INSTANTIATE_TEST_SUITE_P(Richtungen, SchleppnetzRichtung, testing::Bool());

TEST(Caesar, ShiftIsReducedModulo26AsTheEngineUsesIt)
{
    // (shift, letter, index, shift used, sum, output), both directions.
    const std::vector<std::tuple<int32_t, bool, char, int32_t, int32_t, char>> faelle{
        {3, false, 'z', 3, 28, 'C'},        {3, true, 'c', 3, 25, 'Z'},
        {-1, false, 'a', 25, 25, 'Z'},      {29, false, 'x', 3, 26, 'A'},
        {INT32_MIN, false, 'b', 2, 3, 'D'}, {-27, true, 'a', 25, 1, 'B'}};
    for (const auto& [verschiebung, zurueck, zeichen, versatz, summe, aus] : faelle)
    {
        const Befehlserklaerung e =
            Erklaerung(Verfahren::Caesar, zurueck, {std::string(1, zeichen)}, {}, verschiebung);
        const Herleitung h = e.Erklaere({0, 0});
        EXPECT_EQ(h.versatz, versatz) << verschiebung;
        EXPECT_EQ(h.summe, summe) << verschiebung;
        EXPECT_EQ(h.rest, summe % 26);
        EXPECT_EQ(h.ergebnis, static_cast<unsigned char>(aus)) << verschiebung;
        EXPECT_EQ(e.Ergebnis().Zeilen()[0], std::string(1, aus));
    }
}

TEST(Schluesselalphabet, ConstructionTakesFirstOccurrencesSkipsTheRestAndFillsUp)
{
    const Befehlserklaerung e =
        Erklaerung(Verfahren::Schluesselwort, false, {"x"}, "Geheim 1\xE4g");
    using A = Alphabetschritt::Art;
    const std::vector<Alphabetschritt> bau = e.Alphabetbau();
    const std::vector<std::tuple<char, A, int32_t>> anfang{
        {'G', A::Genommen, -1},      {'E', A::Genommen, -1},      {'H', A::Genommen, -1},
        {'E', A::Wiederholung, 1},   {'I', A::Genommen, -1},      {'M', A::Genommen, -1},
        {' ', A::KeinBuchstabe, -1}, {'1', A::KeinBuchstabe, -1}, {'\xE4', A::KeinBuchstabe, -1},
        {'G', A::Wiederholung, 0},   {'A', A::Aufgefuellt, -1},   {'B', A::Aufgefuellt, -1}};
    ASSERT_GE(bau.size(), anfang.size());
    for (std::size_t i = 0; i < anfang.size(); ++i)
    {
        const auto& [zeichen, art, erstes] = anfang[i];
        EXPECT_EQ(bau[i].zeichen, static_cast<unsigned char>(zeichen)) << i;
        EXPECT_EQ(bau[i].art, art) << i;
        EXPECT_EQ(bau[i].erstesVorkommen, erstes) << i;
    }
    // The letters taken or filled up, in order, are the engine's alphabet.
    std::string gebaut;
    for (const Alphabetschritt& s : bau)
        if (s.art == A::Genommen || s.art == A::Aufgefuellt)
            gebaut.push_back(static_cast<char>(s.zeichen));
    EXPECT_EQ(gebaut, BildeSchluesselalphabet("Geheim 1\xE4g"));
    EXPECT_EQ(e.Geheimalphabet(), gebaut);
}

// ---- places -------------------------------------------------------------------------------

TEST(Stellen, StepsSkipEmptyLinesAndRSAEncryptionStopsAtEachLineEnd)
{
    const Zeilen zeilen{"ab", "", "c"};
    const Befehlserklaerung buchstaben = Erklaerung(Verfahren::Caesar, false, zeilen);
    const Befehlserklaerung rsa = Erklaerung(Verfahren::RSA, false, zeilen, {}, 0, 5, 299);
    auto gang = [](const Befehlserklaerung& e)
    {
        std::vector<Stelle> vor, zurueck;
        for (auto s = e.Erste(); s; s = e.Naechste(*s))
            vor.push_back(*s);
        for (auto s = std::optional<Stelle>(vor.back()); s; s = e.Vorige(*s))
            zurueck.insert(zurueck.begin(), *s);
        EXPECT_EQ(vor, zurueck);
        return vor;
    };
    EXPECT_EQ(gang(buchstaben), (std::vector<Stelle>{{0, 0}, {0, 1}, {2, 0}}));
    EXPECT_EQ(gang(rsa), (std::vector<Stelle>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {2, 1}}));
    // The empty line's marker is cipher line 3, the last line's marker line 5.
    EXPECT_EQ(rsa.Ziel({1, 0}), (Stelle{3, 0}));
    EXPECT_EQ(rsa.QuelleVon({5, 0}), (Stelle{2, 1}));
    EXPECT_TRUE(rsa.Erklaere({1, 0}).rsa->zeilenende);
    EXPECT_THROW(buchstaben.Erklaere({1, 0}), std::out_of_range);
}

TEST(Stellen, RSADecryptionPlacesLineEndsAndTheCharactersAfterTheLastOne)
{
    // 65 'A', 13 line end, 66 'B', with e = d = 1 and m = 1000.
    const Befehlserklaerung e =
        Erklaerung(Verfahren::RSA, true, {"65", "13", "13", "66"}, {}, 0, 1, 1000);
    const std::vector<std::optional<Stelle>> ziele{Stelle{0, 0}, Stelle{0, 1}, Stelle{1, 0},
                                                   Stelle{2, 0}};
    for (int32_t k = 0; k < 4; ++k)
    {
        EXPECT_EQ(e.Ziel({k, 0}), ziele[static_cast<std::size_t>(k)]) << k;
        EXPECT_EQ(e.QuelleVon(*ziele[static_cast<std::size_t>(k)]), (Stelle{k, 0})) << k;
    }
    EXPECT_TRUE(e.Erklaere({1, 0}).rsa->zeilenende);
    EXPECT_EQ(e.Erklaere({3, 0}).ergebnis, 'B');
    EXPECT_EQ(e.QuelleVon({2, 1}), std::nullopt);
}

TEST(Fehler, AnExplanationFailsWhereTheCommandFails)
{
    try
    {
        Erklaerung(Verfahren::Vigenere, false, {"abc"}, "");
        ADD_FAILURE() << "no error";
    }
    catch (const ChiffreFehler& fehler)
    {
        EXPECT_STREQ(fehler.what(), "The keyword must not be empty");
    }
    EXPECT_THROW(Erklaerung(Verfahren::RSA, true, {"12", "x"}, {}, 0, 5, 299), ChiffreFehler);
    EXPECT_THROW(Erklaerung(Verfahren::RSA, false, {"a"}, {}, 0, 5, 0), ChiffreFehler);
}

// ---- agreement with the engine ------------------------------------------------------------

Zeilen ZufallsText(std::mt19937& zufall)
{
    Zeilen zeilen(zufall() % 6);
    for (std::string& zeile : zeilen)
    {
        zeile.resize(zufall() % 4 == 0 ? 0 : zufall() % 30);
        for (char& zeichen : zeile)
        {
            // Mostly letters of either case, some blanks, digits and high codes.
            const auto wahl = static_cast<unsigned>(zufall() % 10);
            const unsigned char code = wahl < 4   ? static_cast<unsigned char>('a' + zufall() % 26)
                                       : wahl < 8 ? static_cast<unsigned char>('A' + zufall() % 26)
                                                  : static_cast<unsigned char>(zufall() % 256);
            zeichen = static_cast<char>(code == 10 || code == 13 ? ' ' : code);
        }
    }
    return zeilen;
}

std::string ZufallsWort(std::mt19937& zufall)
{
    std::string wort(1 + zufall() % 8, ' ');
    for (char& zeichen : wort)
        zeichen = zufall() % 5 == 0 ? static_cast<char>(zufall() % 256)
                                    : static_cast<char>('a' + zufall() % 26);
    return wort;
}

// The derived output at every place equals what the engine wrote at the place Ziel names,
// and QuelleVon leads back.
void PruefeJedeStelle(const Befehlserklaerung& e)
{
    const Zeilen ergebnis = e.Ergebnis().Zeilen();
    const Auftrag& a = e.Befehl();
    for (auto s = e.Erste(); s; s = e.Naechste(*s))
    {
        const Herleitung h = e.Erklaere(*s);
        ASSERT_TRUE(h.ziel);
        ASSERT_EQ(e.QuelleVon(*h.ziel), *s);
        ASSERT_LT(static_cast<std::size_t>(h.ziel->zeile), ergebnis.size());
        const std::string& zeile = ergebnis[static_cast<std::size_t>(h.ziel->zeile)];
        if (a.verfahren == Verfahren::RSA && !a.dechiffrieren)
            ASSERT_EQ(zeile, SchreibeGanzzahl(h.rsa->zahl));
        else if (a.verfahren == Verfahren::RSA && h.rsa->zeilenende)
            ASSERT_EQ(static_cast<std::size_t>(h.ziel->zeichen), zeile.size());
        else
            ASSERT_EQ(
                static_cast<unsigned char>(zeile.at(static_cast<std::size_t>(h.ziel->zeichen))),
                h.ergebnis)
                << "line " << s->zeile << " char " << s->zeichen;
    }
}

TEST(Uebereinstimmung, ExplainedCharacterEqualsTheCommandsOutputForRandomTextsAndKeys)
{
    std::mt19937 zufall(2026);
    for (int runde = 0; runde < 300; ++runde)
    {
        const Zeilen text = ZufallsText(zufall);
        const bool zurueck = zufall() % 2 == 0;
        SCOPED_TRACE(runde);
        // Every letter cipher of the engine's list.
        for (const verfahren::Beschreibung* v : verfahren::Alle())
            if (v->buchstabenchiffre)
                PruefeJedeStelle(Erklaerung(v->kennung, zurueck, text, ZufallsWort(zufall),
                                            static_cast<int32_t>(zufall())));

        // RSA: encryption with a small random key, then decryption of that cipher text with
        // another one, so that line ends fall anywhere and characters may follow the last.
        const auto e = static_cast<int32_t>(1 + zufall() % 60);
        const auto m = static_cast<int32_t>(2 + zufall() % 4000);
        const Befehlserklaerung hin = Erklaerung(Verfahren::RSA, false, text, {}, 0, e, m);
        PruefeJedeStelle(hin);
        const auto d = static_cast<int32_t>(zufall() % 3 == 0 ? 0 : 1 + zufall() % 3000);
        PruefeJedeStelle(Erklaerung(Verfahren::RSA, true, hin.Ergebnis().Zeilen(), {}, 0, d, m));
    }
}

TEST(Uebereinstimmung, SchleppnetzDecryptionOfAnEncryptionNamesTheSameKeys)
{
    std::mt19937 zufall(11);
    for (int runde = 0; runde < 50; ++runde)
    {
        const Zeilen text = ZufallsText(zufall);
        std::string wort = ZufallsWort(zufall);
        for (char& z : wort)
            z = static_cast<char>('A' + static_cast<unsigned char>(z) % 26);
        Zeilenpuffer klar(text), geheim;
        Chiffre::ChiffriereSchleppnetz(klar, geheim, wort);
        const Befehlserklaerung hin = Erklaerung(Verfahren::Schleppnetz, false, text, wort);
        const Befehlserklaerung her =
            Erklaerung(Verfahren::Schleppnetz, true, geheim.Zeilen(), wort);
        for (int32_t i = 0; i < static_cast<int32_t>(text.size()); ++i)
            ASSERT_EQ(hin.Schluesselstrom(i), her.Schluesselstrom(i)) << "line " << i;
    }
}

} // namespace
