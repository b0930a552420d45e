#include "Befehle.h"

namespace
{

const QString Wortprompt = QStringLiteral("Das Schlüsselwort lautet:");
const QString Verschiebungsprompt = QStringLiteral("Verschiebung um wie viel Zeichen:");

template <void (*Operation)(const Zeilenliste&, Zeilenliste&, int32_t)>
void MitVerschiebung(const Zeilenliste& quelle, Zeilenliste& ziel, const std::string& antwort)
{
    Operation(quelle, ziel, LiesGanzzahl(antwort));
}

template <void (*Operation)(const Zeilenliste&, Zeilenliste&, std::string)>
void MitSchluesselwort(const Zeilenliste& quelle, Zeilenliste& ziel, const std::string& antwort)
{
    Operation(quelle, ziel, antwort);
}

template <void (*Operation)(const Zeilenliste&, Zeilenliste&, int32_t, int32_t)>
void MitSchluesselpaar(const Zeilenliste& quelle, Zeilenliste& ziel, const std::string& antwort)
{
    int32_t exponent = 0;
    int32_t modul = 0;
    LiesZahlenpaar(antwort, exponent, modul);
    Operation(quelle, ziel, exponent, modul);
}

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

using enum Chiffrierart;
using enum Richtung;

const Chiffrierbefehl Tabelle[] = {
    {"MI_CaesarChiffre", "MI_Caesar", Caesar, Chiffrieren,
     QStringLiteral("Chiffrieren Cäsar-Methode"), Verschiebungsprompt, Vorgabe::Verschiebung,
     MitVerschiebung<Chiffre::ChiffriereCaesar>},
    {"MI_CaesarDechiffre", "MI_Caesar", Caesar, Dechiffrieren,
     QStringLiteral("Dechiffrieren Cäsar-Methode"), Verschiebungsprompt, Vorgabe::Verschiebung,
     MitVerschiebung<Chiffre::DechiffriereCaesar>},
    {"MI_SchluesselwortChiffre", "MI_Schluesselwort", Schluesselwort, Chiffrieren,
     QStringLiteral("Chiffrieren Schlüsselwort-Methode"), Wortprompt, Vorgabe::Schluesselwort,
     MitSchluesselwort<Chiffre::ChiffriereSchluesselalphabet>},
    {"MI_Schluesselwortdechiffre", "MI_Schluesselwort", Schluesselwort, Dechiffrieren,
     QStringLiteral("Dechiffrieren Schlüsselwort-Methode"), Wortprompt, Vorgabe::Schluesselwort,
     MitSchluesselwort<Chiffre::DechiffriereSchluesselalphabet>},
    {"MI_VigenereChiffre", "MI_Vigenere", Vigenere, Chiffrieren,
     QStringLiteral("Chiffrieren Vigenére-Methode"), Wortprompt, Vorgabe::Schluesselwort,
     MitSchluesselwort<Chiffre::ChiffriereVigenere>},
    {"MI_VigenereDechiffre", "MI_Vigenere", Vigenere, Dechiffrieren,
     QStringLiteral("Dechiffrieren Vigenére-Methode"), Wortprompt, Vorgabe::Schluesselwort,
     MitSchluesselwort<Chiffre::DechiffriereVigenere>},
    {"MI_SchleppnetzChiffre", "MI_Schleppnetz", Schleppnetz, Chiffrieren,
     QStringLiteral("Chiffrieren Schleppnetz-Methode"), Wortprompt, Vorgabe::Schluesselwort,
     MitSchluesselwort<Chiffre::ChiffriereSchleppnetz>},
    {"MI_SchleppnetzDechiffre", "MI_Schleppnetz", Schleppnetz, Dechiffrieren,
     QStringLiteral("Dechiffrieren Schleppnetz-Methode"), Wortprompt, Vorgabe::Schluesselwort,
     MitSchluesselwort<Chiffre::DechiffriereSchleppnetz>},
    {"MI_RSAChiffre", "MI_RSA", RSA, Chiffrieren, QStringLiteral("Chiffrieren RSA-Methode"),
     Schluesselpaarprompt, Vorgabe::OeffentlicherSchluessel,
     MitSchluesselpaar<Chiffre::ChiffriereMitRSA>},
    {"MI_RSADechiffre", "MI_RSA", RSA, Dechiffrieren, QStringLiteral("DeChiffrieren RSA-Methode"),
     Privatprompt, Vorgabe::PrivaterSchluessel, MitSchluesselpaar<Chiffre::DechiffriereMitRSA>},
};

} // namespace

std::span<const Chiffrierbefehl> Alle()
{
    return Tabelle;
}

const Chiffrierbefehl* Finde(QStringView objektname)
{
    for (const Chiffrierbefehl& befehl : Tabelle)
        if (objektname == QLatin1StringView(befehl.Objektname))
            return &befehl;
    return nullptr;
}

const Chiffrierbefehl& Finde(Chiffrierart art, Richtung weg)
{
    for (const Chiffrierbefehl& befehl : Tabelle)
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
