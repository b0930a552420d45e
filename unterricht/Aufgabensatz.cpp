#include "Aufgabensatz.h"

#include "Pruefcode.h"
#include "Texte.h"
#include "U_Chiffre.h"
#include "Verfahren.h"
#include "Zeilenpuffer.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <numeric>
#include <set>
#include <thread>

namespace unterricht
{
namespace
{

// SplitMix64: the same numbers on every machine and library, which the seed promises.
class Zufall
{
public:
    explicit Zufall(uint64_t saat) : zustand_(saat) {}
    template <class... T> Zufall(uint64_t saat, T... weitere) : zustand_(saat)
    {
        ((zustand_ = Mische(zustand_ ^ static_cast<uint64_t>(weitere))), ...);
    }

    uint64_t Naechste()
    {
        zustand_ += 0x9E3779B97F4A7C15ull;
        return Mische(zustand_);
    }
    // 0 <= result < n, for n > 0; the bias of the remainder is far below anything visible.
    std::size_t Unter(std::size_t n) { return static_cast<std::size_t>(Naechste() % n); }

    template <class T> void Mische(std::vector<T>& werte)
    {
        for (std::size_t i = werte.size(); i > 1; --i)
            std::swap(werte[i - 1], werte[Unter(i)]);
    }

private:
    static uint64_t Mische(uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t zustand_;
};

struct Arteintrag
{
    Art art;
    const char* kuerzel;
    const char16_t* titel;
};
constexpr Arteintrag kArten[] = {
    {Art::Verschluesseln, "verschluesseln", u"Verschlüsseln"},
    {Art::Entschluesseln, "entschluesseln", u"Entschlüsseln"},
    {Art::Knacken, "knacken", u"Knacken"},
    {Art::RSASchluessel, "schluessel", u"RSA-Schlüssel berechnen"},
};

bool Polyalphabetisch(Verfahren v)
{
    return v == Verfahren::Vigenere || v == Verfahren::Schleppnetz;
}

// ---- The engine ------------------------------------------------------------------------

// Every exercise is the engine's: the cipher's own row of the list runs it.
std::vector<std::string> Lauf(Verfahren v, bool chiffrieren, const std::string& schluessel,
                              const std::vector<std::string>& zeilen)
{
    const Zeilenpuffer quelle(zeilen);
    Zeilenpuffer ziel;
    verfahren::Wandle(verfahren::Finde(v),
                      chiffrieren ? verfahren::Richtung::Chiffrieren
                                  : verfahren::Richtung::Dechiffrieren,
                      quelle, ziel, schluessel);
    return ziel.Zeilen();
}

std::string Zeile(const std::vector<std::string>& zeilen)
{
    return zeilen.empty() ? std::string() : zeilen.front();
}

std::string Verbunden(const std::vector<std::string>& zeilen, char trenner)
{
    std::string text;
    for (const std::string& zeile : zeilen)
    {
        if (!text.empty())
            text.push_back(trenner);
        text.append(zeile);
    }
    return text;
}

// ---- Keys ------------------------------------------------------------------------------

// The keys of one task kind, shuffled; pupil i takes the ones at i, i + N, i + 2N, ..., so
// no two pupils share a key as long as there are keys enough.
class Schluesselvorrat
{
public:
    Schluesselvorrat(std::vector<std::string> schluessel, std::size_t schueler)
        : schluessel_(std::move(schluessel)), schueler_(schueler)
    {
    }
    std::size_t Anzahl() const { return schluessel_.size(); }
    // The j-th key of pupil i; nothing once the pupil's own share is used up (when there are
    // fewer keys than pupils, the keys go round and neighbours on the list still differ).
    std::optional<std::string> Schluessel(std::size_t i, std::size_t j) const
    {
        const std::size_t stelle = i + j * schueler_;
        if (stelle < schluessel_.size())
            return schluessel_[stelle];
        if (schluessel_.size() < schueler_ && j == 0)
            return schluessel_[i % schluessel_.size()];
        return std::nullopt;
    }

private:
    std::vector<std::string> schluessel_;
    std::size_t schueler_;
};

std::vector<std::string> Woerter(std::size_t mindestens, std::size_t hoechstens)
{
    std::vector<std::string> woerter;
    std::set<std::string> gesehen;
    for (const QString& wort : Schluesselwoerter())
    {
        std::string w = NurBuchstaben(wort);
        if (w.size() >= mindestens && w.size() <= hoechstens && gesehen.insert(w).second)
            woerter.push_back(std::move(w));
    }
    return woerter;
}

bool IstPrimzahl(int32_t n)
{
    if (n < 2)
        return false;
    for (int32_t t = 2; t * t <= n; ++t)
        if (n % t == 0)
            return false;
    return true;
}

// "p,q,e" triples whose keys give every character back, small enough for a calculator.
std::vector<std::string> RSATripel()
{
    std::vector<int32_t> primzahlen;
    for (int32_t z = 11; z < 90; ++z)
        if (IstPrimzahl(z))
            primzahlen.push_back(z);
    std::vector<std::string> tripel;
    for (std::size_t a = 0; a < primzahlen.size(); ++a)
        for (std::size_t b = a + 1; b < primzahlen.size(); ++b)
        {
            const int32_t p = primzahlen[a];
            const int32_t q = primzahlen[b];
            if (p * q < 256 || p * q > 4000)
                continue;
            for (const int32_t e : {3, 5, 7, 11, 13, 17})
            {
                int32_t n = 0;
                int32_t d = 0;
                Chiffre::ErzeugeRSASchluessel(p, q, e, n, d);
                // e = d would give the private key away with the public one.
                if (d != e && PruefeRSASchluessel(p, q, e, n, d) == RSASchluesselMangel::Keiner)
                    tripel.push_back(std::to_string(p) + "," + std::to_string(q) + "," +
                                     std::to_string(e));
            }
        }
    return tripel;
}

std::vector<std::string> Schluesselkandidaten(const Aufgabenart& art, std::size_t schueler,
                                              Zufall& zufall)
{
    std::vector<std::string> schluessel;
    switch (art.verfahren)
    {
    case Verfahren::Caesar:
        for (int s = 1; s <= 25; ++s)
            schluessel.push_back(std::to_string(s));
        break;
    case Verfahren::Schluesselwort:
    {
        // Keywords that give the same alphabet are one key.
        std::set<std::string> alphabete;
        for (std::string& wort : Woerter(4, 12))
            if (alphabete.insert(BildeSchluesselalphabet(wort)).second)
                schluessel.push_back(std::move(wort));
        break;
    }
    case Verfahren::Vigenere:
    case Verfahren::Schleppnetz:
    {
        // Short keywords by hand; to break, a little longer.
        const bool knacken = art.art == Art::Knacken;
        schluessel = Woerter(knacken ? 4 : 3, knacken ? 8 : 6);
        break;
    }
    case Verfahren::RSA:
        schluessel = RSATripel();
        break;
    default:
        // A cipher without choices of its own here: keys after its key form.
        switch (verfahren::Finde(art.verfahren).form)
        {
        case verfahren::Schluesselform::Ganzzahl:
            for (int s = 1; s <= 25; ++s)
                schluessel.push_back(std::to_string(s));
            break;
        case verfahren::Schluesselform::Wort:
            schluessel = Woerter(4, 8);
            break;
        case verfahren::Schluesselform::Zahlenpaar:
            schluessel = RSATripel();
            break;
        }
        break;
    }
    zufall.Mische(schluessel);
    // A large class gets made-up keywords beyond the list, three keys for every pupil.
    if (Polyalphabetisch(art.verfahren))
    {
        std::set<std::string> vorhanden(schluessel.begin(), schluessel.end());
        while (schluessel.size() < 3 * schueler)
        {
            std::string wort;
            const std::size_t laenge = 4 + zufall.Unter(3);
            for (std::size_t k = 0; k < laenge; ++k)
                wort.push_back(static_cast<char>('A' + zufall.Unter(26)));
            if (vorhanden.insert(wort).second)
                schluessel.push_back(wort);
        }
    }
    return schluessel;
}

// ---- Texts -----------------------------------------------------------------------------

// How many letters a text needs: a sentence or two by hand, more for the breaker (by hand
// the pupils need as much as the breaker does).
std::size_t Mindestbuchstaben(const Aufgabenart& art)
{
    if (art.art != Art::Knacken)
        return 25;
    std::size_t buchstaben = 0;
    switch (art.verfahren)
    {
    case Verfahren::Caesar:
        buchstaben = 60;
        break;
    case Verfahren::Schluesselwort:
        buchstaben = 170;
        break;
    case Verfahren::Vigenere:
        buchstaben = 130;
        break;
    case Verfahren::Schleppnetz:
        buchstaben = 150;
        break;
    case Verfahren::RSA:
        break;
    default:
        buchstaben = 150;
        break;
    }
    // Without the method named the breaker must first tell the cipher.
    return art.hinweise.methode ? buchstaben : buchstaben + 30;
}

struct Textvorrat
{
    std::vector<std::string> texte; // normalised, with blanks
    std::vector<std::size_t> reihenfolge;

    // Texts from consecutive entries of the shuffled order until there are letters enough.
    std::string Text(std::size_t start, std::size_t mindestens) const
    {
        std::string text;
        std::size_t buchstaben = 0;
        for (std::size_t k = 0; k < reihenfolge.size() && buchstaben < mindestens; ++k)
        {
            const std::string& teil = texte[reihenfolge[(start + k) % reihenfolge.size()]];
            if (!text.empty())
                text.push_back(' ');
            text.append(teil);
            buchstaben += static_cast<std::size_t>(
                std::count_if(teil.begin(), teil.end(), [](char c) { return c != ' '; }));
        }
        return buchstaben >= mindestens ? text : std::string();
    }
};

std::vector<std::string> Woerter(const std::string& text)
{
    std::vector<std::string> woerter;
    std::string wort;
    for (const char c : text + ' ')
    {
        if (c != ' ')
            wort.push_back(c);
        else if (!wort.empty())
            woerter.push_back(std::exchange(wort, {}));
    }
    return woerter;
}

std::string Kribbe(const std::string& klartext, Zufall& zufall)
{
    std::vector<std::string> lange;
    std::string laengstes;
    for (std::string& wort : Woerter(klartext))
    {
        if (wort.size() > laengstes.size())
            laengstes = wort;
        if (wort.size() >= 5)
            lange.push_back(std::move(wort));
    }
    return lange.empty() ? laengstes : lange[zufall.Unter(lange.size())];
}

// ---- One task --------------------------------------------------------------------------

analyse::Methode Methode(Verfahren v)
{
    return analyse::Methodencode(verfahren::Finde(v).kurzname).value_or(analyse::Methode::RSA);
}

// The breaker as the pupil meets the task: told the method only when the sheet names it, and
// told the key's length, the longest length to try set to it (as in the Knacken window).
std::optional<analyse::Ergebnis> KnackeSicher(const Aufgabe& aufgabe)
{
    const Zeilenpuffer text(std::vector<std::string>{aufgabe.chiffretext});
    analyse::Optionen optionen;
    optionen.sprache = analyse::Sprache::Deutsch;
    if (aufgabe.art.hinweise.laenge && Polyalphabetisch(aufgabe.art.verfahren))
        optionen.maxLaenge = static_cast<int>(aufgabe.schluessel.size());
    const analyse::Methode erwartet = Methode(aufgabe.art.verfahren);
    analyse::Ergebnis ergebnis = analyse::Knacke(
        text, aufgabe.art.hinweise.methode ? erwartet : analyse::Methode::Unbekannt, optionen);
    if (ergebnis.methode != erwartet || ergebnis.sicherheit != analyse::Sicherheit::Sicher ||
        ergebnis.kandidaten.empty() ||
        ergebnis.kandidaten.front().klartext != std::vector<std::string>{aufgabe.klartext})
        return std::nullopt;
    return ergebnis;
}

Aufgabe BaueBuchstabenaufgabe(const Aufgabenart& art, const std::string& schluessel,
                              std::string text)
{
    Aufgabe aufgabe;
    aufgabe.art = art;
    aufgabe.schluessel = schluessel;
    if (Polyalphabetisch(art.verfahren))
        std::erase(text, ' ');
    aufgabe.klartext = text;
    aufgabe.chiffretext = Zeile(Lauf(art.verfahren, true, schluessel, {text}));
    aufgabe.loesung = art.art == Art::Verschluesseln ? aufgabe.chiffretext : aufgabe.klartext;
    return aufgabe;
}

Aufgabe BaueRSAAufgabe(const Aufgabenart& art, const std::string& tripel, const std::string& wort)
{
    const std::size_t komma = tripel.find(',');
    const int32_t p = LiesGanzzahl(tripel.substr(0, komma));
    int32_t q = 0;
    int32_t e = 0;
    LiesZahlenpaar(tripel.substr(komma + 1), q, e);

    RSAAufgabe rsa;
    rsa.p = p;
    rsa.q = q;
    rsa.e = e;
    Chiffre::ErzeugeRSASchluessel(p, q, e, rsa.n, rsa.d);
    rsa.phi = (p - 1) * (q - 1);
    rsa.herleitung = erklaerung::ErklaereSchluessel(p, q, e);
    const std::string oeffentlich = std::to_string(e) + "," + std::to_string(rsa.n);
    const std::string privat = std::to_string(rsa.d) + "," + std::to_string(rsa.n);
    const std::vector<std::string> zahlen = Lauf(Verfahren::RSA, true, oeffentlich, {wort});
    for (const std::string& zahl : zahlen)
        rsa.zahlen.push_back(LiesGanzzahl(zahl));

    Aufgabe aufgabe;
    aufgabe.art = art;
    aufgabe.klartext = wort;
    aufgabe.chiffretext = Verbunden(zahlen, '\n');
    aufgabe.schluessel = art.art == Art::Verschluesseln ? oeffentlich : privat;
    aufgabe.loesung = art.art == Art::Verschluesseln ? Verbunden(zahlen, ' ') : wort;
    aufgabe.rsa = std::move(rsa);
    return aufgabe;
}

// Everything the pupils share for one task kind: keys and texts, both in the seed's order.
struct Vorbereitung
{
    Aufgabenart art;
    std::size_t nummer = 0; // the kind's place in the list
    Schluesselvorrat schluessel;
    Textvorrat texte;
    std::vector<std::string> woerter; // RSA: the words to decrypt
};

constexpr std::size_t kTexteJeSchluessel = 6;
constexpr std::size_t kSchluesselJeSchueler = 4;

Aufgabe BaueAufgabe(const Vorbereitung& v, std::size_t schueler, std::size_t anzahl, uint64_t saat)
{
    Zufall zufall(saat, v.nummer, schueler, 0x4B52ull);
    const auto salz = static_cast<unsigned>(zufall.Unter(16));
    const std::size_t mindestens = Mindestbuchstaben(v.art);
    Aufgabe aufgabe;
    if (v.art.verfahren == Verfahren::RSA)
    {
        const std::optional<std::string> tripel = v.schluessel.Schluessel(schueler, 0);
        const std::string& wort = v.woerter[schueler % v.woerter.size()];
        aufgabe = BaueRSAAufgabe(v.art, *tripel, wort);
    }
    else
    {
        bool gefunden = false;
        int versuche = 0;
        for (std::size_t j = 0; j < kSchluesselJeSchueler && !gefunden; ++j)
        {
            const std::optional<std::string> schluessel = v.schluessel.Schluessel(schueler, j);
            if (!schluessel)
                break;
            for (std::size_t t = 0; t < kTexteJeSchluessel && !gefunden; ++t)
            {
                const std::size_t start = schueler + (j * kTexteJeSchluessel + t) * anzahl;
                std::string text = v.texte.Text(start, mindestens);
                if (text.empty())
                    throw Eingabefehler("Die Texte sind zu kurz für die Aufgabe »" +
                                        Titel(v.art).toStdString() + "«: nötig sind " +
                                        std::to_string(mindestens) + " Buchstaben.");
                ++versuche;
                aufgabe = BaueBuchstabenaufgabe(v.art, *schluessel, std::move(text));
                if (v.art.art != Art::Knacken)
                    gefunden = true;
                else if (std::optional<analyse::Ergebnis> beleg = KnackeSicher(aufgabe))
                {
                    aufgabe.beleg = std::move(beleg);
                    gefunden = true;
                }
            }
        }
        if (!gefunden)
            throw Eingabefehler("Für die Aufgabe »" + Titel(v.art).toStdString() +
                                "« ließ sich kein Text finden, den das Programm sicher knackt; "
                                "längere Texte oder der Hinweis auf das Verfahren helfen.");
        aufgabe.versuche = versuche;
    }
    if (v.art.hinweise.wort)
        aufgabe.kribbe = Kribbe(Normalisiere(QString::fromStdString(aufgabe.klartext)), zufall);
    // Polyalphabetic texts lose their blanks; the crib comes from the text with them.
    aufgabe.pruefcode = Pruefcode(
        QString::fromStdString(aufgabe.loesung),
        v.art.verfahren == Verfahren::RSA ? Vergleich::Genau : Vergleich::Buchstaben, salz);
    return aufgabe;
}

void PruefeArt(const Aufgabenart& art)
{
    const bool rsa = art.verfahren == Verfahren::RSA;
    if (rsa && art.art == Art::Knacken)
        throw Eingabefehler("RSA-Aufgaben lassen sich hier nicht knacken; »rsa:schluessel« "
                            "gibt p, q und e vor.");
    if (!rsa && art.art == Art::RSASchluessel)
        throw Eingabefehler("Die Aufgabe »schluessel« gibt es nur für RSA.");
}

} // namespace

QString Verfahrenskuerzel(Verfahren v)
{
    const std::string_view kurz = verfahren::Finde(v).kurzname;
    return QString::fromUtf8(kurz.data(), static_cast<qsizetype>(kurz.size()));
}

QString Verfahrensname(Verfahren v)
{
    const std::string_view name = verfahren::Finde(v).name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

Aufgabenart LiesAufgabenart(const QString& text)
{
    const QStringList teile = text.trimmed().toLower().split(u':');
    auto fehler = [&](const QString& grund)
    { return Eingabefehler(QStringLiteral("Aufgabe »%1«: %2").arg(text, grund).toStdString()); };
    if (teile.size() < 2 || teile.size() > 3)
        throw fehler(QStringLiteral("erwartet wird VERFAHREN:ART[:HINWEISE]"));
    Aufgabenart art;
    const verfahren::Beschreibung* gewaehlt = verfahren::FindeKurzname(teile[0].toStdString());
    if (!gewaehlt)
        throw fehler(QStringLiteral("unbekanntes Verfahren »%1«").arg(teile[0]));
    art.verfahren = gewaehlt->kennung;
    bool gefunden = false;
    for (const auto& a : kArten)
        if (teile[1] == QLatin1StringView(a.kuerzel))
            art.art = a.art, gefunden = true;
    if (!gefunden)
        throw fehler(QStringLiteral("unbekannte Art »%1« (verschluesseln, entschluesseln, "
                                    "knacken, schluessel)")
                         .arg(teile[1]));
    if (teile.size() == 3)
    {
        if (art.art != Art::Knacken)
            throw fehler(QStringLiteral("Hinweise gibt es nur beim Knacken"));
        for (const QString& hinweis : teile[2].split(u',', Qt::SkipEmptyParts))
        {
            if (hinweis == u"methode")
                art.hinweise.methode = true;
            else if (hinweis == u"laenge")
                art.hinweise.laenge = true;
            else if (hinweis == u"wort")
                art.hinweise.wort = true;
            else
                throw fehler(QStringLiteral("unbekannter Hinweis »%1« (methode, laenge, wort)")
                                 .arg(hinweis));
        }
    }
    try
    {
        PruefeArt(art);
    }
    catch (const Eingabefehler& e)
    {
        throw fehler(QString::fromUtf8(e.what()));
    }
    return art;
}

QString Kuerzel(const Aufgabenart& art)
{
    QString text = Verfahrenskuerzel(art.verfahren);
    for (const auto& a : kArten)
        if (a.art == art.art)
            text.append(u':').append(QLatin1StringView(a.kuerzel));
    QStringList hinweise;
    if (art.hinweise.methode)
        hinweise.append(QStringLiteral("methode"));
    if (art.hinweise.laenge)
        hinweise.append(QStringLiteral("laenge"));
    if (art.hinweise.wort)
        hinweise.append(QStringLiteral("wort"));
    if (!hinweise.isEmpty())
        text.append(u':').append(hinweise.join(u','));
    return text;
}

QString Titel(const Aufgabenart& art)
{
    QString titel;
    for (const auto& a : kArten)
        if (a.art == art.art)
            titel = QString::fromUtf16(a.titel);
    if (art.art == Art::RSASchluessel)
        return titel;
    // A text to break does not say its cipher unless the hint does.
    if (art.art == Art::Knacken && !art.hinweise.methode)
        return titel;
    return titel + QStringLiteral(": ") + Verfahrensname(art.verfahren);
}

std::string InGruppen(const std::string& text, int gruppe)
{
    std::string ergebnis;
    int zaehler = 0;
    for (const char c : text)
    {
        if (c == ' ')
            continue;
        if (zaehler > 0 && zaehler % gruppe == 0)
            ergebnis.push_back(' ');
        ergebnis.push_back(c);
        ++zaehler;
    }
    return ergebnis;
}

std::string Entschluessele(const Aufgabe& aufgabe)
{
    if (aufgabe.rsa)
    {
        std::vector<std::string> zeilen;
        for (const int32_t zahl : aufgabe.rsa->zahlen)
            zeilen.push_back(SchreibeGanzzahl(zahl));
        const std::string privat =
            std::to_string(aufgabe.rsa->d) + "," + std::to_string(aufgabe.rsa->n);
        return Verbunden(Lauf(Verfahren::RSA, false, privat, zeilen), '\n');
    }
    return Zeile(Lauf(aufgabe.art.verfahren, false, aufgabe.schluessel, {aufgabe.chiffretext}));
}

Satz ErzeugeSatz(const Einstellungen& einstellungen)
{
    if (einstellungen.namen.isEmpty())
        throw Eingabefehler("Es fehlen die Schüler: eine Namensliste oder eine Anzahl.");
    if (einstellungen.arten.empty())
        throw Eingabefehler("Es fehlen die Aufgaben, z. B. »caesar:entschluesseln«.");
    for (const Aufgabenart& art : einstellungen.arten)
        PruefeArt(art);

    const auto anzahl = static_cast<std::size_t>(einstellungen.namen.size());
    std::vector<std::string> texte;
    for (const QString& text : einstellungen.texte.isEmpty() ? Saetze() : einstellungen.texte)
    {
        std::string normal = Normalisiere(text);
        if (!normal.empty())
            texte.push_back(std::move(normal));
    }
    if (texte.empty())
        throw Eingabefehler("Die Texte enthalten keinen Buchstaben.");

    std::vector<Vorbereitung> vorbereitungen;
    for (std::size_t k = 0; k < einstellungen.arten.size(); ++k)
    {
        const Aufgabenart& art = einstellungen.arten[k];
        Zufall zufall(einstellungen.saat, k, 0x5348ull);
        Vorbereitung v{art,
                       k,
                       Schluesselvorrat(Schluesselkandidaten(art, anzahl, zufall), anzahl),
                       Textvorrat{texte, {}},
                       {}};
        v.texte.reihenfolge.resize(texte.size());
        std::iota(v.texte.reihenfolge.begin(), v.texte.reihenfolge.end(), std::size_t{0});
        zufall.Mische(v.texte.reihenfolge);
        if (art.verfahren == Verfahren::RSA)
        {
            v.woerter = Woerter(4, 6);
            zufall.Mische(v.woerter);
        }
        vorbereitungen.push_back(std::move(v));
    }

    Satz satz;
    satz.einstellungen = einstellungen;
    satz.blaetter.resize(anzahl);
    const std::size_t arten = vorbereitungen.size();
    for (std::size_t i = 0; i < anzahl; ++i)
    {
        satz.blaetter[i].name = einstellungen.namen[static_cast<qsizetype>(i)];
        satz.blaetter[i].aufgaben.resize(arten);
    }
    // One task a piece of work: the tasks to break cost far more than the others, and
    // taking them one by one keeps every thread busy to the end.
    const std::size_t stuecke = anzahl * arten;
    std::vector<std::exception_ptr> fehler(stuecke);
    std::atomic<std::size_t> naechstes{0};
    auto arbeite = [&]
    {
        for (std::size_t k = naechstes++; k < stuecke; k = naechstes++)
        {
            const std::size_t i = k / arten;
            const std::size_t art = k % arten;
            try
            {
                satz.blaetter[i].aufgaben[art] =
                    BaueAufgabe(vorbereitungen[art], i, anzahl, einstellungen.saat);
            }
            catch (...)
            {
                fehler[k] = std::current_exception();
            }
        }
    };
    unsigned faeden = einstellungen.faeden > 0
                          ? static_cast<unsigned>(einstellungen.faeden)
                          : std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    faeden = static_cast<unsigned>(std::min<std::size_t>(faeden, stuecke));
    std::vector<std::thread> arbeiter;
    for (unsigned f = 1; f < faeden; ++f)
        arbeiter.emplace_back(arbeite);
    arbeite();
    for (std::thread& t : arbeiter)
        t.join();
    for (const std::exception_ptr& f : fehler)
        if (f)
            std::rethrow_exception(f);
    return satz;
}

} // namespace unterricht
