// The letter ciphers of the engine's list on arbitrary text and key. Input bytes: one
// selector byte (bits 0-1 and 3-7 the letter cipher, in the list's order, bit 2 set to
// decrypt first), then the key as the cipher's form takes it (Schluesselantwort.h: four
// bytes for a shift, a length byte and that many bytes for a keyword); the rest is the text.
//
// Either direction followed by the other gives the text back in capitals. Each one keeps
// the line count and every line's length, turns letters into 'A'..'Z', leaves every other
// byte where it was, and gives what the reference model gives. A key that the cipher
// refuses (the model's Abgelehnt) fails with exactly the model's message in both
// directions and leaves the target as it was.
#include "../Referenzmodell.h"
#include "FuzzEingabe.h"
#include "Schluesselantwort.h"
#include "U_Chiffre.h"
#include "Verfahren.h"
#include "Zeilenpuffer.h"

#include <optional>
#include <vector>

namespace
{

using Zeilen = std::vector<std::string>;
using verfahren::Beschreibung;
using verfahren::Richtung;

const std::vector<const Beschreibung*>& Buchstabenverfahren()
{
    static const std::vector<const Beschreibung*> liste = []
    {
        std::vector<const Beschreibung*> auswahl;
        for (const Beschreibung* v : verfahren::Alle())
            if (v->buchstabenchiffre)
                auswahl.push_back(v);
        return auswahl;
    }();
    return liste;
}

const char* Name(Richtung richtung)
{
    return richtung == Richtung::Chiffrieren ? "encryption" : "decryption";
}

// A target that already holds lines, so that a missing clear shows.
const Zeilen altesZiel = {"old", "", "content"};

struct Fall
{
    const Beschreibung& v;
    std::string antwort;
    std::string name;
};

// The model's result, or the message of the key it refuses.
struct Modellergebnis
{
    Zeilen zeilen;
    std::optional<std::string> abgelehnt;
};

std::optional<Modellergebnis> Modell(const Fall& f, Richtung richtung, const Zeilen& text)
{
    const referenz::Modell modell = referenz::Finde(f.v.kurzname);
    if (modell == nullptr)
        return std::nullopt;
    const verfahren::Schluessel s = verfahren::LiesSchluessel(f.v.form, f.antwort);
    Modellergebnis ergebnis;
    try
    {
        ergebnis.zeilen = modell(text, s.zahl, s.wort, richtung == Richtung::Chiffrieren);
    }
    catch (const referenz::Abgelehnt& abgelehnt)
    {
        ergebnis.abgelehnt = abgelehnt.meldung;
    }
    return ergebnis;
}

// The direction's result, or the message it failed with; the target is checked either way.
std::optional<Zeilen> Wende(const Fall& f, Richtung richtung, const Zeilen& eingabe,
                            std::optional<std::string>& fehler)
{
    const Zeilenpuffer quelle(eingabe);
    Zeilenpuffer ziel(altesZiel);
    try
    {
        verfahren::Wandle(f.v, richtung, quelle, ziel, f.antwort);
    }
    catch (const ChiffreFehler& meldung)
    {
        fehler = meldung.Meldung();
        if (ziel.Zeilen() != altesZiel)
            Verstoss(f.name + " " + Name(richtung) + " changed the target before failing");
        return std::nullopt;
    }
    const Zeilen& ergebnis = ziel.Zeilen();
    const std::string wo = f.name + " " + Name(richtung);
    if (ergebnis.size() != eingabe.size())
        Verstoss(wo + ": " + std::to_string(eingabe.size()) + " lines became " +
                 std::to_string(ergebnis.size()));
    for (std::size_t i = 0; i < eingabe.size(); ++i)
    {
        const std::string& vorher = eingabe[i];
        const std::string& nachher = ergebnis[i];
        if (nachher.size() != vorher.size())
            Verstoss(wo + ": line " + std::to_string(i) + " " + Zeige(vorher) + " became " +
                     Zeige(nachher));
        for (std::size_t j = 0; j < vorher.size(); ++j)
        {
            const char c = vorher[j];
            const bool buchstabe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            const bool gut =
                buchstabe ? nachher[j] >= 'A' && nachher[j] <= 'Z' : nachher[j] == vorher[j];
            if (!gut)
                Verstoss(wo + ": line " + std::to_string(i) + " position " + std::to_string(j) +
                         ": " + Zeige(vorher) + " became " + Zeige(nachher));
        }
    }
    return ergebnis;
}

// One direction against the model; nullopt when the key was refused, as the model says.
std::optional<Zeilen> Pruefe(const Fall& f, Richtung richtung, const Zeilen& eingabe)
{
    std::optional<std::string> fehler;
    std::optional<Zeilen> ergebnis = Wende(f, richtung, eingabe, fehler);
    const std::optional<Modellergebnis> modell = Modell(f, richtung, eingabe);
    const std::string wo = f.name + " " + Name(richtung);
    if (!modell)
    {
        // A cipher without a model may refuse a key, but only one that it refuses both ways.
        if (fehler)
        {
            std::optional<std::string> andere;
            Wende(f,
                  richtung == Richtung::Chiffrieren ? Richtung::Dechiffrieren
                                                    : Richtung::Chiffrieren,
                  eingabe, andere);
            if (andere != fehler)
                Verstoss(wo + " failed with " + Zeige(*fehler) + ", the other way with " +
                         Zeige(andere.value_or("nothing")));
        }
        return ergebnis;
    }
    if (fehler != modell->abgelehnt)
        Verstoss(wo + " failed with " + Zeige(fehler.value_or("nothing")) + " instead of " +
                 Zeige(modell->abgelehnt.value_or("nothing")));
    if (ergebnis && *ergebnis != modell->zeilen)
        Verstoss(wo + " differs from the reference model");
    return ergebnis;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, std::size_t groesse)
{
    FuzzEingabe eingabe(daten, groesse);
    const uint8_t auswahl = eingabe.Byte();
    const auto& liste = Buchstabenverfahren();
    const Beschreibung& v =
        *liste[(static_cast<std::size_t>(auswahl >> 3) * 4 + (auswahl & 3u)) % liste.size()];
    const bool dechiffriereZuerst = (auswahl & 4) != 0;
    std::string antwort = Schluesselantwort(eingabe, v.form);
    const Fall f{v, antwort, std::string(v.kurzname) + " " + Zeige(antwort)};
    const Zeilen text = eingabe.RestAlsZeilen();

    const Richtung hin = dechiffriereZuerst ? Richtung::Dechiffrieren : Richtung::Chiffrieren;
    const Richtung zurueck = dechiffriereZuerst ? Richtung::Chiffrieren : Richtung::Dechiffrieren;
    const std::optional<Zeilen> zwischen = Pruefe(f, hin, text);
    if (!zwischen)
    {
        Pruefe(f, zurueck, text);
        return 0;
    }
    const std::optional<Zeilen> wieder = Pruefe(f, zurueck, *zwischen);
    if (!wieder)
        Verstoss(f.name + ": " + Name(zurueck) + " refused the key that " + Name(hin) + " took");
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((*wieder)[i] != GrossSchreiben(text[i]))
            Verstoss(f.name + ": " + Name(hin) + " then " + Name(zurueck) + " turned line " +
                     std::to_string(i) + " " + Zeige(text[i]) + " into " + Zeige((*wieder)[i]));
    return 0;
}
