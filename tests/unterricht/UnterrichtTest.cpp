// Worksheet sets against the engine and the breaker: every task as the sheet states it is
// what the engine makes of its text and key, every task to break is broken, keys differ.
#include "Aufgabensatz.h"
#include "Blaetter.h"
#include "Pruefcode.h"
#include "Texte.h"

#include "Analyse.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <gtest/gtest.h>

#include <set>

using namespace unterricht;

namespace
{

Einstellungen Klasse(int schueler, const QStringList& arten, uint64_t saat = 11)
{
    Einstellungen e;
    for (int i = 0; i < schueler; ++i)
        e.namen << QStringLiteral("Kind %1").arg(i + 1);
    for (const QString& art : arten)
        e.arten.push_back(LiesAufgabenart(art));
    e.saat = saat;
    e.datum = QDate(2026, 12, 24);
    return e;
}

const QStringList kAlleVerfahren = {
    QStringLiteral("caesar:entschluesseln"),   QStringLiteral("schluesselwort:verschluesseln"),
    QStringLiteral("vigenere:entschluesseln"), QStringLiteral("schleppnetz:verschluesseln"),
    QStringLiteral("rsa:verschluesseln"),      QStringLiteral("rsa:entschluesseln"),
    QStringLiteral("rsa:schluessel"),
};

const QStringList kKnacken = {
    QStringLiteral("caesar:knacken"),
    QStringLiteral("schluesselwort:knacken:wort"),
    QStringLiteral("vigenere:knacken:methode,laenge"),
    QStringLiteral("schleppnetz:knacken:methode"),
};

std::vector<std::string> Engine(void (*op)(const Zeilenliste&, Zeilenliste&, std::string),
                                const std::string& text, const std::string& schluessel)
{
    Zeilenpuffer quelle(std::vector<std::string>{text});
    Zeilenpuffer ziel;
    op(quelle, ziel, schluessel);
    return ziel.Zeilen();
}

// The encryption of the plaintext, through the engine's operation for the cipher.
std::string Verschluesselt(const Aufgabe& a)
{
    switch (a.art.verfahren)
    {
    case Verfahren::Caesar:
    {
        Zeilenpuffer quelle(std::vector<std::string>{a.klartext});
        Zeilenpuffer ziel;
        Chiffre::ChiffriereCaesar(quelle, ziel, LiesGanzzahl(a.schluessel));
        return ziel.Zeile(0);
    }
    case Verfahren::Schluesselwort:
        return Engine(Chiffre::ChiffriereSchluesselalphabet, a.klartext, a.schluessel)[0];
    case Verfahren::Vigenere:
        return Engine(Chiffre::ChiffriereVigenere, a.klartext, a.schluessel)[0];
    case Verfahren::Schleppnetz:
        return Engine(Chiffre::ChiffriereSchleppnetz, a.klartext, a.schluessel)[0];
    case Verfahren::RSA:
    {
        Zeilenpuffer quelle(std::vector<std::string>{a.klartext});
        Zeilenpuffer ziel;
        Chiffre::ChiffriereMitRSA(quelle, ziel, a.rsa->e, a.rsa->n);
        std::string text;
        for (const std::string& zeile : ziel.Zeilen())
            text += (text.empty() ? "" : "\n") + zeile;
        return text;
    }
    }
    return {};
}

} // namespace

TEST(Aufgabensatz, DieselbeSaatGibtDenselbenSatz)
{
    const Einstellungen e =
        Klasse(4, kAlleVerfahren + QStringList{QStringLiteral("caesar:knacken:methode"),
                                               QStringLiteral("vigenere:knacken:methode")});
    const Satz erster = ErzeugeSatz(e);
    const Satz zweiter = ErzeugeSatz(e);
    EXPECT_EQ(AlsCsv(erster), AlsCsv(zweiter));
    EXPECT_EQ(AlsHtml(Arbeitsblaetter(erster)), AlsHtml(Arbeitsblaetter(zweiter)));
    EXPECT_EQ(AlsHtml(Loesungsblaetter(erster)), AlsHtml(Loesungsblaetter(zweiter)));

    Einstellungen andere = e;
    andere.saat = 12;
    EXPECT_NE(AlsCsv(ErzeugeSatz(andere)), AlsCsv(erster));
    // The threads only share the work: one thread gives the same set.
    Einstellungen einzeln = e;
    einzeln.faeden = 1;
    EXPECT_EQ(AlsCsv(ErzeugeSatz(einzeln)), AlsCsv(erster));
}

TEST(Aufgabensatz, JedeAufgabeIstDieDerEngine)
{
    const Satz satz = ErzeugeSatz(Klasse(8, kAlleVerfahren));
    for (const Blatt& blatt : satz.blaetter)
        for (const Aufgabe& a : blatt.aufgaben)
        {
            SCOPED_TRACE(Kuerzel(a.art).toStdString() + " " + blatt.name.toStdString());
            EXPECT_EQ(Verschluesselt(a), a.chiffretext);
            EXPECT_EQ(Entschluessele(a), a.klartext);
            EXPECT_FALSE(a.klartext.empty());
            // What the pupils work on: capitals, and blanks only where words are kept.
            const bool woerter = a.art.verfahren == Verfahren::Caesar ||
                                 a.art.verfahren == Verfahren::Schluesselwort;
            for (const char c : a.klartext)
                EXPECT_TRUE((c >= 'A' && c <= 'Z') || (woerter && c == ' ')) << a.klartext;
            if (a.rsa)
            {
                int32_t n = 0;
                int32_t d = 0;
                Chiffre::ErzeugeRSASchluessel(a.rsa->p, a.rsa->q, a.rsa->e, n, d);
                EXPECT_EQ(n, a.rsa->n);
                EXPECT_EQ(d, a.rsa->d);
                EXPECT_EQ(PruefeRSASchluessel(a.rsa->p, a.rsa->q, a.rsa->e, n, d),
                          RSASchluesselMangel::Keiner);
            }
        }
}

TEST(Aufgabensatz, SchluesselUnterscheidenSichZwischenSchuelern)
{
    // Caesar has 25 keys; the others have plenty for a class of 30.
    struct Fall
    {
        int schueler;
        QString art;
    };
    const Fall faelle[] = {
        {25, QStringLiteral("caesar:verschluesseln")},
        {30, QStringLiteral("schluesselwort:entschluesseln")},
        {30, QStringLiteral("vigenere:verschluesseln")},
        {30, QStringLiteral("schleppnetz:entschluesseln")},
        {30, QStringLiteral("rsa:schluessel")},
    };
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.art.toStdString());
        const Satz satz = ErzeugeSatz(Klasse(fall.schueler, {fall.art}));
        std::set<std::string> schluessel;
        std::set<std::string> texte;
        for (const Blatt& blatt : satz.blaetter)
        {
            const Aufgabe& a = blatt.aufgaben.front();
            const std::string k = a.rsa
                                      ? std::to_string(a.rsa->p) + "," + std::to_string(a.rsa->q) +
                                            "," + std::to_string(a.rsa->e)
                                  : a.art.verfahren == Verfahren::Schluesselwort
                                      ? BildeSchluesselalphabet(a.schluessel)
                                      : a.schluessel;
            schluessel.insert(k);
            texte.insert(a.klartext);
        }
        EXPECT_EQ(schluessel.size(), satz.blaetter.size());
        if (!fall.art.startsWith(u"rsa"))
        {
            EXPECT_EQ(texte.size(), satz.blaetter.size());
        }
    }
    // Beyond 25 pupils Caesar's shifts come round again, never for neighbours on the list.
    const Satz gross = ErzeugeSatz(Klasse(30, {QStringLiteral("caesar:entschluesseln")}));
    for (std::size_t i = 1; i < gross.blaetter.size(); ++i)
        EXPECT_NE(gross.blaetter[i].aufgaben[0].schluessel,
                  gross.blaetter[i - 1].aufgaben[0].schluessel);
}

TEST(Aufgabensatz, JedeAufgabeZumKnackenKnacktDerKnackerSicher)
{
    const Satz satz = ErzeugeSatz(Klasse(3, kKnacken, 3));
    for (const Blatt& blatt : satz.blaetter)
        for (const Aufgabe& a : blatt.aufgaben)
        {
            SCOPED_TRACE(Kuerzel(a.art).toStdString());
            ASSERT_TRUE(a.beleg);
            // Broken again from the ciphertext alone, as a pupil's window would.
            analyse::Optionen optionen;
            optionen.sprache = analyse::Sprache::Deutsch;
            const Zeilenpuffer text(std::vector<std::string>{a.chiffretext});
            const analyse::Ergebnis e = analyse::Knacke(
                text, a.art.hinweise.methode ? a.beleg->methode : analyse::Methode::Unbekannt,
                optionen);
            EXPECT_EQ(e.sicherheit, analyse::Sicherheit::Sicher);
            ASSERT_FALSE(e.kandidaten.empty());
            EXPECT_EQ(e.kandidaten.front().klartext, std::vector<std::string>{a.klartext});
            if (a.art.hinweise.wort)
            {
                EXPECT_NE(a.klartext.find(a.kribbe), std::string::npos) << a.kribbe;
            }
        }
}

TEST(Aufgabensatz, PruefcodesNehmenDieLoesungUndKeinenVeraendertenBuchstaben)
{
    const Satz satz = ErzeugeSatz(Klasse(6, kAlleVerfahren));
    std::set<QString> codes;
    for (const Blatt& blatt : satz.blaetter)
        for (const Aufgabe& a : blatt.aufgaben)
        {
            SCOPED_TRACE(a.loesung);
            const QString loesung = QString::fromStdString(a.loesung);
            EXPECT_EQ(PruefeLoesung(a.pruefcode, loesung), true);
            codes.insert(a.pruefcode);
            // One letter (or digit) changed, at its start, middle and end.
            for (const qsizetype stelle : {qsizetype{0}, loesung.size() / 2, loesung.size() - 1})
            {
                QString falsch = loesung;
                const QChar c = falsch[stelle];
                falsch[stelle] = c == u' '     ? c
                                 : c.isDigit() ? QChar(c == u'9' ? u'8' : u'9')
                                               : QChar(c == u'E' ? u'F' : u'E');
                if (falsch != loesung)
                {
                    EXPECT_EQ(PruefeLoesung(a.pruefcode, falsch), false) << falsch.toStdString();
                }
            }
            if (a.rsa)
                continue;
            // Letters are compared as letters: case, blanks and umlauts written out do not count.
            QString frei = loesung.toLower();
            frei.insert(1, QStringLiteral(" ,"));
            EXPECT_EQ(PruefeLoesung(a.pruefcode.toLower(), frei), true);
        }
    EXPECT_EQ(codes.size(), 6u * kAlleVerfahren.size());
}

TEST(Pruefcode, VergleichUndForm)
{
    const QString code = Pruefcode(QStringLiteral("AEPFEL UND BIRNEN"), Vergleich::Buchstaben, 3);
    ASSERT_EQ(code.size(), 6);
    EXPECT_EQ(PruefeLoesung(code, QStringLiteral("Äpfel und Birnen!")), true);
    EXPECT_EQ(PruefeLoesung(code, QStringLiteral("Äpfel und Birne")), false);
    EXPECT_EQ(PruefeLoesung(code.left(3) + u'-' + code.mid(3), QStringLiteral("aepfelundbirnen")),
              true);

    const QString genau = Pruefcode(QStringLiteral("Igel"), Vergleich::Genau, 3);
    EXPECT_EQ(PruefeLoesung(genau, QStringLiteral(" Igel\n")), true);
    EXPECT_EQ(PruefeLoesung(genau, QStringLiteral("IGEL")), false);
    EXPECT_NE(genau, Pruefcode(QStringLiteral("Igel"), Vergleich::Buchstaben, 3));
    // The salt changes the code, not what it accepts.
    EXPECT_NE(code, Pruefcode(QStringLiteral("AEPFEL UND BIRNEN"), Vergleich::Buchstaben, 4));

    for (const QString& kaputt : {QString(), QStringLiteral("ABCDE"), QStringLiteral("ABCDEFG"),
                                  QStringLiteral("ABCDE0"), QStringLiteral("ABCDEI")})
        EXPECT_EQ(PruefeLoesung(kaputt, QStringLiteral("X")), std::nullopt) << kaputt.toStdString();
}

TEST(Texte, Normalisierung)
{
    const std::pair<QString, std::string> faelle[] = {
        {QStringLiteral("Größe, Übung – Ärger!"), "GROESSE UEBUNG AERGER"},
        {QStringLiteral("  Vigenère-Verschlüsselung  "), "VIGENERE VERSCHLUESSELUNG"},
        {QStringLiteral("Um 8 Uhr."), "UM UHR"},
        {QStringLiteral("Straße"), "STRASSE"},
        {QStringLiteral("..."), ""},
    };
    for (const auto& [text, erwartet] : faelle)
        EXPECT_EQ(Normalisiere(text), erwartet) << text.toStdString();
    EXPECT_EQ(NurBuchstaben(QStringLiteral("Öl ist gut.")), "OELISTGUT");
    EXPECT_GT(Saetze().size(), 100);
    EXPECT_GT(Schluesselwoerter().size(), 100);
}

TEST(Texte, NamenslisteInUtf8UndWindows1252)
{
    const QByteArray utf8 = QStringLiteral("\uFEFFJörg Müller\r\n\r\n  Ida Weiß \nZoë\n").toUtf8();
    const QByteArray windows = QByteArray("J\xF6rg M\xFCller\r\n\r\n  Ida Wei\xDF \nZo\xEB\n");
    const QStringList erwartet = {QStringLiteral("Jörg Müller"), QStringLiteral("Ida Weiß"),
                                  QStringLiteral("Zoë")};
    EXPECT_EQ(LiesNamensliste(utf8), erwartet);
    EXPECT_EQ(LiesNamensliste(windows), erwartet);
    EXPECT_EQ(LiesTexte("Erster Satz\nweiter.\n\n\nZweiter Text\n"),
              (QStringList{QStringLiteral("Erster Satz weiter."), QStringLiteral("Zweiter Text")}));
}

TEST(Aufgabensatz, UnmoeglicheAuftraege)
{
    auto fehler = [](const Einstellungen& e)
    {
        try
        {
            ErzeugeSatz(e);
        }
        catch (const Eingabefehler& f)
        {
            return std::string(f.what());
        }
        return std::string();
    };
    EXPECT_NE(fehler(Klasse(0, {QStringLiteral("caesar:verschluesseln")})), "");
    EXPECT_NE(fehler(Klasse(3, {})), "");
    Einstellungen kurz = Klasse(2, {QStringLiteral("vigenere:knacken")});
    kurz.texte = {QStringLiteral("Nur ein kurzer Satz.")};
    EXPECT_NE(fehler(kurz).find("zu kurz"), std::string::npos) << fehler(kurz);

    for (const char* art : {"rsa:knacken", "caesar:schluessel", "caesar:entschluesseln:wort",
                            "enigma:knacken", "caesar", "vigenere:knacken:farbe"})
        EXPECT_THROW(LiesAufgabenart(QString::fromLatin1(art)), Eingabefehler) << art;
    EXPECT_EQ(Kuerzel(LiesAufgabenart(QStringLiteral("Vigenere:Knacken:wort,methode"))),
              QStringLiteral("vigenere:knacken:methode,wort"));
}

TEST(Aufgabensatz, EigeneTexteWerdenGenommen)
{
    Einstellungen e = Klasse(3, {QStringLiteral("caesar:entschluesseln")});
    e.texte = {QStringLiteral("Die Äpfel sind reif, sagt der Gärtner."),
               QStringLiteral("Heute bleibt die Küche kalt, wir essen draußen."),
               QStringLiteral("Wer hat die Kekse aus der Dose genommen?")};
    std::set<std::string> erwartet;
    for (const QString& t : e.texte)
        erwartet.insert(Normalisiere(t));
    for (const Blatt& blatt : ErzeugeSatz(e).blaetter)
        EXPECT_TRUE(erwartet.contains(blatt.aufgaben[0].klartext)) << blatt.aufgaben[0].klartext;
}
