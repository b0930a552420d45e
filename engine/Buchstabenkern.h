// The byte loops of the letter ciphers, one line (or stretch of a line) per call.
//
// A letter of either case becomes a capital, every other code passes unchanged. Each kernel
// exists as branch-free scalar code (Buchstabenkern_skalar.cpp), which the compiler
// vectorises where no chain runs through it, and as AVX2 code (Buchstabenkern_avx2.cpp):
// on a text file of 64 MiB each AVX2 kernel saves at least a tenth of what reading and
// writing the file costs (bench: Datei/64MiB). The functions below run the best variant
// this machine has; Varianten() lists every one it can run, for the tests.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace kern
{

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

// A substitution that depends on the letter alone: the capital each of A..Z becomes (in a
// row padded to 32 for the shuffle), and the same as a table over every code.
struct Ersetzung
{
    std::array<unsigned char, 32> buchstaben{};
    std::array<unsigned char, 256> tabelle{};
};

Ersetzung BildeErsetzung(const std::array<unsigned char, 26>& buchstaben);

// The buffers of one call do not overlap.
void Ersetze(const Ersetzung& ersetzung, const unsigned char* ein, unsigned char* aus,
             std::size_t laenge);

// aus[i] is ein[i] with a letter moved versatz[i] (0..25) places on, or back when decrypting.
void Verschiebe(bool dechiffrieren, const unsigned char* ein, const unsigned char* versatz,
                unsigned char* aus, std::size_t laenge);

// werte[i] = Klarwert(klar[i]).
void Klarwerte(const unsigned char* klar, unsigned char* werte, std::size_t laenge);

// Schleppnetz decryption: strom[0..schluessellaenge) holds the next keys; each decrypted
// character aus[i] uses strom[i] and appends its Klarwert at strom[schluessellaenge + i],
// of which only strom[laenge..laenge + schluessellaenge), the keys that follow, need be
// written. strom must have kRand bytes beyond schluessellaenge + laenge that a variant
// may overwrite.
void SchleppnetzZurueck(const unsigned char* ein, unsigned char* aus, unsigned char* strom,
                        std::size_t schluessellaenge, std::size_t laenge);

constexpr std::size_t kRand = 32;

// One implementation of all four kernels, each taking every length.
struct Variante
{
    const char* name;
    void (*ersetze)(const Ersetzung&, const unsigned char*, unsigned char*, std::size_t);
    void (*verschiebe)(bool, const unsigned char*, const unsigned char*, unsigned char*,
                       std::size_t);
    void (*klarwerte)(const unsigned char*, unsigned char*, std::size_t);
    void (*schleppnetzZurueck)(const unsigned char*, unsigned char*, unsigned char*, std::size_t,
                               std::size_t);
};

// The variants this machine can run, the scalar one first and the one in use last.
std::span<const Variante* const> Varianten();

// The variants' own entry points (Buchstabenkern_skalar.cpp, Buchstabenkern_avx2.cpp).
extern const Variante kSkalar;
#if defined(__x86_64__) || defined(__i386__)
#define KERN_AVX2 1
extern const Variante kAvx2;
#endif

} // namespace kern
