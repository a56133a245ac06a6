#pragma once
// The inner loop of the column pass, written once against a small vocabulary of packed minimum
// and maximum (Load, Splat, Min, Max, Store, kPerVector, kHighest, kLowest) and built once per
// instruction set. It uses nothing but that vocabulary and the baseline's prefetch, so that a
// translation unit built for wider instructions holds no shared inline code the baseline could
// end up calling.
#include <xmmintrin.h>

#include <cstddef>
#include <cstdint>

namespace column_runs {

// How far ahead of the pass its samples are asked of memory, as data read once: a long block
// would otherwise push the picture it is drawn into out of the caches (and read more slowly).
inline constexpr int kFetchAheadBytes = 8192;

// Asks for the bytes [from, from + count) kFetchAheadBytes ahead (a template on Lanes, as
// everything here, so that each instruction set has its own).
template <class Lanes> void FetchAhead(const typename Lanes::Value* from, int count)
{
    const char* ahead = reinterpret_cast<const char*>(from) + kFetchAheadBytes;
    for (int b = 0; b < count; b += 64)
        _mm_prefetch(ahead + b, _MM_HINT_NTA);
}

// Whole runs of Vectors vectors with the running extremes in registers; Chains independent runs
// per step, so that their dependency chains overlap.
template <class Lanes, int Vectors, int Chains>
const typename Lanes::Value* InRegisters(const typename Lanes::Value* p, const typename Lanes::Value* end,
                                         typename Lanes::Value* laneLow, typename Lanes::Value* laneHigh)
{
    using Vec = typename Lanes::Vec;
    Vec low[Chains][Vectors];
    Vec high[Chains][Vectors];
#pragma GCC unroll 4
    for (int h = 0; h < Chains; ++h)
#pragma GCC unroll 4
        for (int v = 0; v < Vectors; ++v) {
            low[h][v] = Lanes::Splat(Lanes::kHighest);
            high[h][v] = Lanes::Splat(Lanes::kLowest);
        }
    const std::ptrdiff_t run = Vectors * Lanes::kPerVector;
    for (; end - p >= Chains * run; p += Chains * run) {
        FetchAhead<Lanes>(p, static_cast<int>(Chains * run * sizeof(*p)));
#pragma GCC unroll 4
        for (int h = 0; h < Chains; ++h)
#pragma GCC unroll 4
            for (int v = 0; v < Vectors; ++v) {
                const Vec x = Lanes::Load(p + h * run + v * Lanes::kPerVector);
                low[h][v] = Lanes::Min(x, low[h][v]);
                high[h][v] = Lanes::Max(x, high[h][v]);
            }
    }
    for (; end - p >= run; p += run)
#pragma GCC unroll 4
        for (int v = 0; v < Vectors; ++v) {
            const Vec x = Lanes::Load(p + v * Lanes::kPerVector);
            low[0][v] = Lanes::Min(x, low[0][v]);
            high[0][v] = Lanes::Max(x, high[0][v]);
        }
#pragma GCC unroll 4
    for (int h = 1; h < Chains; ++h)
#pragma GCC unroll 4
        for (int v = 0; v < Vectors; ++v) {
            low[0][v] = Lanes::Min(low[h][v], low[0][v]);
            high[0][v] = Lanes::Max(high[h][v], high[0][v]);
        }
#pragma GCC unroll 4
    for (int v = 0; v < Vectors; ++v) {
        Lanes::Store(laneLow + v * Lanes::kPerVector, low[0][v]);
        Lanes::Store(laneHigh + v * Lanes::kPerVector, high[0][v]);
    }
    return p;
}

// Runs too wide for the registers keep their extremes in laneLow and laneHigh.
template <class Lanes>
const typename Lanes::Value* InMemory(const typename Lanes::Value* p, const typename Lanes::Value* end, int vectors,
                                      typename Lanes::Value* laneLow, typename Lanes::Value* laneHigh)
{
    using Vec = typename Lanes::Vec;
    const std::ptrdiff_t lanes = static_cast<std::ptrdiff_t>(vectors) * Lanes::kPerVector;
    for (std::ptrdiff_t j = 0; j < lanes; ++j) {
        laneLow[j] = Lanes::kHighest;
        laneHigh[j] = Lanes::kLowest;
    }
    for (; end - p >= lanes; p += lanes) {
        FetchAhead<Lanes>(p, static_cast<int>(lanes * static_cast<std::ptrdiff_t>(sizeof(*p))));
        for (int v = 0; v < vectors; ++v) {
            const Vec x = Lanes::Load(p + v * Lanes::kPerVector);
            typename Lanes::Value* low = laneLow + v * Lanes::kPerVector;
            typename Lanes::Value* high = laneHigh + v * Lanes::kPerVector;
            Lanes::Store(low, Lanes::Min(x, Lanes::Load(low)));
            Lanes::Store(high, Lanes::Max(x, Lanes::Load(high)));
        }
    }
    return p;
}

// The extremes of whole runs of `vectors` vectors from p into laneLow and laneHigh (one value
// per lane); returns where the whole runs end.
template <class Lanes>
const typename Lanes::Value* Scan(const typename Lanes::Value* p, const typename Lanes::Value* end, int vectors,
                                  typename Lanes::Value* laneLow, typename Lanes::Value* laneHigh)
{
    switch (vectors) {
    case 1: return InRegisters<Lanes, 1, 4>(p, end, laneLow, laneHigh);
    case 2: return InRegisters<Lanes, 2, 2>(p, end, laneLow, laneHigh);
    case 3: return InRegisters<Lanes, 3, 1>(p, end, laneLow, laneHigh);
    case 4: return InRegisters<Lanes, 4, 1>(p, end, laneLow, laneHigh);
    default: return InMemory<Lanes>(p, end, vectors, laneLow, laneHigh);
    }
}

}  // namespace column_runs
