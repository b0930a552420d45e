#include "Darstellung.h"

#include <gtest/gtest.h>

#include <QString>

using erklaerung::Auftrag;
using erklaerung::Befehlserklaerung;
using erklaerung::Stelle;
using erklaerung::Verfahren;

namespace
{

Zeilenpuffer Zeilen(std::initializer_list<std::string> zeilen)
{
    Zeilenpuffer puffer;
    for (const std::string& zeile : zeilen)
        puffer.HaengeAn(zeile);
    return puffer;
}

Befehlserklaerung Caesar(int32_t verschiebung, std::initializer_list<std::string> zeilen)
{
    Auftrag a;
    a.verfahren = Verfahren::Caesar;
    a.verschiebung = verschiebung;
    return Befehlserklaerung(a, Zeilen(zeilen));
}

std::vector<Stelle> GanzeZeile(const Befehlserklaerung& e, int32_t zeile)
{
    std::vector<Stelle> stellen;
    for (auto s = e.Erste(); s; s = e.Naechste(*s))
        if (s->zeile == zeile)
            stellen.push_back(*s);
    return stellen;
}

} // namespace

// The page a worksheet or an export takes: every place given, each with its derivation.
TEST(Dokument, EveryPlaceGivenHasItsDerivation)
{
    const Befehlserklaerung e = Caesar(3, {"Hallo", "Welt"});
    const QString html =
        darstellung::Dokument(e, QStringLiteral("Cäsar Chiffrieren"), GanzeZeile(e, 1));
    EXPECT_EQ(html.count(QStringLiteral("<hr>")), 4);
    EXPECT_TRUE(
        html.contains(QStringLiteral("Letzter Befehl: Cäsar Chiffrieren — Verschiebung 3")));
    EXPECT_TRUE(html.contains(QStringLiteral("Klartext Zeile 2, Zeichen 4")));
    EXPECT_FALSE(html.contains(QStringLiteral("Klartext Zeile 1")));
    EXPECT_TRUE(html.contains(QStringLiteral("→ <b>»Z«</b>")));
}

TEST(Dokument, KeyGenerationPageEndsInTheKeys)
{
    const QString html =
        darstellung::Schluesseldokument(erklaerung::ErklaereSchluessel(61, 53, 17));
    EXPECT_TRUE(html.contains(QStringLiteral("<b>2753</b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Öffentlicher Schlüssel: 17,3233 — privater "
                                             "Schlüssel: 2753,3233")));
}

TEST(Zahl, NegativeNumbersCarryATrueMinus)
{
    EXPECT_EQ(darstellung::Zahl(-367), QStringLiteral("−367"));
    EXPECT_EQ(darstellung::Zahl(0), QStringLiteral("0"));
}

// A page a browser shows as German, with its own style.
TEST(Dokument, IsAGermanHtmlPageWithAStyle)
{
    const Befehlserklaerung e = Caesar(3, {"Hallo"});
    const QString html = darstellung::Dokument(e, QStringLiteral("Cäsar"), GanzeZeile(e, 0));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"de\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<style>")));
}

// A negative factor stands in brackets, a positive one without.
TEST(Dokument, EuclidsLastRowReadsAsASum)
{
    erklaerung::Schluesselherleitung s = erklaerung::ErklaereSchluessel(61, 53, 17);
    s.euklid.back().x = -1;
    s.y = 53;
    const QString html = darstellung::Schluesselhtml(s, false);
    EXPECT_TRUE(html.contains(QStringLiteral("φ·(−1) + e·53.")));
    EXPECT_TRUE(html.contains(QStringLiteral("y = 53.")));
}
