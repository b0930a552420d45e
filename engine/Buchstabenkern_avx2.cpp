// The AVX2 kernels, 32 bytes per step; a stretch shorter than one step goes the scalar way. Each
// function carries the target attribute instead of the file being compiled for AVX2, so no inline
// function of a shared header is built with instructions that the scalar path would then run.
#include "Buchstabenkern.h"

#ifdef KERN_AVX2

#include <immintrin.h>

#include <algorithm>
#include <cstring>

namespace kern
{

namespace
{

#define KERN_ZIEL __attribute__((target("avx2")))

KERN_ZIEL inline __m256i Lade(const unsigned char* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

KERN_ZIEL inline void Speichere(unsigned char* p, __m256i wert)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), wert);
}

KERN_ZIEL inline __m256i Index(__m256i code)
{
    return _mm256_sub_epi8(_mm256_or_si256(code, _mm256_set1_epi8(0x20)), _mm256_set1_epi8('a'));
}

// All ones where the unsigned byte is at most `grenze`.
KERN_ZIEL inline __m256i HoechstensBis(__m256i wert, char grenze)
{
    return _mm256_cmpeq_epi8(_mm256_min_epu8(wert, _mm256_set1_epi8(grenze)), wert);
}

KERN_ZIEL inline __m256i KlarwertAvx2(__m256i code)
{
    const __m256i index = Index(code);
    return _mm256_and_si256(index, HoechstensBis(index, 25));
}

KERN_ZIEL inline __m256i SchiebeAvx2(__m256i code, __m256i schritt)
{
    const __m256i index = Index(code);
    const __m256i summe = _mm256_add_epi8(index, schritt);
    const __m256i rest = _mm256_min_epu8(summe, _mm256_sub_epi8(summe, _mm256_set1_epi8(26)));
    const __m256i gross = _mm256_add_epi8(rest, _mm256_set1_epi8('A'));
    return _mm256_blendv_epi8(code, gross, HoechstensBis(index, 25));
}

KERN_ZIEL inline __m256i SchrittAvx2(bool dechiffrieren, __m256i versatz)
{
    return dechiffrieren ? _mm256_sub_epi8(_mm256_set1_epi8(26), versatz) : versatz;
}

KERN_ZIEL void VerschiebeAvx2(bool dechiffrieren, const unsigned char* ein,
                              const unsigned char* versatz, unsigned char* aus, std::size_t laenge)
{
    if (laenge < 32)
        return kSkalar.verschiebe(dechiffrieren, ein, versatz, aus, laenge);
    std::size_t i = 0;
    for (; i + 32 <= laenge; i += 32)
        Speichere(aus + i,
                  SchiebeAvx2(Lade(ein + i), SchrittAvx2(dechiffrieren, Lade(versatz + i))));
    if (i < laenge)
    {
        i = laenge - 32;
        Speichere(aus + i,
                  SchiebeAvx2(Lade(ein + i), SchrittAvx2(dechiffrieren, Lade(versatz + i))));
    }
}

KERN_ZIEL void KlarwerteAvx2(const unsigned char* klar, unsigned char* werte, std::size_t laenge)
{
    if (laenge < 32)
        return kSkalar.klarwerte(klar, werte, laenge);
    std::size_t i = 0;
    for (; i + 32 <= laenge; i += 32)
        Speichere(werte + i, KlarwertAvx2(Lade(klar + i)));
    if (i < laenge)
        Speichere(werte + laenge - 32, KlarwertAvx2(Lade(klar + laenge - 32)));
}

// The letter index picks the capital from the two halves of the 26-letter row by a shuffle.
KERN_ZIEL inline __m256i ErsetzeBlock(__m256i unten, __m256i oben, __m256i code)
{
    const __m256i index = Index(code);
    const __m256i ausUnten = _mm256_shuffle_epi8(unten, index);
    const __m256i ausOben = _mm256_shuffle_epi8(oben, _mm256_sub_epi8(index, _mm256_set1_epi8(16)));
    const __m256i buchstabe = _mm256_blendv_epi8(ausOben, ausUnten, HoechstensBis(index, 15));
    return _mm256_blendv_epi8(code, buchstabe, HoechstensBis(index, 25));
}

KERN_ZIEL void ErsetzeAvx2(const Ersetzung& ersetzung, const unsigned char* ein, unsigned char* aus,
                           std::size_t laenge)
{
    if (laenge < 32)
        return kSkalar.ersetze(ersetzung, ein, aus, laenge);
    const auto* reihe = reinterpret_cast<const __m128i*>(ersetzung.buchstaben.data());
    const __m256i unten = _mm256_broadcastsi128_si256(_mm_loadu_si128(reihe));
    const __m256i oben = _mm256_broadcastsi128_si256(_mm_loadu_si128(reihe + 1));
    std::size_t i = 0;
    for (; i + 32 <= laenge; i += 32)
        Speichere(aus + i, ErsetzeBlock(unten, oben, Lade(ein + i)));
    if (i < laenge)
        Speichere(aus + laenge - 32, ErsetzeBlock(unten, oben, Lade(ein + laenge - 32)));
}

// One vector step of decryption: returns the plain text and sets the plain values. The
// plain values feed the next step's keys, so their path from the key is kept to two
// instructions: index - key wraps above 51 where it is negative, index + 26 - key then is
// the smaller, and a non-letter's 0 saturates to the 0 it adds to the key queue.
KERN_ZIEL inline __m256i EntschluessleBlock(__m256i code, __m256i schluessel, __m256i& werte)
{
    const __m256i index = Index(code);
    const __m256i istBuchstabe = HoechstensBis(index, 25);
    const __m256i oben =
        _mm256_and_si256(_mm256_add_epi8(index, _mm256_set1_epi8(26)), istBuchstabe);
    werte = _mm256_min_epu8(_mm256_subs_epu8(oben, schluessel), _mm256_sub_epi8(index, schluessel));
    return _mm256_blendv_epi8(code, _mm256_add_epi8(werte, _mm256_set1_epi8('A')), istBuchstabe);
}

// One step over 32 characters at `position`. With the keys in a register they become the
// plain values, otherwise they come from the stream, which the plain values extend.
KERN_ZIEL inline void EntschluessleSchritt(const unsigned char* von, unsigned char* nach,
                                           unsigned char* strom, std::size_t schluessellaenge,
                                           std::size_t position, bool imRegister,
                                           __m256i& schluessel)
{
    __m256i werte;
    Speichere(nach, EntschluessleBlock(Lade(von), imRegister ? schluessel : Lade(strom + position),
                                       werte));
    if (imRegister)
        schluessel = werte;
    else
        Speichere(strom + schluessellaenge + position, werte);
}

// Each step decrypts min(schluessellaenge, 32) characters, all of whose keys are known; the
// lanes beyond that are rewritten by the next step. With a keyword of at most 32 the next
// step's keys are exactly this step's plain values, so they stay in a register and the
// stream is only written at the end, from the plain text. The steps that would reach past
// the end run on a padded copy of it.
KERN_ZIEL void SchleppnetzZurueckAvx2(const unsigned char* ein, unsigned char* aus,
                                      unsigned char* strom, std::size_t schluessellaenge,
                                      std::size_t laenge)
{
    const bool imRegister = schluessellaenge <= 32;
    const std::size_t schritt = imRegister ? schluessellaenge : 32;
    __m256i schluessel = Lade(strom);
    std::size_t i = 0;
    for (; i + 32 <= laenge; i += schritt)
        EntschluessleSchritt(ein + i, aus + i, strom, schluessellaenge, i, imRegister, schluessel);
    if (i < laenge)
    {
        alignas(32) unsigned char einRest[64] = {};
        alignas(32) unsigned char ausRest[64];
        const std::size_t rest = laenge - i;
        std::memcpy(einRest, ein + i, rest);
        for (std::size_t j = 0; j < rest; j += schritt)
            EntschluessleSchritt(einRest + j, ausRest + j, strom, schluessellaenge, i + j,
                                 imRegister, schluessel);
        std::memcpy(aus + i, ausRest, rest);
    }
    if (imRegister)
    {
        const std::size_t ab = laenge - std::min(laenge, schluessellaenge);
        KlarwerteAvx2(aus + ab, strom + schluessellaenge + ab, laenge - ab);
    }
}

} // namespace

const Variante kAvx2{"avx2", ErsetzeAvx2, VerschiebeAvx2, KlarwerteAvx2, SchleppnetzZurueckAvx2};

} // namespace kern

#endif
