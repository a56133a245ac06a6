#pragma once
// The kernels' vocabulary on AVX-512 (foundation instructions): eight complex numbers
// {re, im, ...} per register, or sixteen floats for the spectra. Comparisons give mask registers.
#include "spectrum/simd/scalar.h"

#include <cstddef>
// GCC 12's AVX-512 intrinsics fill their unused merge operand with an undefined value, which its
// own uninitialised-use check reports wherever they are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>

namespace fasorix {
namespace {

// Sixteen real (or imaginary) parts per register.
struct Avx512Lanes {
    static constexpr std::size_t Width = 16;
    using Vec = __m512;

    static Vec load(const float* p) { return _mm512_loadu_ps(p); }
    // A load whose value stays in its register, as in the AVX2 form.
    static Vec loadKept(const float* p)
    {
        Vec v = _mm512_loadu_ps(p);
        asm("" : "+v"(v));
        return v;
    }
    static void store(float* p, Vec v) { _mm512_storeu_ps(p, v); }
    static Vec splat(float x) { return _mm512_set1_ps(x); }
    static Vec add(Vec a, Vec b) { return _mm512_add_ps(a, b); }
    static Vec sub(Vec a, Vec b) { return _mm512_sub_ps(a, b); }
    static Vec mul(Vec a, Vec b) { return _mm512_mul_ps(a, b); }
    static Vec madd(Vec a, Vec b, Vec c) { return _mm512_fmadd_ps(a, b, c); }    // a*b + c
    static Vec msub(Vec a, Vec b, Vec c) { return _mm512_fmsub_ps(a, b, c); }    // a*b - c
    static Vec nmadd(Vec a, Vec b, Vec c) { return _mm512_fnmadd_ps(a, b, c); }  // c - a*b
    static Vec reverse(Vec a)
    {
        return _mm512_permutexvar_ps(_mm512_set_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), a);
    }
    // Lane 0 of high, then lanes 15 .. 1 of low.
    static Vec reverseAcross(Vec low, Vec high)
    {
        const __m512i order = _mm512_set_epi32(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
        return _mm512_permutex2var_ps(low, order, high);
    }
};

// Loads, stores and arithmetic are the lanes' own; reverse works on whole complex numbers.
struct Avx512Vocabulary : Avx512Lanes {
    static constexpr std::size_t Width = 8;
    using Tail = ScalarVocabulary<float>;
    using Mask = __mmask16;
    using Lanes = Avx512Lanes;

    static Vec scale(Vec a, float s) { return _mm512_mul_ps(a, _mm512_set1_ps(s)); }
    static Vec max(Vec a, Vec b) { return _mm512_max_ps(a, b); }

    static Vec swapReIm(Vec a) { return _mm512_permute_ps(a, _MM_SHUFFLE(2, 3, 0, 1)); }
    static Vec conj(Vec a)
    {
        const __m512i signs = _mm512_set1_epi64(static_cast<long long>(0x8000000000000000ull));
        return _mm512_castsi512_ps(_mm512_xor_si512(_mm512_castps_si512(a), signs));
    }
    static Vec mulNegI(Vec a) { return conj(swapReIm(a)); }
    static Vec mulPosI(Vec a) { return swapReIm(conj(a)); }
    static Vec reverse(Vec a)
    {
        const __m512i order = _mm512_set_epi64(0, 1, 2, 3, 4, 5, 6, 7);
        return _mm512_castpd_ps(_mm512_permutexvar_pd(order, _mm512_castps_pd(a)));
    }
    // A twiddle used many times, spread for the product: real and imaginary parts in both places.
    struct Twiddle {
        Vec re;
        Vec im;
    };
    static Twiddle prepare(Vec w) { return {_mm512_moveldup_ps(w), _mm512_movehdup_ps(w)}; }
    static Vec cmul(Vec a, const Twiddle& w) { return _mm512_fmaddsub_ps(w.re, a, _mm512_mul_ps(w.im, swapReIm(a))); }
    // Elements 0, 2, ..., 14 of the sixteen held by low and high.
    static Vec evens(Vec low, Vec high)
    {
        const __m512i order = _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0);
        return _mm512_castpd_ps(_mm512_permutex2var_pd(_mm512_castps_pd(low), order, _mm512_castps_pd(high)));
    }
    static Vec cmul(Vec a, Vec w)
    {
        const Vec cross = _mm512_mul_ps(_mm512_movehdup_ps(w), swapReIm(a));
        return _mm512_fmaddsub_ps(_mm512_moveldup_ps(w), a, cross);
    }
    // Eight entries `stride` apart from `index` on (one entry in every lane for stride 0).
    static Vec twiddles(const float* table, std::size_t index, std::size_t stride)
    {
        const long long s = static_cast<long long>(stride);
        const __m512i offsets = _mm512_set_epi64(7 * s, 6 * s, 5 * s, 4 * s, 3 * s, 2 * s, s, 0);
        return _mm512_castpd_ps(_mm512_i64gather_pd(offsets, table + 2 * index, 8));
    }
    // An 8 x 8 transposition of complex elements (each a double-sized pair of floats).
    static void transpose(Vec (&rows)[8])
    {
        __m512d t[8];
        for (int i = 0; i < 8; i += 2) {
            t[i] = _mm512_unpacklo_pd(_mm512_castps_pd(rows[i]), _mm512_castps_pd(rows[i + 1]));
            t[i + 1] = _mm512_unpackhi_pd(_mm512_castps_pd(rows[i]), _mm512_castps_pd(rows[i + 1]));
        }
        // u[c], u[4 + c] hold columns c and c + 4 for rows 0..3 and 4..7, as pairs of rows.
        __m512d u[8];
        for (int half = 0; half < 2; ++half) {
            const __m512d* q = t + 4 * half;
            u[4 * half + 0] = _mm512_shuffle_f64x2(q[0], q[2], 0x88);
            u[4 * half + 1] = _mm512_shuffle_f64x2(q[1], q[3], 0x88);
            u[4 * half + 2] = _mm512_shuffle_f64x2(q[0], q[2], 0xDD);
            u[4 * half + 3] = _mm512_shuffle_f64x2(q[1], q[3], 0xDD);
        }
        for (int c = 0; c < 4; ++c) {
            rows[c] = _mm512_castpd_ps(_mm512_shuffle_f64x2(u[c], u[4 + c], 0x88));
            rows[c + 4] = _mm512_castpd_ps(_mm512_shuffle_f64x2(u[c], u[4 + c], 0xDD));
        }
    }

    // Two registers of complex numbers from and to the real and imaginary parts of their sixteen.
    static void toLanes(const Vec* v, Lanes::Vec& re, Lanes::Vec& im)
    {
        re = _mm512_permutex2var_ps(v[0], _mm512_set_epi32(30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0),
                                    v[1]);
        im = _mm512_permutex2var_ps(v[0], _mm512_set_epi32(31, 29, 27, 25, 23, 21, 19, 17, 15, 13, 11, 9, 7, 5, 3, 1),
                                    v[1]);
    }
    static void fromLanes(Lanes::Vec re, Lanes::Vec im, Vec* v)
    {
        v[0] = _mm512_permutex2var_ps(re, _mm512_set_epi32(23, 7, 22, 6, 21, 5, 20, 4, 19, 3, 18, 2, 17, 1, 16, 0), im);
        v[1] = _mm512_permutex2var_ps(
            re, _mm512_set_epi32(31, 15, 30, 14, 29, 13, 28, 12, 27, 11, 26, 10, 25, 9, 24, 8), im);
    }

    // Spectra: sixteen floats per register.
    static Vec norm2(Vec a, Vec b)
    {
        const __m512i evenFloats = _mm512_set_epi32(30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0);
        const __m512i oddFloats = _mm512_set_epi32(31, 29, 27, 25, 23, 21, 19, 17, 15, 13, 11, 9, 7, 5, 3, 1);
        const Vec re = _mm512_permutex2var_ps(a, evenFloats, b);
        const Vec im = _mm512_permutex2var_ps(a, oddFloats, b);
        return _mm512_fmadd_ps(re, re, _mm512_mul_ps(im, im));
    }
    static Vec rsqrtEstimate(Vec a) { return _mm512_rsqrt14_ps(a); }
    static Vec rcpEstimate(Vec a) { return _mm512_rcp14_ps(a); }
    static Mask greaterEqual(Vec a, Vec b) { return _mm512_cmp_ps_mask(a, b, _CMP_GE_OQ); }
    static Mask greater(Vec a, Vec b) { return _mm512_cmp_ps_mask(a, b, _CMP_GT_OQ); }
    static Vec andMask(Mask mask, Vec a) { return _mm512_maskz_mov_ps(mask, a); }
    static Vec select(Mask mask, Vec a, Vec b) { return _mm512_mask_blend_ps(mask, b, a); }
    static Vec exponentField(Vec a) { return _mm512_cvtepi32_ps(_mm512_srli_epi32(_mm512_castps_si512(a), 23)); }
    static Vec mantissaHalf(Vec a)
    {
        const __m512i bits = _mm512_and_si512(_mm512_castps_si512(a), _mm512_set1_epi32(0x7FFFFF));
        return _mm512_castsi512_ps(_mm512_or_si512(bits, _mm512_set1_epi32(0x3F000000)));
    }
    static float horizontalMax(Vec a) { return _mm512_reduce_max_ps(a); }
};

}  // namespace
}  // namespace fasorix

#pragma GCC diagnostic pop
