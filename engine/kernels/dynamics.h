#pragma once
// Dynamic parameters of an ADC channel from the one-sided power spectrum of a block.
// Spectrum layout: p[i] is the power of bin i + 1 of an N-point transform, n = N/2
// values, p[n-1] the Nyquist bin, no DC bin. Every result is a ratio, so the
// spectrum's absolute scale does not matter.

enum DynamicResult { ResultSinad = 0, ResultEnob, ResultSfdr, ResultSnr, ResultThd, DynamicResultCount };

// Blending of successive results: while Count > 1, stored = new*Weight + old*Complement.
struct SpectralAveraging {
    int Count;
    double Weight;
    double Complement;
};

// Window choice of the spectrum settings: index 0 none, 1 4-term Blackman-Harris,
// 2 7-term Blackman-Harris; 3 or more counts as 2, below 0 as 0.
int ClampWindowIndex(int windowIndex);
// Window type handed to the spectrum object: 0, 6 or 7.
int WindowTypeForIndex(int windowIndex);
// Bins on each side of a spectral line that belong to it (the window's main lobe).
// The rectangular window gives 0, which the measurement raises to 1.
int WindowBandHalfWidth(int windowIndex);

// Power of the line at array index k: sum of p[k-w .. k+w] clipped to the array.
// position (may be null): k leaning toward the heavier neighbour side,
// k + (U - L)/(L + U), or k itself when both sides are empty.
double BandPower(const float* p, int n, int k, int w, double* position);

// Fractional array index of a line whose strongest bin is k, as the rectangular window shows
// it: from the amplitude a of its larger neighbour beside its own a_k, k ± a / (a_k + a).
// This places a tone between two bins where it is, and keeps a tone on a bin, whose
// neighbours hold only noise, on that bin.
double RectangularLinePosition(const float* p, int n, int k);

// Array index of harmonic h (2, 3, ...) of a fundamental at fractional array index x,
// folded back below the Nyquist bin. -1 when the harmonic aliases onto DC.
int HarmonicIndex(int harmonic, double x, int n);

// results[DynamicResultCount] in dB / bits; harmonics 2 .. harmonics+1 enter SNR and THD.
// A result that cannot be had (no usable fundamental, nothing to set it against, no
// harmonics asked for) is NaN, never a number that could be read as measured.
// w: band half-width; below 1 it is the rectangular window's, whose band counts as one bin
// each side and whose fundamental is placed by RectangularLinePosition, not by the band's
// sides. The harmonics are looked for where that position puts them.
// peakIndex (may be null): the fundamental's array index, 0 when none. False when the
// spectrum has no usable fundamental or no noise.
bool CalcDynamicParams(const float* p, int n, int harmonics, double* results, int w, int* peakIndex);

// Entry of block processing: maps the window index to its band half-width, computes and
// writes the first min(count, 5) results to out as floats (blended by averaging when
// given and its Count is above 1; a NaN on either side is not blended: the new value is
// stored) and the fundamental's index to *peakIndex (may be null, 0 when none).
// Does nothing when p or out is null, n < 1 or count < 1. Negative harmonics count as 0.
void CalcSpectralParams(const SpectralAveraging* averaging, int windowIndex, const float* p, int n, int harmonics,
                        float* out, int count, int* peakIndex);
