// Utf8: the one UTF-8 decoder of the programs, in standard C++ so that the language model's
// generator, which is built before anything else, reads its texts with it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace utf8
{

struct Punkt
{
    uint32_t punkt = 0;
    std::size_t laenge = 1;
    bool gueltig = true; // false: the byte starts no complete sequence; punkt is the byte
};

// The code point that starts at text[i] (i < text.size()), in shortest form, no surrogate,
// at most U+10FFFF. A byte that starts no such sequence stands for itself, as in Latin-1.
inline Punkt Lies(std::string_view text, std::size_t i)
{
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80)
        return {b, 1, true};
    const std::size_t folge = b >= 0xC2 && b < 0xE0   ? 1
                              : b >= 0xE0 && b < 0xF0 ? 2
                              : b >= 0xF0 && b < 0xF5 ? 3
                                                      : 0;
    if (folge == 0 || text.size() - i <= folge)
        return {b, 1, false};
    uint32_t punkt = b & (0x3Fu >> folge);
    for (std::size_t k = 1; k <= folge; ++k)
    {
        const auto f = static_cast<unsigned char>(text[i + k]);
        if ((f & 0xC0) != 0x80)
            return {b, 1, false};
        punkt = (punkt << 6) | (f & 0x3Fu);
    }
    const bool kuerzeste =
        folge == 1 || (folge == 2 && punkt >= 0x800) || (folge == 3 && punkt >= 0x10000);
    if (!kuerzeste || (punkt >= 0xD800 && punkt < 0xE000) || punkt > 0x10FFFF)
        return {b, 1, false};
    return {punkt, folge + 1, true};
}

// Tells valid UTF-8 from anything else over a text given piece by piece, holding no more
// than the bytes of one cut sequence.
class Pruefer
{
public:
    void Nimm(std::string_view stueck)
    {
        for (std::size_t i = 0; i < stueck.size() && !ungueltig_;)
        {
            if (offen_ == 0 && static_cast<unsigned char>(stueck[i]) < 0x80)
            {
                ++i;
                continue;
            }
            // A sequence is checked whole: its start waits for the rest.
            if (offen_ == 0)
                rest_[offen_++] = stueck[i++];
            while (offen_ < Laenge(rest_[0]) && i < stueck.size() &&
                   (static_cast<unsigned char>(stueck[i]) & 0xC0) == 0x80)
                rest_[offen_++] = stueck[i++];
            const std::string_view folge(rest_, offen_);
            const Punkt p = Lies(folge, 0);
            if (p.gueltig)
            {
                mehrbyte_ = mehrbyte_ || ImTextDerCodepage(p.punkt);
                offen_ = 0;
                continue;
            }
            // Too short yet, if the next piece may complete it.
            if (i == stueck.size() && offen_ < Laenge(rest_[0]))
                return;
            ungueltig_ = true;
        }
    }
    // Once everything is given: valid UTF-8 with at least one multi-byte sequence of a
    // character that Windows-1252 has.
    bool IstMehrbyteUtf8() const { return !ungueltig_ && offen_ == 0 && mehrbyte_; }
    bool Ungueltig() const { return ungueltig_; }

private:
    // A printable character of Windows-1252 beyond ASCII. Only such a sequence tells UTF-8:
    // Windows-1252 text forms valid sequences by chance too ("ß“" is DF 93), but hardly ever
    // one of these (it would take "Â" or "Ã" before a symbol, or "â" before two).
    static bool ImTextDerCodepage(uint32_t punkt)
    {
        if (punkt >= 0xA0 && punkt <= 0xFF)
            return true;
        constexpr uint32_t k80[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
                                    0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
                                    0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
        for (const uint32_t zeichen : k80)
            if (zeichen == punkt)
                return true;
        return false;
    }
    static std::size_t Laenge(char start)
    {
        const auto b = static_cast<unsigned char>(start);
        return b >= 0xC2 && b < 0xE0   ? 2
               : b >= 0xE0 && b < 0xF0 ? 3
               : b >= 0xF0 && b < 0xF5 ? 4
                                       : 1;
    }
    char rest_[4] = {};
    std::size_t offen_ = 0;
    bool ungueltig_ = false;
    bool mehrbyte_ = false;
};

// Whether the bytes are valid UTF-8 holding at least one sequence of more than one byte for
// a character of Windows-1252: then they are UTF-8, not Windows-1252.
inline bool IstMehrbyteUtf8(std::string_view text)
{
    Pruefer pruefer;
    pruefer.Nimm(text);
    return pruefer.IstMehrbyteUtf8();
}

} // namespace utf8
