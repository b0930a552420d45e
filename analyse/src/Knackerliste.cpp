// The list of breakers, and what iterates it: the names, recognition, Knacke.
#include "Knackerliste.h"

#include "Knacker.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace analyse
{

// Each breaker's file defines its row's object.
#define KNACKER(art, fabrik) const Knacker& fabrik();
#include "Knackerliste.def"
#undef KNACKER

const std::vector<const Knacker*>& Knackerliste()
{
    static const std::vector<const Knacker*> liste = {
#define KNACKER(art, fabrik) &fabrik(),
#include "Knackerliste.def"
#undef KNACKER
    };
    return liste;
}

const Knacker* FindeKnacker(Methode methode)
{
    for (const Knacker* knacker : Knackerliste())
        if (knacker->Art() == methode)
            return knacker;
    return nullptr;
}

const Knacker* FindeKnacker(std::string_view kuerzel)
{
    for (const Knacker* knacker : Knackerliste())
        if (knacker->Kuerzel() == kuerzel)
            return knacker;
    return nullptr;
}

std::string_view Methodenkuerzel(Methode methode)
{
    const Knacker* knacker = FindeKnacker(methode);
    return knacker != nullptr ? knacker->Kuerzel() : "unbekannt";
}

std::optional<Methode> Methodencode(std::string_view kuerzel)
{
    if (kuerzel == "unbekannt")
        return Methode::Unbekannt;
    const Knacker* knacker = FindeKnacker(kuerzel);
    return knacker != nullptr ? std::optional<Methode>(knacker->Art()) : std::nullopt;
}

std::string_view Methodenname(Methode methode)
{
    const Knacker* knacker = FindeKnacker(methode);
    return knacker != nullptr ? knacker->Name() : "unbekannt";
}

namespace
{

// A list of whole numbers, one per non-empty line, as RSA writes it.
bool IstZahlenliste(const Zeilenliste& text)
{
    bool zahl = false;
    for (int32_t z = 0; z < text.Anzahl(); ++z)
    {
        const std::string zeile = text.Zeile(z);
        if (zeile.empty())
            continue;
        std::size_t i = zeile[0] == '-' ? 1 : 0;
        if (i == zeile.size())
            return false;
        for (; i < zeile.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(zeile[i])))
                return false;
        zahl = true;
    }
    return zahl;
}

// A run stopped before its end has not compared every rival: its answer may be right, but
// it is never sure (the rivals it skipped, the other methods recognition did not try). A run
// asked to stop before it returned counts as stopped, even if its breaker was done.
void NieSicherWennAbgebrochen(Ergebnis& ergebnis, const Optionen& optionen)
{
    if (optionen.abbrechen != nullptr && optionen.abbrechen->load())
        ergebnis.abgebrochen = true;
    if (ergebnis.abgebrochen && ergebnis.sicherheit == Sicherheit::Sicher)
        ergebnis.sicherheit = Sicherheit::Unsicher;
}

} // namespace

Textform Form(const Zeilenliste& text)
{
    Textform form;
    form.zahlenliste = IstZahlenliste(text);
    if (!form.zahlenliste)
        form.statistik = Zaehle(text);
    return form;
}

Zeilenpuffer Stichprobe(const Zeilenliste& text, bool& gekuerzt)
{
    Zeilenpuffer probe;
    gekuerzt = false;
    uint64_t buchstaben = 0, zeichen = 0;
    std::string ablage;
    const int32_t anzahl = text.Anzahl();
    int32_t z = 0;
    for (; z < anzahl; ++z)
    {
        if (buchstaben >= kStichprobeBuchstaben || zeichen >= kStichprobeZeichen)
            break;
        const std::string_view zeile = text.Lies(z, ablage);
        std::size_t ende = 0;
        for (; ende < zeile.size(); ++ende)
        {
            if (buchstaben >= kStichprobeBuchstaben || zeichen >= kStichprobeZeichen)
                break;
            buchstaben += intern::IstBuchstabe(static_cast<unsigned char>(zeile[ende])) ? 1U : 0U;
            ++zeichen;
        }
        probe.HaengeAn(zeile.substr(0, ende));
        if (ende < zeile.size())
        {
            // A prefix of the text: the key of a stream cipher stays in step.
            gekuerzt = true;
            return probe;
        }
    }
    gekuerzt = z < anzahl;
    // A number list: its first numbers, not its first characters.
    if (IstZahlenliste(probe))
    {
        Zeilenpuffer zahlen;
        int32_t genommen = 0;
        for (z = 0; z < anzahl && genommen < kStichprobeZahlen; ++z)
        {
            const std::string_view zeile = text.Lies(z, ablage);
            zahlen.HaengeAn(zeile);
            genommen += zeile.empty() ? 0 : 1;
        }
        gekuerzt = z < anzahl;
        return zahlen;
    }
    return probe;
}

namespace
{

// A result found on the beginning of a text, completed for the whole: the best candidate's
// plaintext is the engine's decryption of all of it, done once.
void Vervollstaendige(Ergebnis& ergebnis, const Zeilenliste& ganz, const Zeilenliste& probe)
{
    ergebnis.gekuerzt = true;
    ergebnis.untersucht = Zeichenzahl(probe);
    if (ergebnis.kandidaten.empty())
        return;
    ergebnis.kandidaten.front().klartext = Klartext(ganz, ergebnis);
    // A key letter's chain may run on past the lines searched.
    const int laenge = static_cast<int>(ergebnis.kandidaten.front().schluessel.size());
    for (auto& platz : ergebnis.plaetze)
        if (!platz.Frei())
            platz.stellen = Schleppnetzstellen(ganz, laenge, platz.position);
    if (!ergebnis.rsa)
        ergebnis.buchstaben = Zaehle(ganz).buchstaben;
}

// Which breakers recognition tries on a text of this form: a number list has one reading
// (the first RSA breaker that answers).
std::vector<const Knacker*> Bewerber(const Textform& form, const Optionen& optionen)
{
    std::vector<const Knacker*> bewerber;
    for (const Knacker* knacker : Knackerliste())
        if (knacker->Erkennung(form, optionen))
        {
            bewerber.push_back(knacker);
            if (form.zahlenliste)
                break;
        }
    return bewerber;
}

// Recognition's stages, cheap ones first: the shift; the alphabet searches (only on texts
// whose letters keep a language's shares); Vigenère; Schleppnetz, the costliest. Any other
// breaker (a number list's) runs in the first.
struct Stufe
{
    std::vector<std::size_t> bewerber;
};

std::vector<Stufe> Stufen(const std::vector<const Knacker*>& bewerber)
{
    std::vector<Stufe> stufen(4);
    for (std::size_t i = 0; i < bewerber.size(); ++i)
        switch (bewerber[i]->Art())
        {
        case Methode::Schluesselwort:
        case Methode::Substitution:
            stufen[1].bewerber.push_back(i);
            break;
        case Methode::Vigenere:
            stufen[2].bewerber.push_back(i);
            break;
        case Methode::Schleppnetz:
            stufen[3].bewerber.push_back(i);
            break;
        default:
            stufen[0].bewerber.push_back(i);
            break;
        }
    return stufen;
}

// From this many letters on a sure shift ends recognition (below it a shift may be sure by
// chance on an alphabet's text, and the alphabet searches run as well).
constexpr uint64_t kSichereVerschiebungAb = 100;
// Per letter, the language evidence of an answer that reads as the language's prose does
// (4.5 to 5.5 nats under its model); a reading half right shows about 2.
constexpr double kVolleSprachrate = 3.5;

// What the coincidence of the text's letters at a distance of each key length says.
struct Periodenbild
{
    // No key length up to maxLaenge leaves its columns with a language's letter shares.
    bool flach = false;
};

Periodenbild Perioden(const intern::Chiffretext& text, const Textform& form,
                      const Optionen& optionen)
{
    Periodenbild bild;
    const int maxLaenge = std::max(1, optionen.maxLaenge);
    if (form.zahlenliste ||
        form.statistik.buchstaben < intern::kSpaltenbuchstaben * static_cast<uint64_t>(maxLaenge))
        return bild;
    double hoechste = 0;
    for (const Laengenbeleg& beleg : intern::Laengenbelege(text, maxLaenge))
        hoechste = std::max(hoechste, beleg.koinzidenz);
    bild.flach = hoechste < intern::Spaltenschwelle();
    return bild;
}

bool Enthaelt(const std::vector<Methode>& methoden, Methode methode)
{
    return std::find(methoden.begin(), methoden.end(), methode) != methoden.end();
}

// Whether recognition may leave out `art` once the methods `sicher` of the earlier stages
// are sure and read as fully as the language's prose: only where no reading of `art` can
// then give another plaintext within the sure margin.
// - A sure shift reads the text as the language with one alphabet for all its letters: an
//   alphabet search could only find another plaintext by giving up letters that read as the
//   language, and a periodic key of two or more letters shifts its positions against each
//   other (Vigenère) or, Schleppnetz, subtracts letters of its own plaintext, both of which
//   take a text of the language to what reads like random letters.
// - The same holds for a sure alphabet against the periodic keys.
// - A sure Vigenère key: a Schleppnetz reading of another plaintext would make the text at
//   once a periodic shift of one text of the language and the sum of another with itself a
//   few places back; on more than a key's worth of letters only noise does both, and a key
//   letter's cost, ln 26, is what a free choice of its letters can buy at most.
// - Vigenère on a text long enough that every key length's columns hold kSpaltenbuchstaben
//   letters, none of which keeps a language's letter shares: whatever its key, a Vigenère
//   reading shifts each column as a whole, so its columns keep those flat shares too and no
//   length can read as the language.
bool Ueberspringe(Methode art, const std::vector<Methode>& sicher, const Textform& form,
                  const Periodenbild& periode)
{
    const bool verschiebung = Enthaelt(sicher, Methode::Caesar) && intern::Monoalphabetisch(form) &&
                              form.statistik.buchstaben >= kSichereVerschiebungAb;
    const bool alphabet =
        Enthaelt(sicher, Methode::Schluesselwort) || Enthaelt(sicher, Methode::Substitution);
    switch (art)
    {
    case Methode::Schluesselwort:
    case Methode::Substitution:
        return verschiebung;
    case Methode::Vigenere:
        return verschiebung || alphabet || periode.flach;
    case Methode::Schleppnetz:
        return verschiebung || alphabet || Enthaelt(sicher, Methode::Vigenere);
    default:
        return false;
    }
}

Erkennung ErkenneAufStichprobe(const Zeilenliste& chiffretext, const Optionen& optionen)
{
    Erkennung erkennung;
    const intern::Lauf lauf(optionen);
    const Textform form = Form(chiffretext);
    if (!form.zahlenliste && form.statistik.buchstaben == 0)
    {
        lauf.Melde(1);
        return erkennung;
    }
    const std::vector<const Knacker*> bewerber = Bewerber(form, optionen);
    if (bewerber.empty())
    {
        lauf.Melde(1);
        return erkennung;
    }
    // Each breaker's best answer, with the cost of its key, competes; they run in stages,
    // cheap ones first, those of a stage side by side, each reporting into its share of the
    // bar. A stage whose answer is sure leaves the later ones out where the text's form shows
    // that they cannot read another plaintext within the sure margin (see Ueberspringe).
    const intern::Chiffretext text(chiffretext);
    const std::vector<Stufe> stufen = Stufen(bewerber);
    double aufwand = 0;
    std::vector<std::pair<double, double>> bereiche(bewerber.size());
    for (const Stufe& stufe : stufen)
        for (const std::size_t i : stufe.bewerber)
        {
            bereiche[i] = {aufwand, aufwand + bewerber[i]->Aufwand(form)};
            aufwand += bewerber[i]->Aufwand(form);
        }
    for (auto& [von, bis] : bereiche)
    {
        von /= aufwand;
        bis /= aufwand;
    }
    const int faeden = intern::Faeden(optionen);
    std::vector<Ergebnis> ergebnisse(bewerber.size());
    std::vector<char> gelaufen(bewerber.size(), 0);
    auto fuehreAus = [&](const std::vector<std::size_t>& runde)
    {
        const int aussen = std::max(1, std::min(faeden, static_cast<int>(runde.size())));
        intern::Parallel(
            optionen, runde.size(), aussen,
            [&](std::size_t k)
            {
                const std::size_t i = runde[k];
                Optionen teil = optionen;
                // Rounded up: the parts of a stage seldom end together, and one left alone
                // then has the threads of those done.
                teil.faeden = std::max(1, (faeden + aussen - 1) / aussen);
                const auto [von, bis] = bereiche[i];
                if (optionen.fortschritt)
                    teil.fortschritt = [&lauf, von = von, bis = bis](double anteil)
                    { lauf.Melde(von + (bis - von) * anteil); };
                ergebnisse[i] = bewerber[i]->Knacke(chiffretext, teil);
                gelaufen[i] = 1;
            },
            [&](std::size_t k) { return bereiche[runde[k]]; });
    };
    const Periodenbild periode = Perioden(text, form, optionen);
    std::vector<Methode> sicher;
    for (const Stufe& stufe : stufen)
    {
        if (lauf.Abgebrochen() && &stufe != &stufen.front())
            break;
        std::vector<std::size_t> runde;
        for (const std::size_t i : stufe.bewerber)
            if (!Ueberspringe(bewerber[i]->Art(), sicher, form, periode))
                runde.push_back(i);
        fuehreAus(runde);
        // Only a sure answer that reads as fully as the language's prose leaves the later
        // stages out: a Schleppnetz text whose chains break at every blank reads half as
        // plaintext under a shift or a Vigenère key, enough to be sure among their readings.
        for (const std::size_t i : runde)
            if (ergebnisse[i].sicherheit == Sicherheit::Sicher && !ergebnisse[i].abgebrochen &&
                ergebnisse[i].sprachbeleg >= intern::NoetigerBeleg(text, kVolleSprachrate))
                sicher.push_back(ergebnisse[i].methode);
    }
    std::vector<std::size_t> liefen;
    for (std::size_t i = 0; i < bewerber.size(); ++i)
        if (gelaufen[i] != 0)
            liefen.push_back(i);
    if (liefen.empty())
    {
        erkennung.ergebnis.abgebrochen = true;
        NieSicherWennAbgebrochen(erkennung.ergebnis, optionen);
        lauf.Melde(1);
        return erkennung;
    }
    std::size_t bester = liefen.front();
    for (const std::size_t i : liefen)
        if (intern::Gesamt(ergebnisse[i], text) > intern::Gesamt(ergebnisse[bester], text) + 1e-9)
            bester = i;
    // Another method's reading of another plaintext close behind leaves the choice open.
    const double besterWert = intern::Gesamt(ergebnisse[bester], text);
    for (const std::size_t i : liefen)
    {
        if (ergebnisse[bester].kandidaten.empty())
            break;
        const Ergebnis& rivale = ergebnisse[i];
        if (i == bester || rivale.kandidaten.empty() ||
            rivale.kandidaten.front().klartext == ergebnisse[bester].kandidaten.front().klartext)
            continue;
        const double abstand = besterWert - intern::Gesamt(rivale, text);
        Ergebnis& gewaehlt = ergebnisse[bester];
        if (!(gewaehlt.vorsprung <= abstand))
            gewaehlt.vorsprung = abstand;
        if (abstand < intern::kSichereMarge && gewaehlt.sicherheit == Sicherheit::Sicher)
            gewaehlt.sicherheit = Sicherheit::Unsicher;
    }
    erkennung.ergebnis = std::move(ergebnisse[bester]);
    erkennung.methode = erkennung.ergebnis.methode;
    for (const auto& ergebnis : ergebnisse)
        erkennung.ergebnis.abgebrochen |= ergebnis.abgebrochen;
    erkennung.ergebnis.abgebrochen |= lauf.Abgebrochen();
    NieSicherWennAbgebrochen(erkennung.ergebnis, optionen);
    lauf.Melde(1);
    return erkennung;
}

} // namespace

Erkennung ErkenneMethode(const Zeilenliste& chiffretext, const Optionen& optionen)
{
    bool gekuerzt = false;
    const Zeilenpuffer probe = Stichprobe(chiffretext, gekuerzt);
    if (!gekuerzt)
        return ErkenneAufStichprobe(chiffretext, optionen);
    Erkennung erkennung = ErkenneAufStichprobe(probe, optionen);
    Vervollstaendige(erkennung.ergebnis, chiffretext, probe);
    return erkennung;
}

Ergebnis Knacke(const Zeilenliste& chiffretext, Methode methode, const Optionen& optionen)
{
    const Knacker* knacker = FindeKnacker(methode);
    if (knacker == nullptr)
        return ErkenneMethode(chiffretext, optionen).ergebnis;
    bool gekuerzt = false;
    const Zeilenpuffer probe = Stichprobe(chiffretext, gekuerzt);
    Ergebnis ergebnis = knacker->Knacke(gekuerzt ? probe : chiffretext, optionen);
    NieSicherWennAbgebrochen(ergebnis, optionen);
    if (gekuerzt)
        Vervollstaendige(ergebnis, chiffretext, probe);
    return ergebnis;
}

} // namespace analyse
