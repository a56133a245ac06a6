#pragma once
// How much of the planned transform runs block by block in the processor's caches.
#include <cstddef>

namespace fasorix {

// Sizes in complex elements: the passes whose butterflies fit such a block run block by block.
struct CacheBlocks {
    std::size_t firstLevel;
    std::size_t secondLevel;
};

// From the cache sizes the system reports, read once: the largest powers of two of elements within
// two thirds of the first-level data cache and half the second-level cache (16 KiB and 256 KiB of
// elements where it reports none).
const CacheBlocks& ProcessorCacheBlocks();

}  // namespace fasorix
