#pragma once
// The numerical core of Fasorix: real FFT, tables, windows and spectra.
// Buffers are 32-bit floats; N is the real transform size (a power of two, 16..262144),
// M = N/2 the size of the complex transform that carries it. The packed spectrum holds
// X[0] in float 0, X[N/2] in float 1 and re/im of X[k] in floats 2k, 2k+1.
#include <cstdint>

namespace fasorix {

inline constexpr int MinTransformSize = 16;
inline constexpr int MaxTransformSize = 262144;
// Transforms up to this size permute by a precomputed swap list.
inline constexpr int MaxSwapListSize = 2048;
inline constexpr int WindowTypeCount = 8;

// Tables
void MakeTwiddles(float* table, int n, bool inverse);  // n/2 complex entries
// The plan of the fast transform of n points, made from a twiddle table: FftPlanSize(n) floats,
// 0 for sizes transformed without one.
int FftPlanSize(int n);
void MakeFftPlan(float* plan, const float* twiddles, int n);
void MakeSwapTable(std::uint32_t* list, int m);   // m/2 + 1 words at most
void MakeWindow(float* window, int n, int type);  // entries 0..n
void CosineSumWindow(float* window, int n, const double* coefficients, int count);

// Permutations of m complex elements into bit-reversed order (shared by both forms)
void BitReverse(float* data, int m);
void SwapByTable(float* data, const std::uint32_t* list);

// Plain form: intermediates in double precision
void ComplexFft(float* data, const float* twiddles, int m, bool fullTable);
void RealSplit(float* data, const float* twiddles, int m, float c);
void RealFft(float* data, const float* twiddles, const std::uint32_t* swapList, int n, bool inverse);
// The same with the plan made from `twiddles` (null: the in-place form above).
void RealFftPlanned(float* data, const float* twiddles, const float* plan, const std::uint32_t* swapList, int n,
                    bool inverse);
// 16-bit samples less their mean, times the window (null: none), into out[0 .. count).
void LoadInt16Samples(const std::int16_t* samples, int count, const float* window, float* out);
void MagnitudePhase(const float* data, float* out, int n);
float AmplitudeSpectrum(const float* data, float* out, int n);
float PowerSpectrum(const float* data, float* out, int n);
float LogSpectrum(const float* data, float* out, int n);
float FastLog10(float x);

// Fast forms, single precision (the power spectrum keeps the plain form's values). The AVX2 form
// needs a processor with AVX2 and FMA, the AVX-512 form one with AVX-512 (foundation and 16-bit
// integer instructions) as well.
void ComplexFftSse2(float* data, const float* twiddles, int m, bool fullTable);
void RealSplitSse2(float* data, const float* twiddles, int m, float c);
void RealFftSse2(float* data, const float* twiddles, const std::uint32_t* swapList, int n, bool inverse);
void RealFftPlannedSse2(float* data, const float* twiddles, const float* plan, const std::uint32_t* swapList, int n,
                        bool inverse);
void LoadInt16SamplesSse2(const std::int16_t* samples, int count, const float* window, float* out);
void AmplitudeSpectrumSse2(const float* data, float* out, int n, float* maximum);
void LogSpectrumSse2(const float* data, float* out, int n, float* maximum);
void PowerSpectrumSse2(const float* data, float* out, int n, float* maximum);

void ComplexFftAvx2(float* data, const float* twiddles, int m, bool fullTable);
void RealSplitAvx2(float* data, const float* twiddles, int m, float c);
void RealFftAvx2(float* data, const float* twiddles, const std::uint32_t* swapList, int n, bool inverse);
void RealFftPlannedAvx2(float* data, const float* twiddles, const float* plan, const std::uint32_t* swapList, int n,
                        bool inverse);
void LoadInt16SamplesAvx2(const std::int16_t* samples, int count, const float* window, float* out);
void AmplitudeSpectrumAvx2(const float* data, float* out, int n, float* maximum);
void LogSpectrumAvx2(const float* data, float* out, int n, float* maximum);
void PowerSpectrumAvx2(const float* data, float* out, int n, float* maximum);

// The transform, loading and spectra on AVX-512.
void RealFftPlannedAvx512(float* data, const float* twiddles, const float* plan, const std::uint32_t* swapList, int n,
                          bool inverse);
void LoadInt16SamplesAvx512(const std::int16_t* samples, int count, const float* window, float* out);
void AmplitudeSpectrumAvx512(const float* data, float* out, int n, float* maximum);
void LogSpectrumAvx512(const float* data, float* out, int n, float* maximum);
void PowerSpectrumAvx512(const float* data, float* out, int n, float* maximum);

}  // namespace fasorix
