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
// it is never sure (the rivals it skipped, the other methods recognition did not try).
void NieSicherWennAbgebrochen(Ergebnis& ergebnis)
{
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

Erkennung ErkenneMethode(const Zeilenliste& chiffretext, const Optionen& optionen)
{
    Erkennung erkennung;
    const intern::Lauf lauf(optionen);
    const Textform form = Form(chiffretext);
    if (!form.zahlenliste && form.statistik.buchstaben == 0)
    {
        lauf.Melde(1);
        return erkennung;
    }
    std::vector<const Knacker*> bewerber;
    double aufwand = 0;
    for (const Knacker* knacker : Knackerliste())
        if (knacker->Erkennung(form, optionen))
        {
            bewerber.push_back(knacker);
            aufwand += knacker->Aufwand(form);
            // A number list has one reading: the first RSA breaker that answers.
            if (form.zahlenliste)
                break;
        }
    if (bewerber.empty())
    {
        lauf.Melde(1);
        return erkennung;
    }
    // Each breaker's best answer, with the cost of its key, competes; each reports into its
    // share of the bar.
    const intern::Chiffretext text(chiffretext);
    std::vector<Ergebnis> ergebnisse;
    double getan = 0;
    for (const Knacker* knacker : bewerber)
    {
        Optionen teil = optionen;
        const double von = getan / aufwand;
        getan += knacker->Aufwand(form);
        const double bis = getan / aufwand;
        if (optionen.fortschritt)
            teil.fortschritt = [&lauf, von, bis](double anteil)
            { lauf.Melde(von + (bis - von) * anteil); };
        ergebnisse.push_back(knacker->Knacke(chiffretext, teil));
        if (lauf.Abgebrochen())
            break;
    }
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
    NieSicherWennAbgebrochen(erkennung.ergebnis);
    lauf.Melde(1);
    return erkennung;
}

Ergebnis Knacke(const Zeilenliste& chiffretext, Methode methode, const Optionen& optionen)
{
    if (const Knacker* knacker = FindeKnacker(methode))
    {
        Ergebnis ergebnis = knacker->Knacke(chiffretext, optionen);
        NieSicherWennAbgebrochen(ergebnis);
        return ergebnis;
    }
    return ErkenneMethode(chiffretext, optionen).ergebnis;
}

} // namespace analyse
