#pragma once
// The planned real transform written once against a vocabulary V (see fft_plan.h for its passes):
// - the first pass reads the input in natural order and leaves it as if permuted and put through
//   the first stages: the R-point transforms of the combs x[c + u*m/R] land, in natural order, at
//   R*reversed(c). A comb's elements are rows of R consecutive elements read as vectors, so the
//   transforms run lane by lane, and a small transposition gives each comb's output as a row.
//   The pass works in place on pairs of groups whose destinations are each other's sources;
// - the radix-4 passes go depth first: those whose butterflies fit a block of the first-level
//   cache are run block by block, then those that fit the second level, then the others over the
//   whole buffer, each with its contiguous twiddles from the plan;
// - the last pass of the forward transform does the split step at once: the butterflies of j and
//   m/4 - j hold the four pairs (i, m - i) that the split joins.
// Anonymous namespace: every instruction set's translation unit keeps its own copy.
#include "spectrum/fft_kernel.h"
#include "spectrum/fft_plan.h"

#include <cstddef>
#include <cstdint>

namespace fasorix {
namespace {

template <class V>
struct PlannedFft {
    using Vec = typename V::Vec;
    using Inplace = FftKernel<V>;
    static constexpr std::size_t W = V::Width;

    // Butterflies up to these sizes (in complex elements) run block by block: 16 KiB and 256 KiB.
    static constexpr std::size_t FirstLevelElements = 2048;
    static constexpr std::size_t SecondLevelElements = 32768;

    // Whether the planned transform serves this size with this plan; the in-place form does otherwise.
    static bool fits(const float* plan, std::size_t n) { return plan && PassesFor(n / 2).firstRadix >= W; }

    static void realFft(float* x, const float* tw, const float* plan, std::size_t n, bool inverse)
    {
        const std::size_t m = n / 2;
        const FftPasses passes = PassesFor(m);
        // The entry a quarter turn along says which way the table turns.
        if (tw[2 * (m / 2) + 1] > 0.0f)
            run<true>(x, tw, plan, passes, m, inverse);
        else
            run<false>(x, tw, plan, passes, m, inverse);
    }

    template <bool Inverse>
    static void run(float* x, const float* tw, const float* plan, const FftPasses& passes, std::size_t m,
                    bool inverse)
    {
        if (inverse) {
            Inplace::realSplit(x, tw, m, 0.5f);
            Inplace::packEnds(x, 0.5f);
        }
        if (passes.firstRadix == 8)
            firstPass<Inverse, 8>(x, tw, m);
        else
            firstPass<Inverse, 16>(x, tw, m);
        middlePasses<Inverse>(x, plan, passes, m);
        if (inverse)
            lastPass<Inverse>(x, tw, m);
        else
            lastPassWithSplit<Inverse>(x, tw, m);
    }

    static constexpr std::size_t reversed(std::size_t value, std::size_t bits)
    {
        std::size_t result = 0;
        for (std::size_t b = 0; b < bits; ++b, value >>= 1)
            result = (result << 1) | (value & 1);
        return result;
    }

    static constexpr std::size_t bitsOf(std::size_t r) { return r == 8 ? 3 : 4; }

    // The first pass. The index of an element splits into (top, middle, low) with log2(R) bits at
    // either end: group `middle` reads the combs (middle, low) and writes into group
    // reversed(middle), so a group and its mirror are read before either is written.
    template <bool Inverse, std::size_t R>
    static void firstPass(float* x, const float* tw, std::size_t m)
    {
        const std::size_t middleBits = BitsOf(m) - 2 * bitsOf(R);
        typename V::Twiddle w[R / 2];  // turns by e/R of a circle, table entries e*2m/R
        for (std::size_t e = 0; e < R / 2; ++e)
            w[e] = V::prepare(V::twiddles(tw, e * (2 * m / R), 0));
        Vec own[R * R / W];
        Vec mirrored[R * R / W];
        for (std::size_t middle = 0; middle < (std::size_t{1} << middleBits); ++middle) {
            const std::size_t mirror = reversed(middle, middleBits);
            if (mirror < middle)
                continue;
            groupTransforms<Inverse, R>(x, m, middle, w, own);
            if (mirror != middle)
                groupTransforms<Inverse, R>(x, m, mirror, w, mirrored);
            storeGroup<R>(x, m, mirror, own);
            if (mirror != middle)
                storeGroup<R>(x, m, middle, mirrored);
        }
    }

    // The R combs of a group, transformed; comb `low` as row `low` of out (R / W vectors each).
    template <bool Inverse, std::size_t R>
    static void groupTransforms(const float* x, std::size_t m, std::size_t middle,
                                const typename V::Twiddle (&w)[R / 2], Vec (&out)[R * R / W])
    {
        const std::size_t stride = m / R;
        for (std::size_t low = 0; low < R; low += W) {
            Vec v[R];
#pragma GCC unroll 16
            for (std::size_t u = 0; u < R; ++u)
                v[u] = V::load(x + 2 * (u * stride + middle * R + low));
            transform<Inverse, R>(v, w);
#pragma GCC unroll 16
            for (std::size_t k = 0; k < R; k += W) {
                Vec t[W];
#pragma GCC unroll 8
                for (std::size_t i = 0; i < W; ++i)
                    t[i] = v[k + i];
                V::transpose(t);
#pragma GCC unroll 8
                for (std::size_t i = 0; i < W; ++i)
                    out[(low + i) * (R / W) + k / W] = t[i];
            }
        }
    }

    template <std::size_t R>
    static void storeGroup(float* x, std::size_t m, std::size_t middle, const Vec (&rows)[R * R / W])
    {
        const std::size_t stride = m / R;
#pragma GCC unroll 16
        for (std::size_t low = 0; low < R; ++low) {
            float* row = x + 2 * (reversed(low, bitsOf(R)) * stride + middle * R);
#pragma GCC unroll 8
            for (std::size_t k = 0; k < R / W; ++k)
                V::store(row + 2 * W * k, rows[low * (R / W) + k]);
        }
    }

    // R-point transform of v (natural order in and out), lane by lane: the radix-2 stages on
    // the bit-reversed view of v.
    template <bool Inverse, std::size_t R>
    static void transform(Vec (&v)[R], const typename V::Twiddle (&w)[R / 2])
    {
        Vec y[R];
#pragma GCC unroll 16
        for (std::size_t i = 0; i < R; ++i)
            y[i] = v[reversed(i, bitsOf(R))];
        stages<Inverse, R, 1>(y, w);
#pragma GCC unroll 16
        for (std::size_t i = 0; i < R; ++i)
            v[i] = y[i];
    }

    template <bool Inverse, std::size_t R, std::size_t Span>
    static void stages(Vec (&y)[R], const typename V::Twiddle (&w)[R / 2])
    {
#pragma GCC unroll 16
        for (std::size_t k = 0; k < R; k += 2 * Span)
#pragma GCC unroll 8
            for (std::size_t j = 0; j < Span; ++j) {
                constexpr std::size_t step = R / (2 * Span);
                const std::size_t e = j * step;
                Vec t = y[k + j + Span];
                if (e == R / 4)
                    t = Inplace::template quarterTurn<Inverse>(t);
                else if (e != 0)
                    t = V::cmul(t, w[e]);
                y[k + j + Span] = V::sub(y[k + j], t);
                y[k + j] = V::add(y[k + j], t);
            }
        if constexpr (2 * Span < R)
            stages<Inverse, R, 2 * Span>(y, w);
    }

    // The radix-4 passes before the last, depth first.
    template <bool Inverse>
    static void middlePasses(float* x, const float* plan, const FftPasses& passes, std::size_t m)
    {
        const std::size_t middle = passes.count - 1;
        const auto group = [&](std::size_t pass) { return 4 * passes.span(pass); };
        std::size_t firstLevel = 0;
        while (firstLevel < middle && group(firstLevel) <= FirstLevelElements)
            ++firstLevel;
        std::size_t secondLevel = firstLevel;
        while (secondLevel < middle && group(secondLevel) <= SecondLevelElements)
            ++secondLevel;
        const std::size_t block1 = firstLevel > 0 ? group(firstLevel - 1) : 0;
        const std::size_t block2 = secondLevel > firstLevel ? group(secondLevel - 1) : block1;
        for (std::size_t base2 = 0; block2 > 0 && base2 < m; base2 += block2) {
            for (std::size_t base1 = base2; block1 > 0 && base1 < base2 + block2; base1 += block1)
                for (std::size_t pass = 0; pass < firstLevel; ++pass)
                    radix4Pass<Inverse>(x + 2 * base1, plan + passes.planFloats(pass), block1, passes.span(pass));
            for (std::size_t pass = firstLevel; pass < secondLevel; ++pass)
                radix4Pass<Inverse>(x + 2 * base2, plan + passes.planFloats(pass), block2, passes.span(pass));
        }
        for (std::size_t pass = secondLevel; pass < middle; ++pass)
            radix4Pass<Inverse>(x, plan + passes.planFloats(pass), m, passes.span(pass));
    }

    // One radix-4 pass of the given span over `size` elements, its twiddles w^2, w and w^3 from
    // the plan: the two radix-2 stages with the twiddles taken together, three products per
    // butterfly. With many groups each twiddle is prepared once and used for all of them; with
    // few, the groups are swept one after the other, so that only four streams run at a time.
    template <bool Inverse>
    static void radix4Pass(float* x, const float* twiddles, std::size_t size, std::size_t span)
    {
        const float* squares = twiddles;
        const float* singles = twiddles + 2 * span;
        const float* cubes = twiddles + 4 * span;
        if (size / (4 * span) >= ManyGroups) {
            for (std::size_t j = 0; j < span; j += W) {
                const typename V::Twiddle square = V::prepare(V::load(squares + 2 * j));
                const typename V::Twiddle single = V::prepare(V::load(singles + 2 * j));
                const typename V::Twiddle cube = V::prepare(V::load(cubes + 2 * j));
                for (std::size_t k = j; k < size; k += 4 * span)
                    butterfly<Inverse>(x + 2 * k, span, square, single, cube);
            }
            return;
        }
        for (std::size_t k = 0; k < size; k += 4 * span)
            for (std::size_t j = 0; j < span; j += W)
                butterfly<Inverse>(x + 2 * (k + j), span, V::load(squares + 2 * j), V::load(singles + 2 * j),
                                   V::load(cubes + 2 * j));
    }

    static constexpr std::size_t ManyGroups = 8;

    template <bool Inverse, class Twiddle>
    static void butterfly(float* p, std::size_t span, const Twiddle& square, const Twiddle& single, const Twiddle& cube)
    {
        const Vec a = V::load(p);
        const Vec b = V::cmul(V::load(p + 2 * span), square);
        const Vec c = V::cmul(V::load(p + 4 * span), single);
        const Vec d = V::cmul(V::load(p + 6 * span), cube);
        const Vec a1 = V::add(a, b), b1 = V::sub(a, b);
        const Vec c1 = V::add(c, d), d1 = Inplace::template quarterTurn<Inverse>(V::sub(c, d));
        V::store(p, V::add(a1, c1));
        V::store(p + 2 * span, V::add(b1, d1));
        V::store(p + 4 * span, V::sub(a1, c1));
        V::store(p + 6 * span, V::sub(b1, d1));
    }

    // The last pass's twiddles for elements j ..: w = table entry 2j (the even entries of a run
    // of the table) and w^2 as its square, so that this pass reads only the part of the table
    // that the split step reads as well.
    static void lastTwiddles(const float* tw, std::size_t j, Vec& square, Vec& single)
    {
        single = V::evens(V::load(tw + 4 * j), V::load(tw + 4 * j + 2 * W));
        square = V::cmul(single, single);
    }

    template <bool Inverse>
    static void butterflyAt(const float* x, const float* tw, std::size_t j, std::size_t span, Vec (&out)[4])
    {
#pragma GCC unroll 4
        for (std::size_t i = 0; i < 4; ++i)
            out[i] = V::load(x + 2 * (j + i * span));
        Vec square;
        Vec single;
        lastTwiddles(tw, j, square, single);
        // Each twiddle serves two products.
        Inplace::template radix4Values<Inverse>(out[0], out[1], out[2], out[3], V::prepare(square), V::prepare(single));
    }

    template <bool Inverse>
    static void lastPass(float* x, const float* tw, std::size_t m)
    {
        const std::size_t span = m / 4;
        for (std::size_t j = 0; j < span; j += W) {
            Vec s[4];
            butterflyAt<Inverse>(x, tw, j, span, s);
#pragma GCC unroll 4
            for (std::size_t i = 0; i < 4; ++i)
                V::store(x + 2 * (j + i * span), s[i]);
        }
    }

    // The split step's pair (lower, upper), lane by lane, for the forward transform (c = -0.5).
    static void splitLanes(Vec& lower, Vec& upper, Vec w)
    {
        const Vec h1 = V::scale(V::add(lower, V::conj(upper)), 0.5f);
        const Vec h2 = V::scale(V::conj(V::swapReIm(V::sub(lower, V::conj(upper)))), 0.5f);
        const Vec p = V::cmul(h2, w);
        lower = V::add(h1, p);
        upper = V::conj(V::sub(h1, p));
    }

    // Butterflies j .. j + W - 1 and their partners m/4 - j - W + 1 .. m/4 - j, with the split step.
    template <bool Inverse>
    static void pairStep(float* x, const float* tw, std::size_t m, std::size_t j)
    {
        const std::size_t span = m / 4;
        const std::size_t partner = span - j - (W - 1);
        Vec a[4];
        Vec b[4];
        butterflyAt<Inverse>(x, tw, j, span, a);
        butterflyAt<Inverse>(x, tw, partner, span, b);
#pragma GCC unroll 4
        for (std::size_t i = 0; i < 4; ++i)
            b[i] = V::reverse(b[i]);  // lane t: element i*span + m/4 - j - t
        splitLanes(a[0], b[3], V::load(tw + 2 * j));
        splitLanes(a[1], b[2], V::load(tw + 2 * (span + j)));
        splitLanes(b[1], a[2], V::reverse(V::load(tw + 2 * (2 * span - j - (W - 1)))));
        splitLanes(b[0], a[3], V::reverse(V::load(tw + 2 * (span - j - (W - 1)))));
#pragma GCC unroll 4
        for (std::size_t i = 0; i < 4; ++i) {
            V::store(x + 2 * (j + i * span), a[i]);
            V::store(x + 2 * (partner + i * span), V::reverse(b[i]));
        }
    }

    // The pairs of butterflies j and m/4 - j for j = 1 .. m/8, W at a time: m/8 is a multiple of W,
    // and the last step's butterfly m/8, its own partner, is computed in both halves of the step,
    // which store the same values.
    template <bool Inverse>
    static void lastPassWithSplit(float* x, const float* tw, std::size_t m)
    {
        for (std::size_t j = 1; j + W - 1 <= m / 8; j += W)
            pairStep<Inverse>(x, tw, m, j);
        PlannedFft<typename V::Tail>::template firstStep<Inverse>(x, tw, m);
    }

    // Butterfly 0, whose pairs lie within itself: element m/2 is its own partner (its imaginary
    // part changes sign) and element 0 holds the DC and Nyquist values.
    template <bool Inverse>
    static void firstStep(float* x, const float* tw, std::size_t m)
    {
        const std::size_t span = m / 4;
        Vec s[4];
        butterflyAt<Inverse>(x, tw, 0, span, s);
        splitLanes(s[1], s[3], V::load(tw + 2 * span));
        s[2] = V::conj(s[2]);
        for (std::size_t i = 0; i < 4; ++i)
            V::store(x + 2 * i * span, s[i]);
        Inplace::packEnds(x, 1.0f);
    }
};

}  // namespace
}  // namespace fasorix
