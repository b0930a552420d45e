// The letter ciphers: Caesar, keyword alphabet, Vigenere and Schleppnetz.
//
// Every shift is reduced into 0..25 before it is applied, so a letter always becomes a
// capital letter and decryption undoes encryption for every shift and key character.
#include "U_Chiffre.h"

#include "Zeilenrahmen.h"

#include <array>
#include <utility>
#include <vector>

namespace
{

using rahmen::IstBuchstabe;

// The shift in 0..25 that a 32-bit value stands for.
int Modulo26(int64_t wert)
{
    const int64_t rest = wert % 26;
    return static_cast<int>(rest < 0 ? rest + 26 : rest);
}

// A key character's shift: 'A'..'Z' give 0..25, every other code the same modulo 26.
int Schluesselversatz(unsigned char schluessel)
{
    return Modulo26(static_cast<int64_t>(schluessel) - 'A');
}

unsigned char Verschiebe(unsigned char buchstabe, int versatz)
{
    return static_cast<unsigned char>('A' + (buchstabe - 'A' + versatz) % 26);
}

unsigned char Chiffriere(unsigned char buchstabe, int versatz)
{
    return Verschiebe(buchstabe, versatz);
}

unsigned char Dechiffriere(unsigned char buchstabe, int versatz)
{
    return Verschiebe(buchstabe, 26 - versatz);
}

// A substitution that depends on the letter alone, as one table over the uppercased codes.
using Ersetzung = std::array<unsigned char, 256>;

Ersetzung Identitaet()
{
    Ersetzung tabelle{};
    for (int code = 0; code < 256; ++code)
        tabelle[static_cast<std::size_t>(code)] = static_cast<unsigned char>(code);
    return tabelle;
}

void WandleMitErsetzung(const Zeilenliste& quelle, Zeilenliste& ziel, const Ersetzung& tabelle)
{
    rahmen::WandleBuchstaben(quelle, ziel, [&](unsigned char zeichen) { return tabelle[zeichen]; });
}

Ersetzung CaesarErsetzung(int32_t verschiebung, bool chiffrieren)
{
    const int versatz = Modulo26(verschiebung);
    Ersetzung tabelle = Identitaet();
    for (unsigned char buchstabe = 'A'; buchstabe <= 'Z'; ++buchstabe)
        tabelle[buchstabe] =
            chiffrieren ? Chiffriere(buchstabe, versatz) : Dechiffriere(buchstabe, versatz);
    return tabelle;
}

Ersetzung AlphabetErsetzung(const std::string& schluesselwort, bool chiffrieren)
{
    const std::string alphabet = BildeSchluesselalphabet(schluesselwort);
    Ersetzung tabelle = Identitaet();
    for (int i = 0; i < 26; ++i)
    {
        const auto klar = static_cast<unsigned char>('A' + i);
        const auto geheim = static_cast<unsigned char>(alphabet[static_cast<std::size_t>(i)]);
        if (chiffrieren)
            tabelle[klar] = geheim;
        else
            tabelle[geheim] = klar;
    }
    return tabelle;
}

// The uppercased keyword as shifts; refuses the empty keyword before any list is touched.
std::vector<int> Schluesselversaetze(const std::string& schluesselwort)
{
    if (schluesselwort.empty())
        throw ChiffreFehler("The keyword must not be empty");
    std::vector<int> versaetze;
    versaetze.reserve(schluesselwort.size());
    for (const char zeichen : GrossSchreiben(schluesselwort))
        versaetze.push_back(Schluesselversatz(static_cast<unsigned char>(zeichen)));
    return versaetze;
}

// Vigenere: the key position moves on at every character, letter or not, across lines.
void Vigenere(const Zeilenliste& quelle, Zeilenliste& ziel, const std::string& schluesselwort,
              bool chiffrieren)
{
    const std::vector<int> versaetze = Schluesselversaetze(schluesselwort);
    std::size_t position = 0;
    rahmen::WandleBuchstaben(quelle, ziel,
                             [&](unsigned char zeichen)
                             {
                                 const int versatz = versaetze[position];
                                 if (++position == versaetze.size())
                                     position = 0;
                                 if (!IstBuchstabe(zeichen))
                                     return zeichen;
                                 return chiffrieren ? Chiffriere(zeichen, versatz)
                                                    : Dechiffriere(zeichen, versatz);
                             });
}

// Schleppnetz: the key queue starts as the keyword and goes on with the plain text, 'A'
// standing for every plain character that is no letter. A ring of the keyword's length
// holds the queue: the slot just read takes the character that enters at the back.
void Schleppnetz(const Zeilenliste& quelle, Zeilenliste& ziel, const std::string& schluesselwort,
                 bool chiffrieren)
{
    std::vector<int> schlange = Schluesselversaetze(schluesselwort);
    std::size_t vorne = 0;
    rahmen::WandleBuchstaben(quelle, ziel,
                             [&](unsigned char zeichen)
                             {
                                 int& platz = schlange[vorne];
                                 if (++vorne == schlange.size())
                                     vorne = 0;
                                 unsigned char klar = zeichen;
                                 unsigned char ausgabe = zeichen;
                                 if (IstBuchstabe(zeichen))
                                 {
                                     if (chiffrieren)
                                         ausgabe = Chiffriere(zeichen, platz);
                                     else
                                         klar = ausgabe = Dechiffriere(zeichen, platz);
                                 }
                                 platz = IstBuchstabe(klar) ? klar - 'A' : 0;
                                 return ausgabe;
                             });
}

} // namespace

std::string BildeSchluesselalphabet(std::string schluesselwort)
{
    std::string alphabet;
    alphabet.reserve(26);
    std::array<bool, 26> vergeben{};
    auto nimm = [&](unsigned char buchstabe)
    {
        bool& schonDa = vergeben[static_cast<std::size_t>(buchstabe - 'A')];
        if (!schonDa)
            alphabet.push_back(static_cast<char>(buchstabe));
        schonDa = true;
    };
    for (const char zeichen : GrossSchreiben(std::move(schluesselwort)))
        if (IstBuchstabe(static_cast<unsigned char>(zeichen)))
            nimm(static_cast<unsigned char>(zeichen));
    for (unsigned char buchstabe = 'A'; buchstabe <= 'Z'; ++buchstabe)
        nimm(buchstabe);
    return alphabet;
}

void Chiffre::ChiffriereCaesar(const Zeilenliste& quelle, Zeilenliste& ziel, int32_t verschiebung)
{
    WandleMitErsetzung(quelle, ziel, CaesarErsetzung(verschiebung, true));
}

void Chiffre::DechiffriereCaesar(const Zeilenliste& quelle, Zeilenliste& ziel, int32_t verschiebung)
{
    WandleMitErsetzung(quelle, ziel, CaesarErsetzung(verschiebung, false));
}

void Chiffre::ChiffriereSchluesselalphabet(const Zeilenliste& quelle, Zeilenliste& ziel,
                                           std::string schluesselwort)
{
    WandleMitErsetzung(quelle, ziel, AlphabetErsetzung(schluesselwort, true));
}

void Chiffre::DechiffriereSchluesselalphabet(const Zeilenliste& quelle, Zeilenliste& ziel,
                                             std::string schluesselwort)
{
    WandleMitErsetzung(quelle, ziel, AlphabetErsetzung(schluesselwort, false));
}

void Chiffre::ChiffriereVigenere(const Zeilenliste& quelle, Zeilenliste& ziel,
                                 std::string schluesselwort)
{
    Vigenere(quelle, ziel, schluesselwort, true);
}

void Chiffre::DechiffriereVigenere(const Zeilenliste& quelle, Zeilenliste& ziel,
                                   std::string schluesselwort)
{
    Vigenere(quelle, ziel, schluesselwort, false);
}

void Chiffre::ChiffriereSchleppnetz(const Zeilenliste& quelle, Zeilenliste& ziel,
                                    std::string schluesselwort)
{
    Schleppnetz(quelle, ziel, schluesselwort, true);
}

void Chiffre::DechiffriereSchleppnetz(const Zeilenliste& quelle, Zeilenliste& ziel,
                                      std::string schluesselwort)
{
    Schleppnetz(quelle, ziel, schluesselwort, false);
}
