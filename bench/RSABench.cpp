// RSA over the same generated 1 MiB text as the letter ciphers' Identitaet/1MiB, with the
// example key and with a working key whose exponents are above 2^30.
#include "Textgenerator.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

constexpr std::size_t Groesse = 1 << 20;

// Key (5, 299)/(53, 299) and exponents that are congruent modulo phi = 264, but 31 bits long.
constexpr int32_t Modul = 299;
constexpr int32_t E = 5, D = 53;
constexpr int32_t E31 = 5 + 264 * 8134000, D31 = 53 + 264 * 8134000;
static_assert(E31 > (1 << 30) && D31 > (1 << 30));

// The generated text holds no line end (code 13), so decryption gives it back line for line.
const Zeilenpuffer& Klartext()
{
    static const Zeilenpuffer text(textgenerator::ErzeugeZeilen(Groesse));
    return text;
}

const Zeilenpuffer& Chiffretext()
{
    static const Zeilenpuffer text = []
    {
        Zeilenpuffer ziel;
        Chiffre::ChiffriereMitRSA(Klartext(), ziel, E, Modul);
        return ziel;
    }();
    return text;
}

void Chiffrieren(benchmark::State& state, int32_t e)
{
    Zeilenpuffer ziel;
    for (auto _ : state)
    {
        Chiffre::ChiffriereMitRSA(Klartext(), ziel, e, Modul);
        benchmark::DoNotOptimize(ziel.Text());
        benchmark::ClobberMemory();
    }
    if (ziel.Zeilen() != Chiffretext().Zeilen())
        state.SkipWithError("the exponents do not encrypt alike");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Groesse));
}

void Dechiffrieren(benchmark::State& state, int32_t d)
{
    Zeilenpuffer ziel;
    for (auto _ : state)
    {
        Chiffre::DechiffriereMitRSA(Chiffretext(), ziel, d, Modul);
        benchmark::DoNotOptimize(ziel.Text());
        benchmark::ClobberMemory();
    }
    if (ziel.Zeilen() != Klartext().Zeilen())
        state.SkipWithError("decryption did not restore the text");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Groesse));
}

} // namespace

BENCHMARK_CAPTURE(Chiffrieren, e5, E)
    ->Name("ChiffriereMitRSA/1MiB/e5")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chiffrieren, e31bit, E31)
    ->Name("ChiffriereMitRSA/1MiB/e31bit")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Dechiffrieren, d53, D)
    ->Name("DechiffriereMitRSA/1MiB/d53")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Dechiffrieren, d31bit, D31)
    ->Name("DechiffriereMitRSA/1MiB/d31bit")
    ->Unit(benchmark::kMillisecond);
