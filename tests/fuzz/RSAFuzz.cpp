// RSA on arbitrary input. Input bytes: a selector byte, then two or three 32-bit numbers,
// the rest as lines.
//
// Selector even: arbitrary exponent and modulus. Encryption either succeeds with one exact
// number line per character and a marker per line, or fails with "Division by zero" for
// modulus 0; decryption fails only with the messages of the arithmetic or with the number
// message quoting the first line that is no number, and its target then holds just the
// lines completed before that line.
// Selector odd: a working key from two primes of a table; decryption undoes encryption.
// Both directions run through the cipher's row of the engine's list, the key as its answer.
#include "FuzzEingabe.h"
#include "U_Chiffre.h"
#include "Verfahren.h"
#include "Zahlentext.h"
#include "Zeilenpuffer.h"

#include <array>
#include <numeric>
#include <optional>

namespace
{

using Zeilen = std::vector<std::string>;
using verfahren::Richtung;

// The row's direction on the answer "exponent,modulus", read as the prompt's answer is.
void Wende(Richtung richtung, const Zeilenliste& quelle, Zeilenliste& ziel, int32_t exponent,
           int32_t modul)
{
    verfahren::Wandle(verfahren::Finde(verfahren::Kennung::RSA), richtung, quelle, ziel,
                      std::to_string(exponent) + "," + std::to_string(modul));
}

std::optional<int32_t> AlsZahl(const std::string& zeile)
{
    try
    {
        return LiesGanzzahl(zeile);
    }
    catch (const ChiffreFehler&)
    {
        return std::nullopt;
    }
}

void BeliebigerSchluessel(FuzzEingabe& eingabe)
{
    const int32_t exponent = eingabe.Ganzzahl();
    const int32_t modul = eingabe.Ganzzahl();
    const Zeilen zeilen = eingabe.RestAlsZeilen();
    const std::string schluessel = std::to_string(exponent) + "," + std::to_string(modul);

    // Encryption.
    {
        const Zeilenpuffer quelle(zeilen);
        Zeilenpuffer ziel({"old"});
        std::size_t zeichen = 0;
        for (const std::string& zeile : zeilen)
            zeichen += zeile.size();
        const bool nullteilung = modul == 0 && exponent >= 1 && !zeilen.empty();
        try
        {
            Wende(Richtung::Chiffrieren, quelle, ziel, exponent, modul);
            if (nullteilung)
                Verstoss("encryption with modulus 0 did not fail, key " + schluessel);
        }
        catch (const ChiffreFehler& fehler)
        {
            if (!nullteilung || fehler.Meldung() != "Division by zero")
                Verstoss("encryption failed with " + Zeige(fehler.Meldung()) + ", key " +
                         schluessel);
            if (!ziel.Zeilen().empty())
                Verstoss("encryption with modulus 0 wrote lines");
        }
        if (!nullteilung)
        {
            const Zeilen code = ziel.Zeilen();
            if (code.size() != zeichen + zeilen.size())
                Verstoss("encryption wrote a wrong number of lines, key " + schluessel);
            std::size_t i = 0;
            for (const std::string& zeile : zeilen)
            {
                for (const char z : zeile)
                    if (code[i++] != SchreibeGanzzahl(PotenzModulo(static_cast<unsigned char>(z),
                                                                   exponent, modul)))
                        Verstoss("encryption wrote a wrong number, key " + schluessel);
                if (code[i++] != SchreibeGanzzahl(PotenzModulo(13, exponent, modul)))
                    Verstoss("encryption wrote a wrong marker, key " + schluessel);
            }
        }
    }

    // Decryption of arbitrary lines.
    const Zeilenpuffer quelle(zeilen);
    Zeilenpuffer ziel({"old"});
    std::optional<std::string> fehlermeldung;
    try
    {
        Wende(Richtung::Dechiffrieren, quelle, ziel, exponent, modul);
    }
    catch (const ChiffreFehler& fehler)
    {
        fehlermeldung = fehler.Meldung();
    }

    // What a plain reading of the rules expects: lines up to the first bad one.
    Zeilen erwartet;
    std::string offen;
    std::optional<std::string> erwarteteMeldung;
    for (const std::string& zeile : zeilen)
    {
        const std::optional<int32_t> zahl = AlsZahl(zeile);
        if (!zahl)
        {
            erwarteteMeldung = KeineGanzzahlMeldung(zeile);
            break;
        }
        if (exponent >= 1 && modul == 0)
        {
            erwarteteMeldung = "Division by zero";
            break;
        }
        if (exponent >= 1 && modul == -1 && *zahl == INT32_MIN)
        {
            erwarteteMeldung = "Integer overflow";
            break;
        }
        const auto code =
            static_cast<unsigned char>(static_cast<uint32_t>(PotenzModulo(*zahl, exponent, modul)));
        if (code == 13)
        {
            erwartet.push_back(offen);
            offen.clear();
        }
        else
            offen.push_back(static_cast<char>(code));
    }
    if (!erwarteteMeldung && !offen.empty())
        erwartet.push_back(offen);

    if (fehlermeldung != erwarteteMeldung)
        Verstoss("decryption reported " + Zeige(fehlermeldung.value_or("nothing")) +
                 " instead of " + Zeige(erwarteteMeldung.value_or("nothing")) + ", key " +
                 schluessel);
    if (ziel.Zeilen() != erwartet)
        Verstoss("decryption wrote other lines than expected, key " + schluessel);
}

// Primes whose pairs give moduli from 256 up to the 32-bit range.
constexpr std::array<int32_t, 12> primzahlen{17,  19,    61,    53,    211,   223,
                                             257, 32749, 45989, 46099, 46337, 65521};

void ArbeitenderSchluessel(FuzzEingabe& eingabe)
{
    const int32_t p = primzahlen[eingabe.Byte() % primzahlen.size()];
    const int32_t q = primzahlen[eingabe.Byte() % primzahlen.size()];
    const int64_t n64 = int64_t{p} * q;
    const int64_t phi = int64_t{p - 1} * (q - 1);
    const int32_t e = static_cast<int32_t>(static_cast<uint32_t>(eingabe.Ganzzahl()) & 0x7FFFFFFFu);
    if (p == q || n64 > INT32_MAX || n64 <= 255 || e < 1 || std::gcd(int64_t{e}, phi) != 1)
        return;

    int32_t n = 0;
    int32_t d = 0;
    Chiffre::ErzeugeRSASchluessel(p, q, e, n, d);
    const std::string schluessel =
        std::to_string(p) + "," + std::to_string(q) + "," + std::to_string(e);
    if (n != n64 || d < 1 || d >= phi || (int64_t{e} * d) % phi != 1)
        Verstoss("wrong key derived from " + schluessel);
    if (PruefeRSASchluessel(p, q, e, n, d) != RSASchluesselMangel::Keiner)
        Verstoss("working key reported as faulty: " + schluessel);

    const Zeilen zeilen = eingabe.RestAlsZeilen();
    const Zeilenpuffer klar(zeilen);
    Zeilenpuffer geheim;
    Zeilenpuffer zurueck({"old"});
    Wende(Richtung::Chiffrieren, klar, geheim, e, n);
    Wende(Richtung::Dechiffrieren, geheim, zurueck, d, n);
    if (zurueck.Zeilen() != zeilen)
        Verstoss("round trip changed the text, key " + schluessel);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, std::size_t groesse)
{
    FuzzEingabe eingabe(daten, groesse);
    if (eingabe.Byte() % 2 == 0)
        BeliebigerSchluessel(eingabe);
    else
        ArbeitenderSchluessel(eingabe);
    return 0;
}
