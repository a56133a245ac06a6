#pragma once
// The kernels' vocabulary in plain C++. ScalarVocabulary holds one complex number per vector:
// with T = double it finishes the plain form's odd elements, with T = float the fast forms'.
// PairVocabulary, the plain form's, holds two complex numbers as real parts and imaginary
// parts in double precision, so that its intermediates stay in double precision between
// loads and stores and a complex product needs no shuffling.
// Anonymous namespace: every instruction set's translation unit keeps its own copy.
#include <cstddef>
#include <emmintrin.h>

namespace fasorix {
namespace {

template <typename T> struct ScalarVocabulary {
    static constexpr std::size_t Width = 1;
    struct Vec {
        T re;
        T im;
    };
    using Tail = ScalarVocabulary;

    static Vec load(const float* p) { return {T(p[0]), T(p[1])}; }
    static void store(float* p, Vec v)
    {
        p[0] = float(v.re);
        p[1] = float(v.im);
    }
    static Vec add(Vec a, Vec b) { return {a.re + b.re, a.im + b.im}; }
    static Vec sub(Vec a, Vec b) { return {a.re - b.re, a.im - b.im}; }
    static Vec scale(Vec a, float s) { return {a.re * T(s), a.im * T(s)}; }
    // {wr*ar - wi*ai, wr*ai + wi*ar}
    static Vec cmul(Vec a, Vec w) { return {w.re * a.re - w.im * a.im, w.re * a.im + w.im * a.re}; }
    using Twiddle = Vec;
    static Vec prepare(Vec w) { return w; }
    static Vec mulNegI(Vec a) { return {a.im, -a.re}; }
    static Vec mulPosI(Vec a) { return {-a.im, a.re}; }
    static Vec conj(Vec a) { return {a.re, -a.im}; }
    static Vec swapReIm(Vec a) { return {a.im, a.re}; }
    static Vec reverse(Vec a) { return a; }
    static Vec evens(Vec low, Vec) { return low; }
    static Vec twiddles(const float* table, std::size_t index, std::size_t) { return load(table + 2 * index); }
    static void toQuads(Vec&, Vec&, Vec&, Vec&) { }
    static void fromQuads(Vec&, Vec&, Vec&, Vec&) { }
};

// Two doubles, worked element by element.
using Double2 = double __attribute__((vector_size(16)));

// Two real (or imaginary) parts per vector, in double precision; loads and stores convert from
// and to floats.
struct PairLanes {
    static constexpr std::size_t Width = 2;
    using Vec = Double2;

    static Vec load(const float* p)
    {
        return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
    }
    static void store(float* p, Vec v) { _mm_storel_pi(reinterpret_cast<__m64*>(p), _mm_cvtpd_ps(v)); }
    static Vec splat(float x) { return Vec{double(x), double(x)}; }
    static Vec add(Vec a, Vec b) { return a + b; }
    static Vec sub(Vec a, Vec b) { return a - b; }
    static Vec mul(Vec a, Vec b) { return a * b; }
    static Vec madd(Vec a, Vec b, Vec c) { return a * b + c; }
    static Vec msub(Vec a, Vec b, Vec c) { return a * b - c; }
    static Vec nmadd(Vec a, Vec b, Vec c) { return c - a * b; }
    static Vec reverse(Vec a) { return Vec{a[1], a[0]}; }
    // Lane 0 of high, then lane 1 of low.
    static Vec reverseAcross(Vec low, Vec high) { return Vec{high[0], low[1]}; }
};

struct PairVocabulary {
    static constexpr std::size_t Width = 2;
    struct Vec {
        Double2 re;
        Double2 im;
    };
    using Tail = ScalarVocabulary<double>;
    using Lanes = PairLanes;

    // Loads and stores convert with the SSE2 instructions that every x86-64 processor has,
    // as the compiler's own scalar double code does.
    static Vec load(const float* p)
    {
        const __m128 v = _mm_loadu_ps(p);
        const __m128 parts = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 1, 2, 0));
        return {_mm_cvtps_pd(parts), _mm_cvtps_pd(_mm_movehl_ps(parts, parts))};
    }
    static void store(float* p, const Vec& v)
    {
        _mm_storeu_ps(p, _mm_unpacklo_ps(_mm_cvtpd_ps(v.re), _mm_cvtpd_ps(v.im)));
    }
    static Vec add(const Vec& a, const Vec& b) { return {a.re + b.re, a.im + b.im}; }
    static Vec sub(const Vec& a, const Vec& b) { return {a.re - b.re, a.im - b.im}; }
    static Vec scale(const Vec& a, float s) { return {a.re * double(s), a.im * double(s)}; }
    static Vec cmul(const Vec& a, const Vec& w) { return {w.re * a.re - w.im * a.im, w.re * a.im + w.im * a.re}; }
    using Twiddle = Vec;
    static const Vec& prepare(const Vec& w) { return w; }
    static Vec mulNegI(const Vec& a) { return {a.im, -a.re}; }
    static Vec mulPosI(const Vec& a) { return {-a.im, a.re}; }
    static Vec conj(const Vec& a) { return {a.re, -a.im}; }
    static Vec swapReIm(const Vec& a) { return {a.im, a.re}; }
    static Vec reverse(const Vec& a) { return {Double2{a.re[1], a.re[0]}, Double2{a.im[1], a.im[0]}}; }
    static Vec evens(const Vec& low, const Vec& high)
    {
        return {Double2{low.re[0], high.re[0]}, Double2{low.im[0], high.im[0]}};
    }
    static Vec twiddles(const float* table, std::size_t index, std::size_t stride)
    {
        const float* p = table + 2 * index;
        const float* q = p + 2 * stride;
        return {Double2{p[0], q[0]}, Double2{p[1], q[1]}};
    }
    // A vector holds its two elements' real and imaginary parts apart already.
    static void toLanes(const Vec* v, Double2& re, Double2& im)
    {
        re = v[0].re;
        im = v[0].im;
    }
    static void fromLanes(Double2 re, Double2 im, Vec* v) { v[0] = {re, im}; }
    // Rows of two elements to columns.
    static void transpose(Vec (&rows)[2])
    {
        const Vec first = {Double2{rows[0].re[0], rows[1].re[0]}, Double2{rows[0].im[0], rows[1].im[0]}};
        const Vec second = {Double2{rows[0].re[1], rows[1].re[1]}, Double2{rows[0].im[1], rows[1].im[1]}};
        rows[0] = first, rows[1] = second;
    }
    // From two groups of four consecutive elements to element-major order, and back.
    static void toQuads(Vec& a, Vec& b, Vec& c, Vec& d)
    {
        const Vec q0 = {Double2{a.re[0], c.re[0]}, Double2{a.im[0], c.im[0]}};
        const Vec q1 = {Double2{a.re[1], c.re[1]}, Double2{a.im[1], c.im[1]}};
        const Vec q2 = {Double2{b.re[0], d.re[0]}, Double2{b.im[0], d.im[0]}};
        const Vec q3 = {Double2{b.re[1], d.re[1]}, Double2{b.im[1], d.im[1]}};
        a = q0, b = q1, c = q2, d = q3;
    }
    static void fromQuads(Vec& a, Vec& b, Vec& c, Vec& d)
    {
        const Vec g0 = {Double2{a.re[0], b.re[0]}, Double2{a.im[0], b.im[0]}};
        const Vec g1 = {Double2{c.re[0], d.re[0]}, Double2{c.im[0], d.im[0]}};
        const Vec g2 = {Double2{a.re[1], b.re[1]}, Double2{a.im[1], b.im[1]}};
        const Vec g3 = {Double2{c.re[1], d.re[1]}, Double2{c.im[1], d.im[1]}};
        a = g0, b = g1, c = g2, d = g3;
    }
};

}  // namespace
}  // namespace fasorix
