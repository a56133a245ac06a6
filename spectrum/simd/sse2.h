#pragma once
// The kernels' vocabulary on SSE2: two complex numbers {re, im, re, im} per register.
#include "spectrum/simd/scalar.h"

#include <cstddef>
#include <emmintrin.h>

namespace fasorix {
namespace {

// Four real (or imaginary) parts per register.
struct Sse2Lanes {
    static constexpr std::size_t Width = 4;
    using Vec = __m128;

    static Vec load(const float* p) { return _mm_loadu_ps(p); }
    static void store(float* p, Vec v) { _mm_storeu_ps(p, v); }
    static Vec splat(float x) { return _mm_set1_ps(x); }
    static Vec add(Vec a, Vec b) { return _mm_add_ps(a, b); }
    static Vec sub(Vec a, Vec b) { return _mm_sub_ps(a, b); }
    static Vec mul(Vec a, Vec b) { return _mm_mul_ps(a, b); }
    static Vec madd(Vec a, Vec b, Vec c) { return _mm_add_ps(_mm_mul_ps(a, b), c); }   // a*b + c
    static Vec msub(Vec a, Vec b, Vec c) { return _mm_sub_ps(_mm_mul_ps(a, b), c); }   // a*b - c
    static Vec nmadd(Vec a, Vec b, Vec c) { return _mm_sub_ps(c, _mm_mul_ps(a, b)); }  // c - a*b
    static Vec reverse(Vec a) { return _mm_shuffle_ps(a, a, _MM_SHUFFLE(0, 1, 2, 3)); }
    // Lane 0 of high, then lanes 3 .. 1 of low.
    static Vec reverseAcross(Vec low, Vec high)
    {
        return _mm_move_ss(_mm_shuffle_ps(low, low, _MM_SHUFFLE(1, 2, 3, 0)), high);
    }
};

// Loads, stores and arithmetic are the lanes' own; reverse works on whole complex numbers.
struct Sse2Vocabulary : Sse2Lanes {
    static constexpr std::size_t Width = 2;
    using Tail = ScalarVocabulary<float>;
    using Mask = Vec;  // all bits set where a comparison holds
    using Lanes = Sse2Lanes;

    static Vec scale(Vec a, float s) { return _mm_mul_ps(a, _mm_set1_ps(s)); }
    static Vec max(Vec a, Vec b) { return _mm_max_ps(a, b); }
    static Vec oddSigns() { return _mm_castsi128_ps(_mm_set_epi32(int(0x80000000u), 0, int(0x80000000u), 0)); }
    static Vec evenSigns() { return _mm_castsi128_ps(_mm_set_epi32(0, int(0x80000000u), 0, int(0x80000000u))); }

    static Vec swapReIm(Vec a) { return _mm_shuffle_ps(a, a, _MM_SHUFFLE(2, 3, 0, 1)); }
    static Vec conj(Vec a) { return _mm_xor_ps(a, oddSigns()); }
    static Vec mulNegI(Vec a) { return conj(swapReIm(a)); }
    static Vec mulPosI(Vec a) { return swapReIm(conj(a)); }
    static Vec reverse(Vec a) { return _mm_shuffle_ps(a, a, _MM_SHUFFLE(1, 0, 3, 2)); }
    // Elements 0 and 2 of the four held by low and high.
    static Vec evens(Vec low, Vec high) { return _mm_shuffle_ps(low, high, _MM_SHUFFLE(1, 0, 1, 0)); }
    static Vec cmul(Vec a, Vec w)
    {
        const Vec wr = _mm_shuffle_ps(w, w, _MM_SHUFFLE(2, 2, 0, 0));
        const Vec wi = _mm_shuffle_ps(w, w, _MM_SHUFFLE(3, 3, 1, 1));
        const Vec cross = _mm_xor_ps(_mm_mul_ps(wi, swapReIm(a)), evenSigns());
        return _mm_add_ps(_mm_mul_ps(wr, a), cross);
    }
    // A twiddle used many times, spread for the product: {wr, wr} and {-wi, wi} per element.
    struct Twiddle {
        Vec re;
        Vec im;
    };
    static Twiddle prepare(Vec w)
    {
        return {_mm_shuffle_ps(w, w, _MM_SHUFFLE(2, 2, 0, 0)),
                _mm_xor_ps(_mm_shuffle_ps(w, w, _MM_SHUFFLE(3, 3, 1, 1)), evenSigns())};
    }
    static Vec cmul(Vec a, const Twiddle& w) { return _mm_add_ps(_mm_mul_ps(w.re, a), _mm_mul_ps(w.im, swapReIm(a))); }
    static Vec twiddles(const float* table, std::size_t index, std::size_t stride)
    {
        const float* p = table + 2 * index;
        const __m128 low = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(p));
        return _mm_loadh_pi(low, reinterpret_cast<const __m64*>(p + 2 * stride));
    }
    // Rows of two elements to columns.
    static void transpose(Vec (&rows)[2])
    {
        const Vec first = _mm_movelh_ps(rows[0], rows[1]);
        const Vec second = _mm_movehl_ps(rows[1], rows[0]);
        rows[0] = first, rows[1] = second;
    }
    // From two groups of four consecutive elements to element-major order, and back.
    static void toQuads(Vec& a, Vec& b, Vec& c, Vec& d)
    {
        const Vec e0 = _mm_movelh_ps(a, c), e1 = _mm_movehl_ps(c, a);
        const Vec e2 = _mm_movelh_ps(b, d), e3 = _mm_movehl_ps(d, b);
        a = e0, b = e1, c = e2, d = e3;
    }
    static void fromQuads(Vec& a, Vec& b, Vec& c, Vec& d)
    {
        const Vec g0 = _mm_movelh_ps(a, b), g2 = _mm_movehl_ps(b, a);
        const Vec g1 = _mm_movelh_ps(c, d), g3 = _mm_movehl_ps(d, c);
        a = g0, b = g1, c = g2, d = g3;
    }

    // Two registers of complex numbers from and to the real and imaginary parts of their four.
    static void toLanes(const Vec* v, Lanes::Vec& re, Lanes::Vec& im)
    {
        re = _mm_shuffle_ps(v[0], v[1], _MM_SHUFFLE(2, 0, 2, 0));
        im = _mm_shuffle_ps(v[0], v[1], _MM_SHUFFLE(3, 1, 3, 1));
    }
    static void fromLanes(Lanes::Vec re, Lanes::Vec im, Vec* v)
    {
        v[0] = _mm_unpacklo_ps(re, im);
        v[1] = _mm_unpackhi_ps(re, im);
    }

    // Spectra: four floats per register.
    // |z|^2 of the four complex numbers in a and b, in order.
    static Vec norm2(Vec a, Vec b)
    {
        const Vec sa = _mm_mul_ps(a, a), sb = _mm_mul_ps(b, b);
        return _mm_add_ps(_mm_shuffle_ps(sa, sb, _MM_SHUFFLE(2, 0, 2, 0)),
                          _mm_shuffle_ps(sa, sb, _MM_SHUFFLE(3, 1, 3, 1)));
    }
    static Vec rsqrtEstimate(Vec a) { return _mm_rsqrt_ps(a); }
    static Vec rcpEstimate(Vec a) { return _mm_rcp_ps(a); }
    static Vec greaterEqual(Vec a, Vec b) { return _mm_cmpge_ps(a, b); }
    static Vec greater(Vec a, Vec b) { return _mm_cmpgt_ps(a, b); }
    static Vec andMask(Vec mask, Vec a) { return _mm_and_ps(mask, a); }
    static Vec select(Vec mask, Vec a, Vec b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }
    // The biased exponent field of each float, as a float.
    static Vec exponentField(Vec a) { return _mm_cvtepi32_ps(_mm_srli_epi32(_mm_castps_si128(a), 23)); }
    // Each float with its exponent replaced so that it lies in [0.5, 1).
    static Vec mantissaHalf(Vec a)
    {
        const __m128i bits = _mm_and_si128(_mm_castps_si128(a), _mm_set1_epi32(0x7FFFFF));
        return _mm_castsi128_ps(_mm_or_si128(bits, _mm_set1_epi32(0x3F000000)));
    }
    static float horizontalMax(Vec a)
    {
        const Vec m = _mm_max_ps(a, _mm_movehl_ps(a, a));
        return _mm_cvtss_f32(_mm_max_ss(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 1, 1, 1))));
    }
};

}  // namespace
}  // namespace fasorix
