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
    // Each breaker's best answer, with the cost of its key, competes; they run side by side,
    // each reporting into its share of the bar. The keyword search, the costliest, comes in a
    // second round: a sure shift leaves it no alphabet to find, since any alphabet it could
    // find would give another plaintext than the shift's, which reads as the language (on
    // short texts a shift may be sure by chance: there the keyword search runs as well).
    const intern::Chiffretext text(chiffretext);
    std::vector<std::size_t> runde1, runde2;
    for (std::size_t i = 0; i < bewerber.size(); ++i)
        (bewerber[i]->Art() == Methode::Schluesselwort ? runde2 : runde1).push_back(i);
    double aufwand = 0;
    std::vector<std::pair<double, double>> bereiche(bewerber.size());
    for (const auto* runde : {&runde1, &runde2})
        for (const std::size_t i : *runde)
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
    auto fuehreAus = [&](const std::vector<std::size_t>& runde)
    {
        const int aussen = std::max(1, std::min(faeden, static_cast<int>(runde.size())));
        intern::Parallel(
            optionen, runde.size(), aussen,
            [&](std::size_t k)
            {
                const std::size_t i = runde[k];
                Optionen teil = optionen;
                teil.faeden = std::max(1, faeden / aussen);
                const auto [von, bis] = bereiche[i];
                if (optionen.fortschritt)
                    teil.fortschritt = [&lauf, von = von, bis = bis](double anteil)
                    { lauf.Melde(von + (bis - von) * anteil); };
                ergebnisse[i] = bewerber[i]->Knacke(chiffretext, teil);
            },
            [&](std::size_t k) { return bereiche[runde[k]]; });
    };
    fuehreAus(runde1);
    std::size_t vorn = 0;
    for (std::size_t i = 1; i < ergebnisse.size(); ++i)
        if (intern::Gesamt(ergebnisse[i], text) > intern::Gesamt(ergebnisse[vorn], text) + 1e-9)
            vorn = i;
    const bool sichereVerschiebung = ergebnisse[vorn].methode == Methode::Caesar &&
                                     ergebnisse[vorn].sicherheit == Sicherheit::Sicher &&
                                     intern::Monoalphabetisch(form) &&
                                     form.statistik.buchstaben >= 200;
    if (!sichereVerschiebung && !lauf.Abgebrochen())
        fuehreAus(runde2);
    std::size_t bester = 0;
    for (std::size_t i = 1; i < ergebnisse.size(); ++i)
        if (intern::Gesamt(ergebnisse[i], text) > intern::Gesamt(ergebnisse[bester], text) + 1e-9)
            bester = i;
    // Another method's reading of another plaintext close behind leaves the choice open.
    const double besterWert = intern::Gesamt(ergebnisse[bester], text);
    for (std::size_t i = 0; i < ergebnisse.size() && !ergebnisse[bester].kandidaten.empty(); ++i)
    {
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
