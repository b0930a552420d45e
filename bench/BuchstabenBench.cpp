// The letter ciphers on generated text, next to their baselines: a plain copy of the same
// bytes, the identity operation through the same lists, and the least a program pays to
// read the text from a file into lines and write them back (Datei), against which a
// cipher's share of a whole command shows.
#include "Textgenerator.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"
#include "Zeilenrahmen.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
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
        probe = std::make_unique<Probe>(Probe{Zeilenpuffer(zeilen), std::move(text)});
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
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

// Reads the file whole, splits it at CR LF into a buffer, joins the lines with CR LF and
// writes them to a second file: the file work of a command on a text file, without a cipher.
void Datei(benchmark::State& state, std::size_t bytes)
{
    const std::filesystem::path ordner = std::filesystem::temp_directory_path();
    const std::string ein = (ordner / "krypto_bench_ein.txt").string();
    const std::string aus = (ordner / "krypto_bench_aus.txt").string();
    {
        std::string text;
        for (const std::string& zeile : ProbeFuer(bytes).quelle.Zeilen())
            text += zeile + "\r\n";
        std::FILE* datei = std::fopen(ein.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), datei);
        std::fclose(datei);
    }
    Zeilenpuffer zeilen;
    std::string gelesen;
    std::string geschrieben;
    for (auto _ : state)
    {
        std::FILE* datei = std::fopen(ein.c_str(), "rb");
        gelesen.resize(static_cast<std::size_t>(std::filesystem::file_size(ein)));
        gelesen.resize(std::fread(gelesen.data(), 1, gelesen.size(), datei));
        std::fclose(datei);

        zeilen.Leeren();
        std::size_t anfang = 0;
        for (std::size_t ende; (ende = gelesen.find("\r\n", anfang)) != std::string::npos;
             anfang = ende + 2)
            zeilen.HaengeAn(std::string_view(gelesen).substr(anfang, ende - anfang));

        geschrieben.clear();
        for (int32_t i = 0; i < zeilen.Anzahl(); ++i)
        {
            geschrieben += zeilen.Sicht(static_cast<std::size_t>(i));
            geschrieben += "\r\n";
        }
        datei = std::fopen(aus.c_str(), "wb");
        std::fwrite(geschrieben.data(), 1, geschrieben.size(), datei);
        std::fclose(datei);
    }
    if (geschrieben != gelesen)
        state.SkipWithError("the file did not come back");
    std::filesystem::remove(ein);
    std::filesystem::remove(aus);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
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
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void Identitaet(const Zeilenliste& quelle, Zeilenliste& ziel)
{
    rahmen::WandleZeilen(
        quelle, ziel, [](std::string_view zeile, Zeilenliste& zeilen) { zeilen.HaengeAn(zeile); });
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
        benchmark::RegisterBenchmark(("Datei" + suffix).c_str(), Datei, groesse.bytes)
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
