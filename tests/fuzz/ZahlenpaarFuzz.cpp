// LiesZahlenpaar on arbitrary bytes: the two numbers on either side of the first comma, or
// the message quoting the first part (empty without a comma) when that fails, else the
// second part.
#include "Zahlentext.h"

namespace
{

std::string Paar(int32_t erste, int32_t zweite)
{
    return "(" + std::to_string(erste) + ", " + std::to_string(zweite) + ")";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, std::size_t groesse)
{
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    const std::size_t komma = text.find(',');
    const std::string vorn = komma == std::string::npos ? std::string() : text.substr(0, komma);
    const std::string hinten = komma == std::string::npos ? text : text.substr(komma + 1);

    std::optional<int32_t> ersteErwartet = LiesOderPruefeMeldung(vorn);
    std::optional<int32_t> zweiteErwartet;
    std::string meldungErwartet;
    if (!ersteErwartet)
        meldungErwartet = KeineGanzzahlMeldung(vorn);
    else if (!(zweiteErwartet = LiesOderPruefeMeldung(hinten)))
        meldungErwartet = KeineGanzzahlMeldung(hinten);

    int32_t erste = 0;
    int32_t zweite = 0;
    try
    {
        LiesZahlenpaar(text, erste, zweite);
    }
    catch (const ChiffreFehler& fehler)
    {
        if (fehler.Meldung() != meldungErwartet)
            Verstoss("LiesZahlenpaar(" + Zeige(text) + ") failed with " + Zeige(fehler.Meldung()) +
                     ", expected " +
                     (meldungErwartet.empty() ? "success" : Zeige(meldungErwartet)));
        return 0;
    }
    if (!meldungErwartet.empty())
        Verstoss("LiesZahlenpaar(" + Zeige(text) + ") gave " + Paar(erste, zweite) + ", expected " +
                 Zeige(meldungErwartet));
    if (erste != *ersteErwartet || zweite != *zweiteErwartet)
        Verstoss("LiesZahlenpaar(" + Zeige(text) + ") gave " + Paar(erste, zweite) + ", expected " +
                 Paar(*ersteErwartet, *zweiteErwartet));

    // The pair as the user reads it reads back to itself.
    const std::string geschrieben = SchreibeGanzzahl(erste) + "," + SchreibeGanzzahl(zweite);
    int32_t ersteZurueck = 0;
    int32_t zweiteZurueck = 0;
    try
    {
        LiesZahlenpaar(geschrieben, ersteZurueck, zweiteZurueck);
    }
    catch (const ChiffreFehler& fehler)
    {
        Verstoss(Zeige(geschrieben) + " does not read back: " + Zeige(fehler.Meldung()));
    }
    if (ersteZurueck != erste || zweiteZurueck != zweite)
        Verstoss(Zeige(geschrieben) + " reads back as " + Paar(ersteZurueck, zweiteZurueck));
    return 0;
}
