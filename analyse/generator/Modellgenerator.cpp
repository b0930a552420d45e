// Build-time generator of the language models (see Modelldaten.h for the symbol stream).
//
// Usage: analyse_modellgenerator MODELL.bin KENNZAHLEN.cpp DE-LISTE EN-LISTE WOERTER-LISTE
//        [KJV-TEXT]
// A list names one text file per line ('#' starts a comment). The texts are UTF-8; a byte
// that does not start a valid sequence is read as Latin-1, as in the older fortune files.
// Writes the model file (Modelldatei.h) and the source of the letter statistics.
#include "../src/Modelldatei.h"
#include "../src/Modelldaten.h"
#include "Dateibau.h"
#include "Hochgramme.h"
#include "Textformen.h"
#include "Utf8.h"
#include "Zeichenzaehler.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

using analyse::daten::kFremd;
using analyse::daten::kSkala;
using analyse::daten::kSymbole;
using analyse::daten::kTrenner;

// The checksum of every input this thread has read so far, in the order read (each language
// is read by a thread of its own).
thread_local uint64_t eingaben = 0;

std::string LiesDatei(const std::string& pfad)
{
    std::ifstream ein(pfad, std::ios::binary);
    if (!ein)
        throw std::runtime_error("cannot read " + pfad);
    std::ostringstream puffer;
    puffer << ein.rdbuf();
    std::string text = puffer.str();
    eingaben = analyse::daten::Pruefsumme(reinterpret_cast<const unsigned char*>(text.data()),
                                          text.size(), eingaben);
    return text;
}

// A file that may be gzip-compressed (as Debian ships its manual pages and text manuals),
// read whole and unpacked; the checksum takes the unpacked bytes.
std::string LiesGepackt(const std::string& pfad)
{
    gzFile datei = gzopen(pfad.c_str(), "rb");
    if (datei == nullptr)
        throw std::runtime_error("cannot read " + pfad);
    std::string text;
    char puffer[1 << 16];
    int gelesen = 0;
    while ((gelesen = gzread(datei, puffer, sizeof puffer)) > 0)
        text.append(puffer, static_cast<std::size_t>(gelesen));
    const bool fehler = gelesen < 0;
    gzclose(datei);
    if (fehler)
        throw std::runtime_error("cannot unpack " + pfad);
    eingaben = analyse::daten::Pruefsumme(reinterpret_cast<const unsigned char*>(text.data()),
                                          text.size(), eingaben);
    return text;
}

std::vector<std::string> LiesListe(const std::string& pfad)
{
    std::vector<std::string> dateien;
    std::istringstream zeilen(LiesDatei(pfad));
    std::string zeile;
    while (std::getline(zeilen, zeile))
    {
        if (zeile.empty() || zeile[0] == '#')
            continue;
        dateien.push_back(zeile);
    }
    return dateien;
}

// Code points of a UTF-8 text, Latin-1 for bytes outside a valid sequence.
std::vector<uint32_t> Dekodiere(const std::string& text)
{
    std::vector<uint32_t> punkte;
    punkte.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
    {
        const utf8::Punkt gelesen = utf8::Lies(text, i);
        punkte.push_back(gelesen.punkt);
        i += gelesen.laenge;
    }
    return punkte;
}

int Symbol(uint32_t punkt)
{
    if (punkt >= 'a' && punkt <= 'z')
        return static_cast<int>(punkt - 'a');
    if (punkt >= 'A' && punkt <= 'Z')
        return static_cast<int>(punkt - 'A');
    return punkt >= 128 ? kFremd : kTrenner;
}

// The runs of three or more letters in a symbol stream, in capitals; a run still open where
// the stream ends is left out.
std::vector<std::string> Buchstabenlaeufe(const std::vector<int>& strom)
{
    std::vector<std::string> laeufe;
    std::string wort;
    for (const int s : strom)
    {
        if (s < 26)
        {
            wort += static_cast<char>('A' + s);
            continue;
        }
        if (wort.size() >= 3)
            laeufe.push_back(wort);
        wort.clear();
    }
    return laeufe;
}

struct Zaehler
{
    std::vector<double> quad = std::vector<double>(28 * 28 * 28 * 28);
    std::vector<double> tri = std::vector<double>(28 * 28 * 28);
    std::vector<double> bi = std::vector<double>(28 * 28);
    std::vector<double> uni = std::vector<double>(28);
    std::array<double, 26> buchstaben{};
    uint64_t symbole = 0;
    std::unordered_map<std::string, uint32_t> woerter; // runs of letters, as in a text
    // Every run of letters however short, and each two runs that follow one another.
    std::unordered_map<std::string, uint32_t> laeufe, paare;
    double laeufeGesamt = 0;
    generator::Hochgramme hoch;
    generator::Zeichenzaehler zeichenmodell;

    void FuegeWoerter(const std::vector<int>& strom)
    {
        for (const std::string& wort : Buchstabenlaeufe(strom))
            ++woerter[wort];
        FuegeLaeufe(strom);
    }

    void FuegeLaeufe(const std::vector<int>& strom)
    {
        std::string wort, vorher;
        for (const int s : strom)
        {
            if (s < 26)
            {
                wort += static_cast<char>('A' + s);
                continue;
            }
            if (wort.empty())
                continue;
            ++laeufe[wort];
            laeufeGesamt += 1;
            if (!vorher.empty())
                ++paare[vorher + ' ' + wort];
            vorher = wort;
            wort.clear();
        }
    }

    // Each run of letters with the punctuation mark right after it and the last mark before
    // it (blanks and line breaks skipped), counted as pairs of runs, the mark a run of its own.
    void FuegeSatzzeichen(const std::vector<uint32_t>& punkte)
    {
        std::string wort, davor;
        auto paar = [&](const std::string& a, const std::string& b, const std::string& zeichen)
        {
            ++paare[a + ' ' + b];
            ++laeufe[zeichen];
        };
        for (const uint32_t punkt : punkte)
        {
            const int s = Symbol(punkt);
            if (s < 26)
            {
                wort += static_cast<char>('A' + s);
                continue;
            }
            const bool zeichen =
                punkt < 128 && analyse::daten::IstSatzzeichen(static_cast<unsigned char>(punkt));
            const std::string marke(1, static_cast<char>(punkt));
            if (!wort.empty())
            {
                if (!davor.empty())
                    paar(davor, wort, davor);
                if (zeichen)
                    paar(wort, marke, marke);
                wort.clear();
                davor.clear();
            }
            if (zeichen)
                davor = marke;
            else if (punkt != ' ' && punkt != '\t' && punkt != '\n' && punkt != '\r')
                davor.clear();
        }
    }

    // The first run of letters of each line, paired with the line mark (Modelldaten.h).
    void FuegeZeilenanfaenge(const std::vector<uint32_t>& punkte)
    {
        const std::string marke(1, analyse::daten::kZeilenmarke);
        std::string wort;
        bool erstes = true;
        for (const uint32_t punkt : punkte)
        {
            const int s = Symbol(punkt);
            if (s < 26)
            {
                wort += static_cast<char>('A' + s);
                continue;
            }
            if (!wort.empty() && erstes)
            {
                ++paare[marke + ' ' + wort];
                ++laeufe[marke];
                erstes = false;
            }
            wort.clear();
            if (punkt == '\n')
                erstes = true;
        }
    }

    // The first run of letters of each sentence with the mark that ends the sentence, as a
    // pair whose first run is that mark twice ("?? WAS"): a question starts with WAS far more
    // often than with DAS. A sentence starts where the text does, after '.', '!', '?' or ':'
    // and after a fortune file's '%' line, and ends at the next '.', '!' or '?'.
    void FuegeSatzanfaenge(const std::vector<uint32_t>& punkte)
    {
        std::string wort, erstes;
        bool anfang = true, zeilenanfang = true;
        for (std::size_t i = 0; i < punkte.size(); ++i)
        {
            const uint32_t punkt = punkte[i];
            const int s = Symbol(punkt);
            if (s < 26)
            {
                wort += static_cast<char>('A' + s);
                zeilenanfang = false;
                continue;
            }
            if (!wort.empty() && anfang)
            {
                erstes = wort;
                anfang = false;
            }
            wort.clear();
            const bool trennzeile =
                zeilenanfang && punkt == '%' && (i + 1 == punkte.size() || punkte[i + 1] == '\n');
            zeilenanfang = punkt == '\n';
            if (punkt == '.' || punkt == '!' || punkt == '?')
            {
                if (!erstes.empty())
                {
                    const std::string marke(2, static_cast<char>(punkt));
                    ++paare[marke + ' ' + erstes];
                    ++laeufe[marke];
                }
                erstes.clear();
                anfang = true;
            }
            else if (punkt == ':' || trennzeile)
            {
                erstes.clear();
                anfang = true;
            }
        }
    }

    void Fuege(const std::vector<int>& strom)
    {
        for (std::size_t i = 0; i < strom.size(); ++i)
        {
            const int d = strom[i];
            uni[static_cast<std::size_t>(d)] += 1;
            if (d < 26)
                buchstaben[static_cast<std::size_t>(d)] += 1;
            if (i >= 1)
                bi[static_cast<std::size_t>(strom[i - 1] * 28 + d)] += 1;
            if (i >= 2)
                tri[static_cast<std::size_t>((strom[i - 2] * 28 + strom[i - 1]) * 28 + d)] += 1;
            if (i >= 3)
                quad[static_cast<std::size_t>(
                    ((strom[i - 3] * 28 + strom[i - 2]) * 28 + strom[i - 1]) * 28 + d)] += 1;
        }
        symbole += strom.size();
        FuegeWoerter(strom);
        hoch.Fuege(strom);
    }
};

// The stream of a fortune file: '%' lines between the sayings become separators.
std::vector<int> Strom(const std::vector<uint32_t>& punkte)
{
    std::vector<int> strom{kTrenner};
    for (const uint32_t punkt : punkte)
    {
        const int s = Symbol(punkt);
        if (s == kTrenner && strom.back() == kTrenner)
            continue;
        strom.push_back(s);
    }
    if (strom.back() != kTrenner)
        strom.push_back(kTrenner);
    return strom;
}

// One side of a Ding dictionary ("Abend {m} | guten Abend! :: evening | good evening!"):
// its phrases of three words or more, one per line, without the grammar and subject notes
// in brackets and without the placeholders ("etw.", "jdm.", "sth.", "sb."). Ordinary language
// in short pieces, which the sayings alone hold too little of.
std::string Phrasen(const std::string& woerterbuch, bool englischeSeite)
{
    std::string ergebnis;
    std::istringstream zeilen(woerterbuch);
    std::string zeile;
    while (std::getline(zeilen, zeile))
    {
        const auto trenner = zeile.find(" :: ");
        if (zeile.empty() || zeile[0] == '#' || trenner == std::string::npos)
            continue;
        std::string teil;
        auto fertig = [&]
        {
            std::istringstream woerter(teil);
            std::string wort, phrase;
            int anzahl = 0;
            while (woerter >> wort)
            {
                if (wort == "etw." || wort == "jdm." || wort == "jdn." || wort == "jds." ||
                    wort == "jd." || wort == "sth." || wort == "sb." || wort == "sb.'s" ||
                    wort == "sth.'s" || wort == "so.")
                    continue;
                phrase += (anzahl++ ? " " : "") + wort;
            }
            const bool auslassung = phrase.find("...") != std::string::npos ||
                                    phrase.find("\xE2\x80\xA6") != std::string::npos ||
                                    phrase.find('/') != std::string::npos;
            if (anzahl >= 3 && !auslassung)
                ergebnis += phrase + '\n';
            teil.clear();
        };
        int klammern = 0;
        const std::size_t von = englischeSeite ? trenner + 4 : 0;
        const std::size_t bis = englischeSeite ? zeile.size() : trenner;
        for (std::size_t i = von; i < bis; ++i)
        {
            const char c = zeile[i];
            if (c == '{' || c == '[' || c == '(' || c == '<')
                ++klammern;
            else if (c == '}' || c == ']' || c == ')' || c == '>')
                klammern = std::max(0, klammern - 1);
            else if (klammern > 0)
                continue;
            else if (c == '|' || c == ';')
                fertig();
            else
                teil += c;
        }
        fertig();
    }
    return ergebnis;
}

// KJV dump lines start with a reference such as "Ge1:1 "; only the verse is text.
std::vector<uint32_t> OhneVersangaben(const std::string& text)
{
    std::string rein;
    std::istringstream zeilen(text);
    std::string zeile;
    while (std::getline(zeilen, zeile))
    {
        const auto blank = zeile.find(' ');
        rein += blank == std::string::npos ? std::string() : zeile.substr(blank + 1);
        rein += '\n';
    }
    return Dekodiere(rein);
}

// -ln of Dirichlet-smoothed conditional probabilities, each order backing onto the one below.
struct Tabellen
{
    std::vector<unsigned char> quad, tri, bi, uni;
};

unsigned char Quantisiere(double p)
{
    const double wert = std::round(-std::log(p) * kSkala);
    return static_cast<unsigned char>(std::clamp(wert, 0.0, 255.0));
}

Tabellen Glaette(const Zaehler& z)
{
    constexpr double kBeta = 6.0;
    const std::size_t n = kSymbole;
    std::vector<double> p1(n), p2(n * n), p3(n * n * n);
    double summe = 0;
    for (double c : z.uni)
        summe += c;
    for (std::size_t d = 0; d < n; ++d)
        p1[d] = (z.uni[d] + 0.5) / (summe + 0.5 * static_cast<double>(n));
    for (std::size_t c = 0; c < n; ++c)
    {
        double kontext = 0;
        for (std::size_t d = 0; d < n; ++d)
            kontext += z.bi[c * n + d];
        for (std::size_t d = 0; d < n; ++d)
            p2[c * n + d] = (z.bi[c * n + d] + kBeta * p1[d]) / (kontext + kBeta);
    }
    for (std::size_t bc = 0; bc < n * n; ++bc)
    {
        double kontext = 0;
        for (std::size_t d = 0; d < n; ++d)
            kontext += z.tri[bc * n + d];
        for (std::size_t d = 0; d < n; ++d)
            p3[bc * n + d] = (z.tri[bc * n + d] + kBeta * p2[(bc % n) * n + d]) / (kontext + kBeta);
    }
    Tabellen t;
    t.uni.resize(n);
    t.bi.resize(n * n);
    t.tri.resize(n * n * n);
    t.quad.resize(n * n * n * n);
    for (std::size_t i = 0; i < n; ++i)
        t.uni[i] = Quantisiere(p1[i]);
    for (std::size_t i = 0; i < n * n; ++i)
        t.bi[i] = Quantisiere(p2[i]);
    for (std::size_t i = 0; i < n * n * n; ++i)
        t.tri[i] = Quantisiere(p3[i]);
    for (std::size_t abc = 0; abc < n * n * n; ++abc)
    {
        double kontext = 0;
        for (std::size_t d = 0; d < n; ++d)
            kontext += z.quad[abc * n + d];
        for (std::size_t d = 0; d < n; ++d)
            t.quad[abc * n + d] = Quantisiere(
                (z.quad[abc * n + d] + kBeta * p3[(abc % (n * n)) * n + d]) / (kontext + kBeta));
    }
    return t;
}

std::string Alphabet(const std::string& wort)
{
    std::string alphabet;
    for (char c : wort)
        if (alphabet.find(c) == std::string::npos)
            alphabet += c;
    for (char c = 'A'; c <= 'Z'; ++c)
        if (alphabet.find(c) == std::string::npos)
            alphabet += c;
    return alphabet;
}

// Words of at least three letters in capitals, the shortest per keyword alphabet, in the
// list's order.
std::string Woerter(const std::string& pfad)
{
    std::istringstream zeilen(LiesDatei(pfad));
    std::unordered_map<std::string, std::size_t> bester;
    std::vector<std::string> woerter;
    std::string zeile;
    while (std::getline(zeilen, zeile))
    {
        std::string wort;
        for (uint32_t punkt : Dekodiere(zeile))
        {
            const int s = Symbol(punkt);
            if (s < 26)
                wort += static_cast<char>('A' + s);
        }
        if (wort.size() < 3)
            continue;
        const std::string alphabet = Alphabet(wort);
        const auto [eintrag, neu] = bester.emplace(alphabet, woerter.size());
        if (neu)
            woerter.push_back(wort);
        else if (wort.size() < woerter[eintrag->second].size())
            woerter[eintrag->second] = wort;
    }
    std::string ergebnis;
    for (const auto& wort : woerter)
        ergebnis += wort + '\n';
    return ergebnis;
}

// -ln P of the symbols after a separator that spell `wort` and end it, in the quantised
// tables: what the n-grams alone expect of the word.
double Zeichenkosten(const std::string& wort, const Tabellen& t)
{
    const std::size_t n = kSymbole;
    std::vector<std::size_t> s{static_cast<std::size_t>(kTrenner)};
    for (char c : wort)
        s.push_back(static_cast<std::size_t>(c - 'A'));
    s.push_back(static_cast<std::size_t>(kTrenner));
    double kosten = t.bi[s[0] * n + s[1]] + t.tri[(s[0] * n + s[1]) * n + s[2]];
    for (std::size_t i = 3; i < s.size(); ++i)
        kosten += t.quad[((s[i - 3] * n + s[i - 2]) * n + s[i - 1]) * n + s[i]];
    return kosten / kSkala;
}

// The letter runs of every dictionary word (split where a non-letter such as an umlaut
// stands, as the ciphers see it) and the runs the training texts hold twice or more. Each
// word ends in one byte before its '\n': ln of how much more often the training texts hold
// it than the n-grams expect, times 8, plus 128, kept within 16..255.
std::string Wortschatz(const std::string& woerterbuch, const Zaehler& z, const Tabellen& t)
{
    std::unordered_map<std::string, bool> menge;
    std::istringstream zeilen(woerterbuch.empty() ? std::string() : LiesDatei(woerterbuch));
    std::string zeile;
    while (std::getline(zeilen, zeile))
    {
        for (const std::string& wort : Buchstabenlaeufe(Strom(Dekodiere(zeile))))
            menge[wort] = true;
    }
    for (const auto& [wort, anzahl] : z.woerter)
        if (anzahl >= 2)
            menge[wort] = true;
    std::vector<std::string> sortiert;
    sortiert.reserve(menge.size());
    for (const auto& [wort, ja] : menge)
        sortiert.push_back(wort);
    std::sort(sortiert.begin(), sortiert.end());
    const double wortanfaenge = z.uni[static_cast<std::size_t>(kTrenner)];
    std::string ergebnis;
    for (const auto& wort : sortiert)
    {
        const auto gezaehlt = z.woerter.find(wort);
        const double gesehen = gezaehlt == z.woerter.end() ? 0 : gezaehlt->second;
        const double erwartet = wortanfaenge * std::exp(-Zeichenkosten(wort, t));
        const double verhaeltnis = std::log((gesehen + 0.5) / (erwartet + 0.5));
        ergebnis += wort;
        ergebnis += static_cast<char>(
            static_cast<unsigned char>(std::clamp(std::round(verhaeltnis * 8) + 128, 16.0, 255.0)));
        ergebnis += '\n';
    }
    return ergebnis;
}

// A pair's value, the size of its logarithm, as the byte before its '\n': 32 + round(16 v)
// within 33..255; none where it rounds below 1.
std::optional<char> Wertbyte(double betrag)
{
    const double byte = std::round(betrag * 16);
    if (byte < 1)
        return std::nullopt;
    return static_cast<char>(static_cast<unsigned char>(std::min(byte + 32, 255.0)));
}

// Two runs that follow one another more often than their counts alone expect: "A B" and one
// byte before the '\n', 32 + round(16 ln(seen / expected)) within 33..255 (no blank, no line
// end); pairs seen at least twice and more often than chance (pairs seen once gained
// little and grew the table by half).
std::string Wortpaare(const Zaehler& z)
{
    std::vector<std::string> sortiert;
    std::string ergebnis;
    for (const auto& [paar, anzahl] : z.paare)
        if (anzahl >= 2)
            sortiert.push_back(paar);
    std::sort(sortiert.begin(), sortiert.end());
    for (const auto& paar : sortiert)
    {
        const auto blank = paar.find(' ');
        const double a = z.laeufe.at(paar.substr(0, blank));
        const double b = z.laeufe.at(paar.substr(blank + 1));
        const double gesehen = z.paare.at(paar) - 0.5;
        const double pmi = std::log(gesehen * z.laeufeGesamt / (a * b));
        const auto byte = Wertbyte(pmi);
        if (!byte)
            continue;
        ergebnis += paar;
        ergebnis += *byte;
        ergebnis += '\n';
    }
    return ergebnis;
}

// Two frequent runs that follow one another far less often than their counts expect ("DER
// DEM", "DAS IST DAS"), or never: a pair table of positive values only says nothing of
// them, so the likelier single runs win. "A B" and one byte b before the '\n':
// ln((seen + 0.5) / (expected + 0.5)) = -(b - 32) / 16 within 33..255; only pairs whose
// counts expect at least kSeltenErwartet of them, so that a pair missing by chance costs
// little.
// 4 measured as 2 on Schleppnetz texts held out of the training, and keeps the table's size.
constexpr double kSeltenErwartet = 4.0;

std::string Seltenepaare(const Zaehler& z)
{
    std::vector<std::pair<double, std::string>> haeufig;
    const double gesamt = z.laeufeGesamt;
    double meiste = 0;
    for (const auto& [lauf, anzahl] : z.laeufe)
        meiste = std::max(meiste, static_cast<double>(anzahl));
    for (const auto& [lauf, anzahl] : z.laeufe)
    {
        const bool buchstaben =
            std::all_of(lauf.begin(), lauf.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        if (buchstaben && static_cast<double>(anzahl) * meiste >= kSeltenErwartet * gesamt)
            haeufig.emplace_back(static_cast<double>(anzahl), lauf);
    }
    std::sort(haeufig.begin(), haeufig.end(),
              [](const auto& x, const auto& y)
              { return x.first > y.first || (x.first == y.first && x.second < y.second); });
    std::vector<std::string> zeilen;
    for (const auto& [a, erstes] : haeufig)
        for (const auto& [b, zweites] : haeufig)
        {
            const double erwartet = a * b / gesamt;
            if (erwartet < kSeltenErwartet)
                break;
            const std::string paar = erstes + ' ' + zweites;
            const auto gezaehlt = z.paare.find(paar);
            const double gesehen = gezaehlt == z.paare.end() ? 0 : gezaehlt->second;
            const double wert = std::log((gesehen + 0.5) / (erwartet + 0.5));
            if (const auto byte = Wertbyte(-wert))
                zeilen.push_back(paar + *byte);
        }
    std::sort(zeilen.begin(), zeilen.end());
    std::string ergebnis;
    for (const auto& zeile : zeilen)
        ergebnis += zeile + '\n';
    return ergebnis;
}

unsigned char HochQuantisiert(double logp)
{
    return static_cast<unsigned char>(
        std::clamp(std::round(-logp * analyse::daten::kHochSkala), 0.0, 255.0));
}

generator::Sprachdaten Baue(const Zaehler& z, const std::string& woerter,
                            const std::string& woerterbuch)
{
    const Tabellen t = Glaette(z);
    const auto hoch = z.hoch.Glaette();
    generator::Sprachdaten d;
    for (const double logp : hoch.basis)
        d.basis.push_back(HochQuantisiert(logp));
    for (const auto& [schluessel, logp] : hoch.eintraege)
        d.hoch.emplace_back(schluessel, HochQuantisiert(logp));
    d.wortschatz = Wortschatz(woerterbuch, z, t);
    d.quad = t.quad;
    d.tri = t.tri;
    d.bi = t.bi;
    d.uni = t.uni;
    d.woerter = woerter;
    d.wortpaare = Wortpaare(z);
    d.seltenepaare = Seltenepaare(z);
    double buchstaben = 0, paare = 0;
    for (double c : z.buchstaben)
    {
        buchstaben += c;
        paare += c * (c - 1);
    }
    for (std::size_t i = 0; i < 26; ++i)
        d.anteile[i] = z.buchstaben[i] / buchstaben;
    d.koinzidenz = paare / (buchstaben * (buchstaben - 1));
    d.symbole = z.symbole;
    d.zeichen = z.zeichenmodell.Tabellen();
    return d;
}

// Written whole, then renamed: a failed run leaves no half file for the build.
void Schreibe(const std::string& ziel, const std::string& inhalt)
{
    {
        std::ofstream datei(ziel + ".tmp", std::ios::binary);
        datei << inhalt;
        if (!datei)
            throw std::runtime_error("cannot write " + ziel);
    }
    if (std::rename((ziel + ".tmp").c_str(), ziel.c_str()) != 0)
        throw std::runtime_error("cannot write " + ziel);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6)
    {
        std::cerr << "usage: " << argv[0]
                  << " MODEL.bin STATISTICS.cpp DE-LIST EN-LIST WORD-LIST [KJV]\n";
        return 2;
    }
    try
    {
        // A text marked "paare" counts only for the word pairs: of another kind than the
        // sayings (manuals), it would pull the letter n-grams and the words' frequencies its
        // way, while which word follows which holds across kinds ("VON DEM", "WAS ... ?").
        // Each language is read on a thread of its own: what a text counts for is passed
        // along, never kept beside the lambdas.
        auto fuege = [](Zaehler& z, const std::vector<uint32_t>& punkte, bool nurPaare = false)
        {
            if (nurPaare)
                z.FuegeLaeufe(Strom(punkte));
            else
                z.Fuege(Strom(punkte));
            z.FuegeSatzzeichen(punkte);
            z.FuegeSatzanfaenge(punkte);
        };
        // "phrasen PATH" names a dictionary to take phrases from (German on the left of
        // its " :: ", English on the right), "html PATH" a web page, "roff PATH" a manual
        // page, "gz PATH" a compressed text (the pages may be compressed too), any other
        // line a text.
        auto lies = [&](const char* liste, Zaehler& z, bool englischeSeite)
        {
            for (auto eintrag : LiesListe(liste))
            {
                const bool nurPaare = eintrag.rfind("paare ", 0) == 0;
                if (nurPaare)
                    eintrag = eintrag.substr(6);
                const auto blank = eintrag.find(' ');
                const std::string art = blank == std::string::npos ? "" : eintrag.substr(0, blank);
                const std::string pfad = eintrag.substr(blank + 1);
                std::string text;
                if (art == "phrasen")
                    text = Phrasen(LiesDatei(pfad), englischeSeite);
                else if (art == "html")
                    text = generator::OhneHtml(LiesGepackt(pfad));
                else if (art == "roff")
                    text = generator::OhneRoff(LiesGepackt(pfad));
                else if (art == "gz")
                    text = LiesGepackt(pfad);
                else
                    text = LiesDatei(eintrag);
                const auto punkte = Dekodiere(text);
                fuege(z, punkte, nurPaare);
                // Only running prose of the kind the pupils write: the phrases start in the
                // middle of a line, the manuals are of another kind.
                if (art.empty() && !nurPaare)
                {
                    z.zeichenmodell.Fuege(punkte);
                    z.FuegeZeilenanfaenge(punkte);
                }
            }
        };
        std::map<std::string, std::string> dateien;
        for (const auto& eintrag : LiesListe(argv[5]))
        {
            const auto blank = eintrag.find(' ');
            dateien[eintrag.substr(0, blank)] = eintrag.substr(blank + 1);
        }
        const uint64_t liste = eingaben;
        // The languages share nothing until the file: one thread each, and the checksums of
        // what each read joined in a fixed order.
        struct Ergebnis
        {
            generator::Sprachdaten daten;
            uint64_t eingaben = 0;
        };
        auto sprache = [&](const char* texte, bool englisch, const std::string& kuerzel)
        {
            eingaben = 0;
            Zaehler z;
            lies(texte, z, englisch);
            if (englisch && argc > 6)
            {
                const auto bibel = OhneVersangaben(LiesDatei(argv[6]));
                fuege(z, bibel);
                z.zeichenmodell.Fuege(bibel);
                z.FuegeZeilenanfaenge(bibel);
            }
            const auto gefunden = dateien.find(kuerzel);
            const std::string datei = gefunden == dateien.end() ? "" : gefunden->second;
            Ergebnis ergebnis{Baue(z, datei.empty() ? std::string() : Woerter(datei), datei), 0};
            ergebnis.eingaben = eingaben;
            return ergebnis;
        };
        auto englisch = std::async(std::launch::async, sprache, argv[4], true, "en");
        const Ergebnis de = sprache(argv[3], false, "de");
        const Ergebnis en = englisch.get();
        const uint64_t summen[] = {liste, de.eingaben, en.eingaben};
        const uint64_t alle = analyse::daten::Pruefsumme(
            reinterpret_cast<const unsigned char*>(summen), sizeof summen);
        Schreibe(argv[1], generator::Modelldatei(de.daten, en.daten, alle));
        Schreibe(argv[2], generator::Kennzahlenquelle(de.daten, en.daten, alle));
    }
    catch (const std::exception& fehler)
    {
        std::cerr << "analyse_modellgenerator: " << fehler.what() << '\n';
        return 1;
    }
    return 0;
}
