// Twiddle tables, the plans of the fast transform, the swap list and the window tables.
#include "spectrum/fft_plan.h"
#include "spectrum/kernels.h"

#include <cmath>
#include <iterator>

namespace fasorix {

void MakeTwiddles(float* table, int n, bool inverse)
{
    // The angle runs on by repeated addition in extended precision, as the tables always have.
    const long double step = static_cast<long double>(6.283185307179586) / n;
    long double angle = 0.0L;
    for (int k = 0; k < n / 2; ++k, angle += step) {
        table[2 * k] = static_cast<float>(std::cos(angle));
        const float sine = static_cast<float>(std::sin(angle));
        table[2 * k + 1] = inverse ? sine : -sine;
    }
}

int FftPlanSize(int n)
{
    const FftPasses passes = PassesFor(std::size_t(n / 2));
    return passes.bits ? int(passes.size()) : 0;
}

namespace {

// The plan's sections filled from a twiddle table of m entries over half a turn.
struct PlanWriter {
    const float* twiddles;
    std::size_t m;
    float* plan;

    // Entry k of the table; beyond it, the entry half a turn back, negated.
    void entry(std::size_t k, float* re, float* im) const
    {
        const float sign = k < m ? 1.0f : -1.0f;
        const std::size_t e = k < m ? k : k - m;
        *re = sign * twiddles[2 * e];
        *im = sign * twiddles[2 * e + 1];
    }

    // The exponent of the twiddle of input u of a radix-r pass: u with its bits reversed.
    static std::size_t ExponentOf(std::size_t u, std::size_t radix)
    {
        std::size_t exponent = 0;
        for (std::size_t bit = 1, top = radix / 2; bit < radix; bit *= 2, top /= 2)
            if (u & bit)
                exponent |= top;
        return exponent;
    }

    // The twiddle of input u of the element j of a group of a pass of `radix` and `span`: w^e, w
    // the table entry j * m / (radix/2 * span).
    void twiddle(std::size_t radix, std::size_t span, std::size_t u, std::size_t j, float* re, float* im) const
    {
        entry(ExponentOf(u, radix) * j * (2 * m / (radix * span)), re, im);
    }

    // The conversion pass's twiddles as complex numbers, array after array.
    void conversion(std::size_t radix, std::size_t span) const
    {
        for (std::size_t u = 1; u < radix; ++u)
            for (std::size_t j = 0; j < span; ++j) {
                float* re = plan + 2 * ((u - 1) * span + j);
                twiddle(radix, span, u, j, re, re + 1);
            }
    }

    // A pass on blocks.
    void pass(std::size_t section, std::size_t radix, std::size_t span) const
    {
        for (std::size_t u = 1; u < radix; ++u)
            for (std::size_t j = 0; j < span; ++j) {
                float* re = plan + section + TwiddleOffset(j, u - 1, radix - 1, span);
                twiddle(radix, span, u, j, re, re + TwiddleBlock(span));
            }
    }

    // -i/2 times the entry i, for i < m/2.
    void split(std::size_t section) const
    {
        const std::size_t span = m / 2;
        for (std::size_t i = 0; i < span; ++i) {
            float* re = plan + section + TwiddleOffset(i, 0, 1, span);
            re[0] = 0.5f * twiddles[2 * i + 1];
            re[TwiddleBlock(span)] = -0.5f * twiddles[2 * i];
        }
    }
};

}  // namespace

void MakeFftPlan(float* plan, const float* twiddles, int n)
{
    const std::size_t m = std::size_t(n / 2);
    const FftPasses passes = PassesFor(m);
    if (!passes.bits)
        return;
    const PlanWriter writer{twiddles, m, plan};
    writer.conversion(passes.conversionRadix(), passes.conversionSpan);
    std::size_t section = passes.common();
    for (std::size_t span = passes.commonSpan(); 16 * span <= m; span *= 4) {
        writer.pass(section, 4, span);
        section += 6 * span;
    }
    writer.pass(passes.last(), 4, m / 4);
    writer.split(passes.split());
}

void MakeSwapTable(std::uint32_t* list, int m)
{
    std::uint32_t words = 0;
    std::uint32_t j = 0;
    for (std::uint32_t i = 1; i < std::uint32_t(m); ++i) {
        std::uint32_t bit = std::uint32_t(m) / 2;
        while (bit > 0 && j >= bit) {
            j -= bit;
            bit /= 2;
        }
        j += bit;
        if (i < j) {
            list[1 + words++] = i;
            list[1 + words++] = j;
        }
    }
    list[0] = words;
}

void CosineSumWindow(float* window, int n, const double* coefficients, int count)
{
    const double twoPi = 6.283185307179586;
    for (int i = 0; i <= n / 2; ++i) {
        const double x = (double(i) - n) * twoPi / n;
        double sum = coefficients[0];
        for (int k = 1; k < count; ++k)
            sum += coefficients[k] * std::cos(k * x);
        window[i] = static_cast<float>(sum);
        window[n - i] = static_cast<float>(sum);
    }
}

namespace {

struct CosineSum {
    double coefficients[7];
    int count;
};

constexpr CosineSum Windows[] = {
    {{0.5, -0.5}, 2},                             // 1 Hann
    {{0.54, -0.46}, 2},                           // 2 Hamming
    {{0.2810639, -0.5208972, 0.1980399}, 3},      // 3 three-term flat top
    {{0.42, -0.5, 0.08}, 3},                      // 4 Blackman
    {{0.4265907, -0.49656062, 0.07684867}, 3},    // 5 exact Blackman
    {{0.35875, -0.48829, 0.14128, -0.01168}, 4},  // 6 4-term Blackman-Harris
    {{0.27105140069342415, -0.43329793923448606, 0.21812299954311062, -0.0659254463880309, 0.010811742098372268,
      -0.0007765848252250934, 1.3887217350903198e-05},
     7},  // 7 7-term Blackman-Harris
};

}  // namespace

void MakeWindow(float* window, int n, int type)
{
    if (type < 1 || type > int(std::size(Windows))) {
        for (int i = 0; i < n; ++i)
            window[i] = 1.0f;
        return;
    }
    const CosineSum& w = Windows[type - 1];
    CosineSumWindow(window, n, w.coefficients, w.count);
}

}  // namespace fasorix
