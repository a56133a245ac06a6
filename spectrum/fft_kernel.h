#pragma once
// The FFT written once against a vocabulary V (see simd/): the complex transform, the split
// step and the whole real transform. Radix-2 stages are fused pairwise into radix-4 passes
// with the same butterflies and twiddles; the twiddle of stage 2L for j + L is the one for j
// turned by a quarter, -i with the forward table and +i with the inverse one. Anonymous namespace: every instruction set's translation unit keeps its own copy.
#include "spectrum/kernels.h"

#include <cstddef>
#include <cstdint>

namespace fasorix {
namespace {

template <class V> struct FftKernel {
    using Vec = typename V::Vec;
    static constexpr std::size_t W = V::Width;

    template <bool Inverse> static Vec quarterTurn(Vec a)
    {
        if constexpr (Inverse)
            return V::mulPosI(a);
        else
            return V::mulNegI(a);
    }

    // Spans 1 and 2 in one pass: their twiddles are 1 and a quarter turn.
    template <bool Inverse> static void firstPass(float* x, std::size_t m)
    {
        for (std::size_t k = 0; k < m; k += 4 * W) {
            float* p = x + 2 * k;
            Vec a = V::load(p), b = V::load(p + 2 * W), c = V::load(p + 4 * W), d = V::load(p + 6 * W);
            V::toQuads(a, b, c, d);
            const Vec a1 = V::add(a, b), b1 = V::sub(a, b), c1 = V::add(c, d);
            const Vec d1 = quarterTurn<Inverse>(V::sub(c, d));
            a = V::add(a1, c1), c = V::sub(a1, c1), b = V::add(b1, d1), d = V::sub(b1, d1);
            V::fromQuads(a, b, c, d);
            V::store(p, a), V::store(p + 2 * W, b), V::store(p + 4 * W, c), V::store(p + 6 * W, d);
        }
    }

    // Spans 1, 2 and 4 in one pass, for sizes with an odd number of stages. The groups of
    // eight are regrouped element-major by two toQuads, one for elements 0..3, one for 4..7.
    static constexpr std::size_t PerQuarter = 4 / W;  // vectors holding four elements of a group

    static std::size_t octetVector(std::size_t i) { return (i / PerQuarter) * (8 / W) + i % PerQuarter; }

    template <bool Inverse> static void firstPassRadix8(float* x, const float* tw, std::size_t m, std::size_t span)
    {
        const Vec eighth = V::twiddles(tw, span / 4, 0);
        const Vec threeEighths = V::twiddles(tw, 3 * span / 4, 0);
        for (std::size_t k = 0; k < m; k += 8 * W) {
            float* p = x + 2 * k;
            Vec e[8];
            for (std::size_t half = 0; half < 2; ++half) {
                Vec* q = e + 4 * half;
                for (std::size_t i = 0; i < 4; ++i)
                    q[i] = V::load(p + 2 * W * (octetVector(i) + half * PerQuarter));
                V::toQuads(q[0], q[1], q[2], q[3]);
            }
            for (std::size_t i = 0; i < 8; i += 2) {
                const Vec a = e[i], b = e[i + 1];
                e[i] = V::add(a, b), e[i + 1] = V::sub(a, b);
            }
            for (std::size_t i = 0; i < 8; i += 4) {
                const Vec a0 = e[i], a1 = e[i + 1], b0 = e[i + 2], b1 = quarterTurn<Inverse>(e[i + 3]);
                e[i] = V::add(a0, b0), e[i + 2] = V::sub(a0, b0);
                e[i + 1] = V::add(a1, b1), e[i + 3] = V::sub(a1, b1);
            }
            const Vec t[4] = {e[4], V::cmul(e[5], eighth), quarterTurn<Inverse>(e[6]), V::cmul(e[7], threeEighths)};
            for (std::size_t i = 0; i < 4; ++i) {
                const Vec a = e[i];
                e[i] = V::add(a, t[i]), e[i + 4] = V::sub(a, t[i]);
            }
            for (std::size_t half = 0; half < 2; ++half) {
                Vec* q = e + 4 * half;
                V::fromQuads(q[0], q[1], q[2], q[3]);
                for (std::size_t i = 0; i < 4; ++i)
                    V::store(p + 2 * W * (octetVector(i) + half * PerQuarter), q[i]);
            }
        }
    }

    // One radix-2 stage of span l; twiddle of j is entry j*s.
    static void radix2Pass(float* x, const float* tw, std::size_t m, std::size_t l, std::size_t s)
    {
        for (std::size_t j = 0; j < l; j += W) {
            const Vec w = V::twiddles(tw, j * s, s);
            for (std::size_t k = j; k < m; k += 2 * l) {
                float* pa = x + 2 * k;
                float* pb = pa + 2 * l;
                const Vec a = V::load(pa), t = V::cmul(V::load(pb), w);
                V::store(pa, V::add(a, t));
                V::store(pb, V::sub(a, t));
            }
        }
    }

    // Stages of span l and 2l in one pass; s is the twiddle stride of span l. The twiddles
    // of up to TwiddleBlock consecutive j are gathered once and used for every group, and
    // each group is swept along j, so that every cache line is visited once per pass.
    static constexpr std::size_t TwiddleBlock = 64;

    template <bool Inverse>
    static void radix4Pass(float* x, const float* tw, std::size_t m, std::size_t l, std::size_t s)
    {
        const std::size_t block = l < TwiddleBlock ? l : TwiddleBlock;
        Vec w1[TwiddleBlock / W];
        Vec w2[TwiddleBlock / W];
        for (std::size_t j0 = 0; j0 < l; j0 += block) {
            for (std::size_t v = 0; v < block / W; ++v) {
                const std::size_t j = j0 + v * W;
                w1[v] = V::twiddles(tw, j * s, s);
                w2[v] = V::twiddles(tw, j * (s / 2), s / 2);
            }
            for (std::size_t k = j0; k < m; k += 4 * l) {
                float* pa = x + 2 * k;
                for (std::size_t v = 0; v < block / W; ++v, pa += 2 * W)
                    radix4Butterfly<Inverse>(pa, 2 * l, w1[v], w2[v]);
            }
        }
    }

    template <bool Inverse> static void radix4Butterfly(float* pa, std::size_t stride, Vec w1, Vec w2)
    {
        float* pb = pa + stride;
        float* pc = pb + stride;
        float* pd = pc + stride;
        Vec a = V::load(pa), b = V::load(pb), c = V::load(pc), d = V::load(pd);
        radix4Values<Inverse, Vec>(a, b, c, d, w1, w2);
        V::store(pa, a);
        V::store(pb, b);
        V::store(pc, c);
        V::store(pd, d);
    }

    // The two stages of one radix-4 butterfly on the elements at j, j + L, j + 2L, j + 3L; the
    // twiddles as loaded or as the vocabulary prepares them for repeated use.
    template <bool Inverse, class Twiddle>
    static void radix4Values(Vec& a, Vec& b, Vec& c, Vec& d, const Twiddle& w1, const Twiddle& w2)
    {
        const Vec b0 = V::cmul(b, w1), d0 = V::cmul(d, w1);
        const Vec a1 = V::add(a, b0), b1 = V::sub(a, b0);
        const Vec c1 = V::cmul(V::add(c, d0), w2), d1 = quarterTurn<Inverse>(V::cmul(V::sub(c, d0), w2));
        a = V::add(a1, c1);
        c = V::sub(a1, c1);
        b = V::add(b1, d1);
        d = V::sub(b1, d1);
    }

    // Bit-reversed input, natural output, unscaled. fullTable: the table's angle step is
    // 2*pi/(2m) (the real transform's), else 2*pi/m.
    static void complexFft(float* x, const float* tw, std::size_t m, bool fullTable)
    {
        const std::size_t span = fullTable ? m : m / 2;
        // The entry a quarter turn along says which way the table turns.
        if (tw[2 * (span / 2) + 1] > 0.0f)
            complexFftTurning<true>(x, tw, m, span);
        else
            complexFftTurning<false>(x, tw, m, span);
    }

    template <bool Inverse> static void complexFftTurning(float* x, const float* tw, std::size_t m, std::size_t span)
    {
        std::size_t l = 4;
        if (logTwo(m) % 2 == 0) {
            firstPass<Inverse>(x, m);
        } else if (m >= 8 * W) {
            firstPassRadix8<Inverse>(x, tw, m, span);
            l = 8;
        } else {
            firstPass<Inverse>(x, m);
            radix2Pass(x, tw, m, l, span / l);
            l = 8;
        }
        for (; l < m; l *= 4)
            radix4Pass<Inverse>(x, tw, m, l, span / l);
    }

    static std::size_t logTwo(std::size_t m)
    {
        std::size_t bits = 0;
        while ((std::size_t{1} << bits) < m)
            ++bits;
        return bits;
    }

    // Pairs (i, m - i) from i on, W pairs at a time while they do not overlap; returns the next i.
    static std::size_t splitPairs(float* x, const float* tw, std::size_t m, std::size_t i, float c)
    {
        for (; 2 * i + 2 * W - 2 < m; i += W) {
            float* pa = x + 2 * i;
            float* pb = x + 2 * (m - i - (W - 1));
            const Vec a = V::load(pa), b = V::reverse(V::load(pb)), w = V::load(tw + 2 * i);
            const Vec h1 = V::scale(V::add(a, V::conj(b)), 0.5f);
            const Vec h2 = V::scale(V::conj(V::swapReIm(V::sub(a, V::conj(b)))), -c);
            const Vec p = V::cmul(h2, w);
            V::store(pa, V::add(h1, p));
            V::store(pb, V::reverse(V::conj(V::sub(h1, p))));
        }
        return i;
    }

    static void realSplit(float* x, const float* tw, std::size_t m, float c)
    {
        std::size_t i = splitPairs(x, tw, m, 1, c);
        if constexpr (W > 1)
            FftKernel<typename V::Tail>::splitPairs(x, tw, m, i, c);
        x[2 * (m / 2) + 1] = -x[2 * (m / 2) + 1];
    }

    static void permute(float* x, const std::uint32_t* swapList, std::size_t m)
    {
        if (swapList)
            SwapByTable(x, swapList);
        else
            BitReverse(x, int(m));
    }

    static void realFft(float* x, const float* tw, const std::uint32_t* swapList, std::size_t n, bool inverse)
    {
        const std::size_t m = n / 2;
        if (!inverse) {
            permute(x, swapList, m);
            complexFft(x, tw, m, true);
            realSplit(x, tw, m, -0.5f);
            packEnds(x, 1.0f);
        } else {
            realSplit(x, tw, m, 0.5f);
            packEnds(x, 0.5f);
            permute(x, swapList, m);
            complexFft(x, tw, m, true);
        }
    }

    // Floats 0 and 1 := (p + q)*factor, (p - q)*factor.
    static void packEnds(float* x, float factor)
    {
        using T = typename V::Tail;
        const typename T::Vec ends = T::load(x);
        const typename T::Vec sum = T::add(ends, T::swapReIm(ends));
        const typename T::Vec difference = T::sub(ends, T::swapReIm(ends));
        T::store(x, T::scale(typename T::Vec{sum.re, difference.re}, factor));
    }
};

}  // namespace
}  // namespace fasorix
