// Erklaerung: why each character of a command's result is what it is, as plain data.
//
// A Befehlserklaerung takes a command (cipher, direction, key) and the source lines it read
// (the source pane's displayed lines), runs the engine's operation once so that it fails
// exactly where the command fails, and then answers, for a place in the source lines, with
// the derivation of that place's output: the letter's index, the shift as the engine uses
// it, the key character and where it came from, the steps of an RSA power. The arithmetic
// of a derivation is worked out here, beside the engine, from the rules the window shows;
// what the engine offers as a piece of its own (the keyword alphabet, the modular power,
// the extended Euclid, the key derivation and its check) is called, not copied. Tests prove
// that every derived character equals the engine's output at its place.
//
// Text is bytes, as in the engine: one Windows-1252 code per char. Places count from 0.
#pragma once

#include "U_Chiffre.h"
#include "Verfahren.h"
#include "Zeilenpuffer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erklaerung
{

// The cipher, as the engine's list names it; its row says which derivation applies.
using Verfahren = verfahren::Kennung;

// A command as the window ran it, with its parameters already converted.
struct Auftrag
{
    Verfahren verfahren = Verfahren::Caesar;
    bool dechiffrieren = false;
    int32_t verschiebung = 0;   // a key of one number (Caesar's shift)
    std::string schluesselwort; // a keyword, as typed
    int32_t exponent = 0;       // a key pair (RSA): e when encrypting, d when decrypting
    int32_t modul = 0;          // a key pair: m
};

// A place in a list of lines. For RSA encryption zeichen == the line's length stands for
// the line end, which the marker number encrypts; an RSA cipher line has only zeichen 0.
struct Stelle
{
    int32_t zeile = 0;
    int32_t zeichen = 0;
    bool operator==(const Stelle&) const = default;
};

// One letter of a keyword on its way into the keyword alphabet.
struct Alphabetschritt
{
    enum class Art
    {
        Genommen,      // a letter met for the first time: appended
        Wiederholung,  // a letter already taken: skipped
        KeinBuchstabe, // digit, blank, umlaut, ...: skipped
        Aufgefuellt,   // a letter the keyword lacks, appended in alphabetical order
    };
    unsigned char zeichen = 0; // uppercased
    Art art = Art::Genommen;
    int32_t wortstelle = -1;      // its place in the keyword (-1 for Aufgefuellt)
    int32_t erstesVorkommen = -1; // Wiederholung: the place where the letter was taken
};

// Where a polyalphabetic cipher's key character came from.
struct Schluesselherkunft
{
    enum class Quelle
    {
        Schluesselwort, // the keyword's character at `wortstelle`
        Klartext,       // Schleppnetz: the plain letter L places back
        KeinBuchstabe,  // Schleppnetz: the plain character L places back is no letter: 'A'
    };
    int64_t nummer = 0; // the character's number over the whole source, from 0
    Quelle quelle = Quelle::Schluesselwort;
    int32_t wortstelle = 0; // Schluesselwort: place in the keyword
    Stelle klarstelle;      // Klartext, KeinBuchstabe: the plain character's place
    unsigned char klarzeichen = 0;
    unsigned char schluessel = 0; // the key character (uppercased)
    int32_t rohversatz = 0;       // its code minus 65
    int32_t versatz = 0;          // the shift used: rohversatz modulo 26
};

// One row of square-and-multiply, from the exponent's highest bit down.
struct Potenzschritt
{
    int bit = 0;
    uint64_t quadrat = 0;     // r·r of the row before
    uint64_t quadratRest = 0; // that modulo |m|
    bool multipliziert = false;
    uint64_t produkt = 0; // quadratRest·b, when the bit is 1
    uint64_t rest = 0;    // r after this row
};

// base^exponent mod m as the engine computes it: on magnitudes, b = |base| mod |m|, the
// result negated for a negative base with an odd exponent; 1 at once for exponent <= 0.
struct Potenz
{
    int32_t basis = 0;
    int32_t exponent = 0;
    int32_t modul = 0;
    uint64_t basisRest = 0; // b
    std::vector<Potenzschritt> schritte;
    bool negiert = false;
    int32_t ergebnis = 1;
};

// Throws as PotenzModulo does ("Division by zero", "Integer overflow").
Potenz BerechnePotenz(int32_t basis, int32_t exponent, int32_t modul);

struct RSAHerleitung
{
    Potenz potenz;
    int32_t zahl = 0;        // the number written (encryption) or read (decryption)
    bool zeilenende = false; // encryption: the place is a line end; decryption: the byte is 13
    unsigned char byte = 0;  // decryption: the low 8 bits of the power
};

// The derivation of the output at one place of the source lines.
struct Herleitung
{
    Stelle quelle;
    // The output's place in the result lines; for RSA decryption of a line end the end of
    // the plain line it closes. Nothing for numbers after the last line end that no line
    // takes (none do at present: those characters still form a line).
    std::optional<Stelle> ziel;
    unsigned char zeichen = 0;  // the source character (not for RSA decryption)
    unsigned char gross = 0;    // uppercased
    bool buchstabe = false;     // letter ciphers: whether the letter function applies
    unsigned char ergebnis = 0; // letter ciphers: the output character; RSA decryption: the byte

    // Letter ciphers, for a letter:
    int32_t index = 0;   // gross - 65
    int32_t versatz = 0; // the shift used, 0..25 (Caesar: the shift modulo 26)
    int32_t summe = 0;   // index + versatz, or index + 26 - versatz when decrypting
    int32_t rest = 0;    // summe modulo 26; ergebnis = 65 + rest
    // Keyword alphabet: encryption reads place `index` of the cipher alphabet, decryption
    // finds the letter at place `alphabetstelle` and takes the plain letter there.
    int32_t alphabetstelle = 0;

    std::optional<Schluesselherkunft> schluessel; // Vigenere, Schleppnetz
    std::optional<RSAHerleitung> rsa;
};

class Befehlserklaerung
{
public:
    // Throws what the command throws for these lines and this key.
    Befehlserklaerung(Auftrag auftrag, Zeilenpuffer quelle);

    const Auftrag& Befehl() const { return auftrag_; }
    const Zeilenpuffer& Quelle() const { return quelle_; }
    // What the engine's operation wrote.
    const Zeilenpuffer& Ergebnis() const { return ergebnis_; }

    // Caesar and keyword alphabet: the letter each of A..Z becomes on encryption.
    std::string Geheimalphabet() const;
    // Keyword alphabet: how BildeSchluesselalphabet builds it.
    std::vector<Alphabetschritt> Alphabetbau() const;
    // Vigenere and Schleppnetz: the key character of each character of a source line.
    std::string Schluesselstrom(int32_t zeile) const;

    // Whether the place is one of the source's characters (or an RSA line end).
    bool Erklaerbar(Stelle stelle) const;
    // The first place, and the places before and after one, in reading order.
    std::optional<Stelle> Erste() const;
    std::optional<Stelle> Naechste(Stelle stelle) const;
    std::optional<Stelle> Vorige(Stelle stelle) const;

    // The place in the result lines that a source place writes, and back.
    std::optional<Stelle> Ziel(Stelle quelle) const;
    std::optional<Stelle> QuelleVon(Stelle ziel) const;

    // Throws std::out_of_range unless Erklaerbar(stelle).
    Herleitung Erklaere(Stelle stelle) const;

private:
    int32_t Zeilenlaenge(int32_t zeile) const;
    // The first place in a line from `zeile` on.
    std::optional<Stelle> ErsteAb(int32_t zeile) const;
    int64_t Nummer(Stelle stelle) const;
    Stelle StelleVon(int64_t nummer) const;
    void Buchstabe(Herleitung& h, unsigned char schluessel) const;
    unsigned char Schluesselzeichen(int64_t nummer, Schluesselherkunft* herkunft) const;

    // The cipher's row, and the key as it takes it.
    const verfahren::Beschreibung& Art() const { return verfahren::Finde(auftrag_.verfahren); }
    verfahren::Schluessel Schluessel() const;
    bool Ist(verfahren::Herleitungsart art) const { return Art().herleitung == art; }

    Auftrag auftrag_;
    std::string wort_; // the uppercased keyword
    Zeilenpuffer quelle_;
    Zeilenpuffer ergebnis_;
    // Letter ciphers and RSA encryption: the number of the first character of each line.
    std::vector<int64_t> anfang_;
    // RSA decryption: the first cipher line of each plain line.
    std::vector<int32_t> klarAnfang_;
};

// The key derivation of ErzeugeRSASchluessel, step by step.
struct Euklidzeile
{
    int32_t a = 0;
    int32_t b = 0;
    std::optional<int32_t> quotient; // none in the last row, where b is 0
    int32_t x = 0;                   // a = phi·x + e·y in this row
    int32_t y = 0;
};

struct Schluesselherleitung
{
    int32_t p = 0, q = 0, e = 0;
    int32_t n = 0;
    int32_t phi = 0;
    std::vector<Euklidzeile> euklid; // ErweiterterEuklid(phi, e)
    int32_t ggT = 0;
    int32_t y = 0;          // the coefficient of e
    int64_t anhebungen = 0; // how often |phi| was added to a negative y
    int32_t d = 0;
    int64_t produktEd = 0;         // e·d
    std::optional<int64_t> restEd; // e·d modulo |phi|; none for phi = 0
    RSASchluesselMangel mangel = RSASchluesselMangel::Keiner;
};

// Throws as ErzeugeRSASchluessel does.
Schluesselherleitung ErklaereSchluessel(int32_t p, int32_t q, int32_t e);

} // namespace erklaerung
