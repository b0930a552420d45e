// Every cipher of the engine's list on arbitrary text and key. Input bytes: the row of the
// list (modulo its length), a flag byte (bit 0 decrypt, bit 1 the key as raw bytes: a length
// byte and that many, for the row's key parsing to read; else as Schluesselantwort.h cuts it
// after the key form), a byte that seeds where the blocks are cut; the rest is the text.
//
// An answer that is no key fails with the parsing's message before the target is touched.
// Blocks of a few lines, run one after the other from the state the blocks before left, give
// byte for byte the result of one call on the whole text, or fail with its message; the
// state a block's input tells beforehand is the one the block leaves; the size told
// beforehand is the result's. A cipher whose key is no pair gets the text back from the other
// direction with the same key (in capitals where the letter frame applies).
#include "../Blockweise.h"
#include "FuzzEingabe.h"
#include "Schluesselantwort.h"
#include "U_Chiffre.h"
#include "Verfahren.h"
#include "Zeilenpuffer.h"

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

namespace
{

using Zeilen = std::vector<std::string>;
using verfahren::Beschreibung;
using verfahren::Richtung;

const Zeilen altesZiel = {"old", "", "content"};

struct Lauf
{
    std::optional<std::string> strom; // the lines, each ended by '\n'
    std::optional<std::string> fehler;
};

// A key state as the shifts it stands for: a keyword counts uppercased, each character by
// its code's distance from 'A', modulo 26.
std::string Verschiebungen(const std::string& schluessel)
{
    std::string verschiebungen = GrossSchreiben(schluessel);
    for (char& c : verschiebungen)
        c = static_cast<char>('A' + ((static_cast<unsigned char>(c) - 'A') % 26 + 26) % 26);
    return verschiebungen;
}

using blockweise::AlsStrom;

Lauf Ganz(const verfahren::Weg& weg, const Zeilen& text, const verfahren::Schluessel& s,
          Zeilen* zeilen = nullptr)
{
    Lauf lauf;
    Zeilenpuffer ziel(altesZiel);
    try
    {
        weg.wandle(Zeilenpuffer(text), ziel, s);
        lauf.strom = AlsStrom(ziel.Zeilen());
        if (zeilen != nullptr)
            *zeilen = ziel.Zeilen();
    }
    catch (const ChiffreFehler& fehler)
    {
        lauf.fehler = fehler.Meldung();
    }
    return lauf;
}

// Blocks of one to six lines (Blockweise.h), each into a target that held other lines.
Lauf Gestroemt(const Beschreibung& v, Richtung richtung, const Zeilen& text,
               const verfahren::Schluessel& s, uint8_t saat, const std::string& wo)
{
    std::minstd_rand zufall(saat + 1u);
    Lauf lauf;
    try
    {
        // As a stream does: the key first, on no lines, so that a refused key fails even
        // for an empty text.
        {
            Zeilenpuffer leer;
            v.In(richtung).wandle(Zeilenpuffer(), leer, s);
        }
        lauf.strom = blockweise::Stroeme(
            v, richtung, text, s, zufall,
            [&](const std::string& danach, const std::string& erwartet)
            {
                if (Verschiebungen(danach) != Verschiebungen(erwartet))
                    Verstoss(wo + ": the key state after a block is " + Zeige(danach) +
                             ", its input tells " + Zeige(erwartet));
            },
            altesZiel);
    }
    catch (const ChiffreFehler& fehler)
    {
        lauf.fehler = fehler.Meldung();
    }
    return lauf;
}

std::string Ergebnis(const Lauf& lauf)
{
    return lauf.strom ? Zeige(*lauf.strom) : "failure " + Zeige(lauf.fehler.value_or(""));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, std::size_t groesse)
{
    FuzzEingabe eingabe(daten, groesse);
    const auto alle = verfahren::Alle();
    const Beschreibung& v = *alle[eingabe.Byte() % alle.size()];
    const uint8_t flaggen = eingabe.Byte();
    const Richtung richtung = flaggen & 1 ? Richtung::Dechiffrieren : Richtung::Chiffrieren;
    const std::string antwort =
        flaggen & 2 ? eingabe.Text(eingabe.Byte()) : Schluesselantwort(eingabe, v.form);
    const uint8_t saat = eingabe.Byte();
    const Zeilen text = eingabe.RestAlsZeilen();
    const std::string wo = std::string(v.kurzname) + " " +
                           (richtung == Richtung::Chiffrieren ? "encryption" : "decryption") +
                           " with " + Zeige(antwort);

    verfahren::Schluessel s;
    try
    {
        s = verfahren::LiesSchluessel(v.form, antwort);
    }
    catch (const ChiffreFehler& fehler)
    {
        Zeilenpuffer ziel(altesZiel);
        try
        {
            verfahren::Wandle(v, richtung, Zeilenpuffer(text), ziel, antwort);
            Verstoss(wo + ": the key was refused, the command was not");
        }
        catch (const ChiffreFehler& auch)
        {
            if (auch.Meldung() != fehler.Meldung())
                Verstoss(wo + ": the key's message " + Zeige(fehler.Meldung()) +
                         ", the command's " + Zeige(auch.Meldung()));
        }
        if (ziel.Zeilen() != altesZiel)
            Verstoss(wo + ": a refused key changed the target");
        return 0;
    }

    const verfahren::Weg& weg = v.In(richtung);
    Zeilen zeilen;
    const Lauf ganz = Ganz(weg, text, s, &zeilen);
    const Lauf gestroemt = Gestroemt(v, richtung, text, s, saat, wo);
    if (ganz.strom != gestroemt.strom || ganz.fehler != gestroemt.fehler)
        Verstoss(wo + ": the whole text gives " + Ergebnis(ganz) + ", its blocks " +
                 Ergebnis(gestroemt));

    try
    {
        const std::optional<std::size_t> zeichen = weg.ergebniszeichen(Zeilenpuffer(text), s);
        if (zeichen && ganz.strom && *zeichen != ganz.strom->size())
            Verstoss(wo + ": told " + std::to_string(*zeichen) + " characters, gave " +
                     std::to_string(ganz.strom->size()));
    }
    catch (const ChiffreFehler& fehler)
    {
        if (ganz.fehler != fehler.Meldung())
            Verstoss(wo + ": the size check failed with " + Zeige(fehler.Meldung()) +
                     ", the command gave " + Ergebnis(ganz));
    }

    if (v.form == verfahren::Schluesselform::Zahlenpaar || !ganz.strom)
        return 0;
    const Lauf zurueck = Ganz(
        v.In(richtung == Richtung::Chiffrieren ? Richtung::Dechiffrieren : Richtung::Chiffrieren),
        zeilen, s);
    Zeilen erwartet = text;
    if (v.buchstabenchiffre)
        for (std::string& zeile : erwartet)
            zeile = GrossSchreiben(zeile);
    if (zurueck.strom != AlsStrom(erwartet))
        Verstoss(wo + ": the other direction gave " + Ergebnis(zurueck) + " instead of " +
                 Zeige(AlsStrom(erwartet)));
    return 0;
}
