// The letter ciphers: Caesar, keyword alphabet, Vigenere and Schleppnetz.
//
// Every shift is reduced into 0..25 before it is applied, so a letter always becomes a
// capital letter and decryption undoes encryption for every shift and key character.
#include "U_Chiffre.h"

#include "Buchstabenkern.h"
#include "Laufschluessel.h"
#include "Zeilenrahmen.h"

#include <algorithm>
#include <array>
#include <cstddef>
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
unsigned char Schluesselversatz(unsigned char schluessel)
{
    return static_cast<unsigned char>(Modulo26(static_cast<int64_t>(schluessel) - 'A'));
}

void WandleMitErsetzung(const Zeilenliste& quelle, Zeilenliste& ziel,
                        const kern::Ersetzung& ersetzung)
{
    rahmen::WandleBuchstaben(quelle, ziel,
                             [&](const unsigned char* ein, unsigned char* aus, std::size_t laenge)
                             { kern::Ersetze(ersetzung, ein, aus, laenge); });
}

kern::Ersetzung CaesarErsetzung(int32_t verschiebung, bool chiffrieren)
{
    const int versatz = Modulo26(verschiebung);
    const int schritt = chiffrieren ? versatz : 26 - versatz;
    std::array<unsigned char, 26> buchstaben{};
    for (int i = 0; i < 26; ++i)
        buchstaben[static_cast<std::size_t>(i)] =
            static_cast<unsigned char>('A' + (i + schritt) % 26);
    return kern::BildeErsetzung(buchstaben);
}

kern::Ersetzung AlphabetErsetzung(const std::string& schluesselwort, bool chiffrieren)
{
    const std::string alphabet = BildeSchluesselalphabet(schluesselwort);
    std::array<unsigned char, 26> buchstaben{};
    for (int i = 0; i < 26; ++i)
    {
        const auto klar = static_cast<unsigned char>('A' + i);
        const auto geheim = static_cast<unsigned char>(alphabet[static_cast<std::size_t>(i)]);
        if (chiffrieren)
            buchstaben[static_cast<std::size_t>(klar - 'A')] = geheim;
        else
            buchstaben[static_cast<std::size_t>(geheim - 'A')] = klar;
    }
    return kern::BildeErsetzung(buchstaben);
}

// The uppercased keyword as shifts; refuses the empty keyword before any list is touched.
std::vector<unsigned char> Schluesselversaetze(const std::string& schluesselwort)
{
    if (schluesselwort.empty())
        throw ChiffreFehler("The keyword must not be empty");
    std::vector<unsigned char> versaetze;
    versaetze.reserve(schluesselwort.size());
    for (const char zeichen : GrossSchreiben(schluesselwort))
        versaetze.push_back(Schluesselversatz(static_cast<unsigned char>(zeichen)));
    return versaetze;
}

// Vigenere: the key position moves on at every character, letter or not, across lines.
// The key is laid out repeated, so that a stretch of up to kStueck characters finds its
// shifts side by side from any key position.
template <bool dechiffrieren>
void Vigenere(const Zeilenliste& quelle, Zeilenliste& ziel, const std::string& schluesselwort)
{
    constexpr std::size_t kStueck = 256;
    const std::vector<unsigned char> versaetze = Schluesselversaetze(schluesselwort);
    const std::size_t periode = versaetze.size();
    std::vector<unsigned char> reihe(periode + kStueck + kern::kRand);
    for (std::size_t i = 0; i < reihe.size(); ++i)
        reihe[i] = versaetze[i % periode];
    std::size_t position = 0;
    rahmen::WandleBuchstaben(quelle, ziel,
                             [&](const unsigned char* ein, unsigned char* aus, std::size_t laenge)
                             {
                                 for (std::size_t fertig = 0; fertig < laenge;)
                                 {
                                     const std::size_t stueck = std::min(kStueck, laenge - fertig);
                                     kern::Verschiebe(dechiffrieren, ein + fertig,
                                                      reihe.data() + position, aus + fertig,
                                                      stueck);
                                     position = (position + stueck) % periode;
                                     fertig += stueck;
                                 }
                             });
}

// Schleppnetz: the key queue starts as the keyword and goes on with the plain text, 'A'
// standing for every plain character that is no letter. The queue is kept as a stream:
// strom[vorne + i] is the key of the i-th character to come, and the first keyword-length
// of them are always known.
template <bool dechiffrieren>
void Schleppnetz(const Zeilenliste& quelle, Zeilenliste& ziel, const std::string& schluesselwort,
                 std::string* schlangeDanach = nullptr)
{
    constexpr std::size_t kAufraeumen = std::size_t{1} << 16;
    std::vector<unsigned char> strom = Schluesselversaetze(schluesselwort);
    const std::size_t schluessellaenge = strom.size();
    std::size_t vorne = 0;
    rahmen::WandleBuchstaben(
        quelle, ziel,
        [&](const unsigned char* ein, unsigned char* aus, std::size_t laenge)
        {
            // Room for this line's keys and the vector code's margin; when it runs out the
            // known keys move to the start, and the stream grows so that this happens at
            // most once per max(keyword length, kAufraeumen) characters.
            const std::size_t bedarf = schluessellaenge + laenge + kern::kRand;
            if (vorne + bedarf > strom.size())
            {
                if (vorne > 0)
                    std::copy(strom.begin() + static_cast<std::ptrdiff_t>(vorne),
                              strom.begin() + static_cast<std::ptrdiff_t>(vorne + schluessellaenge),
                              strom.begin());
                vorne = 0;
                const std::size_t mitSpielraum = bedarf + std::max(schluessellaenge, kAufraeumen);
                if (mitSpielraum > strom.size())
                    strom.resize(std::max(2 * strom.size(), mitSpielraum));
            }
            unsigned char* schluessel = strom.data() + vorne;
            if constexpr (dechiffrieren)
            {
                kern::SchleppnetzZurueck(ein, aus, schluessel, schluessellaenge, laenge);
            }
            else
            {
                kern::Klarwerte(ein, schluessel + schluessellaenge, laenge);
                kern::Verschiebe(false, ein, schluessel, aus, laenge);
            }
            vorne += laenge;
        });
    if (schlangeDanach != nullptr)
    {
        schlangeDanach->resize(schluessellaenge);
        for (std::size_t i = 0; i < schluessellaenge; ++i)
            (*schlangeDanach)[i] = static_cast<char>('A' + strom[vorne + i]);
    }
}

} // namespace

std::string intern::SchleppnetzMitStand(const Zeilenliste& quelle, Zeilenliste& ziel,
                                        const std::string& schlange, bool dechiffrieren)
{
    std::string danach;
    if (dechiffrieren)
        Schleppnetz<true>(quelle, ziel, schlange, &danach);
    else
        Schleppnetz<false>(quelle, ziel, schlange, &danach);
    return danach;
}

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
    Vigenere<false>(quelle, ziel, schluesselwort);
}

void Chiffre::DechiffriereVigenere(const Zeilenliste& quelle, Zeilenliste& ziel,
                                   std::string schluesselwort)
{
    Vigenere<true>(quelle, ziel, schluesselwort);
}

void Chiffre::ChiffriereSchleppnetz(const Zeilenliste& quelle, Zeilenliste& ziel,
                                    std::string schluesselwort)
{
    Schleppnetz<false>(quelle, ziel, schluesselwort);
}

void Chiffre::DechiffriereSchleppnetz(const Zeilenliste& quelle, Zeilenliste& ziel,
                                      std::string schluesselwort)
{
    Schleppnetz<true>(quelle, ziel, schluesselwort);
}
