#pragma once
// The kernels' vocabulary in plain C++, one complex number per vector. With T = double it
// is the plain form, whose intermediates stay in double precision between loads and stores;
// with T = float it finishes the odd elements of a vectorised loop.
// Anonymous namespace: every instruction set's translation unit keeps its own copy.
#include <cstddef>

namespace fasorix {
namespace {

template <typename T>
struct ScalarVocabulary {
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
    static Vec mulNegI(Vec a) { return {a.im, -a.re}; }
    static Vec mulPosI(Vec a) { return {-a.im, a.re}; }
    static Vec conj(Vec a) { return {a.re, -a.im}; }
    static Vec swapReIm(Vec a) { return {a.im, a.re}; }
    static Vec reverse(Vec a) { return a; }
    static Vec twiddles(const float* table, std::size_t index, std::size_t) { return load(table + 2 * index); }
    static void toQuads(Vec&, Vec&, Vec&, Vec&) {}
    static void fromQuads(Vec&, Vec&, Vec&, Vec&) {}
};

}  // namespace
}  // namespace fasorix
