// The scalar kernels: branch-free, so that the compiler vectorises what has no chain.
#include "Buchstabenkern.h"

#include <algorithm>

namespace kern
{

namespace
{

// The sum of a letter index and a shift in 0..26 is at most 51; the smaller of it and it
// minus 26 (which wraps below 26) is the sum modulo 26.
inline unsigned char Schiebe(unsigned char code, unsigned char schritt)
{
    const unsigned char index = Buchstabenindex(code);
    const auto summe = static_cast<unsigned char>(index + schritt);
    const auto rest = std::min(summe, static_cast<unsigned char>(summe - 26));
    return index < 26 ? static_cast<unsigned char>('A' + rest) : code;
}

void ErsetzeSkalar(const Ersetzung& ersetzung, const unsigned char* ein, unsigned char* aus,
                   std::size_t laenge)
{
    for (std::size_t i = 0; i < laenge; ++i)
        aus[i] = ersetzung.tabelle[ein[i]];
}

void SchleppnetzZurueckSkalar(const unsigned char* ein, unsigned char* aus, unsigned char* strom,
                              std::size_t schluessellaenge, std::size_t laenge)
{
    for (std::size_t i = 0; i < laenge; ++i)
    {
        aus[i] = Schiebe(ein[i], static_cast<unsigned char>(26 - strom[i]));
        strom[schluessellaenge + i] = Klarwert(aus[i]);
    }
}

void VerschiebeSkalar(bool dechiffrieren, const unsigned char* ein, const unsigned char* versatz,
                      unsigned char* aus, std::size_t laenge)
{
    if (dechiffrieren)
        for (std::size_t i = 0; i < laenge; ++i)
            aus[i] = Schiebe(ein[i], static_cast<unsigned char>(26 - versatz[i]));
    else
        for (std::size_t i = 0; i < laenge; ++i)
            aus[i] = Schiebe(ein[i], versatz[i]);
}

void KlarwerteSkalar(const unsigned char* klar, unsigned char* werte, std::size_t laenge)
{
    for (std::size_t i = 0; i < laenge; ++i)
        werte[i] = Klarwert(klar[i]);
}

} // namespace

const Variante kSkalar{"skalar", ErsetzeSkalar, VerschiebeSkalar, KlarwerteSkalar,
                       SchleppnetzZurueckSkalar};

} // namespace kern
