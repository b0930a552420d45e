// The letter ciphers on arbitrary text and keyword. Input bytes: one selector byte (bits
// 0-1 the cipher, bit 2 set to decrypt first), then the shift as four bytes for Caesar, or a
// length byte and that many keyword bytes for the others; the rest is the text.
//
// Either direction followed by the other gives the text back in capitals. Each one keeps
// the line count and every line's length, turns letters into 'A'..'Z' and leaves every
// other byte where it was. An empty keyword for Vigenere or Schleppnetz fails with exactly
// "The keyword must not be empty" and leaves the target as it was.
#include "FuzzEingabe.h"
#include "U_Chiffre.h"
#include "Zeilenpuffer.h"

#include <functional>

namespace
{

using Zeilen = std::vector<std::string>;
using Operation = std::function<void(const Zeilenliste&, Zeilenliste&)>;

struct Richtungen
{
    std::string name;
    Operation chiffriere;
    Operation dechiffriere;
    // Vigenere and Schleppnetz refuse the empty keyword.
    bool leeresWort;
};

Richtungen Waehle(FuzzEingabe& eingabe, int chiffre)
{
    if (chiffre == 0)
    {
        const int32_t v = eingabe.Ganzzahl();
        return {"Caesar " + std::to_string(v),
                [v](const Zeilenliste& q, Zeilenliste& z) { Chiffre::ChiffriereCaesar(q, z, v); },
                [v](const Zeilenliste& q, Zeilenliste& z) { Chiffre::DechiffriereCaesar(q, z, v); },
                false};
    }
    const std::string w = eingabe.Text(eingabe.Byte());
    switch (chiffre)
    {
    case 1:
        return {"Schluesselalphabet " + Zeige(w),
                [w](const Zeilenliste& q, Zeilenliste& z)
                { Chiffre::ChiffriereSchluesselalphabet(q, z, w); },
                [w](const Zeilenliste& q, Zeilenliste& z)
                { Chiffre::DechiffriereSchluesselalphabet(q, z, w); },
                false};
    case 2:
        return {"Vigenere " + Zeige(w),
                [w](const Zeilenliste& q, Zeilenliste& z) { Chiffre::ChiffriereVigenere(q, z, w); },
                [w](const Zeilenliste& q, Zeilenliste& z)
                { Chiffre::DechiffriereVigenere(q, z, w); },
                w.empty()};
    default:
        return {"Schleppnetz " + Zeige(w),
                [w](const Zeilenliste& q, Zeilenliste& z)
                { Chiffre::ChiffriereSchleppnetz(q, z, w); },
                [w](const Zeilenliste& q, Zeilenliste& z)
                { Chiffre::DechiffriereSchleppnetz(q, z, w); },
                w.empty()};
    }
}

// A target that already holds lines, so that a missing clear shows.
const Zeilen altesZiel = {"old", "", "content"};

Zeilen Wende(const Richtungen& r, const Operation& operation, const char* richtung,
             const Zeilen& eingabe)
{
    const Zeilenpuffer quelle(eingabe);
    Zeilenpuffer ziel(altesZiel);
    try
    {
        operation(quelle, ziel);
    }
    catch (const ChiffreFehler& fehler)
    {
        Verstoss(r.name + " " + richtung + " failed with " + Zeige(fehler.Meldung()));
    }
    const Zeilen& ergebnis = ziel.Zeilen();
    if (ergebnis.size() != eingabe.size())
        Verstoss(r.name + " " + richtung + ": " + std::to_string(eingabe.size()) +
                 " lines became " + std::to_string(ergebnis.size()));
    for (std::size_t i = 0; i < eingabe.size(); ++i)
    {
        const std::string& vorher = eingabe[i];
        const std::string& nachher = ergebnis[i];
        if (nachher.size() != vorher.size())
            Verstoss(r.name + " " + richtung + ": line " + std::to_string(i) + " " + Zeige(vorher) +
                     " became " + Zeige(nachher));
        for (std::size_t j = 0; j < vorher.size(); ++j)
        {
            const char v = vorher[j];
            const bool buchstabe = (v >= 'A' && v <= 'Z') || (v >= 'a' && v <= 'z');
            const bool gut =
                buchstabe ? nachher[j] >= 'A' && nachher[j] <= 'Z' : nachher[j] == vorher[j];
            if (!gut)
                Verstoss(r.name + " " + richtung + ": line " + std::to_string(i) + " position " +
                         std::to_string(j) + ": " + Zeige(vorher) + " became " + Zeige(nachher));
        }
    }
    return ergebnis;
}

void PruefeLeeresWort(const Richtungen& r, const Operation& operation, const char* richtung,
                      const Zeilen& eingabe)
{
    const Zeilenpuffer quelle(eingabe);
    Zeilenpuffer ziel(altesZiel);
    try
    {
        operation(quelle, ziel);
    }
    catch (const ChiffreFehler& fehler)
    {
        if (fehler.Meldung() != "The keyword must not be empty")
            Verstoss(r.name + " " + richtung + " failed with " + Zeige(fehler.Meldung()));
        if (ziel.Zeilen() != altesZiel)
            Verstoss(r.name + " " + richtung + " changed the target before failing");
        return;
    }
    Verstoss(r.name + " " + richtung + " accepted the empty keyword");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, std::size_t groesse)
{
    FuzzEingabe eingabe(daten, groesse);
    const uint8_t auswahl = eingabe.Byte();
    const Richtungen r = Waehle(eingabe, auswahl & 3);
    const bool dechiffriereZuerst = (auswahl & 4) != 0;
    const Zeilen text = eingabe.RestAlsZeilen();

    if (r.leeresWort)
    {
        PruefeLeeresWort(r, r.chiffriere, "encryption", text);
        PruefeLeeresWort(r, r.dechiffriere, "decryption", text);
        return 0;
    }

    const Operation& hin = dechiffriereZuerst ? r.dechiffriere : r.chiffriere;
    const Operation& zurueck = dechiffriereZuerst ? r.chiffriere : r.dechiffriere;
    const char* hinName = dechiffriereZuerst ? "decryption" : "encryption";
    const char* zurueckName = dechiffriereZuerst ? "encryption" : "decryption";
    const Zeilen zwischen = Wende(r, hin, hinName, text);
    const Zeilen wieder = Wende(r, zurueck, zurueckName, zwischen);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (wieder[i] != GrossSchreiben(text[i]))
            Verstoss(r.name + ": " + hinName + " then " + zurueckName + " turned line " +
                     std::to_string(i) + " " + Zeige(text[i]) + " into " + Zeige(wieder[i]));
    return 0;
}
