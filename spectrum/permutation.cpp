// Bit-reversal permutations of complex elements (pairs of floats).
#include "spectrum/kernels.h"

#include <cstddef>
#include <cstring>

namespace fasorix {
namespace {

struct Pair {
    float re;
    float im;
};

Pair Get(const float* data, std::size_t i)
{
    Pair p;
    std::memcpy(&p, data + 2 * i, sizeof p);
    return p;
}

void Put(float* data, std::size_t i, Pair p)
{
    std::memcpy(data + 2 * i, &p, sizeof p);
}

void Swap(float* data, std::size_t i, std::size_t j)
{
    const Pair a = Get(data, i);
    Put(data, i, Get(data, j));
    Put(data, j, a);
}

std::size_t ReverseBits(std::size_t value, unsigned count)
{
    std::size_t result = 0;
    for (unsigned b = 0; b < count; ++b, value >>= 1)
        result = (result << 1) | (value & 1);
    return result;
}

unsigned LogTwo(std::size_t m)
{
    unsigned bits = 0;
    while ((std::size_t{1} << bits) < m)
        ++bits;
    return bits;
}

// The bit-reversed counter run alongside i, swapping at once.
void BitReverseByCounter(float* data, std::size_t m)
{
    std::size_t j = 0;
    for (std::size_t i = 1; i < m; ++i) {
        std::size_t bit = m / 2;
        while (bit > 0 && j >= bit) {
            j -= bit;
            bit /= 2;
        }
        j += bit;
        if (i < j)
            Swap(data, i, j);
    }
}

// The same permutation in blocks of B x B elements: an index (h, r, l) with h and l of
// BlockBits bits goes to (rev l, rev r, rev h), so block r and block rev r trade places with
// their rows and columns exchanged. Each block is read once into a small local copy, which
// keeps the accesses in cache.
template <unsigned BlockBits> struct BlockReversal {
    static constexpr std::size_t B = std::size_t{1} << BlockBits;
    using Block = Pair[B][B];

    unsigned highShift;
    std::size_t reversed[B];

    explicit BlockReversal(unsigned bits) : highShift(bits - BlockBits)
    {
        for (std::size_t u = 0; u < B; ++u)
            reversed[u] = ReverseBits(u, BlockBits);
    }

    void load(const float* data, std::size_t r, Block& block) const
    {
        for (std::size_t h = 0; h < B; ++h)
            std::memcpy(block[h], data + 2 * ((h << highShift) | (r << BlockBits)), sizeof block[h]);
    }

    void storeReversed(float* data, std::size_t r, const Block& block) const
    {
        for (std::size_t t = 0; t < B; ++t) {
            Pair row[B];
            for (std::size_t u = 0; u < B; ++u)
                row[u] = block[reversed[u]][reversed[t]];
            std::memcpy(data + 2 * ((t << highShift) | (r << BlockBits)), row, sizeof row);
        }
    }

    void run(float* data, unsigned bits) const
    {
        const unsigned middleBits = bits - 2 * BlockBits;
        Block a;
        Block b;
        for (std::size_t r = 0; r < (std::size_t{1} << middleBits); ++r) {
            const std::size_t mirror = ReverseBits(r, middleBits);
            if (mirror < r)
                continue;
            load(data, r, a);
            if (mirror == r) {
                storeReversed(data, r, a);
                continue;
            }
            load(data, mirror, b);
            storeReversed(data, mirror, a);
            storeReversed(data, r, b);
        }
    }
};

}  // namespace

void BitReverse(float* data, int m)
{
    constexpr unsigned BlockBits = 4;
    const unsigned bits = LogTwo(std::size_t(m));
    if (bits < 2 * BlockBits)
        BitReverseByCounter(data, std::size_t(m));
    else
        BlockReversal<BlockBits>(bits).run(data, bits);
}

void SwapByTable(float* data, const std::uint32_t* list)
{
    const std::uint32_t words = list[0];
    for (std::uint32_t w = 1; w + 1 <= words; w += 2)
        Swap(data, list[w], list[w + 1]);
}

}  // namespace fasorix
