// The kernels' entry points: each runs the best variant of this machine, chosen once.
#include "Buchstabenkern.h"

#include <algorithm>

namespace kern
{

namespace
{

struct Auswahl
{
    std::array<const Variante*, 2> varianten{};
    std::size_t anzahl = 0;
};

const Auswahl& Lauffaehig()
{
    static const Auswahl auswahl = []
    {
        Auswahl a;
        a.varianten[a.anzahl++] = &kSkalar;
#ifdef KERN_AVX2
        if (__builtin_cpu_supports("avx2"))
            a.varianten[a.anzahl++] = &kAvx2;
#endif
        return a;
    }();
    return auswahl;
}

const Variante& Beste()
{
    static const Variante& beste = *Varianten().back();
    return beste;
}

} // namespace

std::span<const Variante* const> Varianten()
{
    const Auswahl& auswahl = Lauffaehig();
    return {auswahl.varianten.data(), auswahl.anzahl};
}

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

void Ersetze(const Ersetzung& ersetzung, const unsigned char* ein, unsigned char* aus,
             std::size_t laenge)
{
    Beste().ersetze(ersetzung, ein, aus, laenge);
}

void Verschiebe(bool dechiffrieren, const unsigned char* ein, const unsigned char* versatz,
                unsigned char* aus, std::size_t laenge)
{
    Beste().verschiebe(dechiffrieren, ein, versatz, aus, laenge);
}

void Klarwerte(const unsigned char* klar, unsigned char* werte, std::size_t laenge)
{
    Beste().klarwerte(klar, werte, laenge);
}

void SchleppnetzZurueck(const unsigned char* ein, unsigned char* aus, unsigned char* strom,
                        std::size_t schluessellaenge, std::size_t laenge)
{
    Beste().schleppnetzZurueck(ein, aus, strom, schluessellaenge, laenge);
}

} // namespace kern
