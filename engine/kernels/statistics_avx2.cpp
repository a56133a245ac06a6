// The 8-column split and the moments of one run with AVX2: compiled for those instructions alone.
#include "engine/kernels/statistics_avx2.h"

#include "engine/kernels/column_split.h"

#include <algorithm>
#include <cstddef>
#include <immintrin.h>

namespace {

struct Avx2Words {
    using R = __m256i;
    static constexpr int Frames = 16;
    // The frame in the low half, the frame 8 further in the high half.
    static R loadFrames(const std::int16_t* src, int frame)
    {
        const std::int16_t* low = src + static_cast<std::ptrdiff_t>(frame) * 8;
        return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(low + 64), reinterpret_cast<const __m128i*>(low));
    }
    static void store(std::int16_t* p, R v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static R unpackLow16(R a, R b) { return _mm256_unpacklo_epi16(a, b); }
    static R unpackHigh16(R a, R b) { return _mm256_unpackhi_epi16(a, b); }
    static R unpackLow32(R a, R b) { return _mm256_unpacklo_epi32(a, b); }
    static R unpackHigh32(R a, R b) { return _mm256_unpackhi_epi32(a, b); }
    static R unpackLow64(R a, R b) { return _mm256_unpacklo_epi64(a, b); }
    static R unpackHigh64(R a, R b) { return _mm256_unpackhi_epi64(a, b); }
};

}  // namespace

int SplitEightColumnsAvx2(const std::int16_t* src, int frames, std::int16_t* const* dst)
{
    return column_split::SplitEightColumns<Avx2Words>(src, 0, frames, dst);
}

// Sixteen samples a step: the pairs' sums and sums of squares by multiply-add (a pair's squares
// reach 2^31 at most, read as unsigned and widened to 64 bits); the 32-bit sums take at most 2^16
// a step and are emptied before they could overflow.
ChannelMoments RunMomentsAvx2(const std::int16_t* src, int count)
{
    constexpr int StepsBeforeEmptying = 16384;
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i zero = _mm256_setzero_si256();
    __m256i low = _mm256_set1_epi16(INT16_MAX);
    __m256i high = _mm256_set1_epi16(INT16_MIN);
    __m256i squares = zero;
    ChannelMoments m;
    int i = 0;
    const int whole = count - count % 16;
    while (i < whole) {
        const int end = std::min(whole, i + 16 * StepsBeforeEmptying);
        __m256i sums = zero;
        for (; i < end; i += 16) {
            const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
            low = _mm256_min_epi16(low, x);
            high = _mm256_max_epi16(high, x);
            sums = _mm256_add_epi32(sums, _mm256_madd_epi16(x, ones));
            const __m256i pairSquares = _mm256_madd_epi16(x, x);
            squares = _mm256_add_epi64(squares, _mm256_unpacklo_epi32(pairSquares, zero));
            squares = _mm256_add_epi64(squares, _mm256_unpackhi_epi32(pairSquares, zero));
        }
        alignas(32) std::int32_t lanes[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), sums);
        for (std::int32_t lane : lanes)
            m.sum += lane;
    }
    alignas(32) std::int16_t lows[16];
    alignas(32) std::int16_t highs[16];
    alignas(32) std::uint64_t squareLanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lows), low);
    _mm256_store_si256(reinterpret_cast<__m256i*>(highs), high);
    _mm256_store_si256(reinterpret_cast<__m256i*>(squareLanes), squares);
    for (int lane = 0; lane < 16; ++lane) {
        m.min = std::min(m.min, lows[lane]);
        m.max = std::max(m.max, highs[lane]);
    }
    for (std::uint64_t lane : squareLanes)
        m.squares += lane;
    for (; i < count; ++i) {
        m.sum += src[i];
        m.squares += static_cast<std::uint64_t>(std::int64_t{src[i]} * src[i]);
        m.min = std::min(m.min, src[i]);
        m.max = std::max(m.max, src[i]);
    }
    m.count = count;
    return m;
}
