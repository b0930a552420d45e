// Conversions between text and 32-bit integers, and uppercasing.
#include "U_Chiffre.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace
{

ChiffreFehler KeineGanzzahl(std::string_view text)
{
    // A long text is quoted by its start: a message stays a line, whatever the input.
    const bool lang = text.size() > kHoechstensZitiert;
    // Appended piece by piece: GCC 12 takes the chain of operator+ for an overlapping copy.
    std::string meldung;
    meldung.reserve(kHoechstensZitiert + 40);
    meldung += '\'';
    meldung += text.substr(0, kHoechstensZitiert);
    if (lang)
        meldung += "...";
    meldung += "' is not a valid integer value";
    return ChiffreFehler(meldung);
}

int HexWert(char zeichen)
{
    if (zeichen >= '0' && zeichen <= '9')
        return zeichen - '0';
    if (zeichen >= 'A' && zeichen <= 'F')
        return zeichen - 'A' + 10;
    if (zeichen >= 'a' && zeichen <= 'f')
        return zeichen - 'a' + 10;
    return -1;
}

// Hex digits from `pos` to the end: leading zeros free, at most 8 digits after them.
std::optional<int32_t> LiesHex(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return std::nullopt;
    uint32_t wert = 0;
    int signifikant = 0;
    for (; pos < text.size(); ++pos)
    {
        const int ziffer = HexWert(text[pos]);
        if (ziffer < 0)
            return std::nullopt;
        if (wert == 0 && ziffer == 0)
            continue;
        if (++signifikant > 8)
            return std::nullopt;
        wert = (wert << 4) | static_cast<uint32_t>(ziffer);
    }
    // The digits are the bit pattern: 80000000..FFFFFFFF are the negative numbers.
    return static_cast<int32_t>(wert);
}

std::optional<int32_t> LiesDezimal(std::string_view text, std::size_t pos)
{
    bool negativ = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
    {
        negativ = text[pos] == '-';
        ++pos;
    }
    if (pos >= text.size())
        return std::nullopt;
    const int64_t grenze = negativ ? INT64_C(2147483648) : INT64_C(2147483647);
    int64_t betrag = 0;
    for (; pos < text.size(); ++pos)
    {
        const char zeichen = text[pos];
        if (zeichen < '0' || zeichen > '9')
            return std::nullopt;
        betrag = betrag * 10 + (zeichen - '0');
        if (betrag > grenze)
            return std::nullopt;
    }
    return static_cast<int32_t>(negativ ? -betrag : betrag);
}

} // namespace

std::string GrossSchreiben(std::string text)
{
    for (char& zeichen : text)
        if (zeichen >= 'a' && zeichen <= 'z')
            zeichen = static_cast<char>(zeichen - ('a' - 'A'));
    return text;
}

int32_t LiesGanzzahl(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;

    std::optional<int32_t> zahl;
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        zahl = LiesHex(text, pos + 2);
    else if (rest.starts_with("$") || rest.starts_with("x") || rest.starts_with("X"))
        zahl = LiesHex(text, pos + 1);
    else
        zahl = LiesDezimal(text, pos);

    if (!zahl)
        throw KeineGanzzahl(text);
    return *zahl;
}

std::string SchreibeGanzzahl(int32_t zahl)
{
    return std::to_string(zahl);
}

void LiesZahlenpaar(const std::string& text, int32_t& erste, int32_t& zweite)
{
    // Without a comma the first part is empty, which LiesGanzzahl refuses.
    const std::size_t komma = text.find(',');
    const std::string_view ganz(text);
    erste = LiesGanzzahl(komma == std::string::npos ? std::string_view() : ganz.substr(0, komma));
    zweite = LiesGanzzahl(ganz.substr(komma + 1));
}
