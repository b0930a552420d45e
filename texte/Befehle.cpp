#include "Befehle.h"

#include <vector>

namespace
{

const QString Wortprompt = QStringLiteral("Das Schlüsselwort lautet:");
const QString Verschiebungsprompt = QStringLiteral("Verschiebung um wie viel Zeichen:");

QString Zahl(int32_t zahl)
{
    return QString::fromStdString(SchreibeGanzzahl(zahl));
}

} // namespace

namespace Befehl
{

namespace
{

const QString Schluesselpaarprompt =
    QStringLiteral("Geben Sie mit Komma getrennt den öffentlichen Schlüssel ein (e,m):");
const QString Privatprompt =
    QStringLiteral("Geben Sie mit Komma getrennt den privaten\rSchlüssel ein (d,m):");

using verfahren::Kennung;

// In the order of the engine's list, which the menus follow.
const Chiffretexte Tabelle[] = {
    {Kennung::Caesar,
     "MI_Caesar",
     QStringLiteral("Cäsar"),
     "MI_Monoalphabetisch",
     {"MI_CaesarChiffre", QStringLiteral("Chiffrieren Cäsar-Methode"), Verschiebungsprompt,
      Vorgabe::Verschiebung},
     {"MI_CaesarDechiffre", QStringLiteral("Dechiffrieren Cäsar-Methode"), Verschiebungsprompt,
      Vorgabe::Verschiebung},
     {"Cäsar-Verschiebung", "VERSCHIEBUNG",
      "Verschiebt jeden Buchstaben um VERSCHIEBUNG Stellen im Alphabet (Cäsar).\n"
      "VERSCHIEBUNG ist eine ganze Zahl, wie das Fenster sie liest (auch negativ).\n",
      "  krypto caesar -c -s 3 brief.txt geheim.txt\n"
      "  krypto caesar -d -s 3 geheim.txt\n"}},
    {Kennung::Schluesselwort,
     "MI_Schluesselwort",
     QStringLiteral("Schlüsselwort"),
     "MI_Monoalphabetisch",
     {"MI_SchluesselwortChiffre", QStringLiteral("Chiffrieren Schlüsselwort-Methode"), Wortprompt,
      Vorgabe::Schluesselwort},
     {"MI_Schluesselwortdechiffre", QStringLiteral("Dechiffrieren Schlüsselwort-Methode"),
      Wortprompt, Vorgabe::Schluesselwort},
     {"Schlüsselwort-Alphabet", "WORT",
      "Ersetzt jeden Buchstaben nach einem Alphabet, das mit den Buchstaben von WORT\n"
      "beginnt (Schlüsselwort-Verfahren). WORT gilt so, wie es angegeben ist.\n",
      "  krypto schluesselwort -c -s Geheimnisvolle brief.txt geheim.txt\n"}},
    {Kennung::Vigenere,
     "MI_Vigenere",
     QStringLiteral("Vigenére"),
     "MI_Polyalphabetisch",
     {"MI_VigenereChiffre", QStringLiteral("Chiffrieren Vigenére-Methode"), Wortprompt,
      Vorgabe::Schluesselwort},
     {"MI_VigenereDechiffre", QStringLiteral("Dechiffrieren Vigenére-Methode"), Wortprompt,
      Vorgabe::Schluesselwort},
     {"Vigenère-Verfahren", "WORT",
      "Verschiebt jedes Zeichen um den Buchstaben von WORT an seiner Stelle; WORT wird\n"
      "über den ganzen Text wiederholt, über Zeilenenden hinweg (Vigenère).\n",
      "  krypto vigenere -c -s Geheimnisvolle brief.txt geheim.txt\n"}},
    {Kennung::Schleppnetz,
     "MI_Schleppnetz",
     QStringLiteral("Schleppnetz"),
     "MI_Polyalphabetisch",
     {"MI_SchleppnetzChiffre", QStringLiteral("Chiffrieren Schleppnetz-Methode"), Wortprompt,
      Vorgabe::Schluesselwort},
     {"MI_SchleppnetzDechiffre", QStringLiteral("Dechiffrieren Schleppnetz-Methode"), Wortprompt,
      Vorgabe::Schluesselwort},
     {"Schleppnetz (Autokey)", "WORT",
      "Wie Vigenère, doch nach WORT setzt der Klartext selbst den Schlüssel fort\n"
      "(Schleppnetz, Autokey).\n",
      "  krypto schleppnetz -d -s Geheimnisvolle < geheim.txt > klar.txt\n"}},
    {Kennung::RSA,
     "MI_RSA",
     QStringLiteral("RSA"),
     "MI_Asymmetrisch",
     {"MI_RSAChiffre", QStringLiteral("Chiffrieren RSA-Methode"), Schluesselpaarprompt,
      Vorgabe::OeffentlicherSchluessel},
     {"MI_RSADechiffre", QStringLiteral("DeChiffrieren RSA-Methode"), Privatprompt,
      Vorgabe::PrivaterSchluessel},
     {"RSA, eine Zahl je Zeichen und Zeile", "EXPONENT,MODUL",
      "Verschlüsselt jedes Zeichen mit RSA zu einer Zahl je Zeile, dazu eine Zahl für\n"
      "jedes Zeilenende. Der Schlüssel ist ein Paar, wie das Fenster es liest: e,m zum\n"
      "Verschlüsseln, d,m zum Entschlüsseln (siehe krypto rsa-schluessel).\n",
      "  krypto rsa -c -s 5,299 brief.txt zahlen.txt\n"
      "  krypto rsa -d -s 53,299 zahlen.txt klar.txt\n"}},
};

std::vector<Chiffrierbefehl> BaueBefehle()
{
    std::vector<Chiffrierbefehl> befehle;
    for (const verfahren::Beschreibung* v : verfahren::Alle())
    {
        const Chiffretexte& texte = Texte(v->kennung);
        for (const Richtung weg : {Richtung::Chiffrieren, Richtung::Dechiffrieren})
        {
            const Richtungstexte& t = texte.In(weg);
            befehle.push_back({t.Objektname, texte.Untermenue, v->kennung, weg, t.Caption, t.Prompt,
                               t.Vorgabe, v, &texte});
        }
    }
    return befehle;
}

const std::vector<Chiffrierbefehl>& Befehle()
{
    static const std::vector<Chiffrierbefehl> befehle = BaueBefehle();
    return befehle;
}

} // namespace

std::span<const Chiffretexte> Texte()
{
    return Tabelle;
}

const Chiffretexte& Texte(Chiffrierart art)
{
    for (const Chiffretexte& texte : Tabelle)
        if (texte.Kennung == art)
            return texte;
    // Unreachable while every cipher of the engine's list has its row (a test checks).
    throw ChiffreFehler("No texts for this cipher");
}

QString Name(Chiffrierart art)
{
    return QString::fromUtf8(verfahren::Finde(art).name);
}

std::span<const Chiffrierbefehl> Alle()
{
    return Befehle();
}

const Chiffrierbefehl* Finde(QStringView objektname)
{
    for (const Chiffrierbefehl& befehl : Befehle())
        if (objektname == QLatin1StringView(befehl.Objektname))
            return &befehl;
    return nullptr;
}

const Chiffrierbefehl& Finde(Chiffrierart art, Richtung weg)
{
    for (const Chiffrierbefehl& befehl : Befehle())
        if (befehl.Art == art && befehl.Weg == weg)
            return befehl;
    // Unreachable while the table holds both directions of every cipher.
    throw ChiffreFehler("No such command");
}

} // namespace Befehl

namespace Schluesselerzeugung
{

QString ExponentPrompt(int32_t schranke)
{
    return QStringLiteral("Wählen Sie eine Primzahl als öffentlichen\rSchlüssel (e < ") +
           Zahl(schranke) + QStringLiteral(")");
}

QString Warnung(RSASchluesselMangel mangel)
{
    const QString anfang =
        QStringLiteral("Achtung: Diese Schlüssel geben nicht jedes Zeichen zurück, ");
    switch (mangel)
    {
    case RSASchluesselMangel::Keiner:
        return {};
    case RSASchluesselMangel::KeinePrimzahlen:
        return anfang + QStringLiteral("denn p und q sind nicht beide Primzahlen.");
    case RSASchluesselMangel::GleichePrimzahlen:
        return anfang + QStringLiteral("denn p und q sind gleich.");
    case RSASchluesselMangel::GemeinsamerTeiler:
        return anfang + QStringLiteral("denn e hat einen gemeinsamen Teiler mit (p - 1)·(q - 1).");
    case RSASchluesselMangel::ModulZuKlein:
        return anfang + QStringLiteral("denn n = p·q ist nicht größer als 255.");
    case RSASchluesselMangel::Unbrauchbar:
        break;
    }
    return anfang + QStringLiteral("denn e muss größer als 0 sein.");
}

QString Meldung(int32_t e, int32_t n, int32_t d, RSASchluesselMangel mangel)
{
    QString meldung = QStringLiteral("Die Schlüssel für das RSA-Verfahren lauten:\r\r"
                                     "öffentlicher Schlüssel: ") +
                      Zahl(e) + u',' + Zahl(n) + QStringLiteral("\rprivater Schlüssel: ") +
                      Zahl(d) + u',' + Zahl(n);
    if (mangel != RSASchluesselMangel::Keiner)
        meldung += QStringLiteral("\r\r") + Warnung(mangel);
    return meldung;
}

} // namespace Schluesselerzeugung
