#include "U_Chiffre.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

std::string Meldung(const std::string& text)
{
    return "'" + text + "' is not a valid integer value";
}

// Runs `aufruf` and returns the ChiffreFehler message it threw, or "no error".
template <class Aufruf> std::string FehlerVon(Aufruf&& aufruf)
{
    try
    {
        aufruf();
    }
    catch (const ChiffreFehler& fehler)
    {
        return fehler.Meldung();
    }
    return "no error";
}

} // namespace

TEST(GrossSchreiben, ChangesOnlyAsciiLowercase)
{
    std::string alle;
    for (int code = 0; code < 256; ++code)
        alle.push_back(static_cast<char>(code));
    const std::string gross = GrossSchreiben(alle);
    ASSERT_EQ(gross.size(), 256u);
    for (int code = 0; code < 256; ++code)
    {
        const int erwartet = code >= 'a' && code <= 'z' ? code - 32 : code;
        EXPECT_EQ(static_cast<unsigned char>(gross[static_cast<std::size_t>(code)]), erwartet)
            << "code " << code;
    }
    EXPECT_EQ(GrossSchreiben(""), "");
}

struct GueltigeZahl
{
    const char* text;
    int32_t wert;
};

void PrintTo(const GueltigeZahl& fall, std::ostream* aus)
{
    *aus << '"' << fall.text << '"';
}

class LiesGanzzahlGueltig : public testing::TestWithParam<GueltigeZahl>
{
};

TEST_P(LiesGanzzahlGueltig, ReadsTheNumber)
{
    EXPECT_EQ(LiesGanzzahl(GetParam().text), GetParam().wert) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, LiesGanzzahlGueltig,
    testing::Values(GueltigeZahl{"0", 0}, GueltigeZahl{"42", 42}, GueltigeZahl{"   42", 42},
                    GueltigeZahl{"+7", 7}, GueltigeZahl{"-7", -7}, GueltigeZahl{"  -7", -7},
                    GueltigeZahl{"007", 7}, GueltigeZahl{"-0", 0},
                    GueltigeZahl{"2147483647", INT32_MAX}, GueltigeZahl{"-2147483648", INT32_MIN},
                    GueltigeZahl{"0000000000002147483647", INT32_MAX}, GueltigeZahl{"$FF", 255},
                    GueltigeZahl{"xff", 255}, GueltigeZahl{"X1a", 26}, GueltigeZahl{"0x10", 16},
                    GueltigeZahl{"0XaB", 171}, GueltigeZahl{"  $10", 16},
                    GueltigeZahl{"$7FFFFFFF", INT32_MAX}, GueltigeZahl{"0x80000000", INT32_MIN},
                    GueltigeZahl{"0XFFFFFFFF", -1}, GueltigeZahl{"$0000000000FFFFFFFF", -1},
                    GueltigeZahl{"x0", 0}, GueltigeZahl{"0x00000000000", 0}));

class LiesGanzzahlUngueltig : public testing::TestWithParam<std::string>
{
};

TEST_P(LiesGanzzahlUngueltig, QuotesTheWholeText)
{
    const std::string text = GetParam();
    EXPECT_EQ(FehlerVon([&] { LiesGanzzahl(text); }), Meldung(text));
}

INSTANTIATE_TEST_SUITE_P(Tabelle, LiesGanzzahlUngueltig,
                         testing::Values("", " ", "   ", "1 ", " 1 ", "\t1", "1\t", "2147483648",
                                         "-2147483649", "99999999999999999999", "+-1", "--1", "- 1",
                                         "+", "-", "-$10", "+0x1", "-x1", "0x", "$", "x", "0x-1",
                                         "$ 1", "$123456789", "0x1G", "12a", "1.0", "1,2", "1e3",
                                         "0b101", std::string("1\0", 2),
                                         "\xA0"
                                         "1",
                                         "1\r"));

TEST(SchreibeGanzzahl, WritesPlainDecimal)
{
    EXPECT_EQ(SchreibeGanzzahl(0), "0");
    EXPECT_EQ(SchreibeGanzzahl(2790), "2790");
    EXPECT_EQ(SchreibeGanzzahl(-191), "-191");
    EXPECT_EQ(SchreibeGanzzahl(INT32_MAX), "2147483647");
    EXPECT_EQ(SchreibeGanzzahl(INT32_MIN), "-2147483648");
}

TEST(SchreibeGanzzahl, LiesGanzzahlUndoesItAtAndNearTheLimits)
{
    std::vector<int32_t> zahlen;
    for (int32_t abstand = 0; abstand < 1000; ++abstand)
    {
        zahlen.push_back(INT32_MIN + abstand);
        zahlen.push_back(INT32_MAX - abstand);
        zahlen.push_back(abstand - 500);
    }
    std::mt19937 zufall(7);
    for (int i = 0; i < 10000; ++i)
        zahlen.push_back(static_cast<int32_t>(zufall()));
    for (const int32_t zahl : zahlen)
        ASSERT_EQ(LiesGanzzahl(SchreibeGanzzahl(zahl)), zahl);
}

struct Zahlenpaar
{
    const char* text;
    int32_t erste;
    int32_t zweite;
    const char* fehlerteil; // nullptr: the text reads
};

void PrintTo(const Zahlenpaar& fall, std::ostream* aus)
{
    *aus << '"' << fall.text << '"';
}

class LiesZahlenpaarTabelle : public testing::TestWithParam<Zahlenpaar>
{
};

TEST_P(LiesZahlenpaarTabelle, SplitsAtTheFirstComma)
{
    const Zahlenpaar fall = GetParam();
    int32_t erste = -99;
    int32_t zweite = -99;
    if (fall.fehlerteil == nullptr)
    {
        LiesZahlenpaar(fall.text, erste, zweite);
        EXPECT_EQ(erste, fall.erste);
        EXPECT_EQ(zweite, fall.zweite);
    }
    else
    {
        EXPECT_EQ(FehlerVon([&] { LiesZahlenpaar(fall.text, erste, zweite); }),
                  Meldung(fall.fehlerteil));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, LiesZahlenpaarTabelle,
    testing::Values(Zahlenpaar{"5,299", 5, 299, nullptr}, Zahlenpaar{"53,299", 53, 299, nullptr},
                    Zahlenpaar{" 5, 299", 5, 299, nullptr}, Zahlenpaar{"$10,-1", 16, -1, nullptr},
                    Zahlenpaar{"5 ,299", 0, 0, "5 "}, Zahlenpaar{"5,299 ", 0, 0, "299 "},
                    Zahlenpaar{"5,2,9", 0, 0, "2,9"}, Zahlenpaar{"299", 0, 0, ""},
                    Zahlenpaar{"", 0, 0, ""}, Zahlenpaar{",", 0, 0, ""}, Zahlenpaar{"5,", 0, 0, ""},
                    Zahlenpaar{"a,b", 0, 0, "a"}, Zahlenpaar{",7", 0, 0, ""}));
