#include "engine/kernels/dynamics.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace {

constexpr double kEnobPerDb = 0.16611295681063123;  // 1 / 6.02
constexpr double kNotMeasured = std::numeric_limits<double>::quiet_NaN();

double SumRange(const float* p, int from, int to)
{
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += p[i];
    return sum;
}

double Db(double numerator, double denominator)
{
    return 10.0 * (std::log10(numerator) - std::log10(denominator));
}

struct Extremes {
    int peak;
    int weakest;
    double totalAbove1;  // p[1] + ... + p[n-1]
};

Extremes ScanSpectrum(const float* p, int n)
{
    Extremes e{0, 0, 0.0};
    float max = p[0];
    float min = p[0];
    for (int i = 1; i < n; ++i) {
        if (p[i] > max) {
            max = p[i];
            e.peak = i;
        }
        if (p[i] < min) {
            min = p[i];
            e.weakest = i;
        }
        e.totalAbove1 += p[i];
    }
    return e;
}

// Largest line outside the fundamental's zone f-2w .. f+2w-1 and the lowest 2w bins;
// starts from the weakest bin, so a spectrum with no bin outside the zones keeps it.
int FindSpur(const float* p, int n, int f, int w, int weakest)
{
    int spur = weakest;
    float value = p[weakest];
    auto scan = [&](int from, int to) {
        for (int i = std::max(from, 0); i < std::min(to, n); ++i) {
            if (p[i] > value) {
                value = p[i];
                spur = i;
            }
        }
    };
    scan(2 * w, f - 2 * w);
    scan(f + 2 * w, n);
    return spur;
}

}  // namespace

int ClampWindowIndex(int windowIndex)
{
    return std::clamp(windowIndex, 0, 2);
}

int WindowTypeForIndex(int windowIndex)
{
    static constexpr int kTypes[] = {0, 6, 7};
    return kTypes[ClampWindowIndex(windowIndex)];
}

int WindowBandHalfWidth(int windowIndex)
{
    static constexpr int kHalfWidths[] = {0, 4, 6};
    return kHalfWidths[ClampWindowIndex(windowIndex)];
}

double BandPower(const float* p, int n, int k, int w, double* position)
{
    if (position)
        *position = k;
    if (!p || n < 1)
        return 0.0;
    w = std::max(w, 0);
    const int lo = static_cast<int>(std::clamp<long long>(static_cast<long long>(k) - w, 0, n));
    const int hi = static_cast<int>(std::clamp<long long>(static_cast<long long>(k) + w + 1, 0, n));
    const double power = SumRange(p, lo, hi);
    if (position) {
        const int below = static_cast<int>(std::clamp<long long>(k, lo, hi));
        const int above = static_cast<int>(std::clamp<long long>(static_cast<long long>(k) + 1, lo, hi));
        const double lower = SumRange(p, lo, below);
        const double upper = SumRange(p, above, hi);
        const double sides = lower + upper;
        *position = sides > 0.0 ? k + (upper - lower) / sides : k;
    }
    return power;
}

double RectangularLinePosition(const float* p, int n, int k)
{
    if (!p || k < 0 || k >= n)
        return k;
    const double below = k > 0 ? p[k - 1] : 0.0;
    const double above = k + 1 < n ? p[k + 1] : 0.0;
    const double neighbour = std::sqrt(std::max({below, above, 0.0}));
    const double sides = std::sqrt(std::max(static_cast<double>(p[k]), 0.0)) + neighbour;
    if (!(sides > 0.0))
        return k;
    const double shift = neighbour / sides;
    return above > below ? k + shift : k - shift;
}

int HarmonicIndex(int harmonic, double x, int n)
{
    if (n < 1)
        return -1;
    // Bin h*(x+1) as an array index (bin - 1).
    long long b = static_cast<long long>(static_cast<double>(harmonic) * x + 0.5) + harmonic - 1;
    const long long folds = b / n;
    b -= folds * n;
    if (folds % 2 == 1)
        b = n - 2 - b;  // bin B above Nyquist appears at bin N - B
    return static_cast<int>(b);
}

bool CalcDynamicParams(const float* p, int n, int harmonics, double* results, int w, int* peakIndex)
{
    std::fill(results, results + DynamicResultCount, kNotMeasured);
    const bool rectangular = w < 1;
    if (rectangular)
        w = 1;
    if (peakIndex)
        *peakIndex = 0;
    if (!p || n < 1)
        return false;
    w = std::min(w, n);  // a wider band leaves no room for a fundamental anyway

    const Extremes e = ScanSpectrum(p, n);
    // The lowest 2w bins beside DC carry the window's leakage of the removed mean.
    const double total = e.totalAbove1 - SumRange(p, 1, std::min(2 * w + 1, n));
    const int f = e.peak;
    if (f < 2 * w || f + w >= n)
        return false;
    if (peakIndex)
        *peakIndex = f;

    const int spur = FindSpur(p, n, f, w, e.weakest);
    // Under a window the band's sides hold the fundamental's main lobe and place it; without
    // one they hold only noise for a tone on a bin, which would move the harmonics' bands off
    // their lines from block to block.
    double x = f;
    const double fundamental = BandPower(p, n, f, w, rectangular ? nullptr : &x);
    if (rectangular)
        x = RectangularLinePosition(p, n, f);
    const double spurPower = BandPower(p, n, spur, w, nullptr);
    // Only the part of the fundamental's band that the total holds is taken out of it;
    // a band reaching into the excluded bins beside DC would otherwise be removed twice.
    const int firstCounted = std::min(2 * w + 1, n);
    const double noiseAndDistortion = total - SumRange(p, std::max(f - w, firstCounted), std::min(n, f + w + 1));
    if (noiseAndDistortion <= 0.0 || fundamental <= 0.0)
        return false;

    results[ResultSinad] = Db(fundamental, noiseAndDistortion);
    results[ResultEnob] = (results[ResultSinad] - 1.76) * kEnobPerDb;
    if (spurPower > 0.0)
        results[ResultSfdr] = Db(fundamental, spurPower);
    if (harmonics > 0) {
        double harmonicPower = 0.0;
        const int last = std::min(harmonics, INT_MAX - 1) + 1;
        for (int h = 2; h <= last; ++h)
            harmonicPower += BandPower(p, n, HarmonicIndex(h, x, n), w, nullptr);
        const double noise = noiseAndDistortion - harmonicPower;
        if (noise > 0.0)
            results[ResultSnr] = Db(fundamental, noise);
        if (harmonicPower > 0.0)
            results[ResultThd] = Db(harmonicPower, fundamental);
    }
    return true;
}

void CalcSpectralParams(const SpectralAveraging* averaging, int windowIndex, const float* p, int n, int harmonics,
                        float* out, int count, int* peakIndex)
{
    if (!p || !out || n < 1 || count < 1)
        return;
    double results[DynamicResultCount];
    int peak = 0;
    CalcDynamicParams(p, n, std::max(harmonics, 0), results, WindowBandHalfWidth(windowIndex), &peak);
    if (peakIndex)
        *peakIndex = peak;
    const bool blend = averaging && averaging->Count > 1;
    for (int i = 0; i < std::min(count, static_cast<int>(DynamicResultCount)); ++i) {
        const bool bothMeasured = !std::isnan(results[i]) && !std::isnan(out[i]);
        out[i] = blend && bothMeasured
            ? static_cast<float>(results[i] * averaging->Weight + out[i] * averaging->Complement)
            : static_cast<float>(results[i]);
    }
}
