// Aufgabensatz: a set of exercise sheets, a different one for every pupil of a class.
//
// The teacher names the pupils (or a count) and the task kinds (a cipher and what to do with
// it); ErzeugeSatz draws, for every pupil and kind, a text and a key of its own and lets the
// engine's operations make the exercise, so a sheet says exactly what the window would do.
// Keys differ between pupils wherever the cipher has enough of them (Caesar has 25), texts
// as far as the texts go. Every task to break is broken first by the program's own breaker,
// which must call it "sicher" and find the plaintext; otherwise another text, then another
// key, is drawn. The same seed gives the same set. The pupils work on the lines as printed:
// the letter ciphers on capitals A..Z (umlauts written out), Caesar and the keyword alphabet
// with the blanks between words, Vigenère and Schleppnetz on the letters alone.
#pragma once

#include "Analyse.h"
#include "Erklaerung.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace unterricht
{

using erklaerung::Verfahren;

enum class Art
{
    Verschluesseln, // plaintext and key given
    Entschluesseln, // ciphertext and key given
    Knacken,        // ciphertext only, with the hints chosen
    RSASchluessel,  // p, q, e given: n, phi, d, then a short number list to decrypt
};

struct Hinweise
{
    bool methode = false; // the sheet names the cipher
    bool laenge = false;  // the key's length (keyword ciphers)
    bool wort = false;    // a word that the plaintext holds
    bool operator==(const Hinweise&) const = default;
};

struct Aufgabenart
{
    Verfahren verfahren = Verfahren::Caesar;
    Art art = Art::Verschluesseln;
    Hinweise hinweise;
    bool operator==(const Aufgabenart&) const = default;
};

// "caesar:knacken:methode,wort" and the like; throws Eingabefehler with a German message.
Aufgabenart LiesAufgabenart(const QString& text);
// The short form LiesAufgabenart reads, and a German title for the sheet.
QString Kuerzel(const Aufgabenart& art);
QString Titel(const Aufgabenart& art);
// "caesar", "schluesselwort", ...; "Caesar", "Schlüsselwort", ... as the cipher list (Verfahren.h)
// names them
QString Verfahrenskuerzel(Verfahren verfahren);
QString Verfahrensname(Verfahren verfahren);

// The teacher's input cannot make a set; the message is German and says why.
class Eingabefehler : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct Einstellungen
{
    QStringList namen;
    std::vector<Aufgabenart> arten;
    uint64_t saat = 1;
    // The teacher's texts, one per entry; empty: the texts the program ships.
    QStringList texte;
    QString titel = QStringLiteral("Geheimschriften");
    QDate datum;
    // Threads for the breaking checks; 0: as many as the machine has, at most 8.
    int faeden = 0;
};

struct RSAAufgabe
{
    int32_t p = 0, q = 0, e = 0;
    int32_t n = 0, phi = 0, d = 0;
    // ChiffriereMitRSA of the word with (e, n): one number per letter, the line end last.
    std::vector<int32_t> zahlen;
    erklaerung::Schluesselherleitung herleitung;
};

struct Aufgabe
{
    Aufgabenart art;
    // As the window's prompt takes it: "7", "KOMPASS", "5,323" (e,n or d,n as the task needs).
    std::string schluessel;
    // One line each, capitals and blanks (ASCII, hence the same bytes in Windows-1252).
    std::string klartext;
    std::string chiffretext; // RSA: the numbers, one per line
    std::string kribbe;      // the word of the hint, when asked for
    // What the pupil writes and the check code is made from.
    std::string loesung;
    QString pruefcode;
    std::optional<RSAAufgabe> rsa;
    // Knacken: the breaker's answer that proved the task solvable.
    std::optional<analyse::Ergebnis> beleg;
    int versuche = 1; // texts and keys drawn until the breaker was sure
};

struct Blatt
{
    QString name;
    std::vector<Aufgabe> aufgaben;
};

struct Satz
{
    Einstellungen einstellungen;
    std::vector<Blatt> blaetter;
};

// Throws Eingabefehler when no pupils or no tasks are given, a kind is not possible (RSA to
// break, keys for a letter cipher) or no breakable text can be found.
Satz ErzeugeSatz(const Einstellungen& einstellungen);

// The engine's way back: decrypts a task's ciphertext with its key (the plaintext for the
// letter ciphers, the word for RSA), as a pupil's solution is checked against the sheet.
std::string Entschluessele(const Aufgabe& aufgabe);

// How the pupil's text for a task is written on the sheet: Vigenère and Schleppnetz in
// groups of five letters; the others as they are.
std::string InGruppen(const std::string& text, int gruppe = 5);

} // namespace unterricht
