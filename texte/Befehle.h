// Befehle: the texts of the cipher commands as data, one row per cipher of the engine's
// list (Verfahren.h), and the texts of the RSA key generation.
//
// A cipher's row says where its submenu sits (object name, caption, the menu it opens from),
// what each direction's command asks (caption, prompt text, default answer) and the object
// name of its menu item; the one German display name outside the menus is the engine's.
// Befehl::Alle() joins the rows with the engine's list into the commands, one per
// cipher and direction in the order of the menus: TForm1 builds its cipher menus from them
// and runs each with its command runner, and krypto runs the same commands and writes its
// help from the row. A new cipher is one row here beside its engine file and its row in the
// engine's list.
#pragma once

#include "U_Chiffre.h"
#include "Verfahren.h"

#include <QString>
#include <QStringView>

#include <span>
#include <string>
#include <string_view>

using Richtung = verfahren::Richtung;
// The cipher's identity, under the name the window's code gives it.
using Chiffrierart = verfahren::Kennung;

// What one direction of a cipher's command shows.
struct Richtungstexte
{
    const char* Objektname; // of its menu item
    QString Caption;
    QString Prompt;
    QString Vorgabe;
};

// What krypto's help says of a cipher's command (UTF-8). An empty name of the key or
// example is made from the key form and the prompt's default.
struct Befehlszeilentexte
{
    std::string_view Zweck;        // its line in the overview of the commands
    std::string_view Schluessel;   // the name of KEY in the usage line
    std::string_view Beschreibung; // the lines under the usage line
    std::string_view Beispiele;    // each line "  krypto ...\n"
};

// The texts of one cipher.
struct Chiffretexte
{
    verfahren::Kennung Kennung;
    // Its submenu: object name, caption, and the object name of the menu it opens from.
    const char* Untermenue;
    QString Menuetitel;
    const char* Obermenue;
    Richtungstexte Chiffrieren;
    Richtungstexte Dechiffrieren;
    Befehlszeilentexte Befehlszeile;

    const Richtungstexte& In(Richtung weg) const
    {
        return weg == Richtung::Chiffrieren ? Chiffrieren : Dechiffrieren;
    }
};

// A cipher command: one cipher in one direction, with its texts.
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
    const verfahren::Beschreibung* Verfahren;
    const Chiffretexte* Texte;

    // Turns the answer (Windows-1252 bytes) into the key and runs the engine's operation; a
    // failed conversion throws before either list is touched.
    void Ausfuehren(const Zeilenliste& quelle, Zeilenliste& ziel, const std::string& antwort) const
    {
        verfahren::Wandle(*Verfahren, Weg, quelle, ziel, antwort);
    }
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
// The texts of every cipher, in the order of the engine's list.
std::span<const Chiffretexte> Texte();
// The texts of a cipher; every cipher of the engine's list has them.
const Chiffretexte& Texte(Chiffrierart art);
// The German display name of a cipher, as the engine's list gives it.
QString Name(Chiffrierart art);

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
