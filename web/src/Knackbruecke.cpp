// Knackbruecke: the breakers for the page's worker, as plain C functions. The worker hands
// over the model file's bytes once, then a cipher text (Windows-1252 bytes, '\n' between
// lines) and gets the ranked keys as JSON. Progress goes out through a JavaScript function
// of the worker while the break runs; "Abbrechen" ends the worker itself, since a break
// holds the worker's only thread.
#include "Analyse.h"
#include "Fenstertext.h"
#include "Zeilenpuffer.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

EM_JS(void, kn_melde_fortschritt, (double anteil),
      { postMessage({art : 'fortschritt', anteil : anteil}); });

namespace
{

std::string ausgabe;

// The breakers search on the first lines up to this many letters, as krypto does; more text
// makes the answer no surer, only slower. The plaintext is the whole text's.
constexpr uint64_t kSuchbuchstaben = 4000;

Zeilenpuffer Suchtext(const Zeilenpuffer& zeilen)
{
    Zeilenpuffer puffer;
    uint64_t buchstaben = 0;
    for (int32_t i = 0; i < zeilen.Anzahl() && buchstaben < kSuchbuchstaben; ++i)
    {
        const std::string_view zeile = zeilen.Sicht(static_cast<std::size_t>(i));
        puffer.HaengeAn(zeile);
        for (const char c : zeile)
        {
            const auto u = static_cast<unsigned char>(c);
            buchstaben += (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ? 1 : 0;
        }
    }
    return puffer;
}

void Text(std::string& j, std::string_view bytes)
{
    // Bytes as an array of codes, so that no byte needs escaping.
    j += '[';
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        if (i)
            j += ',';
        j += std::to_string(static_cast<unsigned char>(bytes[i]));
    }
    j += ']';
}

std::string Zahl(double wert)
{
    if (!std::isfinite(wert))
        return "null";
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%.6g", wert);
    return puffer;
}

} // namespace

extern "C"
{

    EMSCRIPTEN_KEEPALIVE const char* kn_ausgabe()
    {
        return ausgabe.data();
    }

    EMSCRIPTEN_KEEPALIVE int kn_ausgabelaenge()
    {
        return static_cast<int>(ausgabe.size());
    }

    // Room for the model file's bytes, which the worker writes there before kn_lade_modell; so
    // the file lies in the module's memory once, not twice.
    static std::vector<unsigned char> modellpuffer;

    EMSCRIPTEN_KEEPALIVE unsigned char* kn_modellpuffer(int laenge)
    {
        modellpuffer.assign(static_cast<std::size_t>(laenge), 0);
        return modellpuffer.data();
    }

    // Takes the model file from its room; 0 when it is loaded, 1 with the message in the output.
    EMSCRIPTEN_KEEPALIVE int kn_lade_modell()
    {
        try
        {
            analyse::LadeModell(std::move(modellpuffer));
            modellpuffer = {};
            return 0;
        }
        catch (const std::exception& fehler)
        {
            modellpuffer = {};
            ausgabe = fehler.what();
            return 1;
        }
    }

    // Breaks the text with the method ("auto", "caesar", ...) and the language ("de", "en",
    // "auto"); the output is the result as JSON, or the failure's message.
    EMSCRIPTEN_KEEPALIVE int kn_knacke(const char* text, int laenge, const char* methodenname,
                                       const char* sprachname)
    {
        try
        {
            const Zeilenpuffer zeilen = Zeilen({text, static_cast<std::size_t>(laenge)});
            analyse::Methode methode = analyse::Methode::Unbekannt;
            if (std::string_view(methodenname) != "auto")
                methode = analyse::Methodencode(methodenname).value_or(analyse::Methode::Unbekannt);
            analyse::Optionen optionen;
            optionen.sprache = analyse::Sprachcode(sprachname);
            optionen.fortschritt = [](double anteil) { kn_melde_fortschritt(anteil); };
            const analyse::Ergebnis e = analyse::Knacke(Suchtext(zeilen), methode, optionen);

            std::string j = "{\"methode\":\"" + std::string(analyse::Methodenkuerzel(e.methode)) +
                            "\",\"sprache\":\"" + std::string(analyse::Sprachkuerzel(e.sprache)) +
                            "\",\"sicherheit\":\"" +
                            std::string(analyse::Sicherheitstext(e.sicherheit)) +
                            "\",\"schluessellaenge\":" + std::to_string(e.schluessellaenge) +
                            ",\"buchstaben\":" + std::to_string(e.buchstaben) + ",\"kandidaten\":[";
            for (std::size_t i = 0; i < e.kandidaten.size(); ++i)
            {
                const analyse::Kandidat& k = e.kandidaten[i];
                if (i)
                    j += ',';
                j += "{\"schluessel\":";
                Text(j, k.schluessel);
                j += ",\"wort\":";
                Text(j, k.wort);
                j += ",\"sprache\":\"" + std::string(analyse::Sprachkuerzel(k.sprache)) +
                     "\",\"bewertung\":" + Zahl(k.bewertung) + ",\"ersteZeile\":";
                Text(j, k.klartext.empty() ? std::string() : k.klartext.front());
                j += '}';
            }
            j += "],\"laengen\":[";
            for (std::size_t i = 0; i < e.laengen.size(); ++i)
            {
                const analyse::Laengenbeleg& l = e.laengen[i];
                j += std::string(i ? "," : "") + "{\"laenge\":" + std::to_string(l.laenge) +
                     ",\"koinzidenz\":" + Zahl(l.koinzidenz) +
                     ",\"kasiski\":" + std::to_string(l.kasiski) +
                     ",\"bewertung\":" + Zahl(l.bewertung) + "}";
            }
            j += "]}";
            ausgabe = std::move(j);
            return 0;
        }
        catch (const std::exception& fehler)
        {
            ausgabe = fehler.what();
            return 1;
        }
    }

} // extern "C"
