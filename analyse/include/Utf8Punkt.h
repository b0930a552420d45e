// UTF-8 read one code point at a time, for the programs that read Debian's text files (the
// build-time model generator, the breakers' benchmark). Standard C++ only: the generator
// is built before anything else of analyse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace analyse
{

struct Utf8Punkt
{
    uint32_t punkt = 0;
    std::size_t laenge = 1;
};

// The code point that starts at text[i] (i < text.size()). A byte that starts no complete
// sequence stands for itself, as in Latin-1, which is how the older fortune files are written.
inline Utf8Punkt LiesUtf8(const std::string& text, std::size_t i)
{
    const auto b = static_cast<unsigned char>(text[i]);
    const std::size_t folge = b >= 0xC2 && b < 0xE0   ? 1
                              : b >= 0xE0 && b < 0xF0 ? 2
                              : b >= 0xF0 && b < 0xF5 ? 3
                                                      : 0;
    uint32_t punkt = b & (0x3Fu >> folge);
    bool gueltig = folge > 0 && i + folge < text.size();
    for (std::size_t k = 1; gueltig && k <= folge; ++k)
    {
        const auto f = static_cast<unsigned char>(text[i + k]);
        gueltig = (f & 0xC0) == 0x80;
        punkt = (punkt << 6) | (f & 0x3Fu);
    }
    if (!gueltig)
        return {b, 1};
    return {punkt, folge + 1};
}

} // namespace analyse
