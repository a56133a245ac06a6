#include "engine/kernels/statistics.h"

#include <cmath>
#include <cstddef>

AveragingWeights AveragingWeightsFor(int frames)
{
    const float a = 1.0f / static_cast<float>(frames < 1 ? 1 : frames);
    return {a, 1.0f - a};
}

namespace {

struct Moments {
    float min;
    float max;
    double mean;
    double stdDev;
    double rms;
};

// dst may be null: then the samples are only measured.
Moments MeasureChannel(const std::int16_t* src, int count, int stride, std::int16_t* dst)
{
    float min = src[0];
    float max = src[0];
    double sum = 0.0;
    double sumSquares = 0.0;
    for (int i = 0; i < count; ++i) {
        const std::int16_t x = src[static_cast<std::ptrdiff_t>(i) * stride];
        if (dst)
            dst[i] = x;
        sum += x;
        sumSquares += static_cast<double>(x) * x;
        if (x < min)
            min = x;
        else if (x > max)
            max = x;
    }
    const double mean = sum / count;
    const double meanSquare = sumSquares / count;
    const double variance = meanSquare - mean * mean;
    return {min, max, mean, variance > 0.0 ? std::sqrt(variance) : 0.0, std::sqrt(meanSquare)};
}

std::int16_t BlendExtreme(std::int16_t previous, float current, AveragingWeights w)
{
    return static_cast<std::int16_t>(std::trunc(previous * w.b + current * w.a));
}

float Blend(float previous, double current, AveragingWeights w)
{
    return static_cast<float>(previous * w.b + current * w.a);
}

void StoreStats(const Moments& m, SampleStats* out, int frames, bool average)
{
    if (!average) {
        out->Min = static_cast<std::int16_t>(m.min);
        out->Max = static_cast<std::int16_t>(m.max);
        out->Mean = static_cast<float>(m.mean);
        out->StdDev = static_cast<float>(m.stdDev);
        out->Rms = static_cast<float>(m.rms);
        return;
    }
    const AveragingWeights w = AveragingWeightsFor(frames);
    out->Min = BlendExtreme(out->Min, m.min, w);
    out->Max = BlendExtreme(out->Max, m.max, w);
    out->Mean = Blend(out->Mean, m.mean, w);
    out->StdDev = Blend(out->StdDev, m.stdDev, w);
    out->Rms = Blend(out->Rms, m.rms, w);
}

bool UsableChannel(const std::int16_t* src, int count, int stride)
{
    return src && count >= 1 && stride >= 1;
}

}  // namespace

void CalcChannelStats(const std::int16_t* src, int count, int stride, SampleStats* out,
                      int frames, bool average)
{
    if (!out || !UsableChannel(src, count, stride))
        return;
    StoreStats(MeasureChannel(src, count, stride, nullptr), out, frames, average);
}

void CalcChannelStatsCopy(const std::int16_t* src, int count, int stride, std::int16_t* dst,
                          SampleStats* out, int frames, bool average)
{
    if (!out || !dst || !UsableChannel(src, count, stride))
        return;
    StoreStats(MeasureChannel(src, count, stride, dst), out, frames, average);
}

void DeinterleaveChannel(const std::int16_t* src, int count, int stride, std::int16_t* dst)
{
    if (!dst || !UsableChannel(src, count, stride))
        return;
    for (int i = 0; i < count; ++i)
        dst[i] = src[static_cast<std::ptrdiff_t>(i) * stride];
}

void InterleaveChannel(const float* src, int count, int stride, float* dst)
{
    if (!src || !dst || count < 1 || stride < 1)
        return;
    for (int i = 0; i < count; ++i)
        dst[static_cast<std::ptrdiff_t>(i) * stride] = src[i];
}

void AverageFloatArray(float* dst, const float* src, int count, int frames)
{
    if (!src || !dst || count < 1)
        return;
    const AveragingWeights w = AveragingWeightsFor(frames);
    for (int i = 0; i < count; ++i)
        dst[i] = dst[i] * w.b + src[i] * w.a;
}
