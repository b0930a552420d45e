// The letter ciphers: Caesar, keyword alphabet, Vigenere and Schleppnetz.
//
// Every shift is reduced into 0..25 before it is applied, so a letter always becomes a
// capital letter and decryption undoes encryption for every shift and key character.
#include "U_Chiffre.h"

#include "Zeilenrahmen.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

// 0..25 for a letter of either case, 26 or more for every other code.
inline unsigned char Buchstabenindex(unsigned char code)
{
    return static_cast<unsigned char>((code | 0x20) - 'a');
}

// What a plain character adds to the Schleppnetz key queue: its letter index, else 0 ('A').
inline unsigned char Klarwert(unsigned char code)
{
    const unsigned char index = Buchstabenindex(code);
    return index < 26 ? index : 0;
}

// The byte loops below are kept branch-free so that the compiler vectorises them.

// aus[i] is ein[i] with a letter turned into the capital `versatz(i)` (0..25) places on,
// or back when decrypting; every other code is passed unchanged.
template <bool dechiffrieren, class Versatz>
inline void VerschiebeBuchstaben(const unsigned char* ein, unsigned char* aus, std::size_t laenge,
                                 Versatz versatz)
{
    for (std::size_t i = 0; i < laenge; ++i)
    {
        const unsigned char code = ein[i];
        const unsigned char index = Buchstabenindex(code);
        const unsigned char schritt = versatz(i);
        // 0..51; the smaller of it and it - 26 (wrapping below 26) is the sum modulo 26.
        const auto summe =
            static_cast<unsigned char>(index + (dechiffrieren ? 26 - schritt : schritt));
        const auto rest = std::min(summe, static_cast<unsigned char>(summe - 26));
        aus[i] = index < 26 ? static_cast<unsigned char>('A' + rest) : code;
    }
}

template <bool dechiffrieren>
void VerschiebeMitSchluessel(const unsigned char* ein, const unsigned char* schluessel,
                             unsigned char* aus, std::size_t laenge)
{
    VerschiebeBuchstaben<dechiffrieren>(ein, aus, laenge,
                                        [schluessel](std::size_t i) { return schluessel[i]; });
}

// As above, the shift of each character taken from a plain character.
template <bool dechiffrieren>
void VerschiebeMitKlartext(const unsigned char* ein, const unsigned char* klar, unsigned char* aus,
                           std::size_t laenge)
{
    VerschiebeBuchstaben<dechiffrieren>(ein, aus, laenge,
                                        [klar](std::size_t i) { return Klarwert(klar[i]); });
}

// A substitution that depends on the letter alone: the capital each of A..Z becomes, and
// the same as a table over every code.
struct Ersetzung
{
    std::array<unsigned char, 32> buchstaben{};
    std::array<unsigned char, 256> tabelle{};
};

Ersetzung BildeErsetzung(const std::array<unsigned char, 26>& buchstaben)
{
    Ersetzung ersetzung;
    std::copy(buchstaben.begin(), buchstaben.end(), ersetzung.buchstaben.begin());
    for (int code = 0; code < 256; ++code)
    {
        const unsigned char index = Buchstabenindex(static_cast<unsigned char>(code));
        ersetzung.tabelle[static_cast<std::size_t>(code)] =
            index < 26 ? buchstaben[index] : static_cast<unsigned char>(code);
    }
    return ersetzung;
}

void ErsetzeMitTabelle(const Ersetzung& ersetzung, const unsigned char* ein, unsigned char* aus,
                       std::size_t laenge)
{
    for (std::size_t i = 0; i < laenge; ++i)
        aus[i] = ersetzung.tabelle[ein[i]];
}

#if defined(__x86_64__) || defined(__i386__)
// 32 codes at a time: the letter index picks the capital from the two halves of the
// 26-letter row with a byte shuffle.
__attribute__((target("avx2"))) void ErsetzeAvx2(const Ersetzung& ersetzung,
                                                 const unsigned char* ein, unsigned char* aus,
                                                 std::size_t laenge)
{
    const auto* reihe = reinterpret_cast<const __m128i*>(ersetzung.buchstaben.data());
    const __m256i unten = _mm256_broadcastsi128_si256(_mm_loadu_si128(reihe));
    const __m256i oben = _mm256_broadcastsi128_si256(_mm_loadu_si128(reihe + 1));
    const __m256i klein = _mm256_set1_epi8(0x20);
    const __m256i a = _mm256_set1_epi8('a');
    const __m256i sechzehn = _mm256_set1_epi8(16);
    const __m256i fuenfzehn = _mm256_set1_epi8(15);
    const __m256i fuenfundzwanzig = _mm256_set1_epi8(25);
    std::size_t i = 0;
    for (; i + 32 <= laenge; i += 32)
    {
        const __m256i code = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ein + i));
        const __m256i index = _mm256_sub_epi8(_mm256_or_si256(code, klein), a);
        const __m256i ausUnten = _mm256_shuffle_epi8(unten, index);
        const __m256i ausOben = _mm256_shuffle_epi8(oben, _mm256_sub_epi8(index, sechzehn));
        const __m256i istUnten = _mm256_cmpeq_epi8(_mm256_min_epu8(index, fuenfzehn), index);
        const __m256i istBuchstabe =
            _mm256_cmpeq_epi8(_mm256_min_epu8(index, fuenfundzwanzig), index);
        const __m256i buchstabe = _mm256_blendv_epi8(ausOben, ausUnten, istUnten);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(aus + i),
                            _mm256_blendv_epi8(code, buchstabe, istBuchstabe));
    }
    ErsetzeMitTabelle(ersetzung, ein + i, aus + i, laenge - i);
}

bool HatAvx2()
{
    static const bool vorhanden = __builtin_cpu_supports("avx2");
    return vorhanden;
}
#endif

void WandleMitErsetzung(const Zeilenliste& quelle, Zeilenliste& ziel, const Ersetzung& ersetzung)
{
#if defined(__x86_64__) || defined(__i386__)
    if (HatAvx2())
    {
        rahmen::WandleBuchstaben(
            quelle, ziel,
            [&](const unsigned char* ein, unsigned char* aus, std::size_t laenge)
            { ErsetzeAvx2(ersetzung, ein, aus, laenge); });
        return;
    }
#endif
    rahmen::WandleBuchstaben(quelle, ziel,
                             [&](const unsigned char* ein, unsigned char* aus, std::size_t laenge)
                             { ErsetzeMitTabelle(ersetzung, ein, aus, laenge); });
}

Ersetzung CaesarErsetzung(int32_t verschiebung, bool chiffrieren)
{
    const int versatz = Modulo26(verschiebung);
    const int schritt = chiffrieren ? versatz : 26 - versatz;
    std::array<unsigned char, 26> buchstaben{};
    for (int i = 0; i < 26; ++i)
        buchstaben[static_cast<std::size_t>(i)] =
            static_cast<unsigned char>('A' + (i + schritt) % 26);
    return BildeErsetzung(buchstaben);
}

Ersetzung AlphabetErsetzung(const std::string& schluesselwort, bool chiffrieren)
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
    return BildeErsetzung(buchstaben);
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
    std::vector<unsigned char> reihe(periode + kStueck);
    for (std::size_t i = 0; i < reihe.size(); ++i)
        reihe[i] = versaetze[i % periode];
    std::size_t position = 0;
    rahmen::WandleBuchstaben(quelle, ziel,
                             [&](const unsigned char* ein, unsigned char* aus, std::size_t laenge)
                             {
                                 for (std::size_t fertig = 0; fertig < laenge;)
                                 {
                                     const std::size_t stueck = std::min(kStueck, laenge - fertig);
                                     VerschiebeMitSchluessel<dechiffrieren>(ein + fertig,
                                                                            reihe.data() + position,
                                                                            aus + fertig, stueck);
                                     position = (position + stueck) % periode;
                                     fertig += stueck;
                                 }
                             });
}

// Schleppnetz: the key queue starts as the keyword and goes on with the plain text, 'A'
// standing for every plain character that is no letter. A ring of the keyword's length
// holds the queue: the slot just read takes the character that enters at the back. So a
// character at least one keyword length into the line takes its shift straight from the
// plain character that many places before it, and only the first ones read the ring.
template <bool dechiffrieren>
void Schleppnetz(const Zeilenliste& quelle, Zeilenliste& ziel, const std::string& schluesselwort)
{
    std::vector<unsigned char> ring = Schluesselversaetze(schluesselwort);
    const std::size_t laengeRing = ring.size();
    std::size_t vorne = 0;
    rahmen::WandleBuchstaben(
        quelle, ziel,
        [&](const unsigned char* ein, unsigned char* aus, std::size_t laenge)
        {
            const std::size_t ausRing = std::min(laenge, laengeRing);
            for (std::size_t fertig = 0, platz = vorne; fertig < ausRing;)
            {
                const std::size_t stueck = std::min(ausRing - fertig, laengeRing - platz);
                VerschiebeMitSchluessel<dechiffrieren>(ein + fertig, ring.data() + platz,
                                                       aus + fertig, stueck);
                fertig += stueck;
                platz = platz + stueck == laengeRing ? 0 : platz + stueck;
            }
            const unsigned char* klar = dechiffrieren ? aus : ein;
            // Decrypting needs the plain text it is writing, so it goes one key length at a
            // time; encrypting knows it in advance.
            const std::size_t schritt = dechiffrieren ? laengeRing : laenge;
            for (std::size_t anfang = laengeRing; anfang < laenge; anfang += schritt)
            {
                const std::size_t stueck = std::min(schritt, laenge - anfang);
                VerschiebeMitKlartext<dechiffrieren>(ein + anfang, klar + anfang - laengeRing,
                                                     aus + anfang, stueck);
            }
            // The last characters of the line (up to one key length) stay in the ring.
            for (std::size_t j = laenge - ausRing, platz = (vorne + j) % laengeRing; j < laenge;)
            {
                const std::size_t stueck = std::min(laenge - j, laengeRing - platz);
                for (std::size_t k = 0; k < stueck; ++k)
                    ring[platz + k] = Klarwert(klar[j + k]);
                j += stueck;
                platz = platz + stueck == laengeRing ? 0 : platz + stueck;
            }
            vorne = (vorne + laenge) % laengeRing;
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
