// The long-context model: n-grams up to six symbols with interpolated, modified
// Kneser-Ney smoothing. On the kept-back German texts it needs 1.48 nats per symbol
// where the four-symbol tables need 1.72; the breakers use it for the whole text's score.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace generator
{

// Symbols packed five bits each, the last symbol lowest.
using Code = uint64_t;

class Hochgramme
{
public:
    static constexpr int kOrdnung = 6;

    // Counts every n-gram of orders 1..6 of one symbol stream.
    void Fuege(const std::vector<int>& strom);

    struct Ergebnis
    {
        // ln P(d | a b c) of the fourth order, dense, index ((a*28 + b)*28 + c)*28 + d.
        std::vector<double> basis;
        // Seen n-grams of orders 5 and 6 with their ln P, and the contexts of orders 4 and 5
        // with the ln of their back-off weight, each keyed as Modelldaten.h describes.
        std::vector<std::pair<uint32_t, double>> eintraege;
    };
    Ergebnis Glaette() const;

private:
    std::unordered_map<Code, uint32_t> zaehlung_[kOrdnung + 1];
};

} // namespace generator
