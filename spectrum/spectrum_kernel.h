#pragma once
// The fast amplitude and logarithmic spectra written once against a vocabulary V, in single
// precision: amplitudes are x*(1/sqrt(x)) with the reciprocal square root estimate refined by
// one Newton-Raphson step, and FastLog10's divisions use the reciprocal estimate refined the
// same way. Powers below the smallest normal float count as 0, so a zero amplitude stays 0
// and its logarithm is FastLog10(0), about -38.23.
// Anonymous namespace: every instruction set's translation unit keeps its own copy.
#include "spectrum/fast_log10_constants.h"

#include <cstddef>
#include <cstring>
#include <limits>

namespace fasorix {
namespace {

template <class V> struct SpectrumKernel {
    using Vec = typename V::Vec;
    using Mask = typename V::Mask;
    static constexpr std::size_t Lanes = 2 * V::Width;  // bins per register

    // r * (1.5 - 0.5*x*r*r) and r * (2 - x*r), r the processor's estimate.
    static Vec refinedRsqrt(Vec x)
    {
        const Vec r = V::rsqrtEstimate(x);
        const Vec halfXr = V::mul(V::mul(V::splat(0.5f), x), r);
        return V::mul(r, V::nmadd(halfXr, r, V::splat(1.5f)));
    }
    static Vec refinedRcp(Vec x)
    {
        const Vec r = V::rcpEstimate(x);
        return V::mul(r, V::nmadd(x, r, V::splat(2.0f)));
    }
    static Vec amplitudes(Vec power)
    {
        const Mask normal = V::greaterEqual(power, V::splat(std::numeric_limits<float>::min()));
        return V::andMask(normal, V::mul(power, refinedRsqrt(power)));
    }
    static Vec log10(Vec x)
    {
        using namespace log10_constants;
        const Vec f = V::mantissaHalf(x);
        const Mask upper = V::greater(f, V::splat(SqrtHalf));
        const Vec half = V::splat(0.5f);
        const Vec upperNumerator = V::sub(f, half);
        const Vec numerator = V::select(upper, upperNumerator, V::sub(f, V::splat(1.0f)));
        const Vec denominator = V::select(upper, V::madd(half, upperNumerator, half), V::madd(half, f, half));
        const Vec e = V::sub(V::exponentField(x), V::select(upper, V::splat(127.0f), V::splat(126.0f)));
        const Vec z = V::mul(numerator, refinedRcp(denominator));
        const Vec w = V::mul(z, z);
        const Vec ratio = V::mul(V::msub(V::splat(A), w, V::splat(B)), refinedRcp(V::sub(w, V::splat(C))));
        const Vec r = V::madd(V::mul(z, w), ratio, z);
        return V::mul(V::splat(F), V::madd(V::splat(E), e, V::nmadd(V::splat(D), e, r)));
    }
    static Vec values(Vec power, bool logarithmic)
    {
        const Vec a = amplitudes(power);
        return logarithmic ? log10(a) : a;
    }

    // Bins 1..n/2-1 into out[0..n/2-2], the Nyquist bin into out[n/2-1].
    static void run(const float* data, float* out, int n, float* maximum, bool logarithmic)
    {
        const std::size_t half = std::size_t(n) / 2;
        Vec best = V::splat(-std::numeric_limits<float>::infinity());
        std::size_t k = 1;
        for (; k + Lanes <= half; k += Lanes) {
            const Vec v = values(V::norm2(V::load(data + 2 * k), V::load(data + 2 * k + 2 * V::Width)), logarithmic);
            V::store(out + k - 1, v);
            best = V::max(best, v);
        }
        // The last bins and the Nyquist bin (as re = float 1, im = 0) through one padded register.
        alignas(64) float rest[2 * Lanes] = {};
        const std::size_t restBins = half - k;
        std::memcpy(rest, data + 2 * k, restBins * 2 * sizeof(float));
        rest[2 * restBins] = data[1];
        alignas(64) float restOut[Lanes];
        V::store(restOut, values(V::norm2(V::load(rest), V::load(rest + 2 * V::Width)), logarithmic));
        float largest = V::horizontalMax(best);
        for (std::size_t i = 0; i <= restBins; ++i) {
            out[k - 1 + i] = restOut[i];
            if (restOut[i] > largest)
                largest = restOut[i];
        }
        *maximum = largest;
    }

    // The power spectrum with the plain form's values: each power is the sum of the exact squares
    // in double precision rounded once to float, in a loop that the compiler vectorises with the
    // form's instructions; the largest value follows a register at a time.
    static void power(const float* data, float* out, int n, float* maximum)
    {
        const std::size_t half = std::size_t(n) / 2;
        for (std::size_t k = 1; k < half; ++k) {
            const double re = data[2 * k];
            const double im = data[2 * k + 1];
            out[k - 1] = static_cast<float>(re * re + im * im);
        }
        out[half - 1] = static_cast<float>(double(data[1]) * data[1]);
        *maximum = largest(out, half);
    }

    static float largest(const float* values, std::size_t count)
    {
        Vec best = V::splat(-std::numeric_limits<float>::infinity());
        std::size_t i = 0;
        for (; i + Lanes <= count; i += Lanes)
            best = V::max(best, V::load(values + i));
        float result = V::horizontalMax(best);
        for (; i < count; ++i)
            if (values[i] > result)
                result = values[i];
        return result;
    }
};

}  // namespace
}  // namespace fasorix
