// The letter ciphers written plainly from their rules, character by character, as the
// tests' one model of what the engine must give: uppercase, a letter moved by its key's
// shift (reduced into 0..25) or substituted by the keyword alphabet, every other code
// copied; Vigenère's key position moves on at every character and Schleppnetz's key queue
// takes every plain character, 'A' for one that is no letter, both across lines. A key that
// a cipher refuses is thrown as Abgelehnt with the cipher's message.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace referenz
{

using Zeilen = std::vector<std::string>;

// A key the cipher refuses, and the message it fails with.
struct Abgelehnt
{
    std::string meldung;
};

inline void PruefeWort(const std::string& wort)
{
    if (wort.empty())
        throw Abgelehnt{"The keyword must not be empty"};
}

inline int Index(char zeichen)
{
    const auto code = static_cast<unsigned char>(zeichen);
    const int gross = code >= 'a' && code <= 'z' ? code - 32 : code;
    return gross >= 'A' && gross <= 'Z' ? gross - 'A' : -1;
}

inline char Capital(long long index)
{
    return static_cast<char>('A' + (index % 26 + 26) % 26);
}

inline int Versatz(char schluessel)
{
    return static_cast<int>(Capital(static_cast<unsigned char>(schluessel) - 'A') - 'A');
}

inline std::string Gross(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return text;
}

// Applies `zeichen(c)` to every character of the text in reading order.
template <class Zeichen> Zeilen Jedes(const Zeilen& text, Zeichen&& zeichen)
{
    Zeilen ergebnis = text;
    for (std::string& zeile : ergebnis)
        for (char& c : zeile)
            c = zeichen(c);
    return ergebnis;
}

inline Zeilen Caesar(const Zeilen& text, long long verschiebung, bool chiffrieren)
{
    const long long v = chiffrieren ? verschiebung : -verschiebung;
    return Jedes(text, [&](char c) { return Index(c) < 0 ? c : Capital(Index(c) + v); });
}

// The keyword's letters in order of first occurrence, then the rest of A..Z.
inline std::string Alphabet(const std::string& wort)
{
    std::string alphabet;
    for (const char c : Gross(wort) + "ABCDEFGHIJKLMNOPQRSTUVWXYZ")
        if (Index(c) >= 0 && alphabet.find(c) == std::string::npos)
            alphabet.push_back(c);
    return alphabet;
}

inline Zeilen Schluesselwort(const Zeilen& text, const std::string& wort, bool chiffrieren)
{
    const std::string alphabet = Alphabet(wort);
    return Jedes(text,
                 [&](char c)
                 {
                     if (Index(c) < 0)
                         return c;
                     if (chiffrieren)
                         return alphabet[static_cast<std::size_t>(Index(c))];
                     return Capital(static_cast<long long>(alphabet.find(Capital(Index(c)))));
                 });
}

inline Zeilen Vigenere(const Zeilen& text, const std::string& wort, bool chiffrieren)
{
    PruefeWort(wort);
    const std::string gross = Gross(wort);
    const int richtung = chiffrieren ? 1 : -1;
    std::size_t position = 0;
    return Jedes(text,
                 [&](char c)
                 {
                     const int v = Versatz(gross[position++ % gross.size()]);
                     return Index(c) < 0 ? c : Capital(Index(c) + richtung * v);
                 });
}

inline Zeilen Schleppnetz(const Zeilen& text, const std::string& wort, bool chiffrieren)
{
    PruefeWort(wort);
    std::deque<int> schlange;
    for (const char k : Gross(wort))
        schlange.push_back(Versatz(k));
    const int richtung = chiffrieren ? 1 : -1;
    return Jedes(text,
                 [&](char c)
                 {
                     const int v = schlange.front();
                     schlange.pop_front();
                     const char aus = Index(c) < 0 ? c : Capital(Index(c) + richtung * v);
                     const int klar = Index(chiffrieren ? c : aus);
                     schlange.push_back(klar < 0 ? 0 : klar);
                     return aus;
                 });
}

// A cipher's model by its short name (the engine's list), the key as the cipher reads its
// answer: `zahl` for a shift, `wort` for the others.
using Modell = Zeilen (*)(const Zeilen& text, long long zahl, const std::string& wort,
                          bool chiffrieren);

// The model of the cipher with this short name, or nullptr where there is none.
inline Modell Finde(std::string_view kurzname)
{
    struct Eintrag
    {
        std::string_view kurzname;
        Modell modell;
    };
    static constexpr Eintrag modelle[] = {
        {"caesar", [](const Zeilen& t, long long zahl, const std::string&, bool c)
         { return Caesar(t, zahl, c); }},
        {"schluesselwort", [](const Zeilen& t, long long, const std::string& wort, bool c)
         { return Schluesselwort(t, wort, c); }},
        {"vigenere", [](const Zeilen& t, long long, const std::string& wort, bool c)
         { return Vigenere(t, wort, c); }},
        {"schleppnetz", [](const Zeilen& t, long long, const std::string& wort, bool c)
         { return Schleppnetz(t, wort, c); }},
    };
    for (const Eintrag& eintrag : modelle)
        if (eintrag.kurzname == kurzname)
            return eintrag.modell;
    return nullptr;
}

} // namespace referenz
