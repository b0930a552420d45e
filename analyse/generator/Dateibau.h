// The generator's results as the programs use them: the model file (Modelldatei.h) with
// every table in its final form, so that loading it is a check and no parsing, and the
// small source of the letter statistics.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace generator
{

// One language, in the generator's own forms.
struct Sprachdaten
{
    // -ln P times kSkala in a byte, as Modelldaten.h describes.
    std::vector<unsigned char> quad, tri, bi, uni;
    // The long-context model, -ln P times kHochSkala in a byte: the fourth order dense, and
    // the keyed entries (tag << 30 | the symbols packed five bits each, the last lowest:
    // tag 0 a seen 6-gram, 1 a seen 5-gram, 2 a context of five symbols, 3 one of four).
    std::vector<unsigned char> basis;
    std::vector<std::pair<uint32_t, unsigned char>> hoch;
    // Keyword dictionary: one word per '\n'.
    std::string woerter;
    // One run per '\n', each ending in a byte b: ln(seen / expected by the n-grams) =
    // (b - 128) / 8.
    std::string wortschatz;
    // "A B" per '\n', each ending in a byte b: ln(seen / expected from the single runs'
    // counts) = (b - 32) / 16.
    std::string wortpaare;
    // "A B" per '\n' as in wortpaare, for pairs seen less often than expected (or never):
    // ln((seen + 0.5) / (expected + 0.5)) = -(b - 32) / 16.
    std::string seltenepaare;
    // The character model, as Zeichenmodell.h lays it out.
    std::vector<unsigned char> zeichen;
    double anteile[26] = {};
    double koinzidenz = 0;
    uint64_t symbole = 0;
};

// The bytes of the model file.
std::string Modelldatei(const Sprachdaten& deutsch, const Sprachdaten& englisch, uint64_t eingaben);
// The C++ source of the letter statistics and of the inputs' checksum.
std::string Kennzahlenquelle(const Sprachdaten& deutsch, const Sprachdaten& englisch,
                             uint64_t eingaben);

} // namespace generator
