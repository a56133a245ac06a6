#pragma once
// How large a block may be, counted in samples of all its channels together.
#include <cstdint>

// The most samples a block from a board may hold, whatever the memory.
inline constexpr std::int64_t kMostBlockSamples = 0x10000000;

// The most samples of a block the program holds and shows: kMostBlockSamples within the
// memory budget.
std::int64_t MostBlockSamples();

// How much of a data file is read at most: MostBlockSamples(), unless a test has lowered it
// (0 gives the program's own limit back).
std::int64_t MostFileSamples();
void SetMostFileSamples(std::int64_t samples);
