#include "Textgenerator.h"

#include <algorithm>
#include <array>
#include <random>
#include <string_view>
#include <utility>

namespace textgenerator
{

namespace
{

// Umlauts and sharp s as single Windows-1252 bytes.
constexpr std::array<std::string_view, 48> kWoerter{"Die",
                                                    "der",
                                                    "und",
                                                    "ist",
                                                    "nicht",
                                                    "ein",
                                                    "Schl\xFC"
                                                    "ssel",
                                                    "Text",
                                                    "Geheimnis",
                                                    "\xE4"
                                                    "ndert",
                                                    "gr\xF6"
                                                    "\xDF"
                                                    "er",
                                                    "Stra\xDF"
                                                    "e",
                                                    "M\xFC"
                                                    "nchen",
                                                    "\xC4"
                                                    "rger",
                                                    "\xD6"
                                                    "l",
                                                    "\xDC"
                                                    "bung",
                                                    "f\xFC"
                                                    "r",
                                                    "K\xF6"
                                                    "nig",
                                                    "h\xE4"
                                                    "ufig",
                                                    "wei\xDF",
                                                    "the",
                                                    "quick",
                                                    "brown",
                                                    "fox",
                                                    "jumps",
                                                    "over",
                                                    "lazy",
                                                    "dog",
                                                    "cipher",
                                                    "message",
                                                    "secret",
                                                    "letter",
                                                    "alphabet",
                                                    "keyword",
                                                    "shift",
                                                    "plain",
                                                    "Vigen\xE8"
                                                    "re",
                                                    "Caesar",
                                                    "RSA",
                                                    "Zahl",
                                                    "Kryptographie",
                                                    "Buchstabe",
                                                    "while",
                                                    "every",
                                                    "number",
                                                    "because",
                                                    "zw\xF6"
                                                    "lf"};

constexpr std::array<std::string_view, 8> kSatzzeichen{".", ",", "!", "?", ";", ":", " -", "\""};

std::string Zufallszahl(std::mt19937& zufall)
{
    return std::to_string(zufall() % 100000);
}

} // namespace

std::vector<std::string> ErzeugeZeilen(std::size_t gesamtBytes)
{
    std::mt19937 zufall(20240611u);
    std::vector<std::string> zeilen;
    zeilen.reserve(gesamtBytes / 60 + 1);
    std::size_t rest = gesamtBytes;
    while (rest > 0)
    {
        const std::size_t ziel = 60 + zufall() % 21;
        std::string zeile;
        zeile.reserve(ziel + 16);
        while (zeile.size() < ziel)
        {
            const unsigned wahl = zufall() % 16;
            if (wahl == 0)
                zeile += Zufallszahl(zufall);
            else
                zeile += kWoerter[zufall() % kWoerter.size()];
            if (wahl == 1)
                zeile += kSatzzeichen[zufall() % kSatzzeichen.size()];
            zeile += ' ';
        }
        zeile.resize(std::min({ziel, zeile.size(), rest}));
        rest -= zeile.size();
        zeilen.push_back(std::move(zeile));
    }
    return zeilen;
}

std::string Verbinde(const std::vector<std::string>& zeilen)
{
    std::size_t laenge = 0;
    for (const std::string& zeile : zeilen)
        laenge += zeile.size();
    std::string text;
    text.reserve(laenge);
    for (const std::string& zeile : zeilen)
        text += zeile;
    return text;
}

} // namespace textgenerator
