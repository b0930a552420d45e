// Analyse: statistics of a cipher text and breakers for the four letter ciphers.
//
// Everything works on a pane's Zeilenliste, exactly as the engine sees it: a letter is
// 'A'..'Z' after uppercasing 'a'..'z' (umlauts, 'ß' and every code >= 128 are not), the
// key of Vigenere and Schleppnetz moves on at every character of a line and carries over
// into the next line, and Schleppnetz feeds 'A' for a non-letter. A breaker scores its
// trial keys with n-gram language models built from Debian text files at build time, and
// decrypts every candidate it returns with the engine's own operation, so a key found here
// gives the same plaintext in the window. The breakers may run on a worker thread: they
// report progress through a callback and stop soon after the cancel flag is set.
#pragma once

#include "Modellquelle.h"
#include "Verfahren.h"
#include "Zeilenliste.h"
#include "Zeilenpuffer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace analyse
{

enum class Sprache
{
    Deutsch,
    Englisch
};

// "de" or "en"; Sprachcode parses them (nullopt for anything else).
std::string_view Sprachkuerzel(Sprache sprache);
std::optional<Sprache> Sprachcode(std::string_view kuerzel);

// The identity of a breaker of the list in Knackerliste.h (Unbekannt: recognise the method).
// RSA is the number list broken without any key; the two RSA attacks with the public key
// have their own identities.
// A breaker's identity, one per row of Knackerliste.def, and Unbekannt for none.
enum class Methode
{
#define KNACKER(art, fabrik) art,
#include "Knackerliste.def"
#undef KNACKER
    Unbekannt
};

// The breaker's short name ("caesar", ..., "rsa", "unbekannt"), read from the list.
std::string_view Methodenkuerzel(Methode methode);
std::optional<Methode> Methodencode(std::string_view kuerzel);
// The breaker's German name for a window, read from the list (a cipher's breaker takes the
// engine list's name): "Caesar", "Schlüsselwort", "Vigenère", ... in UTF-8.
std::string_view Methodenname(Methode methode);

// ---------------------------------------------------------------------------------------
// Letter statistics

struct Statistik
{
    std::array<uint64_t, 26> anzahl{}; // 'A'..'Z' after uppercasing
    std::array<double, 26> anteil{};   // anzahl / buchstaben, all 0 without letters
    uint64_t buchstaben = 0;           // letters A..Z
    uint64_t zeichen = 0;              // all characters, line breaks not counted
    uint64_t zeilen = 0;
    double koinzidenzindex = 0; // sum n(n-1) / (N(N-1)); 0 below two letters
};

Statistik Zaehle(const Zeilenliste& text);
Statistik Zaehle(std::string_view text);

// The letter shares of the language (sum 1), from its training texts.
const std::array<double, 26>& Referenzanteile(Sprache sprache);
// The index of coincidence of the language's training texts, and of random letters (1/26).
double Referenzkoinzidenz(Sprache sprache);
constexpr double kZufallskoinzidenz = 1.0 / 26.0;
// Pearson's chi-squared of the counts against the language's shares; 0 without letters.
double ChiQuadrat(const Statistik& statistik, Sprache sprache);

// ---------------------------------------------------------------------------------------
// Breakers (each throws ModellFehler when the language models cannot be loaded)

// How far a breaker's best answer can be trusted.
enum class Sicherheit
{
    Sicher,   // long enough and clearly ahead: this is the plaintext
    Unsicher, // the best guess, but a rival or the text's shortness leaves doubt
    ZuKurz    // too few letters for this method: any answer would be a guess
};
// "sicher", "unsicher", "zu kurz".
std::string_view Sicherheitstext(Sicherheit sicherheit);

struct Kandidat
{
    // The key as the menu command takes it: Caesar the shift "0".."25", keyword alphabet
    // the shortest keyword giving `alphabet`, Vigenere and Schleppnetz the keyword.
    std::string schluessel;
    // Keyword alphabet only: the 26 cipher letters of plain 'A'..'Z'.
    std::string alphabet;
    // Keyword alphabet only: the dictionary word it came from, if any (letters only).
    std::string wort;
    // Log-likelihood per scored symbol under the language model; higher is better.
    double bewertung = 0;
    Sprache sprache = Sprache::Deutsch;
    // The engine's decryption of the whole text with `schluessel`, line by line.
    std::vector<std::string> klartext;
};

// Evidence for one key length of Vigenere or Schleppnetz, for a chart.
struct Laengenbeleg
{
    int laenge = 0;
    // Vigenere: the mean index of coincidence of the letters that share a key position.
    double koinzidenz = 0;
    // Vigenere: how many distances between repeated trigrams (in characters, blanks
    // included) this length divides.
    int kasiski = 0;
    // The best score a key of this length reached (bewertung of its best candidate);
    // NaN when the length was not tried.
    double bewertung = 0;
};

// An RSA public key (e, n) as the menu's prompt takes it.
struct RSASchluessel
{
    int32_t e = 0;
    int32_t n = 0;
};

// What an RSA attack found and how, for its lesson in the window.
// Groups of character codes with equal products: RSA is multiplicative, so the products of
// their numbers agree modulo n, and n divides the difference (decimal, up to 38 digits).
struct RSAModulbeleg
{
    std::vector<unsigned char> links, rechts;
    std::string differenz;
};

struct RSABefund
{
    // The public key given; without a key, the key the numbers gave away (gefunden).
    RSASchluessel schluessel;
    // Dictionary: code 0..255 -> its number under (e, n); the text's numbers that no code
    // gives, and codes that share a number (a key that does not invert).
    std::array<int32_t, 256> woerterbuch{};
    std::vector<int32_t> unbekannt;
    bool mehrdeutig = false;
    // Factoring: n = p * q, phi, d, and how many divisions or rho steps it took.
    int32_t p = 0, q = 0, phi = 0, d = 0;
    uint64_t schritte = 0;
    // Without a key: the numbers by frequency (most frequent first) and the character code
    // each was solved to; the line-end marker is the number the text ends with.
    std::vector<std::pair<int32_t, uint64_t>> haeufigkeit;
    std::vector<std::pair<int32_t, unsigned char>> zuordnung;
    int32_t zeilenende = 0;
    // Without a key, when products of codes showed n (see RSAModulbeleg): the key (e, n) in
    // `schluessel`, e fixed modulo lambda = lcm(p − 1, q − 1); p, q, phi and, where the key
    // inverts, d as the program's key derivation gives it. Every number then decodes; one
    // that two codes share (`mehrdeutig`) keeps the substitution's reading.
    bool gefunden = false;
    int64_t lambda = 0;
    std::vector<RSAModulbeleg> belege;      // the first two relations that n divides
    std::string ggt;                        // their gcd, decimal: n or a small multiple
    std::size_t teilt = 0, beziehungen = 0; // of the relations tried, how many n divides
    // Factoring with Optionen::faktorzeiten: the measured time (seconds) to factor a modulus
    // of two primes of equal size, per bit length of the modulus.
    std::vector<std::pair<int, double>> zeiten;
};

// A character of a text: its line and its place in the line (characters, not bytes),
// both counted from 0.
struct Textstelle
{
    int32_t zeile = 0;
    int32_t spalte = 0;
    bool operator==(const Textstelle&) const = default;
};

// One letter of a Schleppnetz answer's key: which letters the text can hardly tell apart
// there, and which plaintext characters it decides. A key letter reaches only its chain of
// letters (every L-th character) up to the first non-letter, so a short chain may read as
// German under several letters.
struct Schluesselplatz
{
    struct Buchstabe
    {
        char buchstabe = 'A';
        // As Kandidat::bewertung: the whole text with this letter, the rest of the key kept
        // or, where that scores better, key letters up to two places away changed as well.
        double bewertung = 0;
        // Nats behind the place's best letter (0 for the best).
        double abstand = 0;
    };
    int position = 0; // in the key, from 0
    // Best first: the key's own letter and every rival within Optionen::rivalenmarge.
    std::vector<Buchstabe> buchstaben;
    // The plaintext characters this letter decides, in reading order. Empty: the letter is
    // free, any letter there gives the same plaintext.
    std::vector<Textstelle> stellen;
    bool Frei() const { return stellen.empty(); }
    // A rival came that close: the text alone does not decide this letter.
    bool Unentschieden() const { return buchstaben.size() > 1; }
};

struct Ergebnis
{
    Methode methode = Methode::Unbekannt;
    Sprache sprache = Sprache::Deutsch;
    Sicherheit sicherheit = Sicherheit::ZuKurz;
    // Ranked, best first; empty only when the text holds no letter or the run was cancelled
    // before the first candidate.
    std::vector<Kandidat> kandidaten;
    // Vigenere and Schleppnetz: one entry per length tried, ascending.
    std::vector<Laengenbeleg> laengen;
    // The key length of the best candidate (0 for Caesar and without candidates).
    int schluessellaenge = 0;
    uint64_t buchstaben = 0;
    bool abgebrochen = false;
    // Why the answer is or is not "sicher", in nats (NaN where not measured): how far the best
    // candidate leads the best rival with another plaintext, and how much more the language
    // model likes its plaintext than the same letters shuffled, less its key's cost. Noise, a
    // method that does not fit or a text of another language leave little of the latter, however
    // far ahead their best reading is.
    double vorsprung = std::numeric_limits<double>::quiet_NaN();
    double sprachbeleg = std::numeric_limits<double>::quiet_NaN();
    // Set when the text was longer than a search needs (see Stichprobe): the search read only
    // its first `untersucht` characters (line breaks not counted). The best candidate's
    // plaintext is still the whole text's; the others' are of that beginning.
    bool gekuerzt = false;
    uint64_t untersucht = 0;
    // The RSA attacks only.
    std::optional<RSABefund> rsa;
    // Schleppnetz: one per letter of the best candidate's key, in key order.
    std::vector<Schluesselplatz> plaetze;
    // Vigenere and Schleppnetz: the positions of the best key whose letter decides no
    // character (any letter there gives the same plaintext; the key shows 'A'), and the other
    // keys the search found that give the very same plaintext.
    std::vector<int> freiePositionen;
    std::vector<std::string> gleichwertig;
};

// How close a rival Schleppnetz key letter must come to be offered, and how many letters a
// place offers at most: measured on 100-letter texts, a wider margin buys few more right
// answers for many more marks, and a key letter that decides one character often has many
// letters nearly alike.
constexpr double kRivalenmarge = 8.0;
constexpr std::size_t kRivalenzahl = 12;

struct Optionen
{
    // nullopt: try both languages and keep the better.
    std::optional<Sprache> sprache;
    // Vigenere and Schleppnetz try key lengths 1..maxLaenge.
    int maxLaenge = 20;
    std::size_t kandidatenzahl = 10;
    // Fixed seed: the same text gives the same answer.
    uint64_t saat = 1;
    // Called now and then from the breaker's thread with the share done, 0..1.
    std::function<void(double)> fortschritt;
    // Checked in the loops; when it turns true the breaker returns what it has, with
    // abgebrochen set.
    const std::atomic<bool>* abbrechen = nullptr;
    // RSA: the public key, for the dictionary and the factoring attack.
    std::optional<RSASchluessel> rsaSchluessel;
    // RSA factoring: also measure the factoring time of moduli of 16 to 62 bits.
    bool faktorzeiten = false;
    // How many threads a run may use at each level of its work (languages, the methods of a
    // recognition stage, key lengths, restarts run side by side; a part that runs beside
    // others may start as many again, so that the cores left idle by parts done early serve
    // the longest); 0: as many as the machine has cores. The answer does not depend on it.
    int faeden = 0;
    // Schleppnetz: a rival key letter is offered when the whole text's score with it falls
    // at most this many nats behind the best letter's, and at most `rivalenzahl` letters per
    // place (the best included).
    double rivalenmarge = kRivalenmarge;
    std::size_t rivalenzahl = kRivalenzahl;
};

// A long text is searched on its beginning only: more text makes an answer no surer, only
// slower. The search takes whole lines until it holds kStichprobeBuchstaben letters or
// kStichprobeZeichen characters and cuts the line that passes the bound; a number list is
// searched on its first kStichprobeZahlen numbers. Knacke and ErkenneMethode then decrypt the
// whole text once with the key found.
constexpr uint64_t kStichprobeBuchstaben = 1000;
constexpr uint64_t kStichprobeZeichen = 16384;
constexpr int32_t kStichprobeZahlen = 2000;
// That beginning of `text`; `gekuerzt` tells whether it is less than the whole text.
Zeilenpuffer Stichprobe(const Zeilenliste& text, bool& gekuerzt);

Ergebnis KnackeCaesar(const Zeilenliste& chiffretext, const Optionen& optionen = {});
Ergebnis KnackeSchluesselwort(const Zeilenliste& chiffretext, const Optionen& optionen = {});
Ergebnis KnackeVigenere(const Zeilenliste& chiffretext, const Optionen& optionen = {});
Ergebnis KnackeSchleppnetz(const Zeilenliste& chiffretext, const Optionen& optionen = {});
// Any monoalphabetic alphabet of the 26 letters, not only those a keyword makes.
Ergebnis KnackeSubstitution(const Zeilenliste& chiffretext, const Optionen& optionen = {});
// An RSA number list: with the public key of the options by its dictionary of the codes
// 0..255 or by factoring n; without a key as a substitution of the character codes. A key
// that cannot be attacked (n a prime square, p = q, n outside 256..2^31) throws ChiffreFehler
// with the reason.
Ergebnis KnackeRSAWoerterbuch(const Zeilenliste& chiffretext, const Optionen& optionen);
Ergebnis KnackeRSAFaktoren(const Zeilenliste& chiffretext, const Optionen& optionen);
Ergebnis KnackeRSAOhneSchluessel(const Zeilenliste& chiffretext, const Optionen& optionen = {});
// n = p * q with p <= q prime: trial division below 2^31, Pollard's rho above. p = 0 when n
// is below 4, prime, or has more than two prime factors (counted with multiplicity).
struct Zerlegung
{
    uint64_t p = 0, q = 0;
    uint64_t schritte = 0; // divisions or rho steps
};
Zerlegung Faktorisiere(uint64_t n);
// The factoring times of Optionen::faktorzeiten, measured on this machine; fixed seed.
std::vector<std::pair<int, double>> MesseFaktorisierung(int vonBits, int bisBits, uint64_t saat);

// Recognises the method (Unbekannt) or runs the named breaker of the list.
Ergebnis Knacke(const Zeilenliste& chiffretext, Methode methode, const Optionen& optionen = {});

// The plaintext characters that letter `position` of a Schleppnetz key of `laenge` letters
// decides in `text`: the letters of its chain up to the first non-letter.
std::vector<Textstelle> Schleppnetzstellen(const Zeilenliste& text, int laenge, int position);

// Key-length evidence without breaking: index of coincidence per length and Kasiski.
std::vector<Laengenbeleg> Schluessellaengen(const Zeilenliste& chiffretext, int maxLaenge);

struct Erkennung
{
    Methode methode = Methode::Unbekannt;
    // The breaker's result for the recognised method (empty for RSA and Unbekannt).
    Ergebnis ergebnis;
};
// Which breaker of the list fits the text best: the letter ciphers compete by score with
// their key's cost; a number list goes to RSA (factoring when the options hold a key).
Erkennung ErkenneMethode(const Zeilenliste& chiffretext, const Optionen& optionen = {});

// The engine's decryption of the text with the method and key, line by line; throws
// ChiffreFehler for a Caesar key that is not a number or an empty keyword. Substitution
// takes the alphabet (or a keyword), RSA factoring the private key "d,n".
std::vector<std::string> Entschluessele(const Zeilenliste& chiffretext, Methode methode,
                                        const std::string& schluessel);
// The same through the engine's list, for any of its ciphers (RSA's key "d,m").
std::vector<std::string> Entschluessele(const Zeilenliste& chiffretext, verfahren::Kennung kennung,
                                        const std::string& schluessel);

// The whole text's plaintext under a result's best answer: the engine's decryption with its
// key, or for the RSA attacks without a private key the number table they found (numbers
// it lacks read as '?'). Empty without a candidate.
std::vector<std::string> Klartext(const Zeilenliste& chiffretext, const Ergebnis& ergebnis);

// The shortest keyword that BildeSchluesselalphabet turns into `alphabet` (26 capitals).
std::string KuerzestesSchluesselwort(std::string_view alphabet);

// Log-likelihood per symbol of a plaintext under the language model, as bewertung counts
// it; for showing how language-like an edited key's plaintext is.
double Bewerte(const std::vector<std::string>& klartext, Sprache sprache);

} // namespace analyse
