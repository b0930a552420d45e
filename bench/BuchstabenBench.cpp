// The letter ciphers on generated text, next to their baselines: a plain copy of the same
// bytes and the identity operation through the same lists.
#include "Textgenerator.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"
#include "Zeilenrahmen.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace
{

constexpr std::size_t kMiB = 1024 * 1024;
const std::string kSchluesselwort = "Geheimnisvolle";

struct Probe
{
    Zeilenpuffer quelle;
    std::string text;
};

// One text per size, built on first use and kept for the whole run.
const Probe& ProbeFuer(std::size_t bytes)
{
    static std::map<std::size_t, std::unique_ptr<Probe>> proben;
    std::unique_ptr<Probe>& probe = proben[bytes];
    if (!probe)
    {
        auto zeilen = textgenerator::ErzeugeZeilen(bytes);
        std::string text = textgenerator::Verbinde(zeilen);
        probe = std::make_unique<Probe>(Probe{Zeilenpuffer(std::move(zeilen)), std::move(text)});
    }
    return *probe;
}

void Kopie(benchmark::State& state, std::size_t bytes)
{
    const std::string& text = ProbeFuer(bytes).text;
    std::string ziel(text.size(), '\0');
    for (auto _ : state)
    {
        std::memcpy(ziel.data(), text.data(), text.size());
        benchmark::DoNotOptimize(ziel.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

using Operation = std::function<void(const Zeilenliste&, Zeilenliste&)>;

// The target is reused across iterations as a pane would be; each operation clears it.
void UeberListen(benchmark::State& state, std::size_t bytes, const Operation& operation)
{
    const Zeilenpuffer& quelle = ProbeFuer(bytes).quelle;
    Zeilenpuffer ziel;
    for (auto _ : state)
    {
        operation(quelle, ziel);
        benchmark::DoNotOptimize(ziel.Text());
        benchmark::ClobberMemory();
    }
    if (ziel.Anzahl() != quelle.Anzahl())
        state.SkipWithError("target has a different line count");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void Identitaet(const Zeilenliste& quelle, Zeilenliste& ziel)
{
    rahmen::WandleZeilen(quelle, ziel,
                         [](std::string_view zeile, rahmen::Ausgabe& ausgabe)
                         { ausgabe.Zeile(zeile); });
}

struct Eintrag
{
    const char* name;
    Operation operation;
};

const Eintrag kOperationen[] = {
    {"Identitaet", Identitaet},
    {"ChiffriereCaesar",
     [](const Zeilenliste& q, Zeilenliste& z) { Chiffre::ChiffriereCaesar(q, z, 3); }},
    {"DechiffriereCaesar",
     [](const Zeilenliste& q, Zeilenliste& z) { Chiffre::DechiffriereCaesar(q, z, 3); }},
    {"ChiffriereSchluesselalphabet", [](const Zeilenliste& q, Zeilenliste& z)
     { Chiffre::ChiffriereSchluesselalphabet(q, z, kSchluesselwort); }},
    {"DechiffriereSchluesselalphabet", [](const Zeilenliste& q, Zeilenliste& z)
     { Chiffre::DechiffriereSchluesselalphabet(q, z, kSchluesselwort); }},
    {"ChiffriereVigenere", [](const Zeilenliste& q, Zeilenliste& z)
     { Chiffre::ChiffriereVigenere(q, z, kSchluesselwort); }},
    {"DechiffriereVigenere", [](const Zeilenliste& q, Zeilenliste& z)
     { Chiffre::DechiffriereVigenere(q, z, kSchluesselwort); }},
    {"ChiffriereSchleppnetz", [](const Zeilenliste& q, Zeilenliste& z)
     { Chiffre::ChiffriereSchleppnetz(q, z, kSchluesselwort); }},
    {"DechiffriereSchleppnetz", [](const Zeilenliste& q, Zeilenliste& z)
     { Chiffre::DechiffriereSchleppnetz(q, z, kSchluesselwort); }},
};

struct Groesse
{
    const char* name;
    std::size_t bytes;
    double minZeit;
};

const Groesse kGroessen[] = {{"1MiB", 1 * kMiB, 0.3}, {"64MiB", 64 * kMiB, 0.5}};

const bool kRegistriert = []
{
    for (const Groesse& groesse : kGroessen)
    {
        const std::string suffix = std::string("/") + groesse.name;
        benchmark::RegisterBenchmark(("Kopie" + suffix).c_str(), Kopie, groesse.bytes)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(groesse.minZeit);
        for (const Eintrag& eintrag : kOperationen)
            benchmark::RegisterBenchmark((eintrag.name + suffix).c_str(), UeberListen,
                                         groesse.bytes, eintrag.operation)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(groesse.minZeit);
    }
    return true;
}();

} // namespace
