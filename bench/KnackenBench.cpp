// Success table of the breakers: texts of the kept-back files (analyse/korpus/*-test.txt),
// encrypted with the engine and random keys, broken without knowing the key; a trial
// counts when the best candidate's plaintext is exactly the text in capitals. The rows
// "falsch und „sicher“" count wrong answers called "sicher": also of a breaker told another
// method than the text's, of random letters, and of an unencrypted text (whose plaintext is
// itself), with the language given wrong.
//
// Usage: knacken_bench KORPUSORDNER [--threads N] [--sprache de|en] [--faktor F] [--saat S]
//                      [--zeile NAME] [--bekannt ja] [--faeden N] [--mehrkern ja] [--margen ja]
// --faktor scales every cell's number of trials (1 = the table's counts); --zeile keeps the
// rows whose cipher or key column holds NAME. --faeden lets each break use N threads and
// times it by the wall clock (run it with --threads 1); --mehrkern ja runs, instead of the
// table, each method at 100, 300 and 1,000 letters; --margen ja adds, under each Schleppnetz
// row, how the rival margin trades reached plaintexts for marks. KNACKEN_FEHLER=1 prints each
// miss, KNACKEN_URTEIL=1 each trial's verdict (row, cipher, breaker, letters, right, sure,
// lead, language evidence), KNACKEN_WECHSEL=1 why a miss of the switch row is not reached
// (per wrong key letter: offered or not, its chain, its rank among all letters) to stderr.
#include "Analyse.h"
#include "U_Chiffre.h"
#include "Utf8.h"
#include "Zeilenpuffer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace
{

using analyse::Methode;
using analyse::Sprache;

std::string LiesDatei(const std::string& pfad)
{
    std::ifstream ein(pfad, std::ios::binary);
    std::ostringstream puffer;
    puffer << ein.rdbuf();
    return puffer.str();
}

std::vector<std::string> LiesListe(const std::string& pfad)
{
    std::vector<std::string> eintraege;
    std::istringstream zeilen(LiesDatei(pfad));
    std::string zeile;
    while (std::getline(zeilen, zeile))
        if (!zeile.empty() && zeile[0] != '#')
            eintraege.push_back(zeile);
    return eintraege;
}

// UTF-8 (or Latin-1 where it is no valid UTF-8) to Windows-1252; '?' for what it lacks.
std::string AlsWindows1252(const std::string& text)
{
    static const uint32_t k80[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string aus;
    for (std::size_t i = 0; i < text.size();)
    {
        const utf8::Punkt gelesen = utf8::Lies(text, i);
        const uint32_t punkt = gelesen.punkt;
        i += gelesen.laenge;
        char zeichen = '?';
        if (punkt < 0x80 || (punkt >= 0xA0 && punkt < 0x100))
            zeichen = static_cast<char>(punkt);
        else
            for (int k = 0; k < 32; ++k)
                if (k80[k] == punkt && punkt != 0)
                    zeichen = static_cast<char>(0x80 + k);
        aus += zeichen;
    }
    return aus;
}

struct Korpus
{
    Sprache sprache = Sprache::Deutsch;
    std::vector<std::string> zeilen; // the kept-back files' lines, sayings parted by ""
    std::vector<std::string> woerter;
};

Korpus LadeKorpus(const std::string& ordner, const std::string& sprache)
{
    Korpus korpus;
    korpus.sprache = sprache == "en" ? Sprache::Englisch : Sprache::Deutsch;
    for (const auto& datei : LiesListe(ordner + "/" + sprache + "-test.txt"))
    {
        std::istringstream zeilen(AlsWindows1252(LiesDatei(datei)));
        std::string zeile;
        while (std::getline(zeilen, zeile))
        {
            if (!zeile.empty() && zeile.back() == '\r')
                zeile.pop_back();
            korpus.zeilen.push_back(zeile == "%" ? std::string() : zeile);
        }
    }
    for (const auto& eintrag : LiesListe(ordner + "/woerter.txt"))
        if (eintrag.rfind(sprache + " ", 0) == 0)
        {
            std::istringstream woerter(AlsWindows1252(LiesDatei(eintrag.substr(3))));
            std::string wort;
            while (std::getline(woerter, wort))
            {
                int buchstaben = 0;
                for (char c : wort)
                    buchstaben += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
                if (buchstaben >= 3)
                    korpus.woerter.push_back(wort);
            }
        }
    return korpus;
}

bool IstBuchstabe(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// Lines from a random place of the corpus holding exactly `buchstaben` letters (with
// `zeichen`: characters); the text ends right after its last letter.
std::vector<std::string> Ausschnitt(const Korpus& korpus, std::size_t buchstaben,
                                    std::mt19937_64& zufall, bool zeichen = false)
{
    for (;;)
    {
        std::size_t i = zufall() % korpus.zeilen.size();
        std::vector<std::string> zeilen;
        std::size_t gezaehlt = 0;
        for (; i < korpus.zeilen.size() && gezaehlt < buchstaben; ++i)
        {
            const std::string& zeile = korpus.zeilen[i];
            if (zeile.empty())
                continue;
            std::string teil;
            for (char c : zeile)
            {
                teil += c;
                if ((zeichen || IstBuchstabe(c)) && ++gezaehlt == buchstaben)
                    break;
            }
            zeilen.push_back(teil);
        }
        if (gezaehlt == buchstaben)
            return zeilen;
    }
}

std::string ZufallsBuchstaben(std::size_t laenge, std::mt19937_64& zufall)
{
    std::string schluessel;
    for (std::size_t i = 0; i < laenge; ++i)
        schluessel += static_cast<char>('A' + zufall() % 26);
    return schluessel;
}

// What a trial's text is: a cipher text, the plaintext itself, or random letters in the
// plaintext's shape (its blanks, case and punctuation kept).
enum class Textart
{
    Chiffriert,
    Klar,
    Zufall
};

struct Versuch
{
    Versuch(Methode m, std::string s, std::vector<std::string> k = {})
        : methode(m), schluessel(std::move(s)), klar(std::move(k))
    {
    }
    Methode methode;
    std::string schluessel;
    std::vector<std::string> klar;
    analyse::RSASchluessel rsa{}; // the RSA rows: the public key
    // The breaker that runs, when it is not the one of `methode` (Unbekannt: recognition).
    std::optional<Methode> knacker;
    Textart art = Textart::Chiffriert;
};

bool Primzahl(int32_t n)
{
    if (n < 2)
        return false;
    for (int32_t t = 2; int64_t{t} * t <= n; ++t)
        if (n % t == 0)
            return false;
    return true;
}

// A working key with 256 <= n < 2^31: distinct primes, e coprime to phi.
Versuch ZufallsRSA(Methode methode, std::mt19937_64& zufall)
{
    for (;;)
    {
        const int bits = 8 + static_cast<int>(zufall() % 23); // n of 9..31 bits
        const auto prim = [&](int b)
        {
            for (;;)
            {
                const auto p = static_cast<int32_t>((zufall() % (uint64_t{1} << b)) | 3);
                if (Primzahl(p))
                    return p;
            }
        };
        const int32_t p = prim(std::max(2, bits / 2)), q = prim(std::max(2, bits - bits / 2));
        const int64_t n = int64_t{p} * q;
        if (p == q || n < 256 || n > 0x7FFFFFFF)
            continue;
        const int64_t phi = (int64_t{p} - 1) * (q - 1);
        int32_t e = 3 + static_cast<int32_t>(zufall() % 1000);
        while (std::gcd(int64_t{e}, phi) != 1)
            ++e;
        int32_t nn = 0, d = 0;
        Chiffre::ErzeugeRSASchluessel(p, q, e, nn, d);
        if (PruefeRSASchluessel(p, q, e, nn, d) != RSASchluesselMangel::Keiner)
            continue;
        Versuch v{methode, std::to_string(d) + "," + std::to_string(nn), {}};
        v.rsa = {e, nn};
        return v;
    }
}

struct Zelle
{
    std::string chiffre, schluessel;
    std::size_t buchstabenVon, buchstabenBis;
    int versuche;
    double ziel; // share that must be broken, in percent
    // Draws the method and key of one trial.
    std::function<Versuch(std::mt19937_64&, const Korpus&)> schluesselwahl;
    bool erkennung = false;  // the method is recognised, not given
    bool fehlalarme = false; // the cell counts wrong answers marked "sicher"
    bool zeichen = false;    // the length counts characters, not letters
    // Above 0: a trial counts when this share of the characters is right, not only exact.
    double zeichenanteil = 0;
    // Schleppnetz: a trial counts when the plaintext is reached by taking, for each marked key
    // letter, one of the letters offered there.
    bool wechsel = false;
    // The breaker is told the other language than the text's.
    bool andereSprache = false;
    // Above 0: the median time per break may be at most this many seconds.
    double medianZiel = 0;
};

// The margins and letter counts the --margen table tries.
const std::vector<double> kMargen = {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 15, 20, 30};
const std::vector<std::size_t> kZahlen = {4, 8, 12, 26};

struct Wechselbefund
{
    bool erreicht = false;
    int markiert = 0; // places that offer more than one letter
};

// Whether one offered letter per marked place of the best Schleppnetz key reaches
// `erwartet`; only letters within `marge` nats, at most `zahl` per place (the key's own
// letter always stands), as the breaker offers them with those options.
Wechselbefund NachWechseln(const Zeilenliste& geheim, const analyse::Ergebnis& ergebnis,
                           const std::vector<std::string>& erwartet, double marge, std::size_t zahl)
{
    Wechselbefund befund;
    if (ergebnis.kandidaten.empty())
        return befund;
    std::string schluessel = ergebnis.kandidaten.front().schluessel;
    for (const analyse::Schluesselplatz& platz : ergebnis.plaetze)
    {
        const auto r = static_cast<std::size_t>(platz.position);
        if (r >= schluessel.size())
            continue;
        std::vector<char> angebot;
        for (const auto& b : platz.buchstaben)
            if (b.abstand <= marge && angebot.size() < zahl)
                angebot.push_back(b.buchstabe);
        if (std::find(angebot.begin(), angebot.end(), schluessel[r]) == angebot.end())
        {
            if (angebot.size() >= zahl && !angebot.empty())
                angebot.pop_back();
            angebot.push_back(schluessel[r]);
        }
        if (angebot.size() < 2 || platz.stellen.empty())
            continue;
        ++befund.markiert;
        for (const char buchstabe : angebot)
        {
            std::string versuch = schluessel;
            versuch[r] = buchstabe;
            const auto klar = analyse::Entschluessele(geheim, Methode::Schleppnetz, versuch);
            const bool passt = std::all_of(platz.stellen.begin(), platz.stellen.end(),
                                           [&](const analyse::Textstelle& s)
                                           {
                                               const auto z = static_cast<std::size_t>(s.zeile);
                                               const auto sp = static_cast<std::size_t>(s.spalte);
                                               return z < klar.size() && z < erwartet.size() &&
                                                      sp < klar[z].size() &&
                                                      sp < erwartet[z].size() &&
                                                      klar[z][sp] == erwartet[z][sp];
                                           });
            if (passt)
            {
                schluessel = versuch;
                break;
            }
        }
    }
    befund.erreicht = analyse::Entschluessele(geheim, Methode::Schleppnetz, schluessel) == erwartet;
    return befund;
}

// Why a switch-row miss is not reached: per differing key letter that decides letters,
// whether its place is marked, the true letter offered, and where a search that offers every
// letter ranks it.
void Wechseldiagnose(const Zeilenliste& geheim, const analyse::Ergebnis& ergebnis,
                     const std::string& wahr, const std::vector<std::string>& erwartet,
                     analyse::Optionen optionen, Methode knacker)
{
    const std::string gefunden =
        ergebnis.kandidaten.empty() ? "" : ergebnis.kandidaten.front().schluessel;
    char werte[96];
    std::snprintf(werte, sizeof werte, " true-found=%.2f",
                  ergebnis.kandidaten.empty()
                      ? 0.0
                      : (analyse::Bewerte(erwartet, ergebnis.sprache) -
                         analyse::Bewerte(ergebnis.kandidaten.front().klartext, ergebnis.sprache)) *
                            static_cast<double>(
                                std::accumulate(erwartet.begin(), erwartet.end(), std::size_t{0},
                                                [](std::size_t n, const std::string& z)
                                                { return n + z.size() + 1; })));
    std::string zeile = "WECHSEL key=" + wahr + " found=" + gefunden + werte;
    if (gefunden.size() != wahr.size())
    {
        std::fprintf(stderr, "%s LAENGE\n", zeile.c_str());
        return;
    }
    optionen.rivalenmarge = 1000;
    optionen.rivalenzahl = 26;
    const analyse::Ergebnis weit = analyse::Knacke(geheim, knacker, optionen);
    for (std::size_t r = 0; r < wahr.size(); ++r)
    {
        if (wahr[r] == gefunden[r])
            continue;
        const auto platz =
            std::find_if(ergebnis.plaetze.begin(), ergebnis.plaetze.end(),
                         [&](const auto& p) { return static_cast<std::size_t>(p.position) == r; });
        if (platz == ergebnis.plaetze.end() || platz->stellen.empty())
            continue;
        const bool angeboten = std::any_of(platz->buchstaben.begin(), platz->buchstaben.end(),
                                           [&](const auto& b) { return b.buchstabe == wahr[r]; });
        std::string rang = "?";
        for (const auto& p : weit.plaetze)
            if (static_cast<std::size_t>(p.position) == r)
                for (std::size_t k = 0; k < p.buchstaben.size(); ++k)
                    if (p.buchstaben[k].buchstabe == wahr[r])
                    {
                        char puffer[64];
                        std::snprintf(puffer, sizeof puffer, "%zu/%.2f", k + 1,
                                      p.buchstaben[k].abstand);
                        rang = puffer;
                    }
        zeile += " [" + std::to_string(r) + ":" + std::string(1, gefunden[r]) + "->" +
                 std::string(1, wahr[r]) + (angeboten ? " offered" : " NOT") +
                 " n=" + std::to_string(platz->buchstaben.size()) +
                 " chain=" + std::to_string(platz->stellen.size()) + " rank=" + rang + "]";
    }
    std::fprintf(stderr, "%s\n", zeile.c_str());
    for (std::size_t z = 0; z < erwartet.size(); ++z)
        std::fprintf(stderr, "  %s\n  %s\n", erwartet[z].c_str(),
                     ergebnis.kandidaten.empty() ? ""
                                                 : ergebnis.kandidaten.front().klartext[z].c_str());
}

// The share of characters that agree, line by line and place by place.
double Zeichenanteil(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::size_t gleich = 0, alle = 0;
    for (std::size_t z = 0; z < std::max(a.size(), b.size()); ++z)
    {
        const std::string leer;
        const std::string& x = z < a.size() ? a[z] : leer;
        const std::string& y = z < b.size() ? b[z] : leer;
        alle += std::max(x.size(), y.size()) + 1;
        gleich += 1;
        for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i)
            gleich += x[i] == y[i] ? 1U : 0U;
    }
    return alle == 0 ? 1 : static_cast<double>(gleich) / static_cast<double>(alle);
}

struct Messung
{
    int versuche = 0, erfolge = 0, sicherFalsch = 0, sicher = 0;
    std::vector<double> sekunden;
    // --margen: per margin and letter count, trials reached, places marked, trials marked.
    std::vector<std::array<int, 3>> margen;
};

double Sekunden(const timespec& a, const timespec& b)
{
    return static_cast<double>(b.tv_sec - a.tv_sec) +
           static_cast<double>(b.tv_nsec - a.tv_nsec) * 1e-9;
}

Messung FuehreAus(const Zelle& zelle, const Korpus& korpus, std::optional<Sprache> sprache,
                  int threads, uint64_t saat, int faeden, bool margen)
{
    Messung messung;
    if (margen)
        messung.margen.assign(kMargen.size() * kZahlen.size(), {0, 0, 0});
    std::mutex schloss;
    std::atomic<int> naechster{0};
    auto arbeite = [&]
    {
        for (;;)
        {
            const int nummer = naechster.fetch_add(1);
            if (nummer >= zelle.versuche)
                return;
            std::mt19937_64 zufall(saat * 1000003u + static_cast<uint64_t>(nummer));
            const std::size_t buchstaben =
                zelle.buchstabenVon + zufall() % (zelle.buchstabenBis - zelle.buchstabenVon + 1);
            Versuch versuch = zelle.schluesselwahl(zufall, korpus);
            versuch.klar = Ausschnitt(korpus, buchstaben, zufall, zelle.zeichen);
            if (versuch.art == Textart::Zufall)
                for (auto& zeile : versuch.klar)
                    for (char& c : zeile)
                        if (IstBuchstabe(c))
                            c = static_cast<char>((c >= 'a' ? 'a' : 'A') + zufall() % 26);
            const Zeilenpuffer klar(versuch.klar);
            Zeilenpuffer geheim;
            if (versuch.art != Textart::Chiffriert)
                geheim = klar;
            else
                switch (versuch.methode)
                {
                case Methode::RSA:
                case Methode::RSAWoerterbuch:
                case Methode::RSAFaktoren:
                    Chiffre::ChiffriereMitRSA(klar, geheim, versuch.rsa.e, versuch.rsa.n);
                    break;
                case Methode::Caesar:
                    Chiffre::ChiffriereCaesar(klar, geheim, LiesGanzzahl(versuch.schluessel));
                    break;
                case Methode::Substitution: // a keyword of all 26 letters is the alphabet itself
                case Methode::Schluesselwort:
                    Chiffre::ChiffriereSchluesselalphabet(klar, geheim, versuch.schluessel);
                    break;
                case Methode::Vigenere:
                    Chiffre::ChiffriereVigenere(klar, geheim, versuch.schluessel);
                    break;
                default:
                    Chiffre::ChiffriereSchleppnetz(klar, geheim, versuch.schluessel);
                    break;
                }
            const bool rsa = versuch.rsa.n != 0;
            // An unencrypted text's plaintext is itself, as the engine writes it.
            const auto erwartet =
                versuch.art != Textart::Chiffriert
                    ? analyse::Entschluessele(geheim, Methode::Caesar, "0")
                    : analyse::Entschluessele(geheim, rsa ? Methode::RSAFaktoren : versuch.methode,
                                              versuch.schluessel);
            analyse::Optionen optionen;
            optionen.sprache = sprache;
            if (zelle.andereSprache)
                optionen.sprache =
                    korpus.sprache == Sprache::Deutsch ? Sprache::Englisch : Sprache::Deutsch;
            if (rsa && versuch.methode != Methode::RSA)
                optionen.rsaSchluessel = versuch.rsa;
            optionen.saat = static_cast<uint64_t>(nummer) + 1;
            // One core per break: its own thread's CPU time. With more, the time a user
            // waits.
            optionen.faeden = faeden;
            const clockid_t uhr = faeden == 1 ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC;
            if (margen)
            {
                optionen.rivalenmarge = kMargen.back();
                optionen.rivalenzahl = kZahlen.back();
            }
            timespec anfang{}, ende{};
            clock_gettime(uhr, &anfang);
            const Methode knacker =
                zelle.erkennung ? Methode::Unbekannt : versuch.knacker.value_or(versuch.methode);
            const analyse::Ergebnis ergebnis = analyse::Knacke(geheim, knacker, optionen);
            clock_gettime(uhr, &ende);
            bool richtig =
                !ergebnis.kandidaten.empty() && ergebnis.kandidaten.front().klartext == erwartet;
            if (zelle.erkennung)
                richtig = ergebnis.methode == versuch.methode;
            else if (zelle.zeichenanteil > 0)
                richtig = !ergebnis.kandidaten.empty() &&
                          Zeichenanteil(ergebnis.kandidaten.front().klartext, erwartet) >=
                              zelle.zeichenanteil;
            if (zelle.wechsel)
                richtig = NachWechseln(geheim, ergebnis, erwartet, optionen.rivalenmarge,
                                       optionen.rivalenzahl)
                              .erreicht;
            if (zelle.wechsel && !richtig && std::getenv("KNACKEN_WECHSEL") != nullptr)
                Wechseldiagnose(geheim, ergebnis, versuch.schluessel, erwartet, optionen, knacker);
            std::vector<Wechselbefund> jeMarge;
            if (margen)
                for (const double marge : kMargen)
                    for (const std::size_t zahl : kZahlen)
                        jeMarge.push_back(NachWechseln(geheim, ergebnis, erwartet, marge, zahl));
            const bool sicher = ergebnis.sicherheit == analyse::Sicherheit::Sicher;
            // Random letters have no plaintext: any answer is wrong.
            const bool klartextRichtig = versuch.art != Textart::Zufall &&
                                         !ergebnis.kandidaten.empty() &&
                                         ergebnis.kandidaten.front().klartext == erwartet;
            std::lock_guard<std::mutex> sperre(schloss);
            if (std::getenv("KNACKEN_URTEIL") != nullptr)
                std::fprintf(stderr, "U\t%s\t%s\t%s\t%s\t%zu\t%d\t%d\t%.3f\t%.3f\n",
                             (zelle.chiffre + "|" + zelle.schluessel + "|" +
                              std::to_string(zelle.buchstabenVon))
                                 .c_str(),
                             std::string(analyse::Methodenkuerzel(versuch.methode)).c_str(),
                             std::string(analyse::Methodenkuerzel(knacker)).c_str(),
                             std::string(analyse::Methodenkuerzel(ergebnis.methode)).c_str(),
                             static_cast<std::size_t>(ergebnis.buchstaben), klartextRichtig ? 1 : 0,
                             sicher ? 1 : 0, ergebnis.vorsprung, ergebnis.sprachbeleg);
            if (!richtig && std::getenv("KNACKEN_FEHLER") != nullptr)
            {
                const double echt = analyse::Bewerte(erwartet, ergebnis.sprache);
                const double gefunden =
                    ergebnis.kandidaten.empty()
                        ? 0
                        : analyse::Bewerte(ergebnis.kandidaten.front().klartext, ergebnis.sprache);
                std::fprintf(stderr, "FEHLER (%.4f %s %.4f) ", echt,
                             echt > gefunden ? ">" : "<=", gefunden);
                std::fprintf(stderr, "%s->%s %s key=%s found=%s sicher=%d\n",
                             std::string(analyse::Methodenkuerzel(versuch.methode)).c_str(),
                             std::string(analyse::Methodenkuerzel(ergebnis.methode)).c_str(),
                             std::string(analyse::Sprachkuerzel(ergebnis.sprache)).c_str(),
                             versuch.schluessel.c_str(),
                             ergebnis.kandidaten.empty()
                                 ? "-"
                                 : ergebnis.kandidaten.front().schluessel.c_str(),
                             sicher ? 1 : 0);
                for (std::size_t z = 0; z < erwartet.size(); ++z)
                    std::fprintf(stderr, "  %s\n  %s\n", erwartet[z].c_str(),
                                 ergebnis.kandidaten.empty()
                                     ? ""
                                     : ergebnis.kandidaten.front().klartext[z].c_str());
            }
            for (std::size_t k = 0; k < jeMarge.size(); ++k)
            {
                messung.margen[k][0] += jeMarge[k].erreicht ? 1 : 0;
                messung.margen[k][1] += jeMarge[k].markiert;
                messung.margen[k][2] += jeMarge[k].markiert > 0 ? 1 : 0;
            }
            ++messung.versuche;
            messung.erfolge += richtig ? 1 : 0;
            messung.sicher += sicher ? 1 : 0;
            messung.sicherFalsch += sicher && !klartextRichtig ? 1 : 0;
            messung.sekunden.push_back(Sekunden(anfang, ende));
        }
    };
    std::vector<std::thread> arbeiter;
    arbeiter.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t)
        arbeiter.emplace_back(arbeite);
    for (auto& t : arbeiter)
        t.join();
    std::sort(messung.sekunden.begin(), messung.sekunden.end());
    return messung;
}

double Quantil(const std::vector<double>& sortiert, double q)
{
    if (sortiert.empty())
        return 0;
    const auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sortiert.size()))) -
                   (q > 0 ? 1 : 0);
    return sortiert[std::min(i, sortiert.size() - 1)];
}

Versuch Zufallsmethode(std::mt19937_64& zufall, std::size_t maxLaenge, int methoden = 4)
{
    switch (zufall() % static_cast<uint64_t>(methoden))
    {
    case 4:
    {
        std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        std::shuffle(alphabet.begin(), alphabet.end(), zufall);
        return {Methode::Substitution, alphabet, {}};
    }
    case 0:
        return {Methode::Caesar, std::to_string(zufall() % 26), {}};
    case 1:
        return {Methode::Schluesselwort, ZufallsBuchstaben(4 + zufall() % 9, zufall), {}};
    case 2:
    {
        // A key of one repeated letter is a Caesar shift; it counts as Caesar.
        std::string schluessel = ZufallsBuchstaben(2 + zufall() % (maxLaenge - 1), zufall);
        if (schluessel.find_first_not_of(schluessel[0]) == std::string::npos)
            return {Methode::Caesar, std::to_string(schluessel[0] - 'A'), {}};
        return {Methode::Vigenere, schluessel, {}};
    }
    default:
        return {Methode::Schleppnetz, ZufallsBuchstaben(1 + zufall() % maxLaenge, zufall), {}};
    }
}

std::vector<Zelle> Tabelle(bool mehrkern)
{
    auto caesar = [](std::mt19937_64& z, const Korpus&) {
        return Versuch{Methode::Caesar, std::to_string(z() % 26), {}};
    };
    auto wort = [](std::mt19937_64& z, const Korpus& k) {
        return Versuch{Methode::Schluesselwort, k.woerter[z() % k.woerter.size()], {}};
    };
    auto zufallswort = [](std::mt19937_64& z, const Korpus&) {
        return Versuch{Methode::Schluesselwort, ZufallsBuchstaben(4 + z() % 9, z), {}};
    };
    auto periodisch = [](Methode methode, std::size_t von, std::size_t bis)
    {
        return [=](std::mt19937_64& z, const Korpus&) {
            return Versuch{methode, ZufallsBuchstaben(von + z() % (bis - von + 1), z), {}};
        };
    };
    auto substitution = [](std::mt19937_64& z, const Korpus&)
    {
        std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        std::shuffle(alphabet.begin(), alphabet.end(), z);
        return Versuch{Methode::Substitution, alphabet, {}};
    };
    auto rsa = [](Methode methode)
    { return [=](std::mt19937_64& z, const Korpus&) { return ZufallsRSA(methode, z); }; };
    const auto V = Methode::Vigenere;
    const auto S = Methode::Schleppnetz;
    if (mehrkern)
    {
        // The time a user waits for a break of a short text, per method, each break on the
        // threads of --faeden: no success target, the exact share only as a check.
        std::vector<Zelle> zellen;
        for (const std::size_t laenge : {std::size_t{100}, std::size_t{300}, std::size_t{1000}})
        {
            zellen.push_back({"Caesar", "beliebig", laenge, laenge, 100, 0, caesar});
            zellen.push_back({"Schlüsselwort", "Zufall 4–12", laenge, laenge, 100, 0, zufallswort});
            zellen.push_back(
                {"Beliebiges Alphabet", "Permutation", laenge, laenge, 100, 0, substitution});
            zellen.push_back(
                {"Vigenère", "1–12", laenge, laenge, 100, 0, periodisch(Methode::Vigenere, 1, 12)});
            zellen.push_back({"Schleppnetz", "1–12", laenge, laenge, 100, 0,
                              periodisch(Methode::Schleppnetz, 1, 12)});
            Zelle erkannt{"Methode erkannt",
                          "eine der vier",
                          laenge,
                          laenge,
                          100,
                          0,
                          [](std::mt19937_64& z, const Korpus&) { return Zufallsmethode(z, 12); }};
            erkannt.erkennung = true;
            zellen.push_back(erkannt);
        }
        return zellen;
    }
    std::vector<Zelle> zellen = {
        {"Caesar", "beliebig", 10, 10, 500, 99, caesar},
        {"Caesar", "beliebig", 20, 20, 500, 100, caesar},
        {"Schlüsselwort", "Wörterbuchwort", 50, 50, 500, 99, wort},
        {"Schlüsselwort", "Zufall 4–12", 150, 150, 500, 95, zufallswort},
        {"Schlüsselwort", "Zufall 4–12", 200, 200, 1000, 99, zufallswort},
        {"Vigenère", "1–5", 50, 50, 500, 97, periodisch(V, 1, 5)},
        {"Vigenère", "1–12", 100, 100, 1000, 99, periodisch(V, 1, 12)},
        {"Vigenère", "1–20", 150, 150, 500, 95, periodisch(V, 1, 20)},
        {"Vigenère", "1–20", 200, 200, 500, 99.5, periodisch(V, 1, 20)},
        {"Schleppnetz", "1–5", 50, 50, 500, 95, periodisch(S, 1, 5)},
        {"Schleppnetz", "1–12", 100, 100, 1000, 97, periodisch(S, 1, 12)},
        {"Schleppnetz", "16", 100, 100, 500, 90, periodisch(S, 16, 16)},
        {"Schleppnetz", "20", 100, 100, 500, 70, periodisch(S, 20, 20)},
        {"Beliebiges Alphabet", "Permutation", 200, 200, 500, 95, substitution},
        {"Beliebiges Alphabet", "Permutation", 300, 300, 1000, 99, substitution},
    };
    Zelle wechsel{"Schleppnetz",
                  "1–12, nach höchstens einem angebotenen Wechsel je markiertem Buchstaben",
                  100,
                  100,
                  1000,
                  99.5,
                  periodisch(S, 1, 12)};
    wechsel.wechsel = true;
    zellen.insert(zellen.begin() + 11, wechsel);
    Zelle woerterbuch{
        "RSA Wörterbuch", "Schlüssel 256…2^31", 20, 20, 500, 100, rsa(Methode::RSAWoerterbuch)};
    woerterbuch.zeichen = true;
    zellen.push_back(woerterbuch);
    Zelle faktoren{"RSA Faktorisieren",      "Schlüssel 256…2^31", 20, 1000, 500, 100,
                   rsa(Methode::RSAFaktoren)};
    faktoren.zeichen = true;
    faktoren.medianZiel = 0.010;
    zellen.push_back(faktoren);
    for (const auto& [laenge, ziel, anteil, versuche] :
         {std::tuple<std::size_t, double, double, int>{300, 95, 0.9, 500},
          {500, 80, 0, 500},
          {1000, 95, 0, 1000}})
    {
        Zelle ohne{"RSA ohne Schlüssel",
                   anteil > 0 ? "≥ 90 % der Zeichen" : "exakt",
                   laenge,
                   laenge,
                   versuche,
                   ziel,
                   rsa(Methode::RSA)};
        ohne.zeichen = true;
        ohne.zeichenanteil = anteil;
        zellen.push_back(ohne);
    }
    Zelle erkennung{"Methode erkannt",
                    "eine der vier",
                    100,
                    100,
                    500,
                    95,
                    [](std::mt19937_64& z, const Korpus&) { return Zufallsmethode(z, 12); }};
    erkennung.erkennung = true;
    zellen.push_back(erkennung);
    Zelle fehlalarm{"falsch und „sicher“",
                    "eine der vier",
                    10,
                    500,
                    500,
                    0.5,
                    [](std::mt19937_64& z, const Korpus&) { return Zufallsmethode(z, 20); }};
    fehlalarm.fehlalarme = true;
    zellen.push_back(fehlalarm);

    // A breaker told the wrong method, the wrong language, or given a text that is no cipher
    // at all must not call its answer sure.
    static const Methode kKnacker[] = {Methode::Caesar,       Methode::Schluesselwort,
                                       Methode::Substitution, Methode::Vigenere,
                                       Methode::Schleppnetz,  Methode::Unbekannt};
    auto falsch = [](std::mt19937_64& z, const Korpus&)
    {
        Versuch v = Zufallsmethode(z, 20, 5);
        Methode k = v.methode;
        while (k == v.methode)
            k = kKnacker[z() % 5];
        v.knacker = k;
        return v;
    };
    auto ohne = [](Textart art)
    {
        return [=](std::mt19937_64& z, const Korpus&)
        {
            Versuch v{Methode::Caesar, "0", {}};
            v.art = art;
            v.knacker = kKnacker[z() % 6];
            return v;
        };
    };
    for (const auto& [name, wahl, andere] :
         {std::tuple<const char*, std::function<Versuch(std::mt19937_64&, const Korpus&)>, bool>{
              "falsches Verfahren", falsch, false},
          {"Zufallsbuchstaben", ohne(Textart::Zufall), false},
          {"Klartext", ohne(Textart::Klar), false},
          {"Klartext, andere Sprache vorgegeben", ohne(Textart::Klar), true}})
    {
        Zelle zelle{"falsch und „sicher“", name, 10, 1000, 500, 0.5, wahl};
        zelle.fehlalarme = true;
        zelle.zeichen = true;
        zelle.andereSprache = andere;
        zellen.push_back(zelle);
    }
    return zellen;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: knacken_bench KORPUSORDNER [--threads N] [--sprache de|en] "
                     "[--faktor F] [--saat S] [--zeile NAME] [--margen ja]\n";
        return 2;
    }
    const std::string ordner = argv[1];
    int threads = 4;
    double faktor = 1;
    uint64_t saat = 1;
    std::vector<std::string> sprachen = {"de", "en"};
    std::string nurZeile;
    bool sprachAuto = true;
    int faeden = 1;
    bool mehrkern = false;
    bool margen = false; // the Schleppnetz rows: also the table of rival margins
    for (int i = 2; i + 1 < argc; i += 2)
    {
        const std::string option = argv[i];
        if (option == "--threads")
            threads = std::stoi(argv[i + 1]);
        else if (option == "--faktor")
            faktor = std::stod(argv[i + 1]);
        else if (option == "--saat")
            saat = std::stoull(argv[i + 1]);
        else if (option == "--sprache")
            sprachen = {argv[i + 1]};
        else if (option == "--zeile")
            nurZeile = argv[i + 1];
        else if (option == "--mehrkern")
            mehrkern = std::string(argv[i + 1]) == "ja";
        else if (option == "--faeden")
            faeden = std::max(1, std::stoi(argv[i + 1]));
        else if (option == "--bekannt")
            sprachAuto = std::string(argv[i + 1]) != "ja";
        else if (option == "--margen")
            margen = std::string(argv[i + 1]) == "ja";
    }
    for (const auto& kuerzel : sprachen)
    {
        const Korpus korpus = LadeKorpus(ordner, kuerzel);
        const auto sprache = analyse::Sprachcode(kuerzel);
        std::printf("\n### %s (Sprache %s)\n\n", kuerzel == "de" ? "Deutsch" : "English",
                    sprachAuto ? "automatisch erkannt" : "vorgegeben");
        std::printf("| Chiffre | Schlüssel | Buchstaben | Versuche | Ziel | erreicht | "
                    "„sicher“ | falsch und „sicher“ | Median s | p99 s | max s |\n");
        std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
        for (const auto& zelle0 : Tabelle(mehrkern))
        {
            if (!nurZeile.empty() && zelle0.chiffre.find(nurZeile) == std::string::npos &&
                zelle0.schluessel.find(nurZeile) == std::string::npos)
                continue;
            Zelle zelle = zelle0;
            zelle.versuche = std::max(1, static_cast<int>(zelle.versuche * faktor));
            const bool mitMargen = margen && zelle.chiffre == "Schleppnetz" && !zelle.wechsel;
            const Messung m = FuehreAus(zelle, korpus, sprachAuto ? std::nullopt : sprache, threads,
                                        saat, faeden, mitMargen);
            const double anteil = 100.0 * m.erfolge / m.versuche;
            const double fehl = 100.0 * m.sicherFalsch / m.versuche;
            std::string buchstaben = std::to_string(zelle.buchstabenVon);
            if (zelle.buchstabenBis != zelle.buchstabenVon)
                buchstaben += "–" + std::to_string(zelle.buchstabenBis);
            // The target column says exactly what the ✗ checks.
            auto format = [](const char* muster, double wert)
            {
                char puffer[64];
                std::snprintf(puffer, sizeof puffer, muster, wert);
                return std::string(puffer);
            };
            const double median = Quantil(m.sekunden, 0.5);
            std::string ziel, erreicht;
            bool verfehlt = false;
            if (zelle.fehlalarme)
            {
                ziel = format("≤ %g%%", zelle.ziel);
                erreicht = format("%.2f%%", fehl);
                verfehlt = fehl > zelle.ziel;
            }
            else
            {
                // A cell measured for its time only has no share to reach.
                ziel = zelle.ziel > 0 ? format("≥ %g%%", zelle.ziel) : "–";
                erreicht = format("%.1f%%", anteil);
                verfehlt = anteil + 1e-9 < zelle.ziel;
            }
            if (zelle.medianZiel > 0)
            {
                ziel += format(", Median ≤ %g ms", zelle.medianZiel * 1000);
                verfehlt = verfehlt || median > zelle.medianZiel;
            }
            if (verfehlt)
                erreicht += " ✗";
            std::printf("| %s | %s | %s | %d | %s | %s | %.1f%% | %.2f%% | %.3f | %.3f | %.3f |\n",
                        zelle.chiffre.c_str(), zelle.schluessel.c_str(), buchstaben.c_str(),
                        m.versuche, ziel.c_str(), erreicht.c_str(), 100.0 * m.sicher / m.versuche,
                        fehl, median, Quantil(m.sekunden, 0.99),
                        m.sekunden.empty() ? 0 : m.sekunden.back());
            if (mitMargen)
            {
                std::printf("\n| Marge (nats) | Buchstaben je Platz | erreicht | markierte "
                            "Plätze je Text | Texte mit Markierung |\n|---|---|---|---|---|\n");
                for (std::size_t a = 0; a < kMargen.size(); ++a)
                    for (std::size_t b = 0; b < kZahlen.size(); ++b)
                    {
                        const auto& w = m.margen[a * kZahlen.size() + b];
                        std::printf("| %g | %zu | %.1f%% | %.2f | %.1f%% |\n", kMargen[a],
                                    kZahlen[b], 100.0 * w[0] / m.versuche,
                                    static_cast<double>(w[1]) / m.versuche,
                                    100.0 * w[2] / m.versuche);
                    }
                std::printf("\n");
            }
            std::fflush(stdout);
        }
    }
    return 0;
}
