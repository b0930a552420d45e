// Helpers shared by the fuzz targets: cutting the input bytes into parameters, and
// stopping with a readable report when a property does not hold.
//
// The cut is deterministic and never fails: a parameter whose bytes have run out is
// zero or empty, so every input reaches the operation under test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

class FuzzEingabe
{
public:
    FuzzEingabe(const uint8_t* daten, std::size_t groesse) : daten_(daten), groesse_(groesse) {}

    // The next byte, 0 once the input is used up.
    uint8_t Byte() { return pos_ < groesse_ ? daten_[pos_++] : 0; }

    // The next four bytes, little-endian, as the bit pattern of a 32-bit signed integer.
    int32_t Ganzzahl()
    {
        uint32_t muster = 0;
        for (int i = 0; i < 4; ++i)
            muster |= static_cast<uint32_t>(Byte()) << (8 * i);
        return static_cast<int32_t>(muster);
    }

    // The next `laenge` bytes, or fewer when the input ends first.
    std::string Text(std::size_t laenge)
    {
        const std::size_t n = laenge < groesse_ - pos_ ? laenge : groesse_ - pos_;
        std::string text(reinterpret_cast<const char*>(daten_ + pos_), n);
        pos_ += n;
        return text;
    }

    std::string Rest() { return Text(groesse_ - pos_); }

    // The rest as lines: every CR or LF ends a line, and a last piece without one is a line
    // too. So "" gives no line, "\n" one empty line, and no line holds CR or LF.
    std::vector<std::string> RestAlsZeilen()
    {
        std::vector<std::string> zeilen;
        std::string zeile;
        for (const char zeichen : Rest())
        {
            if (zeichen == '\r' || zeichen == '\n')
            {
                zeilen.push_back(zeile);
                zeile.clear();
            }
            else
                zeile.push_back(zeichen);
        }
        if (!zeile.empty())
            zeilen.push_back(zeile);
        return zeilen;
    }

private:
    const uint8_t* daten_;
    std::size_t groesse_;
    std::size_t pos_ = 0;
};

// The text in double quotes with every byte outside printable ASCII as \xNN.
inline std::string Zeige(const std::string& text)
{
    static const char ziffern[] = "0123456789abcdef";
    std::string aus = "\"";
    for (const char zeichen : text)
    {
        const auto code = static_cast<unsigned char>(zeichen);
        if (code >= 0x20 && code < 0x7f && code != '"' && code != '\\')
            aus.push_back(zeichen);
        else
            aus += std::string("\\x") + ziffern[code >> 4] + ziffern[code & 15];
    }
    return aus + "\"";
}

// A violated property: report it and abort, which libFuzzer records as a crash.
[[noreturn]] inline void Verstoss(const std::string& bericht)
{
    std::fprintf(stderr, "\nPROPERTY VIOLATED: %s\n", bericht.c_str());
    std::fflush(stderr);
    std::abort();
}
