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
    return passes.firstRadix ? int(passes.planFloats(passes.count - 1)) : 0;
}

void MakeFftPlan(float* plan, const float* twiddles, int n)
{
    const std::size_t m = std::size_t(n / 2);
    const FftPasses passes = PassesFor(m);
    // Entry k of a table of m entries over half a turn; beyond it, the entry half a turn back, negated.
    const auto entry = [&](std::size_t k, float* out) {
        const float sign = k < m ? 1.0f : -1.0f;
        const std::size_t e = k < m ? k : k - m;
        out[0] = sign * twiddles[2 * e];
        out[1] = sign * twiddles[2 * e + 1];
    };
    for (std::size_t pass = 0; passes.firstRadix && pass + 1 < passes.count; ++pass) {
        const std::size_t span = passes.span(pass);
        const std::size_t step = m / (2 * span);
        float* square = plan + passes.planFloats(pass);
        float* single = square + 2 * span;
        float* cube = single + 2 * span;
        for (std::size_t j = 0; j < span; ++j) {
            entry(2 * j * step, square + 2 * j);
            entry(j * step, single + 2 * j);
            entry(3 * j * step, cube + 2 * j);
        }
    }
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
    {{0.5, -0.5}, 2},                                  // 1 Hann
    {{0.54, -0.46}, 2},                                // 2 Hamming
    {{0.2810639, -0.5208972, 0.1980399}, 3},           // 3 three-term flat top
    {{0.42, -0.5, 0.08}, 3},                           // 4 Blackman
    {{0.4265907, -0.49656062, 0.07684867}, 3},         // 5 exact Blackman
    {{0.35875, -0.48829, 0.14128, -0.01168}, 4},       // 6 4-term Blackman-Harris
    {{0.27105140069342415, -0.43329793923448606, 0.21812299954311062, -0.0659254463880309,
      0.010811742098372268, -0.0007765848252250934, 1.3887217350903198e-05},
     7},                                               // 7 7-term Blackman-Harris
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
