// Every cipher of the engine's list against the same demands: its row is whole, decryption
// undoes encryption where the cipher promises it, blocks run one after the other from the
// state the blocks before left give the result of one call, the size told beforehand is the
// result's, and the letter ciphers give what the reference model gives.
#include "Verfahren.h"
#include "../Blockweise.h"
#include "../Referenzmodell.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace verfahren
{
// A parameter is shown by its short name, not its address.
void PrintTo(const Beschreibung* v, std::ostream* aus)
{
    *aus << v->kurzname;
}
} // namespace verfahren

namespace
{

using verfahren::Beschreibung;
using verfahren::Richtung;
using Zeilen = std::vector<std::string>;

// Letters of both cases most of all, blanks, digits, umlauts and the upper half.
Zeilen Zufallstext(std::mt19937& zufall, int zeilen)
{
    static const std::string haeufig = "abcxyzABCXYZ  .,09\xe4\xdf";
    std::uniform_int_distribution<int> laenge(0, 40);
    std::uniform_int_distribution<int> wahl(0, 9);
    std::uniform_int_distribution<std::size_t> index(0, haeufig.size() - 1);
    std::uniform_int_distribution<int> byte(1, 255);
    Zeilen text(static_cast<std::size_t>(zeilen));
    for (std::string& zeile : text)
        for (int i = laenge(zufall); i > 0; --i)
        {
            const char c =
                wahl(zufall) < 8 ? haeufig[index(zufall)] : static_cast<char>(byte(zufall));
            if (c != '\r' && c != '\n')
                zeile.push_back(c);
        }
    return text;
}

// A key that works both ways, one per form.
std::string Schluessel(const Beschreibung& v, Richtung richtung)
{
    switch (v.form)
    {
    case verfahren::Schluesselform::Ganzzahl:
        return "7";
    case verfahren::Schluesselform::Wort:
        return "Geheimnisvolle";
    case verfahren::Schluesselform::Zahlenpaar:
        break;
    }
    return richtung == Richtung::Chiffrieren ? "5,299" : "53,299";
}

Zeilen Wende(const Beschreibung& v, Richtung richtung, const Zeilen& text, const std::string& s)
{
    Zeilenpuffer ziel;
    verfahren::Wandle(v, richtung, Zeilenpuffer(text), ziel, s);
    return ziel.Zeilen();
}

// The ciphers of the list that a property applies to.
template <class Gilt> std::vector<const Beschreibung*> Wo(Gilt&& gilt)
{
    std::vector<const Beschreibung*> auswahl;
    for (const Beschreibung* v : verfahren::Alle())
        if (gilt(*v))
            auswahl.push_back(v);
    return auswahl;
}

class Verfahren : public testing::TestWithParam<const Beschreibung*>
{
protected:
    const Beschreibung& V() const { return *GetParam(); }
};

// The letter ciphers that the reference model knows.
class Buchstabenverfahren : public Verfahren
{
};

// The ciphers whose key is read from a number, which an answer may fail to be.
class Zahlenschluessel : public Verfahren
{
};

std::string Name(const testing::TestParamInfo<const Beschreibung*>& info)
{
    return std::string(info.param->kurzname);
}

TEST_P(Verfahren, RowIsWholeAndFoundByItsNames)
{
    EXPECT_EQ(&verfahren::Finde(V().kennung), &V());
    EXPECT_EQ(verfahren::FindeKurzname(V().kurzname), &V());
    EXPECT_FALSE(V().name.empty());
    for (const Richtung r : {Richtung::Chiffrieren, Richtung::Dechiffrieren})
    {
        const verfahren::Weg& weg = V().In(r);
        EXPECT_NE(weg.wandle, nullptr);
        EXPECT_NE(weg.block, nullptr);
        EXPECT_NE(weg.ergebniszeichen, nullptr);
        EXPECT_EQ(weg.weiter != nullptr, weg.folge == verfahren::Schluesselfolge::AusEingabe);
        EXPECT_GE(weg.ausdehnung, 1u);
    }
    EXPECT_EQ(V().geheimalphabet != nullptr,
              V().herleitung == verfahren::Herleitungsart::Alphabet ||
                  V().herleitung == verfahren::Herleitungsart::Verschiebung);
}

TEST_P(Verfahren, DecryptionUndoesEncryption)
{
    std::mt19937 zufall(11);
    const Zeilen text = Zufallstext(zufall, 30);
    const Zeilen geheim =
        Wende(V(), Richtung::Chiffrieren, text, Schluessel(V(), Richtung::Chiffrieren));
    const Zeilen zurueck =
        Wende(V(), Richtung::Dechiffrieren, geheim, Schluessel(V(), Richtung::Dechiffrieren));
    // A letter cipher gives the text back in capitals; RSA with a modulus above 255 exactly.
    EXPECT_EQ(zurueck, V().buchstabenchiffre
                           ? referenz::Jedes(text, [](char c) { return referenz::Gross({c})[0]; })
                           : text);
}

TEST_P(Buchstabenverfahren, GiveWhatTheReferenceModelGives)
{
    const referenz::Modell modell = referenz::Finde(V().kurzname);
    std::mt19937 zufall(12);
    for (const std::string& s : {std::string("7"), std::string("-30"), std::string("KEY"),
                                 std::string("a \xc4z"), std::string("Geheimnisvolle")})
    {
        if (V().form == verfahren::Schluesselform::Ganzzahl &&
            s.find_first_not_of("-0123456789") != std::string::npos)
            continue;
        const Zeilen text = Zufallstext(zufall, 20);
        for (const bool chiffrieren : {true, false})
        {
            const verfahren::Schluessel schluessel = verfahren::LiesSchluessel(V().form, s);
            EXPECT_EQ(
                Wende(V(), chiffrieren ? Richtung::Chiffrieren : Richtung::Dechiffrieren, text, s),
                modell(text, schluessel.zahl, schluessel.wort, chiffrieren))
                << s << (chiffrieren ? " encrypting" : " decrypting");
        }
    }
}

// The lines of a result as a byte stream, each line ended by '\n'.
using blockweise::AlsStrom;

TEST_P(Verfahren, BlocksFromTheStateBeforeGiveTheWholeResult)
{
    std::mt19937 zufall(13);
    for (const Richtung r : {Richtung::Chiffrieren, Richtung::Dechiffrieren})
    {
        const std::string antwort = Schluessel(V(), r);
        const verfahren::Schluessel schluessel = verfahren::LiesSchluessel(V().form, antwort);
        for (int lauf = 0; lauf < 20; ++lauf)
        {
            Zeilen text = Zufallstext(zufall, 25);
            if (r == Richtung::Dechiffrieren)
                text =
                    Wende(V(), Richtung::Chiffrieren, text, Schluessel(V(), Richtung::Chiffrieren));
            const std::string ganz = AlsStrom(Wende(V(), r, text, antwort));

            const std::string gestroemt =
                blockweise::Stroeme(V(), r, text, schluessel, zufall,
                                    [](const std::string& danach, const std::string& erwartet) {
                                        EXPECT_EQ(GrossSchreiben(danach), GrossSchreiben(erwartet));
                                    });
            ASSERT_EQ(gestroemt, ganz) << "run " << lauf;
        }
    }
}

TEST_P(Verfahren, ToldSizeIsTheResultsSize)
{
    std::mt19937 zufall(14);
    for (const Richtung r : {Richtung::Chiffrieren, Richtung::Dechiffrieren})
    {
        Zeilen text = Zufallstext(zufall, 30);
        if (r == Richtung::Dechiffrieren)
            text = Wende(V(), Richtung::Chiffrieren, text, Schluessel(V(), Richtung::Chiffrieren));
        const std::string antwort = Schluessel(V(), r);
        const std::optional<std::size_t> groesse = V().In(r).ergebniszeichen(
            Zeilenpuffer(text), verfahren::LiesSchluessel(V().form, antwort));
        if (groesse)
        {
            EXPECT_EQ(*groesse, AlsStrom(Wende(V(), r, text, antwort)).size());
        }
    }
}

TEST_P(Zahlenschluessel, AnAnswerThatIsNoKeyFailsBeforeTheTargetIsTouched)
{
    Zeilenpuffer ziel(Zeilen{"bleibt"});
    try
    {
        verfahren::Wandle(V(), Richtung::Chiffrieren, Zeilenpuffer(Zeilen{"abc"}), ziel, "x");
        FAIL() << "no failure";
    }
    catch (const ChiffreFehler& fehler)
    {
        EXPECT_EQ(fehler.Meldung(), V().form == verfahren::Schluesselform::Ganzzahl
                                        ? "'x' is not a valid integer value"
                                        : "'' is not a valid integer value");
    }
    EXPECT_EQ(ziel.Zeilen(), Zeilen{"bleibt"});
}

INSTANTIATE_TEST_SUITE_P(Alle, Verfahren, testing::ValuesIn(verfahren::Alle()), Name);
INSTANTIATE_TEST_SUITE_P(Alle, Buchstabenverfahren,
                         testing::ValuesIn(Wo([](const Beschreibung& v)
                                              { return referenz::Finde(v.kurzname) != nullptr; })),
                         Name);
INSTANTIATE_TEST_SUITE_P(
    Alle, Zahlenschluessel,
    testing::ValuesIn(Wo([](const Beschreibung& v)
                         { return v.form != verfahren::Schluesselform::Wort; })),
    Name);

} // namespace
