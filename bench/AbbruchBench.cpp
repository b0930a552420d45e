// How long a break takes to return once its cancel flag is set: each breaker that answers the
// text, and recognition, started on a thread, cancelled 0.2 s after its first report of
// progress. Prints one line per method: the longest wait of three runs, and how many of the
// cancelled runs said "sicher" (none may).
//
// Usage: abbruch_bench DATEI [--faeden N]
#include "Analyse.h"
#include "Knackerliste.h"
#include "Zeilenpuffer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Uhr = std::chrono::steady_clock;

Zeilenpuffer LiesText(const char* pfad)
{
    std::ifstream ein(pfad, std::ios::binary);
    std::ostringstream puffer;
    puffer << ein.rdbuf();
    const std::string text = puffer.str();
    Zeilenpuffer zeilen;
    std::size_t anfang = 0;
    while (anfang < text.size())
    {
        std::size_t ende = text.find('\n', anfang);
        if (ende == std::string::npos)
            ende = text.size();
        std::size_t schluss = ende;
        if (schluss > anfang && text[schluss - 1] == '\r')
            --schluss;
        zeilen.HaengeAn(std::string_view(text).substr(anfang, schluss - anfang));
        anfang = ende + 1;
    }
    return zeilen;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fputs("usage: abbruch_bench DATEI [--faeden N]\n", stderr);
        return 2;
    }
    int faeden = 0;
    for (int i = 2; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--faeden") == 0)
            faeden = std::atoi(argv[i + 1]);
    const Zeilenpuffer text = LiesText(argv[1]);
    std::vector<analyse::Methode> methoden = {analyse::Methode::Unbekannt};
    for (const analyse::Knacker* knacker : analyse::Knackerliste())
        if (knacker->Antwortet(analyse::Form(text), {}))
            methoden.push_back(knacker->Art());
    for (const analyse::Methode methode : methoden)
    {
        double laengste = 0;
        int sicher = 0, vorher = 0;
        for (int lauf = 0; lauf < 3; ++lauf)
        {
            std::atomic<bool> abbrechen{false}, begonnen{false};
            Uhr::time_point zurueck{};
            analyse::Ergebnis ergebnis;
            analyse::Optionen optionen;
            optionen.faeden = faeden;
            optionen.abbrechen = &abbrechen;
            optionen.fortschritt = [&begonnen](double) { begonnen = true; };
            std::thread faden(
                [&]
                {
                    ergebnis = analyse::Knacke(text, methode, optionen);
                    zurueck = Uhr::now();
                });
            while (!begonnen)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const auto gesetzt = Uhr::now();
            abbrechen = true;
            faden.join();
            if (zurueck <= gesetzt)
            {
                ++vorher; // done before the flag: nothing to measure
                continue;
            }
            laengste = std::max(laengste, std::chrono::duration<double>(zurueck - gesetzt).count());
            sicher += ergebnis.sicherheit == analyse::Sicherheit::Sicher ? 1 : 0;
        }
        std::printf("%s %.3f %d %d\n", std::string(analyse::Methodenkuerzel(methode)).c_str(),
                    laengste, sicher, vorher);
    }
    return 0;
}
