// A blocked Bloom filter over 64-bit hashes, about 16 bits per key in blocks of 512 bits:
// small enough for the cache, so that most look-ups of what a table does not hold (the runs
// and pairs a search tries) end in one look instead of a miss in the table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace analyse::intern
{

// A filter in place: the bits of a Bloomfilter as the model file holds them.
class Bloomsicht
{
public:
    Bloomsicht() = default;
    // `bloecke` blocks of 8 words, a power of two.
    Bloomsicht(const uint64_t* bits, std::size_t bloecke) : bits_(bits), maske_(bloecke - 1) {}

    // False only for a hash never noted.
    bool Vielleicht(uint64_t streu) const
    {
        const uint64_t* block = &bits_[(streu & maske_) * 8];
        for (const unsigned bit : Bits(streu))
            if ((block[bit / 64] & (uint64_t{1} << (bit % 64))) == 0)
                return false;
        return true;
    }

    // Four bit positions (0..511) inside the key's block, from bits the block index leaves.
    static std::array<unsigned, 4> Bits(uint64_t streu)
    {
        const uint64_t h = streu * 0xD6E8FEB86659FD93ull;
        return {static_cast<unsigned>(h >> 55), static_cast<unsigned>((h >> 46) & 511),
                static_cast<unsigned>((h >> 37) & 511), static_cast<unsigned>((h >> 28) & 511)};
    }

private:
    const uint64_t* bits_ = nullptr;
    uint64_t maske_ = 0;
};

// The filter as the generator fills it.
class Bloomfilter
{
public:
    explicit Bloomfilter(std::size_t anzahl = 0)
    {
        std::size_t bloecke = 1;
        while (bloecke * 512 < 16 * anzahl)
            bloecke *= 2;
        bits_.assign(bloecke * 8, 0);
        maske_ = bloecke - 1;
    }

    void Merke(uint64_t streu)
    {
        uint64_t* block = &bits_[(streu & maske_) * 8];
        for (const unsigned bit : Bloomsicht::Bits(streu))
            block[bit / 64] |= uint64_t{1} << (bit % 64);
    }

    bool Vielleicht(uint64_t streu) const { return Sicht().Vielleicht(streu); }

    Bloomsicht Sicht() const { return Bloomsicht(bits_.data(), bits_.size() / 8); }
    const std::vector<uint64_t>& Woerter() const { return bits_; }

private:
    std::vector<uint64_t> bits_;
    uint64_t maske_ = 0;
};

} // namespace analyse::intern
