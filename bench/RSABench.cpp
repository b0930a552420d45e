// RSA over 1 MiB of text, beside a pass that only copies the lines through the same lists.
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"
#include "Zeilenrahmen.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

constexpr std::size_t Groesse = 1 << 20;
constexpr std::size_t Zeilenlaenge = 64;

// Key (5, 299)/(53, 299) and exponents that are congruent modulo phi = 264, but 31 bits long.
constexpr int32_t Modul = 299;
constexpr int32_t E = 5, D = 53;
constexpr int32_t E31 = 5 + 264 * 8134000, D31 = 53 + 264 * 8134000;

// Every code but the line end, in an order that repeats rarely.
const Zeilenpuffer& Klartext()
{
    static const Zeilenpuffer text = []
    {
        std::vector<std::string> zeilen;
        uint32_t zustand = 12345;
        for (std::size_t i = 0; i < Groesse / Zeilenlaenge; ++i)
        {
            std::string zeile;
            while (zeile.size() < Zeilenlaenge)
            {
                zustand = zustand * 1664525u + 1013904223u;
                const auto code = static_cast<char>(zustand >> 24);
                if (code != '\r')
                    zeile.push_back(code);
            }
            zeilen.push_back(zeile);
        }
        return Zeilenpuffer(zeilen);
    }();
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

void Identitaet(benchmark::State& state)
{
    Zeilenpuffer ziel;
    for (auto _ : state)
    {
        rahmen::WandleZeilen(Klartext(), ziel,
                             [](const std::string& zeile, Zeilenliste& ausgabe)
                             { ausgabe.Hinzufuegen(zeile); });
        benchmark::DoNotOptimize(ziel.Zeilen().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Groesse));
}

void Chiffrieren(benchmark::State& state, int32_t e)
{
    Zeilenpuffer ziel;
    for (auto _ : state)
    {
        Chiffre::ChiffriereMitRSA(Klartext(), ziel, e, Modul);
        benchmark::DoNotOptimize(ziel.Zeilen().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Groesse));
}

void Dechiffrieren(benchmark::State& state, int32_t d)
{
    Zeilenpuffer ziel;
    for (auto _ : state)
    {
        Chiffre::DechiffriereMitRSA(Chiffretext(), ziel, d, Modul);
        benchmark::DoNotOptimize(ziel.Zeilen().data());
    }
    if (ziel.Zeilen() != Klartext().Zeilen())
        state.SkipWithError("decryption did not restore the text");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Groesse));
}

} // namespace

BENCHMARK(Identitaet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chiffrieren, e5, E)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chiffrieren, e31bit, E31)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Dechiffrieren, d53, D)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Dechiffrieren, d31bit, D31)->Unit(benchmark::kMillisecond);
