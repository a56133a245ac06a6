#pragma once
// Time-domain statistics of one channel of an interleaved 16-bit block, channel
// extraction and scattering, and the exponential averaging shared by statistics
// and spectra. Stateless: every state lives in the records the caller passes.
#include <cstdint>

// Values in codes of the normalised 16-bit sample.
struct SampleStats {
    std::int16_t Min;
    std::int16_t Max;
    float Mean;
    float StdDev;  // population deviation (divided by the count)
    float Rms;
};

// The spectral values are NaN when they could not be measured (no usable fundamental, nothing
// to set it against), so that they are never read as a measured 0; all are 0 before any
// spectrum was measured.
struct ChannelStats {
    SampleStats Sample;
    float PeakFrequency;  // Hz
    float Sinad;          // dB
    float Enob;           // bits
    float Sfdr;           // dB
    float Snr;            // dB
    float Thd;            // dB
};

// Statistics of src[0], src[stride], ..., src[(count-1)*stride] into *out.
// frames: averaging count N; average: blend with *out as previous*(1-1/N) + current/N
// instead of overwriting. A count or stride below 1, or a null pointer, leaves *out
// untouched. A frames count below 1 counts as 1.
void CalcChannelStats(const std::int16_t* src, int count, int stride, SampleStats* out, int frames, bool average);

// The same, and dst[i] receives the i-th sample read (the channel as a contiguous array).
void CalcChannelStatsCopy(const std::int16_t* src, int count, int stride, std::int16_t* dst, SampleStats* out,
                          int frames, bool average);

// dst[i] = src[i*stride] for i = 0 .. count-1.
void DeinterleaveChannel(const std::int16_t* src, int count, int stride, std::int16_t* dst);

// dst[i*stride] = src[i] for i = 0 .. count-1; the other slots of dst stay as they are.
void InterleaveChannel(const float* src, int count, int stride, float* dst);

// dst[i] = dst[i]*(1 - 1/frames) + src[i]*(1/frames); frames below 1 counts as 1.
void AverageFloatArray(float* dst, const float* src, int count, int frames);

// Whole blocks at a time: every channel of an interleaved block in one pass.

// Sums of one channel, exact: the statistics follow from them as CalcChannelStats makes them.
struct ChannelMoments {
    std::int64_t count = 0;
    std::int64_t sum = 0;
    std::uint64_t squares = 0;
    std::int16_t min = INT16_MAX;
    std::int16_t max = INT16_MIN;
};

// Adds `frames` frames of `stride` interleaved values from src to moments[0 .. stride - 1], one
// per column. A frames count or stride below 1 adds nothing.
void AddInterleavedMoments(const std::int16_t* src, int frames, int stride, ChannelMoments* moments);

// The statistics of the moments into *out as CalcChannelStats stores them (blended when
// average); moments of no samples leave *out untouched.
void StoreMoments(const ChannelMoments& moments, SampleStats* out, int frames, bool average);

// dst[c][i] = src[i*stride + c] for i < frames, for every column c below stride whose dst[c]
// is not null.
void SplitColumns(const std::int16_t* src, int frames, int stride, std::int16_t* const* dst);

// dst[i*stride + c] = rows[c][i] for i < count, for every column c below stride whose rows[c]
// is not null; the other slots of dst stay as they are.
void MergeColumns(const float* const* rows, int count, int stride, float* dst);

// Weights of the exponential average, as 32-bit floats: new = old*b + current*a.
struct AveragingWeights {
    float a;
    float b;
};
AveragingWeights AveragingWeightsFor(int frames);
