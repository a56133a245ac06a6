/*
 * Measures the minimum, maximum, mean, deviation and RMS of 16-bit channels, and can blend the
 * result into the previous one as a running average. It also moves samples between interleaved
 * frames and per-channel columns. Counts, sums, sums of squares and extremes first collect in
 * ChannelMoments. They are gathered one sample at a time, through packed SSE2 runs, or through an
 * AVX2 kernel for a single contiguous channel. StoreMoments then turns them into a SampleStats.
 * AverageFloatArray blends float arrays with the same weights.
 */
#include "engine/kernels/statistics.h"

#include "engine/kernels/column_split.h"
#include "engine/kernels/statistics_avx2.h"

#include <emmintrin.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

// Frames below 1 count as 1. Frames 4 give a = 0.25 and b = 0.75, while frames 1 give b = 0, so
// the newest value replaces the average.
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

// The sums are exact integers; as doubles they are what a running double sum gives as long as
// that sum is exact (below 2^53: up to 8 million full-scale samples of a channel).
Moments MomentsOf(const ChannelMoments& m)
{
    const double count = static_cast<double>(m.count);
    const double mean = static_cast<double>(m.sum) / count;
    const double meanSquare = static_cast<double>(m.squares) / count;
    // Rounding can push E[x²] - mean² slightly below 0, hence the clamp. For example, samples 1
    // and 3 give mean 2, mean square 5, variance 1, deviation 1 and RMS about 2.24.
    const double variance = meanSquare - mean * mean;
    return {static_cast<float>(m.min), static_cast<float>(m.max), mean, variance > 0.0 ? std::sqrt(variance) : 0.0,
            std::sqrt(meanSquare)};
}

void AddSample(ChannelMoments& m, std::int16_t x)
{
    ++m.count;
    m.sum += x;
    // The square is taken in 64 bits; the largest, (-32768)^2 = 2^30, is added to an unsigned
    // total.
    m.squares += static_cast<std::uint64_t>(static_cast<std::int64_t>(x) * x);
    m.min = std::min(m.min, x);
    m.max = std::max(m.max, x);
}

// One channel, one sample at a time; dst (may be null) receives the samples read.
ChannelMoments MeasureStrided(const std::int16_t* src, int count, int stride, std::int16_t* dst)
{
    ChannelMoments m;
    for (int i = 0; i < count; ++i) {
        // ptrdiff_t keeps i * stride from overflowing int.
        const std::int16_t x = src[static_cast<std::ptrdiff_t>(i) * stride];
        if (dst)
            dst[i] = x;
        AddSample(m, x);
    }
    return m;
}

std::int16_t BlendExtreme(std::int16_t previous, float current, AveragingWeights w)
{
    // Truncation is toward zero: previous 100 and current 103 with frames 4 give 100.75, which is
    // stored as 100.
    return static_cast<std::int16_t>(std::trunc(previous * w.b + current * w.a));
}

float Blend(float previous, double current, AveragingWeights w)
{
    return static_cast<float>(previous * w.b + current * w.a);
}

void StoreStats(const Moments& m, SampleStats* out, int frames, bool average)
{
    // Without averaging, the latest block alone is stored.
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

// The packed pass over interleaved samples. Its runs are `Vectors` registers of eight values, a
// whole number of frames, so value lane j of register v always belongs to column
// (8v + j) mod stride. Two runs are taken at a time and their values interleaved, so that
// each pair of neighbouring values belongs to one column: one multiply-add gives their sum,
// another the sum of their squares (at most 2^31, read as unsigned), which is widened into
// 64-bit lanes. The 32-bit sums are emptied into 64 bits before they could overflow.
template <int Vectors> class PackedMoments {
public:
    // Values per run; each step takes a run and its partner, 2 * RunValues values in all.
    static constexpr int RunValues = 8 * Vectors;

    PackedMoments()
    {
        for (int v = 0; v < Vectors; ++v) {
            // Any loaded sample replaces or equals these start values, so the first runs set the
            // extremes.
            low_[v] = _mm_set1_epi16(INT16_MAX);
            high_[v] = _mm_set1_epi16(INT16_MIN);
        }
    }

    // Adds whole pairs of runs from src; returns how many values it took.
    std::ptrdiff_t Add(const std::int16_t* src, std::ptrdiff_t values)
    {
        const __m128i ones = _mm_set1_epi16(1);
        const __m128i zero = _mm_setzero_si128();
        std::ptrdiff_t done = 0;
        // Only whole pairs of runs are taken; the rest is left to the caller's per-sample loop.
        while (values - done >= 2 * RunValues) {
            // Batches are capped so the 32-bit sums are flushed in time. Each pair adds at most
            // 2^16 in magnitude to a lane, so 16384 pairs give at most 2^30.
            const std::ptrdiff_t pairs = std::min<std::ptrdiff_t>((values - done) / (2 * RunValues), kPairsBeforeFlush);
            for (std::ptrdiff_t k = 0; k < pairs; ++k, done += 2 * RunValues)
                for (int v = 0; v < Vectors; ++v) {
                    const __m128i a = Load(src + done + 8 * v);
                    const __m128i b = Load(src + done + RunValues + 8 * v);
                    low_[v] = _mm_min_epi16(low_[v], _mm_min_epi16(a, b));
                    high_[v] = _mm_max_epi16(high_[v], _mm_max_epi16(a, b));
                    const __m128i first = _mm_unpacklo_epi16(a, b);   // lanes 0..3 of a and b
                    const __m128i second = _mm_unpackhi_epi16(a, b);  // lanes 4..7
                    // 32-bit lane i of first sums value lane i, and lane i of second sums value
                    // lane 4 + i. FlushSums and Collect index sums_ in that order.
                    sums32_[v][0] = _mm_add_epi32(sums32_[v][0], _mm_madd_epi16(first, ones));
                    sums32_[v][1] = _mm_add_epi32(sums32_[v][1], _mm_madd_epi16(second, ones));
                    // squares_[v][0..3] hold value lanes (0, 1), (2, 3), (4, 5) and (6, 7), the
                    // order in which Collect stores them.
                    AddSquares(squares_[v][0], squares_[v][1], _mm_madd_epi16(first, first), zero);
                    AddSquares(squares_[v][2], squares_[v][3], _mm_madd_epi16(second, second), zero);
                }
            FlushSums();
        }
        return done;
    }

    // Into the moments of the columns, by lane.
    void Collect(int stride, ChannelMoments* moments, std::ptrdiff_t values) const
    {
        for (int v = 0; v < Vectors; ++v) {
            alignas(16) std::int16_t low[8];
            alignas(16) std::int16_t high[8];
            alignas(16) std::uint64_t squares[8];
            _mm_store_si128(reinterpret_cast<__m128i*>(low), low_[v]);
            _mm_store_si128(reinterpret_cast<__m128i*>(high), high_[v]);
            for (int q = 0; q < 4; ++q)
                _mm_store_si128(reinterpret_cast<__m128i*>(squares + 2 * q), squares_[v][q]);
            for (int j = 0; j < 8; ++j) {
                // With stride 16 and Vectors 2, lane 3 of register 1 belongs to column 11.
                ChannelMoments& m = moments[(8 * v + j) % stride];
                m.sum += sums_[v][j];
                m.squares += squares[j];
                m.min = std::min(m.min, low[j]);
                m.max = std::max(m.max, high[j]);
            }
        }
        // Needs the count that Add returned. That count is a whole number of frames, so each
        // column gains the same count.
        for (int c = 0; c < stride; ++c)
            moments[c].count += values / stride;
    }

private:
    // 32-bit lanes take at most 2 * 32768 per pair of runs.
    static constexpr std::ptrdiff_t kPairsBeforeFlush = 16384;

    static __m128i Load(const std::int16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

    // Squares of lanes 0..3 into 64-bit lanes (0, 1) and (2, 3).
    static void AddSquares(__m128i& lowLanes, __m128i& highLanes, __m128i squares, __m128i zero)
    {
        lowLanes = _mm_add_epi64(lowLanes, _mm_unpacklo_epi32(squares, zero));
        highLanes = _mm_add_epi64(highLanes, _mm_unpackhi_epi32(squares, zero));
    }

    void FlushSums()
    {
        for (int v = 0; v < Vectors; ++v)
            for (int half = 0; half < 2; ++half) {
                alignas(16) std::int32_t lanes[4];
                _mm_store_si128(reinterpret_cast<__m128i*>(lanes), sums32_[v][half]);
                for (int i = 0; i < 4; ++i)
                    sums_[v][4 * half + i] += lanes[i];
                // Reset so that the next batch can again take kPairsBeforeFlush pairs.
                sums32_[v][half] = _mm_setzero_si128();
            }
    }

    __m128i low_[Vectors] = {};
    __m128i high_[Vectors] = {};
    __m128i sums32_[Vectors][2] = {};
    __m128i squares_[Vectors][4] = {};
    std::int64_t sums_[Vectors][8] = {};
};

// Primitives for column_split::SplitEightColumns. One register holds the eight values of one frame
// of an 8-channel stream, loaded at frame `frame`.
struct Sse2Words {
    using R = __m128i;
    static constexpr int Frames = 8;
    static R loadFrames(const std::int16_t* src, int frame)
    {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + static_cast<std::ptrdiff_t>(frame) * 8));
    }
    static void store(std::int16_t* p, R v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static R unpackLow16(R a, R b) { return _mm_unpacklo_epi16(a, b); }
    static R unpackHigh16(R a, R b) { return _mm_unpackhi_epi16(a, b); }
    static R unpackLow32(R a, R b) { return _mm_unpacklo_epi32(a, b); }
    static R unpackHigh32(R a, R b) { return _mm_unpackhi_epi32(a, b); }
    static R unpackLow64(R a, R b) { return _mm_unpacklo_epi64(a, b); }
    static R unpackHigh64(R a, R b) { return _mm_unpackhi_epi64(a, b); }
};

// These are GCC and Clang builtins, and the processor is queried on each call.
bool HasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

template <int Vectors>
std::ptrdiff_t AddPacked(const std::int16_t* src, std::ptrdiff_t values, int stride, ChannelMoments* moments)
{
    // A fresh accumulator is made for each call. Collect adds into the caller's moments rather
    // than replacing them.
    PackedMoments<Vectors> packed;
    const std::ptrdiff_t done = packed.Add(src, values);
    packed.Collect(stride, moments, done);
    return done;
}

}  // namespace

void CalcChannelStats(const std::int16_t* src, int count, int stride, SampleStats* out, int frames, bool average)
{
    if (!out || !UsableChannel(src, count, stride))
        return;
    ChannelMoments m;
    // A single contiguous channel goes to the AVX2 kernel where the processor has it, and
    // otherwise to the packed SSE2 pass. Strided channels are read one sample at a time.
    if (stride == 1 && HasAvx2())
        m = RunMomentsAvx2(src, count);
    else if (stride == 1)
        AddInterleavedMoments(src, count, 1, &m);
    else
        m = MeasureStrided(src, count, stride, nullptr);
    StoreMoments(m, out, frames, average);
}

void CalcChannelStatsCopy(const std::int16_t* src, int count, int stride, std::int16_t* dst, SampleStats* out,
                          int frames, bool average)
{
    // Same measurement, but each sample read is also copied to dst, compacting the channel.
    if (!out || !dst || !UsableChannel(src, count, stride))
        return;
    StoreMoments(MeasureStrided(src, count, stride, dst), out, frames, average);
}

void StoreMoments(const ChannelMoments& moments, SampleStats* out, int frames, bool average)
{
    // Empty moments leave out as it was, so an average is not disturbed and nothing divides by 0.
    if (!out || moments.count < 1)
        return;
    StoreStats(MomentsOf(moments), out, frames, average);
}

void AddInterleavedMoments(const std::int16_t* src, int frames, int stride, ChannelMoments* moments)
{
    if (!src || !moments || frames < 1 || stride < 1)
        return;
    const std::ptrdiff_t values = static_cast<std::ptrdiff_t>(frames) * stride;
    std::ptrdiff_t done = 0;
    // Runs of eight values hold whole frames for strides dividing 8; 16 and 32 take two and four.
    switch (stride) {
    case 1:
    case 2:
    case 4:
    case 8: done = AddPacked<1>(src, values, stride, moments); break;
    case 16: done = AddPacked<2>(src, values, stride, moments); break;
    case 32: done = AddPacked<4>(src, values, stride, moments); break;
    default: break;
    }
    // done is a whole number of frames, so i starts on a frame boundary. Strides without a packed
    // case are measured entirely here.
    for (std::ptrdiff_t i = done; i < values; i += stride)
        for (int c = 0; c < stride; ++c)
            AddSample(moments[c], src[i + c]);
}

void SplitColumns(const std::int16_t* src, int frames, int stride, std::int16_t* const* dst)
{
    if (!src || !dst || frames < 1 || stride < 1)
        return;
    int i = 0;
    // The vector stores write all eight columns, so the fast path needs every destination.
    // Otherwise only the per-frame loop runs, and it skips null columns.
    if (stride == 8 && std::all_of(dst, dst + 8, [](const std::int16_t* d) { return d != nullptr; })) {
        // Groups of 16 frames with AVX2 where the processor has it, then of 8.
        if (HasAvx2())
            i = SplitEightColumnsAvx2(src, frames, dst);
        // Carries on from the frame where the AVX2 path stopped, or from 0 without it; the loop
        // below finishes what is left.
        i = column_split::SplitEightColumns<Sse2Words>(src, i, frames, dst);
    }
    for (; i < frames; ++i) {
        const std::int16_t* row = src + static_cast<std::ptrdiff_t>(i) * stride;
        for (int c = 0; c < stride; ++c)
            if (dst[c])
                dst[c][i] = row[c];
    }
}

void MergeColumns(const float* const* rows, int count, int stride, float* dst)
{
    if (!rows || !dst || count < 1 || stride < 1)
        return;
    // For example, stride 6 handles columns 0..3 four frames at a time, then columns 4 and 5 in
    // the scalar loop.
    for (int c = 0; c < stride; c += 4) {
        int i = 0;
        // Four whole columns at a time: blocks of 4 x 4 values turned.
        if (c + 4 <= stride && rows[c] && rows[c + 1] && rows[c + 2] && rows[c + 3]) {
            for (; i + 4 <= count; i += 4) {
                __m128 a = _mm_loadu_ps(rows[c] + i);
                __m128 b = _mm_loadu_ps(rows[c + 1] + i);
                __m128 d = _mm_loadu_ps(rows[c + 2] + i);
                __m128 e = _mm_loadu_ps(rows[c + 3] + i);
                // After the transpose, a holds frame i of the four columns, b holds frame i + 1,
                // and so on. Each is stored at its frame's place in dst.
                _MM_TRANSPOSE4_PS(a, b, d, e);
                float* target = dst + static_cast<std::ptrdiff_t>(i) * stride + c;
                _mm_storeu_ps(target, a);
                _mm_storeu_ps(target + stride, b);
                _mm_storeu_ps(target + 2 * stride, d);
                _mm_storeu_ps(target + 3 * stride, e);
            }
        }
        // Finishes the frames from i, which is 0 when the block was not transposed. A null row
        // leaves its slots in dst untouched.
        for (int k = c; k < std::min(c + 4, stride); ++k)
            if (rows[k])
                for (int j = i; j < count; ++j)
                    dst[static_cast<std::ptrdiff_t>(j) * stride + k] = rows[k][j];
    }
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
    // Only every stride-th value of dst is written; the other channels' slots keep their contents.
    for (int i = 0; i < count; ++i)
        dst[static_cast<std::ptrdiff_t>(i) * stride] = src[i];
}

void AverageFloatArray(float* dst, const float* src, int count, int frames)
{
    if (!src || !dst || count < 1)
        return;
    const AveragingWeights w = AveragingWeightsFor(frames);
    const __m128 a = _mm_set1_ps(w.a);
    const __m128 b = _mm_set1_ps(w.b);
    int i = 0;
    for (; i + 4 <= count; i += 4)
        _mm_storeu_ps(dst + i, _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(dst + i), b), _mm_mul_ps(_mm_loadu_ps(src + i), a)));
    // Applies the same blend as the packed loop to the last count mod 4 values. For example,
    // frames 2 weight the old and new values equally.
    for (; i < count; ++i)
        dst[i] = dst[i] * w.b + src[i] * w.a;
}
