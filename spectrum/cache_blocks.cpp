#include "spectrum/cache_blocks.h"

#include <unistd.h>

namespace fasorix {
namespace {

constexpr std::size_t BytesPerElement = 2 * sizeof(float);

// The largest power of two of elements within numerator/denominator of `bytes`; `otherwise` where
// the size is unknown.
std::size_t ElementsWithin(long bytes, std::size_t numerator, std::size_t denominator, std::size_t otherwise)
{
    if (bytes <= 0)
        return otherwise;
    const std::size_t limit = std::size_t(bytes) / denominator * numerator / BytesPerElement;
    std::size_t elements = 1;
    while (2 * elements <= limit)
        elements *= 2;
    return elements;
}

}  // namespace

const CacheBlocks& ProcessorCacheBlocks()
{
    static const CacheBlocks blocks{ElementsWithin(sysconf(_SC_LEVEL1_DCACHE_SIZE), 2, 3, 2048),
                                    ElementsWithin(sysconf(_SC_LEVEL2_CACHE_SIZE), 1, 2, 32768)};
    return blocks;
}

}  // namespace fasorix
