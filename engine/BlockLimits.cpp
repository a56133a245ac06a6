/*
 * Caps a block at kMostBlockSamples or the memory budget, whichever is smaller, and lets a test
 * lower the file-read limit through fileSamples, where 0 means no lowering.
 */
#include "engine/BlockLimits.h"

#include "Classes/mbuffer.h"

#include <algorithm>

namespace {
std::int64_t fileSamples = 0;
}  // namespace

std::int64_t MostBlockSamples()
{
    return std::min<std::int64_t>(GetMemoryBudget(), kMostBlockSamples);
}

std::int64_t MostFileSamples()
{
    return fileSamples > 0 ? std::min(fileSamples, MostBlockSamples()) : MostBlockSamples();
}

void SetMostFileSamples(std::int64_t samples)
{
    fileSamples = std::max<std::int64_t>(samples, 0);
}
