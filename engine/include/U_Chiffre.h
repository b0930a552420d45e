// U_Chiffre: the cipher engine of Kryptographie.
//
// Every cipher is a static operation of Chiffre that reads the lines of a source
// Zeilenliste and rewrites a target Zeilenliste: it clears the target, takes the source's
// count once and appends its result line by line. Text is bytes (one Windows-1252 code per
// char, read as unsigned); integers are 32-bit signed, with wrap-around computed in wider
// or unsigned types. Failures are ChiffreFehler exceptions whose what() is the exact
// message shown to the user; the engine catches nothing and keeps no state between calls.
#pragma once

#include "Zeilenliste.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// The one exception type of the engine. Meldung() keeps the whole message even where it
// quotes user text holding a NUL byte, which what() would cut short.
class ChiffreFehler : public std::runtime_error
{
public:
    explicit ChiffreFehler(const std::string& meldung)
        : std::runtime_error(meldung), meldung_(meldung)
    {
    }
    const std::string& Meldung() const noexcept { return meldung_; }

private:
    std::string meldung_;
};

// The text with 'a'..'z' replaced by 'A'..'Z'; every other code unchanged.
std::string GrossSchreiben(std::string text);

// The whole number the text writes (decimal or hex); throws "'%s' is not a valid integer value",
// a text longer than kHoechstensZitiert quoted by that many bytes and "...".
int32_t LiesGanzzahl(std::string_view text);
inline constexpr std::size_t kHoechstensZitiert = 64;

// Decimal text: '-' when negative, no leading zeros, no plus sign.
std::string SchreibeGanzzahl(int32_t zahl);

// Splits at the first comma and reads both parts with LiesGanzzahl, the first part first.
void LiesZahlenpaar(const std::string& text, int32_t& erste, int32_t& zweite);

// The 26 capitals: the keyword's letters in order of first occurrence, then the rest A..Z.
std::string BildeSchluesselalphabet(std::string schluesselwort);

// base^exponent mod modulus with the sign rules of truncating division; 1 for exponent <= 0.
int32_t PotenzModulo(int32_t basis, int32_t exponent, int32_t modul);

// Returns g and writes x, y with a*x + b*y = g, in 32-bit arithmetic.
int32_t ErweiterterEuklid(int32_t a, int32_t b, int32_t& x, int32_t& y);

class Chiffre
{
public:
    Chiffre() = delete;

    static void ChiffriereCaesar(const Zeilenliste& quelle, Zeilenliste& ziel,
                                 int32_t verschiebung);
    static void DechiffriereCaesar(const Zeilenliste& quelle, Zeilenliste& ziel,
                                   int32_t verschiebung);

    static void ChiffriereSchluesselalphabet(const Zeilenliste& quelle, Zeilenliste& ziel,
                                             std::string schluesselwort);
    static void DechiffriereSchluesselalphabet(const Zeilenliste& quelle, Zeilenliste& ziel,
                                               std::string schluesselwort);

    static void ChiffriereVigenere(const Zeilenliste& quelle, Zeilenliste& ziel,
                                   std::string schluesselwort);
    static void DechiffriereVigenere(const Zeilenliste& quelle, Zeilenliste& ziel,
                                     std::string schluesselwort);

    static void ChiffriereSchleppnetz(const Zeilenliste& quelle, Zeilenliste& ziel,
                                      std::string schluesselwort);
    static void DechiffriereSchleppnetz(const Zeilenliste& quelle, Zeilenliste& ziel,
                                        std::string schluesselwort);

    // The bound (p-1)*(q-1) below which the key dialog asks for e; "Integer overflow" when
    // it leaves the 32-bit range, since no key can be derived then.
    static int32_t Schranke(int32_t p, int32_t q);

    // n = p*q and d, the inverse of e modulo (p-1)*(q-1); "Integer overflow" when a
    // product leaves the 32-bit range.
    static void ErzeugeRSASchluessel(int32_t p, int32_t q, int32_t e, int32_t& n, int32_t& d);

    // One decimal number line per character, and the encryption of 13 after every line.
    static void ChiffriereMitRSA(const Zeilenliste& quelle, Zeilenliste& ziel, int32_t e,
                                 int32_t m);
    static void DechiffriereMitRSA(const Zeilenliste& quelle, Zeilenliste& ziel, int32_t d,
                                   int32_t m);
};

// Why a key pair fails, as the key dialog reports it; Keiner when it works.
enum class RSASchluesselMangel
{
    Keiner,
    KeinePrimzahlen,
    GleichePrimzahlen,
    GemeinsamerTeiler,
    ModulZuKlein,
    Unbrauchbar
};

// Keiner when decrypting with (d, n) gives back every code 0..255 encrypted with (e, n);
// otherwise the first unmet condition on p, q, e in the order of the enumeration.
RSASchluesselMangel PruefeRSASchluessel(int32_t p, int32_t q, int32_t e, int32_t n, int32_t d);
