#pragma once
// The kernels' vocabulary on AVX2 with FMA: four complex numbers {re, im, ...} per register.
#include "spectrum/simd/scalar.h"

#include <cstddef>
#include <immintrin.h>

namespace fasorix {
namespace {

// Eight real (or imaginary) parts per register.
struct Avx2Lanes {
    static constexpr std::size_t Width = 8;
    using Vec = __m256;
    // The radix-4 butterflies take two of their additions into multiply-adds: their additions
    // outnumber their multiplications, and the two kinds run on different pipes (measured faster
    // here, not in the AVX-512 form).
    static constexpr bool FoldAddsIntoMultiplyAdds = true;

    static Vec load(const float* p) { return _mm256_loadu_ps(p); }
    // A load whose value stays in its register: without the empty asm the compiler loads the same
    // memory again for each use, counting a load as free, and the transform is bound by its loads.
    static Vec loadKept(const float* p)
    {
        Vec v = _mm256_loadu_ps(p);
        asm("" : "+x"(v));
        return v;
    }
    static void store(float* p, Vec v) { _mm256_storeu_ps(p, v); }
    static Vec splat(float x) { return _mm256_set1_ps(x); }
    static Vec add(Vec a, Vec b) { return _mm256_add_ps(a, b); }
    static Vec sub(Vec a, Vec b) { return _mm256_sub_ps(a, b); }
    static Vec mul(Vec a, Vec b) { return _mm256_mul_ps(a, b); }
    static Vec madd(Vec a, Vec b, Vec c) { return _mm256_fmadd_ps(a, b, c); }    // a*b + c
    static Vec msub(Vec a, Vec b, Vec c) { return _mm256_fmsub_ps(a, b, c); }    // a*b - c
    static Vec nmadd(Vec a, Vec b, Vec c) { return _mm256_fnmadd_ps(a, b, c); }  // c - a*b
    static Vec reverse(Vec a) { return _mm256_permutevar8x32_ps(a, _mm256_set_epi32(0, 1, 2, 3, 4, 5, 6, 7)); }
    // Lane 0 of high, then lanes 7 .. 1 of low.
    static Vec reverseAcross(Vec low, Vec high)
    {
        const Vec reversed = _mm256_permutevar8x32_ps(low, _mm256_set_epi32(1, 2, 3, 4, 5, 6, 7, 0));
        return _mm256_blend_ps(reversed, high, 0x01);
    }
};

// Loads, stores and arithmetic are the lanes' own; reverse works on whole complex numbers.
struct Avx2Vocabulary : Avx2Lanes {
    static constexpr std::size_t Width = 4;
    using Tail = ScalarVocabulary<float>;
    using Mask = Vec;  // all bits set where a comparison holds
    using Lanes = Avx2Lanes;

    static Vec scale(Vec a, float s) { return _mm256_mul_ps(a, _mm256_set1_ps(s)); }
    static Vec max(Vec a, Vec b) { return _mm256_max_ps(a, b); }
    static Vec oddSigns() { return _mm256_castpd_ps(_mm256_set1_pd(-0.0)); }

    static Vec swapReIm(Vec a) { return _mm256_permute_ps(a, _MM_SHUFFLE(2, 3, 0, 1)); }
    static Vec conj(Vec a) { return _mm256_xor_ps(a, oddSigns()); }
    static Vec mulNegI(Vec a) { return conj(swapReIm(a)); }
    static Vec mulPosI(Vec a) { return swapReIm(conj(a)); }
    static Vec reverse(Vec a) { return _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(a), 0x1B)); }
    // Elements 0, 2, 4, 6 of the eight held by low and high.
    static Vec evens(Vec low, Vec high)
    {
        const __m256d mixed = _mm256_unpacklo_pd(_mm256_castps_pd(low), _mm256_castps_pd(high));
        return _mm256_castpd_ps(_mm256_permute4x64_pd(mixed, _MM_SHUFFLE(3, 1, 2, 0)));
    }
    // A twiddle used many times, spread for the product: real and imaginary parts in both places.
    struct Twiddle {
        Vec re;
        Vec im;
    };
    static Twiddle prepare(Vec w) { return {_mm256_moveldup_ps(w), _mm256_movehdup_ps(w)}; }
    static Vec cmul(Vec a, const Twiddle& w) { return _mm256_fmaddsub_ps(w.re, a, _mm256_mul_ps(w.im, swapReIm(a))); }
    static Vec cmul(Vec a, Vec w)
    {
        const Vec cross = _mm256_mul_ps(_mm256_movehdup_ps(w), swapReIm(a));
        return _mm256_fmaddsub_ps(_mm256_moveldup_ps(w), a, cross);
    }
    static Vec twiddles(const float* table, std::size_t index, std::size_t stride)
    {
        const float* p = table + 2 * index;
        const std::size_t s = 2 * stride;
        const __m128 low = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(p)),
                                        reinterpret_cast<const __m64*>(p + s));
        const __m128 high = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(p + 2 * s)),
                                         reinterpret_cast<const __m64*>(p + 3 * s));
        return _mm256_set_m128(high, low);
    }
    // A 4x4 transpose of complex elements: from four groups of four consecutive elements to
    // element-major order; it is its own inverse.
    static void toQuads(Vec& a, Vec& b, Vec& c, Vec& d)
    {
        const __m256d t0 = _mm256_unpacklo_pd(_mm256_castps_pd(a), _mm256_castps_pd(b));
        const __m256d t1 = _mm256_unpackhi_pd(_mm256_castps_pd(a), _mm256_castps_pd(b));
        const __m256d t2 = _mm256_unpacklo_pd(_mm256_castps_pd(c), _mm256_castps_pd(d));
        const __m256d t3 = _mm256_unpackhi_pd(_mm256_castps_pd(c), _mm256_castps_pd(d));
        a = _mm256_castpd_ps(_mm256_permute2f128_pd(t0, t2, 0x20));
        b = _mm256_castpd_ps(_mm256_permute2f128_pd(t1, t3, 0x20));
        c = _mm256_castpd_ps(_mm256_permute2f128_pd(t0, t2, 0x31));
        d = _mm256_castpd_ps(_mm256_permute2f128_pd(t1, t3, 0x31));
    }
    static void fromQuads(Vec& a, Vec& b, Vec& c, Vec& d) { toQuads(a, b, c, d); }
    static void transpose(Vec (&rows)[4]) { toQuads(rows[0], rows[1], rows[2], rows[3]); }
    // The 8 x 8 transposition of floats: from v[k] holding value k of four complex elements to
    // v[2i] and v[2i + 1] holding the eight real and the eight imaginary parts of element i.
    static void transposeToLanes(Vec (&v)[8])
    {
        Vec pairs[8];
        Vec quads[8];
        for (std::size_t r = 0; r < 8; r += 2) {
            pairs[r] = _mm256_unpacklo_ps(v[r], v[r + 1]);
            pairs[r + 1] = _mm256_unpackhi_ps(v[r], v[r + 1]);
        }
        for (std::size_t r = 0; r < 8; r += 4)
            for (std::size_t h = 0; h < 2; ++h) {
                quads[r + 2 * h] = _mm256_shuffle_ps(pairs[r + h], pairs[r + h + 2], _MM_SHUFFLE(1, 0, 1, 0));
                quads[r + 2 * h + 1] = _mm256_shuffle_ps(pairs[r + h], pairs[r + h + 2], _MM_SHUFFLE(3, 2, 3, 2));
            }
        for (std::size_t c = 0; c < 4; ++c) {
            v[c] = _mm256_permute2f128_ps(quads[c], quads[c + 4], 0x20);
            v[c + 4] = _mm256_permute2f128_ps(quads[c], quads[c + 4], 0x31);
        }
    }

    // Two registers of complex numbers from and to the real and imaginary parts of their eight.
    static void toLanes(const Vec* v, Lanes::Vec& re, Lanes::Vec& im)
    {
        const __m256i parts = _mm256_set_epi32(7, 5, 3, 1, 6, 4, 2, 0);
        const Vec low = _mm256_permutevar8x32_ps(v[0], parts);
        const Vec high = _mm256_permutevar8x32_ps(v[1], parts);
        re = _mm256_permute2f128_ps(low, high, 0x20);
        im = _mm256_permute2f128_ps(low, high, 0x31);
    }
    static void fromLanes(Lanes::Vec re, Lanes::Vec im, Vec* v)
    {
        const Vec low = _mm256_unpacklo_ps(re, im);
        const Vec high = _mm256_unpackhi_ps(re, im);
        v[0] = _mm256_permute2f128_ps(low, high, 0x20);
        v[1] = _mm256_permute2f128_ps(low, high, 0x31);
    }
    // The same with the eight complex numbers in reverse order, reversing within the halves, which
    // is cheaper than across them.
    static void fromLanesReversed(Lanes::Vec re, Lanes::Vec im, Vec* v)
    {
        const Vec reversedRe = _mm256_permute_ps(re, _MM_SHUFFLE(0, 1, 2, 3));
        const Vec reversedIm = _mm256_permute_ps(im, _MM_SHUFFLE(0, 1, 2, 3));
        const Vec low = _mm256_unpacklo_ps(reversedRe, reversedIm);   // elements 3, 2 | 7, 6
        const Vec high = _mm256_unpackhi_ps(reversedRe, reversedIm);  // elements 1, 0 | 5, 4
        v[0] = _mm256_permute2f128_ps(low, high, 0x31);
        v[1] = _mm256_permute2f128_ps(low, high, 0x20);
    }

    // Spectra: eight floats per register.
    static Vec norm2(Vec a, Vec b)
    {
        const Vec sa = _mm256_mul_ps(a, a), sb = _mm256_mul_ps(b, b);
        const Vec sums = _mm256_add_ps(_mm256_shuffle_ps(sa, sb, _MM_SHUFFLE(2, 0, 2, 0)),
                                       _mm256_shuffle_ps(sa, sb, _MM_SHUFFLE(3, 1, 3, 1)));
        return _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(sums), _MM_SHUFFLE(3, 1, 2, 0)));
    }
    static Vec rsqrtEstimate(Vec a) { return _mm256_rsqrt_ps(a); }
    static Vec rcpEstimate(Vec a) { return _mm256_rcp_ps(a); }
    static Vec greaterEqual(Vec a, Vec b) { return _mm256_cmp_ps(a, b, _CMP_GE_OQ); }
    static Vec greater(Vec a, Vec b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }
    static Vec andMask(Vec mask, Vec a) { return _mm256_and_ps(mask, a); }
    static Vec select(Vec mask, Vec a, Vec b) { return _mm256_blendv_ps(b, a, mask); }
    static Vec exponentField(Vec a) { return _mm256_cvtepi32_ps(_mm256_srli_epi32(_mm256_castps_si256(a), 23)); }
    static Vec mantissaHalf(Vec a)
    {
        const __m256i bits = _mm256_and_si256(_mm256_castps_si256(a), _mm256_set1_epi32(0x7FFFFF));
        return _mm256_castsi256_ps(_mm256_or_si256(bits, _mm256_set1_epi32(0x3F000000)));
    }
    static float horizontalMax(Vec a)
    {
        __m128 m = _mm_max_ps(_mm256_castps256_ps128(a), _mm256_extractf128_ps(a, 1));
        m = _mm_max_ps(m, _mm_movehl_ps(m, m));
        return _mm_cvtss_f32(_mm_max_ss(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 1, 1, 1))));
    }
};

}  // namespace
}  // namespace fasorix
