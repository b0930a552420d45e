// Befehle: the cipher commands of the menus "Symmetrisch" and "Asymmetrisch" as one table,
// and the texts of the RSA key generation.
//
// A row says where its menu item sits (object name, submenu), what the command asks (caption,
// prompt text, default answer), which way it runs (encryption reads the Klartext pane and
// rewrites the Chiffretext pane, decryption the other way) and how the answer becomes the
// engine call. TForm1 builds its cipher menus from the rows and runs a row with its command
// runner, so a new cipher command is one row here plus its engine function.
#pragma once

#include "U_Chiffre.h"

#include <QString>
#include <QStringView>

#include <span>
#include <string>

enum class Richtung
{
    Chiffrieren,   // M_Klar -> M_Code
    Dechiffrieren, // M_Code -> M_Klar
};

enum class Chiffrierart
{
    Caesar,
    Schluesselwort,
    Vigenere,
    Schleppnetz,
    RSA,
};

struct Chiffrierbefehl
{
    // The menu item's objectName, and the objectName of the submenu it is added to; its
    // text is "Chiffrieren" or "Dechiffrieren" after the direction.
    const char* Objektname;
    const char* Untermenue;
    Chiffrierart Art;
    Richtung Weg;
    QString Caption;
    QString Prompt;
    QString Vorgabe;
    // Turns the answer (Windows-1252 bytes) into the parameters and calls the engine;
    // a failed conversion throws before either list is touched.
    void (*Ausfuehren)(const Zeilenliste& quelle, Zeilenliste& ziel, const std::string& antwort);
};

// The defaults of the prompts: one example key, p = 13, q = 23, e = 5, so n = 299 and
// d = 53; a modulus above 255 brings every character code back.
namespace Vorgabe
{
inline const QString Verschiebung = QStringLiteral("3");
inline const QString Schluesselwort = QStringLiteral("Geheimnisvolle");
inline const QString Primzahlen = QStringLiteral("13,23");
inline const QString OeffentlicherExponent = QStringLiteral("5");
inline const QString OeffentlicherSchluessel = QStringLiteral("5,299");
inline const QString PrivaterSchluessel = QStringLiteral("53,299");
} // namespace Vorgabe

namespace Befehl
{
// Every cipher command, in the order of their menu items.
std::span<const Chiffrierbefehl> Alle();

// The row of a menu item, or nullptr when no command has that objectName.
const Chiffrierbefehl* Finde(QStringView objektname);

// The row of a cipher and direction; every pair has one.
const Chiffrierbefehl& Finde(Chiffrierart art, Richtung weg);
} // namespace Befehl

// The RSA key generation's texts.
namespace Schluesselerzeugung
{
inline const QString Caption = QStringLiteral("Schlüssel genereieren für RSA-Methode");
inline const QString PrimzahlPrompt =
    QStringLiteral("Geben Sie mit Komma getrennt zwei Primzahlen (p,q) an:");

// The second prompt's text, naming the bound (Chiffre::Schranke).
QString ExponentPrompt(int32_t schranke);

// Why the keys do not bring every code back; empty for Keiner.
QString Warnung(RSASchluesselMangel mangel);

// The message of the information box: the two key pairs, one carriage return per line
// break, and after an empty line a warning when the keys do not bring every code back.
QString Meldung(int32_t e, int32_t n, int32_t d, RSASchluesselMangel mangel);
} // namespace Schluesselerzeugung
