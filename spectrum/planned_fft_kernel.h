#pragma once
// The planned real transform written once against a vocabulary V (see fft_plan.h for its passes
// and plan):
// - the first pass reads the input in natural order and leaves it as if permuted and put through
//   the first three stages: the 8-point transforms of the combs x[c + u*m/8] land, in natural
//   order, at 8*reversed(c). A comb's elements are rows of consecutive elements read as vectors,
//   so the transforms run lane by lane, and a small transposition gives each comb's output as a
//   row. The pass works in place on pairs of groups whose destinations are each other's sources;
// - the conversion pass takes the rows as vectors of complex numbers through one or two more
//   stages and leaves them in blocks of L = V::Lanes::Width elements: the L real parts, then the L
//   imaginary parts. Where a block is a row (L = 8), the first pass's transposition leaves the rows
//   as blocks already, and the conversion pass is a pass on blocks, taken with the radix-4 pass
//   after it when it is of radix 2;
// - the butterflies of the later passes take whole blocks and their twiddles from the plan, with
//   no shuffling; the passes whose butterflies fit a block of the first-level cache run block by
//   block, then those that fit the second level, then the others over the whole buffer, the
//   blocks' sizes following the caches the system reports;
// - the forward transform ends with the split step, one pass over the pairs of blocks holding i
//   and m - i, which writes the packed spectrum; the inverse transform's last pass writes complex
//   numbers again.
// Anonymous namespace: every instruction set's translation unit keeps its own copy.
#include "spectrum/cache_blocks.h"
#include "spectrum/fft_kernel.h"
#include "spectrum/fft_plan.h"

#include <cstddef>
#include <cstring>

namespace fasorix {
namespace {

template <class V> struct PlannedFft {
    using Vec = typename V::Vec;
    using Lanes = typename V::Lanes;
    using Real = typename Lanes::Vec;
    using Inplace = FftKernel<V>;
    static constexpr std::size_t W = V::Width;      // complex numbers per vector
    static constexpr std::size_t L = Lanes::Width;  // elements per block
    static constexpr std::size_t VectorsPerBlock = L / W;

    static constexpr std::size_t MaxPasses = 12;

    // Whether the planned transform serves this size with this plan; the in-place form does otherwise.
    static bool fits(const float* plan, std::size_t n) { return plan && PassesFor(n / 2).bits != 0; }

    static void realFft(float* x, const float* tw, const float* plan, std::size_t n, bool inverse)
    {
        const FftPasses passes = PassesFor(n / 2);
        // The entry a quarter turn along says which way the table turns.
        if (tw[2 * (passes.m() / 2) + 1] > 0.0f)
            run<true>(x, tw, plan, passes, inverse);
        else
            run<false>(x, tw, plan, passes, inverse);
    }

    struct Pass {
        std::size_t radix;
        std::size_t span;
        const float* twiddles;
        const float* nextTwiddles = nullptr;  // radix 8: those of the radix-4 pass taken along
    };

    template <bool Inverse>
    static void run(float* x, const float* tw, const float* plan, const FftPasses& passes, bool inverse)
    {
        const std::size_t m = passes.m();
        if (inverse) {
            Inplace::realSplit(x, tw, m, 0.5f);
            Inplace::packEnds(x, 0.5f);
        }
        firstPass<Inverse>(x, tw, m);
        Pass list[MaxPasses];
        std::size_t count = passList(passes, plan, list);
        float conversionBlocks[ConversionBlockFloats];
        if constexpr (RowsAreBlocks) {
            list[0].twiddles = conversionTwiddlesAsBlocks(list[0], conversionBlocks);
            count = fuseRadix2Conversion(list, count);
        }
        if (inverse) {
            runPasses<Inverse>(x, list, count - 1, m);
            lastPassToComplex<Inverse>(x, list[count - 1]);
        } else {
            runPasses<Inverse>(x, list, count, m);
            splitStep(x, plan + passes.split(), m);
        }
    }

    // The passes after the first; the last is the last pass.
    static std::size_t passList(const FftPasses& passes, const float* plan, Pass (&list)[MaxPasses])
    {
        std::size_t count = 0;
        list[count++] = {passes.conversionRadix(), passes.conversionSpan, plan};
        std::size_t section = passes.common();
        for (std::size_t span = passes.commonSpan(); 16 * span <= passes.m(); span *= 4) {
            list[count++] = {4, span, plan + section};
            section += 6 * span;
        }
        list[count++] = {4, passes.m() / 4, plan + passes.last()};
        return count;
    }

    static constexpr std::size_t ConversionBlockFloats = 6 * FftPasses::conversionSpan;

    // The conversion pass's twiddles, complex numbers in the plan, regrouped as a pass on blocks
    // holds its own.
    static const float* conversionTwiddlesAsBlocks(const Pass& pass, float (&blocks)[ConversionBlockFloats])
    {
        for (std::size_t array = 0; array + 1 < pass.radix; ++array)
            for (std::size_t j = 0; j < pass.span; ++j) {
                float* re = blocks + TwiddleOffset(j, array, pass.radix - 1, pass.span);
                re[0] = pass.twiddles[2 * (array * pass.span + j)];
                re[TwiddleBlock(pass.span)] = pass.twiddles[2 * (array * pass.span + j) + 1];
            }
        return blocks;
    }

    // A radix-2 conversion pass on blocks and the radix-4 pass after it, of span 16, become one
    // pass over groups of 64 elements that keeps them in registers in between.
    static std::size_t fuseRadix2Conversion(Pass (&list)[MaxPasses], std::size_t count)
    {
        if (list[0].radix != 2)
            return count;
        list[0] = {8, list[0].span, list[0].twiddles, list[1].twiddles};
        for (std::size_t p = 1; p + 1 < count; ++p)
            list[p] = list[p + 1];
        return count - 1;
    }

    static constexpr std::size_t reversed(std::size_t value, std::size_t bits)
    {
        std::size_t result = 0;
        for (std::size_t b = 0; b < bits; ++b, value >>= 1)
            result = (result << 1) | (value & 1);
        return result;
    }

    static constexpr std::size_t R = 8;
    static constexpr std::size_t RBits = 3;
    // Where a block is one row, the first pass leaves its rows as blocks, and the conversion pass
    // is a pass on blocks like the later ones, with no shuffling.
    static constexpr bool RowsAreBlocks = L == R;

    // The index of an element splits into (top, middle, low) with 3 bits at either end: group
    // `middle` reads the combs (middle, low) and writes into group reversed(middle), so a group and
    // its mirror are read before either is written. The group is kept aside; its mirror, read
    // after it, goes straight to the group's place.
    template <bool Inverse> static void firstPass(float* x, const float* tw, std::size_t m)
    {
        const std::size_t groups = std::size_t{1} << (BitsOf(m) - 2 * RBits);
        const std::size_t rowFloats = 2 * (m / R);  // from one element of a comb to the next
        typename V::Twiddle w[R / 2];               // turns by e/R of a circle, table entries e*2m/R
        for (std::size_t e = 0; e < R / 2; ++e)
            w[e] = V::prepare(V::twiddles(tw, e * (2 * m / R), 0));
        Vec own[R * R / W];
        const auto keep = [&own](std::size_t low, std::size_t index, Vec v) { own[low * (R / W) + index] = v; };
        for (std::size_t middle = 0, mirror = 0; middle < groups; ++middle, mirror = nextReversed(mirror, groups)) {
            if (mirror < middle)
                continue;
            float* const group = x + 2 * R * middle;
            float* const mirrorGroup = x + 2 * R * mirror;
            groupTransforms<Inverse>(group, rowFloats, w, keep);
            if (mirror != middle)
                groupTransforms<Inverse>(mirrorGroup, rowFloats, w,
                                         [group, rowFloats](std::size_t low, std::size_t index, Vec v) {
                                             V::store(group + reversed(low, RBits) * rowFloats + 2 * W * index, v);
                                         });
#pragma GCC unroll 8
            for (std::size_t low = 0; low < R; ++low)
#pragma GCC unroll 4
                for (std::size_t index = 0; index < R / W; ++index)
                    V::store(mirrorGroup + reversed(low, RBits) * rowFloats + 2 * W * index,
                             own[low * (R / W) + index]);
        }
    }

    // The successor of `value` counting in bit-reversed order among `count` values (a power of two).
    static std::size_t nextReversed(std::size_t value, std::size_t count)
    {
        std::size_t bit = count >> 1;
        while (value & bit) {
            value ^= bit;
            bit >>= 1;
        }
        return value | bit;
    }

    // The R combs of the group at `group` (its elements u*m/R + low, u and low below R, u*rowFloats
    // floats apart), transformed; the outputs of comb `low`, R / W vectors, given to
    // rowVector(low, index, vector). Comb `low` goes to row reversed(low) of the group it is written
    // into.
    template <bool Inverse, class RowVector>
    static void groupTransforms(const float* group, std::size_t rowFloats, const typename V::Twiddle (&w)[R / 2],
                                const RowVector& rowVector)
    {
        for (std::size_t low = 0; low < R; low += W) {
            Vec v[R];
#pragma GCC unroll 8
            for (std::size_t u = 0; u < R; ++u)
                v[u] = loadVector(group + u * rowFloats + 2 * low);
            transform<Inverse>(v, w);
            if constexpr (RowsAreBlocks) {
                V::transposeToLanes(v);
#pragma GCC unroll 8
                for (std::size_t i = 0; i < R; ++i)
                    rowVector(low + i / 2, i % 2, v[i]);
                continue;
            }
#pragma GCC unroll 8
            for (std::size_t k = 0; k < R; k += W) {
                Vec t[W];
#pragma GCC unroll 8
                for (std::size_t i = 0; i < W; ++i)
                    t[i] = v[k + i];
                V::transpose(t);
#pragma GCC unroll 8
                for (std::size_t i = 0; i < W; ++i)
                    rowVector(low + i, k / W, t[i]);
            }
        }
    }

    // R-point transform of v (natural order in and out), lane by lane: the radix-2 stages on
    // the bit-reversed view of v.
    template <bool Inverse> static void transform(Vec (&v)[R], const typename V::Twiddle (&w)[R / 2])
    {
        Vec y[R];
#pragma GCC unroll 8
        for (std::size_t i = 0; i < R; ++i)
            y[i] = v[reversed(i, RBits)];
        stages<Inverse, 1>(y, w);
#pragma GCC unroll 8
        for (std::size_t i = 0; i < R; ++i)
            v[i] = y[i];
    }

    template <bool Inverse, std::size_t Span> static void stages(Vec (&y)[R], const typename V::Twiddle (&w)[R / 2])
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
            stages<Inverse, 2 * Span>(y, w);
    }

    struct Complex {
        Real re;
        Real im;
    };

    // The transform's loads, which keep their values in registers where the vocabulary can.
    static Real loadLanes(const float* p)
    {
        if constexpr (requires { Lanes::loadKept(p); })
            return Lanes::loadKept(p);
        else
            return Lanes::load(p);
    }
    static Vec loadVector(const float* p)
    {
        if constexpr (requires { V::loadKept(p); })
            return V::loadKept(p);
        else
            return V::load(p);
    }

    // The block of elements e .. e + L - 1 (e a multiple of L).
    static Complex load(const float* x, std::size_t e)
    {
        return {loadLanes(x + 2 * e), loadLanes(x + 2 * e + L)};
    }
    static void store(float* x, std::size_t e, const Complex& c)
    {
        Lanes::store(x + 2 * e, c.re);
        Lanes::store(x + 2 * e + L, c.im);
    }
    // The block as complex numbers, at p.
    static void storeComplex(float* p, const Complex& c)
    {
        Vec v[VectorsPerBlock];
        V::fromLanes(c.re, c.im, v);
#pragma GCC unroll 4
        for (std::size_t i = 0; i < VectorsPerBlock; ++i)
            V::store(p + 2 * W * i, v[i]);
    }

    // The same in reverse order, where the vocabulary has a cheaper way than reversing the lanes first.
    static void storeComplexReversed(float* p, const Complex& c)
    {
        if constexpr (requires(Vec * v) { V::fromLanesReversed(c.re, c.im, v); }) {
            Vec v[VectorsPerBlock];
            V::fromLanesReversed(c.re, c.im, v);
#pragma GCC unroll 4
            for (std::size_t i = 0; i < VectorsPerBlock; ++i)
                V::store(p + 2 * W * i, v[i]);
        } else {
            storeComplex(p, {Lanes::reverse(c.re), Lanes::reverse(c.im)});
        }
    }

    // Entries j .. j + L - 1 of array `array` of a plan section of `arrays` arrays of `span` entries.
    static Complex twiddle(const float* section, std::size_t j, std::size_t array, std::size_t arrays, std::size_t span)
    {
        const float* re = section + TwiddleOffset(j, array, arrays, span);
        return {loadLanes(re), loadLanes(re + TwiddleBlock(span))};
    }

    static Complex add(const Complex& a, const Complex& b)
    {
        return {Lanes::add(a.re, b.re), Lanes::add(a.im, b.im)};
    }
    static Complex sub(const Complex& a, const Complex& b)
    {
        return {Lanes::sub(a.re, b.re), Lanes::sub(a.im, b.im)};
    }
    static Complex mul(const Complex& a, const Complex& w)
    {
        return {Lanes::msub(a.re, w.re, Lanes::mul(a.im, w.im)), Lanes::madd(a.re, w.im, Lanes::mul(a.im, w.re))};
    }
    // a + t*b and a - t*b, t the quarter turn of the direction (-i forward, +i inverse).
    template <bool Inverse> static Complex addTurned(const Complex& a, const Complex& b)
    {
        if constexpr (Inverse)
            return {Lanes::sub(a.re, b.im), Lanes::add(a.im, b.re)};
        else
            return {Lanes::add(a.re, b.im), Lanes::sub(a.im, b.re)};
    }
    template <bool Inverse> static Complex subTurned(const Complex& a, const Complex& b)
    {
        if constexpr (Inverse)
            return {Lanes::add(a.re, b.im), Lanes::sub(a.im, b.re)};
        else
            return {Lanes::sub(a.re, b.im), Lanes::add(a.im, b.re)};
    }

    // Inputs k + span*u, u = 0 .. 3, input u times w[u - 1] (the twiddle of its bit-reversed index),
    // then the 4-point transform of the bit-reversed inputs into out, in natural order.
    template <bool Inverse>
    static void butterfly(const float* x, std::size_t k, std::size_t span, const Complex (&w)[3], Complex (&out)[4])
    {
        butterflyValues<Inverse>(load(x, k), load(x, k + span), load(x, k + 2 * span), load(x, k + 3 * span), w, out);
    }

    template <bool Inverse>
    static void butterflyValues(const Complex& a, const Complex& in1, const Complex& in2, const Complex& in3,
                                const Complex (&w)[3], Complex (&out)[4])
    {
        const Complex c = mul(in2, w[1]);
        const Complex d = mul(in3, w[2]);
        const Complex c1 = add(c, d), e = sub(c, d);
        Complex a1;
        Complex b1;
        if constexpr (requires { Lanes::FoldAddsIntoMultiplyAdds; }) {
            // a +- in1*w[0] with the real parts' additions inside their multiply-adds.
            const Real bIm = Lanes::madd(in1.re, w[0].im, Lanes::mul(in1.im, w[0].re));
            a1 = {Lanes::madd(in1.re, w[0].re, Lanes::nmadd(in1.im, w[0].im, a.re)), Lanes::add(a.im, bIm)};
            b1 = {Lanes::nmadd(in1.re, w[0].re, Lanes::madd(in1.im, w[0].im, a.re)), Lanes::sub(a.im, bIm)};
        } else {
            const Complex b = mul(in1, w[0]);
            a1 = add(a, b);
            b1 = sub(a, b);
        }
        out[0] = add(a1, c1);
        out[1] = addTurned<Inverse>(b1, e);
        out[2] = sub(a1, c1);
        out[3] = subTurned<Inverse>(b1, e);
    }

    static void loadTwiddles(const Pass& pass, std::size_t j, Complex (&w)[3])
    {
#pragma GCC unroll 3
        for (std::size_t u = 0; u < 3; ++u)
            w[u] = twiddle(pass.twiddles, j, u, 3, pass.span);
    }

    static constexpr std::size_t ManyGroups = 8;

    // One radix-4 pass over `size` elements. With many groups, or several in the first-level cache,
    // each block of twiddles is loaded once and used for all of them; with few in a larger span,
    // the groups are swept one after the other, so that only four streams run at a time. The
    // pass walks pointers, as working out indexes would be a good part of its instructions.
    template <bool Inverse> static void radix4Pass(float* x, const Pass& pass, std::size_t size, std::size_t firstLevel)
    {
        const std::size_t span = pass.span;
        const std::size_t stride = 2 * span;  // floats from one input to the next
        const std::size_t groupFloats = 4 * stride;
        const std::size_t block = TwiddleBlock(span);
        const float* const twiddles = pass.twiddles;
        const float* const twiddlesEnd = twiddles + 3 * stride;
        float* const end = x + 2 * size;
        Complex w[3];
        const std::size_t groups = size / (4 * span);
        if (groups >= ManyGroups || (groups > 1 && size <= firstLevel)) {
            float* first = x;  // the butterfly's place in the first group
            for (const float* t = twiddles; t < twiddlesEnd; t += 6 * block)
                for (std::size_t r = 0; r < block; r += L, first += 2 * L) {
                    twiddlesAt(t, r, block, w);
                    for (float* p = first; p < end; p += groupFloats)
                        butterflyInPlace<Inverse>(p, stride, w);
                }
            return;
        }
        for (float* group = x; group < end; group += groupFloats) {
            float* p = group;
            for (const float* t = twiddles; t < twiddlesEnd; t += 6 * block)
                for (std::size_t r = 0; r < block; r += L, p += 2 * L) {
                    twiddlesAt(t, r, block, w);
                    butterflyInPlace<Inverse>(p, stride, w);
                }
        }
    }

    // The twiddles of entry r of the block of a pass's section at t (see TwiddleOffset).
    static void twiddlesAt(const float* t, std::size_t r, std::size_t block, Complex (&w)[3])
    {
#pragma GCC unroll 3
        for (std::size_t u = 0; u < 3; ++u)
            w[u] = {loadLanes(t + 2 * block * u + r), loadLanes(t + 2 * block * u + block + r)};
    }

    // The butterfly on the blocks at p + u*stride floats, u = 0 .. 3, in place.
    template <bool Inverse> static void butterflyInPlace(float* p, std::size_t stride, const Complex (&w)[3])
    {
        Complex out[4];
        butterflyValues<Inverse>(load(p, 0), load(p + stride, 0), load(p + 2 * stride, 0), load(p + 3 * stride, 0), w,
                                 out);
#pragma GCC unroll 4
        for (std::size_t u = 0; u < 4; ++u)
            store(p + u * stride, 0, out[u]);
    }

    // The conversion pass: its butterflies on the rows as vectors of complex numbers, its twiddles
    // prepared once; each group's outputs, consecutive rows, stored as blocks.
    template <bool Inverse, std::size_t Radix>
    static void conversionPass(float* x, const float* twiddles, std::size_t size)
    {
        constexpr std::size_t span = FftPasses::conversionSpan;
        constexpr std::size_t rowVectors = span / W;
        typename V::Twiddle w[Radix - 1][rowVectors];
        for (std::size_t u = 0; u + 1 < Radix; ++u)
            for (std::size_t v = 0; v < rowVectors; ++v)
                w[u][v] = V::prepare(loadVector(twiddles + 2 * (u * span + v * W)));
        for (std::size_t k = 0; k < size; k += Radix * span) {
            Vec rows[Radix * rowVectors];
#pragma GCC unroll 8
            for (std::size_t v = 0; v < rowVectors; ++v) {
                Vec in[Radix];
#pragma GCC unroll 4
                for (std::size_t u = 0; u < Radix; ++u)
                    in[u] = loadVector(x + 2 * (k + u * span + v * W));
#pragma GCC unroll 4
                for (std::size_t u = 1; u < Radix; ++u)
                    in[u] = V::cmul(in[u], w[u - 1][v]);
                if constexpr (Radix == 2) {
                    rows[v] = V::add(in[0], in[1]);
                    rows[rowVectors + v] = V::sub(in[0], in[1]);
                } else {
                    const Vec a1 = V::add(in[0], in[1]), b1 = V::sub(in[0], in[1]);
                    const Vec c1 = V::add(in[2], in[3]);
                    const Vec d1 = Inplace::template quarterTurn<Inverse>(V::sub(in[2], in[3]));
                    rows[v] = V::add(a1, c1);
                    rows[rowVectors + v] = V::add(b1, d1);
                    rows[2 * rowVectors + v] = V::sub(a1, c1);
                    rows[3 * rowVectors + v] = V::sub(b1, d1);
                }
            }
#pragma GCC unroll 8
            for (std::size_t b = 0; b < Radix * span / L; ++b) {
                Complex block;
                V::toLanes(rows + b * VectorsPerBlock, block.re, block.im);
                store(x, k + b * L, block);
            }
        }
    }

    // The fused radix-2 conversion and radix-4 pass of span 16 on groups of 8 blocks: the radix-2
    // butterflies on the pairs of blocks, then the radix-4 butterflies on the even and on the odd
    // blocks, each with the same operations as the two passes.
    template <bool Inverse> static void radix8Pass(float* x, const Pass& pass, std::size_t size)
    {
        constexpr std::size_t span = FftPasses::conversionSpan;
        const Complex w2 = twiddle(pass.twiddles, 0, 0, 1, span);
        Complex w4[2][3];
        for (std::size_t half = 0; half < 2; ++half)
            for (std::size_t u = 0; u < 3; ++u)
                w4[half][u] = twiddle(pass.nextTwiddles, half * L, u, 3, 2 * span);
        for (std::size_t k = 0; k < size; k += 8 * span) {
            Complex v[8];
#pragma GCC unroll 8
            for (std::size_t b = 0; b < 8; b += 2) {
                const Complex a = load(x, k + b * span);
                const Complex t = mul(load(x, k + (b + 1) * span), w2);
                v[b] = add(a, t);
                v[b + 1] = sub(a, t);
            }
            for (std::size_t half = 0; half < 2; ++half) {
                Complex out[4];
                butterflyValues<Inverse>(v[half], v[half + 2], v[half + 4], v[half + 6], w4[half], out);
#pragma GCC unroll 4
                for (std::size_t u = 0; u < 4; ++u)
                    store(x, k + half * span + 2 * u * span, out[u]);
            }
        }
    }

    template <bool Inverse> static void runPass(float* x, const Pass& pass, std::size_t size, std::size_t firstLevel)
    {
        if constexpr (RowsAreBlocks) {
            if (pass.radix == 8)
                radix8Pass<Inverse>(x, pass, size);
            else
                radix4Pass<Inverse>(x, pass, size, firstLevel);
        } else if (pass.span != FftPasses::conversionSpan) {
            radix4Pass<Inverse>(x, pass, size, firstLevel);
        } else if (pass.radix == 4) {
            conversionPass<Inverse, 4>(x, pass.twiddles, size);
        } else {
            conversionPass<Inverse, 2>(x, pass.twiddles, size);
        }
    }

    // The passes, depth first, in blocks of the sizes the processor's caches hold.
    template <bool Inverse> static void runPasses(float* x, const Pass* list, std::size_t count, std::size_t m)
    {
        const CacheBlocks& cache = ProcessorCacheBlocks();
        const auto group = [&](std::size_t p) { return list[p].radix * list[p].span; };
        std::size_t firstLevel = 0;
        while (firstLevel < count && group(firstLevel) <= cache.firstLevel)
            ++firstLevel;
        std::size_t secondLevel = firstLevel;
        while (secondLevel < count && group(secondLevel) <= cache.secondLevel)
            ++secondLevel;
        const std::size_t block1 = firstLevel > 0 ? group(firstLevel - 1) : 0;
        const std::size_t block2 = secondLevel > firstLevel ? group(secondLevel - 1) : block1;
        for (std::size_t base2 = 0; block2 > 0 && base2 < m; base2 += block2) {
            for (std::size_t base1 = base2; block1 > 0 && base1 < base2 + block2; base1 += block1)
                for (std::size_t p = 0; p < firstLevel; ++p)
                    runPass<Inverse>(x + 2 * base1, list[p], block1, cache.firstLevel);
            for (std::size_t p = firstLevel; p < secondLevel; ++p)
                runPass<Inverse>(x + 2 * base2, list[p], block2, cache.firstLevel);
        }
        for (std::size_t p = secondLevel; p < count; ++p)
            runPass<Inverse>(x, list[p], m, cache.firstLevel);
    }

    // The inverse transform's last pass, writing its outputs as complex numbers in place of the blocks.
    template <bool Inverse> static void lastPassToComplex(float* x, const Pass& pass)
    {
        Complex w[3];
        Complex out[4];
        for (std::size_t j = 0; j < pass.span; j += L) {
            loadTwiddles(pass, j, w);
            butterfly<Inverse>(x, j, pass.span, w, out);
#pragma GCC unroll 4
            for (std::size_t u = 0; u < 4; ++u)
                storeComplex(x + 2 * (j + u * pass.span), out[u]);
        }
    }

    // The forward split step on the pairs (i, m - i), lane by lane: with s and d the sum and the
    // difference of element i and the conjugate of element m - i, and b = -i/2 times the table
    // entry i, element i becomes s/2 + b*d and element m - i the conjugate of s/2 - b*d.
    static void splitPair(const Complex& lower, const Complex& upper, const Complex& b, Complex& newLower,
                          Complex& newUpper)
    {
        const Real half = Lanes::splat(0.5f);
        const Complex s = {Lanes::add(lower.re, upper.re), Lanes::sub(lower.im, upper.im)};
        const Complex d = {Lanes::sub(lower.re, upper.re), Lanes::add(lower.im, upper.im)};
        const Complex p = mul(d, b);
        newLower = {Lanes::madd(half, s.re, p.re), Lanes::madd(half, s.im, p.im)};
        newUpper = {Lanes::msub(half, s.re, p.re), Lanes::nmadd(half, s.im, p.im)};
    }

    // The block of elements i .. i + L - 1 with the elements m - i, which lie in the two blocks from
    // m - i - L on, lanes reversed across them. The packed spectrum replaces the blocks as they
    // are done: the lower block's place takes its own elements, and the upper elements
    // m - i - L + 1 .. m - i fill the place of the upper blocks but the first element of the
    // higher one, which the step before had read and passes on; those of the first block, whose
    // place is the last block, are kept until the end. Element 0 holds the DC and Nyquist values,
    // element m/2 is its own partner (its imaginary part changes sign); both are read before the
    // blocks overwrite their places.
    static void splitStep(float* x, const float* section, std::size_t m)
    {
        const float middleRe = x[m];
        const float middleIm = x[m + L];
        const float dcRe = x[0];
        const float dcIm = x[L];
        Complex high = load(x, m - L);  // block 0's upper lane 0 would be element m: not kept
        float firstUpper[2 * L];
        float* upperPlace = firstUpper;
        // The section's blocks of twiddles hold the most entries, as m/2 >= 64.
        constexpr std::size_t block = LargestTwiddleBlock;
        const float* b = section;
        for (std::size_t i = 0; i < m / 2; b += 2 * block)
#pragma GCC unroll 16
            for (std::size_t r = 0; r < block; r += L, i += L) {
                const Complex lower = load(x, i);
                const Complex low = load(x, m - i - L);
                const Complex upper = {Lanes::reverseAcross(low.re, high.re), Lanes::reverseAcross(low.im, high.im)};
                high = low;
                Complex newLower;
                Complex newUpper;
                splitPair(lower, upper, {loadLanes(b + r), loadLanes(b + block + r)}, newLower, newUpper);
                storeComplex(x + 2 * i, newLower);
                storeComplexReversed(upperPlace, newUpper);
                upperPlace = x + 2 * (m - i - 2 * L + 1);
            }
        std::memcpy(x + 2 * (m - L + 1), firstUpper, 2 * (L - 1) * sizeof(float));
        x[m] = middleRe;
        x[m + 1] = -middleIm;
        x[0] = dcRe;
        x[1] = dcIm;
        Inplace::packEnds(x, 1.0f);
    }
};

}  // namespace
}  // namespace fasorix
