// Deterministic sample text for the benchmarks: German and English sentences with digits,
// punctuation and Windows-1252 umlauts, in lines of 60 to 80 bytes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace textgenerator
{

// Lines whose byte lengths add up to exactly `gesamtBytes` (the last line may be shorter);
// the same size always yields the same text.
std::vector<std::string> ErzeugeZeilen(std::size_t gesamtBytes);

// The lines joined without separators: the same bytes as one block.
std::string Verbinde(const std::vector<std::string>& zeilen);

} // namespace textgenerator
