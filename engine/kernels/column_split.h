#pragma once
// Splitting interleaved 16-bit frames of 8 columns into 8 runs, written once for a register type
// of `Ops` (SSE2: 8 values; AVX2: 16, two groups of 8 frames side by side in its halves, which the
// unpacking keeps apart): 8 registers of frames become 8 registers of one column each.
#include <cstdint>

namespace column_split {

template <class Ops> void TurnEightColumns(typename Ops::R (&r)[8])
{
    using R = typename Ops::R;
    R t[8];
    for (int k = 0; k < 8; k += 2) {
        t[k] = Ops::unpackLow16(r[k], r[k + 1]);
        t[k + 1] = Ops::unpackHigh16(r[k], r[k + 1]);
    }
    R u[8];
    for (int half = 0; half < 2; ++half) {
        const R* q = t + 4 * half;
        u[4 * half + 0] = Ops::unpackLow32(q[0], q[2]);
        u[4 * half + 1] = Ops::unpackHigh32(q[0], q[2]);
        u[4 * half + 2] = Ops::unpackLow32(q[1], q[3]);
        u[4 * half + 3] = Ops::unpackHigh32(q[1], q[3]);
    }
    for (int k = 0; k < 4; ++k) {
        r[2 * k] = Ops::unpackLow64(u[k], u[4 + k]);
        r[2 * k + 1] = Ops::unpackHigh64(u[k], u[4 + k]);
    }
}

// Whole groups of Ops::Frames frames from frame `first` on into dst[0..7]; returns the frame where
// the groups end.
template <class Ops> int SplitEightColumns(const std::int16_t* src, int first, int frames, std::int16_t* const* dst)
{
    int i = first;
    for (; i + Ops::Frames <= frames; i += Ops::Frames) {
        typename Ops::R r[8];
        for (int k = 0; k < 8; ++k)
            r[k] = Ops::loadFrames(src, i + k);
        TurnEightColumns<Ops>(r);
        for (int c = 0; c < 8; ++c)
            Ops::store(dst[c] + i, r[c]);
    }
    return i;
}

}  // namespace column_split
