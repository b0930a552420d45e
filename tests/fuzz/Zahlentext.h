// What the number fuzz targets expect of a text: the number that a second, plainer reading
// finds in it, or the one message LiesGanzzahl must fail with.
#pragma once

#include "FuzzEingabe.h"
#include "U_Chiffre.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

inline std::string KeineGanzzahlMeldung(const std::string& text)
{
    // A long text is quoted by its first kHoechstensZitiert bytes and "...".
    const std::string zitat =
        text.size() > kHoechstensZitiert ? text.substr(0, kHoechstensZitiert) + "..." : text;
    return "'" + zitat + "' is not a valid integer value";
}

// The number the text writes, worked out another way than the engine does: blanks, prefix
// and sign stripped, then the digits converted by std::from_chars.
inline std::optional<int32_t> Referenzwert(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    int basis = 10;
    bool negativ = false;
    const bool hex2 = text.starts_with("0x") || text.starts_with("0X");
    const bool hex1 = text.starts_with("$") || text.starts_with("x") || text.starts_with("X");
    if (hex1 || hex2)
    {
        basis = 16;
        text.remove_prefix(hex2 ? 2 : 1);
    }
    else if (text.starts_with("+") || text.starts_with("-"))
    {
        negativ = text[0] == '-';
        text.remove_prefix(1);
    }
    // from_chars takes no sign of its own here: a digit must come first.
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return std::nullopt;
    uint64_t wert = 0;
    const auto [ende, fehler] =
        std::from_chars(text.data(), text.data() + text.size(), wert, basis);
    if (ende != text.data() + text.size())
        return std::nullopt;
    if (basis == 16)
    {
        const std::size_t erste = std::min(text.find_first_not_of('0'), text.size());
        if (text.size() - erste > 8)
            return std::nullopt;
        return static_cast<int32_t>(static_cast<uint32_t>(wert));
    }
    if (fehler != std::errc() || wert > (negativ ? 2147483648u : 2147483647u))
        return std::nullopt;
    return static_cast<int32_t>(negativ ? -static_cast<int64_t>(wert) : static_cast<int64_t>(wert));
}

// What LiesGanzzahl makes of the text, after checking it against Referenzwert and, for a
// failure, checking the message.
inline std::optional<int32_t> LiesOderPruefeMeldung(const std::string& text)
{
    std::optional<int32_t> zahl;
    try
    {
        zahl = LiesGanzzahl(text);
    }
    catch (const ChiffreFehler& fehler)
    {
        if (fehler.Meldung() != KeineGanzzahlMeldung(text))
            Verstoss("LiesGanzzahl(" + Zeige(text) + ") failed with " + Zeige(fehler.Meldung()));
    }
    const std::optional<int32_t> erwartet = Referenzwert(text);
    if (zahl != erwartet)
    {
        auto wie = [](const std::optional<int32_t>& z)
        { return z ? std::to_string(*z) : std::string("a failure"); };
        Verstoss("LiesGanzzahl(" + Zeige(text) + ") gave " + wie(zahl) + ", expected " +
                 wie(erwartet));
    }
    return zahl;
}

// Decimal text as SchreibeGanzzahl must write it: '-' only before a nonzero number, digits
// without leading zeros, and the value itself.
inline bool IstDezimaltextVon(const std::string& text, int32_t zahl)
{
    const bool negativ = !text.empty() && text[0] == '-';
    const std::string ziffern = negativ ? text.substr(1) : text;
    if (ziffern.empty() || ziffern.find_first_not_of("0123456789") != std::string::npos)
        return false;
    if ((ziffern[0] == '0' && ziffern.size() > 1) || (negativ && ziffern == "0"))
        return false;
    int32_t wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    return fehler == std::errc() && ende == text.data() + text.size() && wert == zahl;
}

// The checks every number that LiesGanzzahl read from `text` must pass.
inline void PruefeGelesen(const std::string& text, int32_t zahl)
{
    const std::string geschrieben = SchreibeGanzzahl(zahl);
    if (!IstDezimaltextVon(geschrieben, zahl))
        Verstoss("SchreibeGanzzahl(" + std::to_string(zahl) + ") wrote " + Zeige(geschrieben));
    const std::optional<int32_t> zurueck = LiesOderPruefeMeldung(geschrieben);
    if (zurueck != zahl)
        Verstoss(Zeige(geschrieben) + ", written for " + Zeige(text) + ", does not read back");
    // Nothing may follow the digits, not even a blank.
    if (LiesOderPruefeMeldung(text + " "))
        Verstoss(Zeige(text + " ") + " was read as a number");
}
