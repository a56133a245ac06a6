// The loops of a long block's column lines on the x86-64 baseline: the envelope's pixels two
// columns at a time (EnvelopeRuns.h), a band's runs filled four pixels a store (BandRuns.h).
#include "components/lupanel/BandRuns.h"
#include "components/lupanel/EnvelopeRuns.h"
#include "components/lupanel/LineKernels.h"

#include <emmintrin.h>

namespace {

// Two-lane SSE2 vocabulary for envelope_runs::Runs: two doubles per __m128d, with their matching
// 32-bit integers kept in the low two lanes of an __m128i.
struct PairLanes {
    using Doubles = __m128d;
    using Ints = __m128i;  // the first two
    static constexpr int kLanes = 2;
    static Doubles Splat(double v) { return _mm_set1_pd(v); }
    static Doubles Load(const double* p) { return _mm_loadu_pd(p); }
    static Doubles Add(Doubles a, Doubles b) { return _mm_add_pd(a, b); }
    static Doubles Sub(Doubles a, Doubles b) { return _mm_sub_pd(a, b); }
    static Doubles Mul(Doubles a, Doubles b) { return _mm_mul_pd(a, b); }
    static Doubles Div(Doubles a, Doubles b) { return _mm_div_pd(a, b); }
    static Doubles Min(Doubles a, Doubles b) { return _mm_min_pd(a, b); }
    static Doubles Max(Doubles a, Doubles b) { return _mm_max_pd(a, b); }
    static Doubles Abs(Doubles v) { return _mm_andnot_pd(_mm_set1_pd(-0.0), v); }
    static Doubles LessEqual(Doubles a, Doubles b) { return _mm_cmple_pd(a, b); }
    static Doubles Less(Doubles a, Doubles b) { return _mm_cmplt_pd(a, b); }
    static Doubles Unordered(Doubles v) { return _mm_cmpunord_pd(v, v); }
    static Doubles Select(Doubles mask, Doubles yes, Doubles no)
    {
        // The comparison masks are all ones or all zeros per lane, so and/andnot/or selects yes or
        // no without a blend instruction.
        return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no));
    }
    // Puts the two truncated integers in the low lanes and zeros the upper two, the same layout
    // that LoadInts and FromInts use.
    static Ints Truncate(Doubles v) { return _mm_cvttpd_epi32(v); }
    static Doubles FromInts(Ints v) { return _mm_cvtepi32_pd(v); }
    // Each 64-bit mask is two equal 32-bit halves; shuffle (3,1,2,0) moves elements 0 and 2 into
    // lanes 0 and 1, giving one 32-bit mask per double beside Truncate's results.
    static Ints Narrow(Doubles mask) { return _mm_shuffle_epi32(_mm_castpd_si128(mask), _MM_SHUFFLE(3, 1, 2, 0)); }
    // Reads only 64 bits, which is columns[i] and columns[i+1] for a group of two.
    static Ints LoadInts(const int* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
    static void StoreInts(int* p, Ints v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
    static Ints SplatInt(int v) { return _mm_set1_epi32(v); }
    static Ints AddInts(Ints a, Ints b) { return _mm_add_epi32(a, b); }
    static Ints Greater(Ints a, Ints b) { return _mm_cmpgt_epi32(a, b); }
    static Ints Equal(Ints a, Ints b) { return _mm_cmpeq_epi32(a, b); }
    static Ints Or(Ints a, Ints b) { return _mm_or_si128(a, b); }
    static Ints SelectInts(Ints mask, Ints yes, Ints no)
    {
        return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
    }
    static Ints ShiftRight6(Ints v) { return _mm_srai_epi32(v, 6); }
    // One bit per 32-bit lane; the & 3 keeps the two lanes that hold columns and drops whatever
    // the upper lanes carry.
    static int Bits(Ints mask) { return _mm_movemask_ps(_mm_castsi128_ps(mask)) & 3; }
};

// Store vocabulary for band_runs::Fill: with 128-bit registers the wide store and the four-pixel
// store are the same unaligned store.
struct FourStores {
    using Wide = __m128i;
    static constexpr int kWide = 4;
    static Wide SplatWide(std::uint32_t colour) { return _mm_set1_epi32(static_cast<int>(colour)); }
    static void StoreWide(std::uint32_t* p, Wide v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static void StoreFour(std::uint32_t* p, Wide v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
};

}  // namespace

// Pairs the two-column envelope with the four-pixel fill, and needs nothing beyond SSE2, which is
// part of every x86-64 processor.
LineKernels Sse2LineKernels()
{
    return {envelope_runs::Runs<PairLanes>, band_runs::Fill<FourStores>};
}
