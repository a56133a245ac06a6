// The loops of a long block's column lines on AVX2: the envelope's pixels four columns at a time
// (EnvelopeRuns.h), a band's runs filled eight pixels a store (BandRuns.h); this file is built
// for AVX2 and is called only when the processor test found it.
#include "components/lupanel/BandRuns.h"
#include "components/lupanel/EnvelopeRuns.h"
#include "components/lupanel/LineKernels.h"

#include <immintrin.h>

namespace {

// Four-lane vocabulary: four doubles fill one __m256d, while their four 32-bit integers fit one
// __m128i, so the integer steps stay on 128-bit instructions.
struct QuadLanes {
    using Doubles = __m256d;
    using Ints = __m128i;
    static constexpr int kLanes = 4;
    static Doubles Splat(double v) { return _mm256_set1_pd(v); }
    static Doubles Load(const double* p) { return _mm256_loadu_pd(p); }
    static Doubles Add(Doubles a, Doubles b) { return _mm256_add_pd(a, b); }
    static Doubles Sub(Doubles a, Doubles b) { return _mm256_sub_pd(a, b); }
    static Doubles Mul(Doubles a, Doubles b) { return _mm256_mul_pd(a, b); }
    static Doubles Div(Doubles a, Doubles b) { return _mm256_div_pd(a, b); }
    static Doubles Min(Doubles a, Doubles b) { return _mm256_min_pd(a, b); }
    static Doubles Max(Doubles a, Doubles b) { return _mm256_max_pd(a, b); }
    static Doubles Abs(Doubles v) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v); }
    // The ordered quiet compares are false when either operand is NaN, as cmplepd and cmpltpd are
    // in the two-lane form, so both builds choose the same pixels.
    static Doubles LessEqual(Doubles a, Doubles b) { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); }
    static Doubles Less(Doubles a, Doubles b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    // A lane compares unordered with itself exactly where it holds NaN.
    static Doubles Unordered(Doubles v) { return _mm256_cmp_pd(v, v, _CMP_UNORD_Q); }
    // blendv takes yes where the mask's sign bit is set; the comparison masks set every bit, so
    // this picks the same lanes as the and/or form.
    static Doubles Select(Doubles mask, Doubles yes, Doubles no) { return _mm256_blendv_pd(no, yes, mask); }
    // Four doubles become four truncated 32-bit integers in one __m128i, lane for lane with the
    // Ints vocabulary.
    static Ints Truncate(Doubles v) { return _mm256_cvttpd_epi32(v); }
    static Doubles FromInts(Ints v) { return _mm256_cvtepi32_pd(v); }
    static Ints Narrow(Doubles mask)
    {
        const __m256 wide = _mm256_castpd_ps(mask);
        // Takes elements 0 and 2 of each 128-bit half, which are the low halves of the four 64-bit
        // masks, in lane order 0, 1, 2, 3.
        return _mm_castps_si128(
            _mm_shuffle_ps(_mm256_castps256_ps128(wide), _mm256_extractf128_ps(wide, 1), _MM_SHUFFLE(2, 0, 2, 0)));
    }
    // Reads four ints at once, which is why the column array must be padded to a multiple of four.
    static Ints LoadInts(const int* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void StoreInts(int* p, Ints v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static Ints SplatInt(int v) { return _mm_set1_epi32(v); }
    static Ints AddInts(Ints a, Ints b) { return _mm_add_epi32(a, b); }
    static Ints Greater(Ints a, Ints b) { return _mm_cmpgt_epi32(a, b); }
    static Ints Equal(Ints a, Ints b) { return _mm_cmpeq_epi32(a, b); }
    static Ints Or(Ints a, Ints b) { return _mm_or_si128(a, b); }
    static Ints SelectInts(Ints mask, Ints yes, Ints no) { return _mm_blendv_epi8(no, yes, mask); }
    static Ints ShiftRight6(Ints v) { return _mm_srai_epi32(v, 6); }
    // All four lanes hold columns, so unlike the two-lane form no bits are masked off.
    static int Bits(Ints mask) { return _mm_movemask_ps(_mm_castsi128_ps(mask)); }
};

// Eight pixels per wide store; StoreFour writes only the low four of the eight copies.
struct EightStores {
    using Wide = __m256i;
    static constexpr int kWide = 8;
    static Wide SplatWide(std::uint32_t colour) { return _mm256_set1_epi32(static_cast<int>(colour)); }
    static void StoreWide(std::uint32_t* p, Wide v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static void StoreFour(std::uint32_t* p, Wide v)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(v));
    }
};

}  // namespace

// Pairs the four-column envelope with the eight-pixel fill; both follow the same template
// arithmetic as Sse2LineKernels, so they choose the same pixels.
LineKernels Avx2LineKernels()
{
    return {envelope_runs::Runs<QuadLanes>, band_runs::Fill<EightStores>};
}
