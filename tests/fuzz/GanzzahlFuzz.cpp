// LiesGanzzahl on arbitrary bytes: a number that writes and reads back to itself, or
// exactly the message quoting the whole text; a leading blank changes neither.
#include "Zahlentext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, std::size_t groesse)
{
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    const std::optional<int32_t> zahl = LiesOderPruefeMeldung(text);
    if (zahl)
        PruefeGelesen(text, *zahl);
    if (LiesOderPruefeMeldung(" " + text) != zahl)
        Verstoss("a leading blank changes what " + Zeige(text) + " reads as");
    return 0;
}
