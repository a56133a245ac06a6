#pragma once
// Filling a band's column runs (LineKernels.h), written once against a small vocabulary of wide
// stores (Wide, kWide pixels: SplatWide, StoreWide; StoreFour for four pixels) and built once per
// instruction set. It uses nothing but that vocabulary and the plain numbers of LineKernels.h,
// so that a translation unit built for wider instructions holds no shared inline code the
// baseline could end up calling.
#include "components/lupanel/LineKernels.h"

#include <cstdint>

namespace band_runs {

// Sets count pixels from pixels on to one colour (wide: kWide times) with a fixed number of
// stores for the short runs most columns hold, so that the run's length costs no mispredicted
// branch: pairs of stores from both ends towards the middle, overlapping where they meet.
template <class S> void FillRun(std::uint32_t* pixels, int count, typename S::Wide wide, std::uint32_t colour)
{
    const int last = count - S::kWide;
    const auto fromBothEnds = [&](int i) {
        const int along = i < last ? i : last;
        S::StoreWide(pixels + along, wide);
        S::StoreWide(pixels + (last - along), wide);
    };
    if (count < 4) {
        pixels[0] = colour;
        pixels[count / 2] = colour;
        pixels[count - 1] = colour;
    } else if (count < S::kWide) {
        S::StoreFour(pixels, wide);
        S::StoreFour(pixels + count - 4, wide);
    } else if (count <= 16) {
#pragma GCC unroll 2
        for (int i = 0; i < 8; i += S::kWide)
            fromBothEnds(i);
    } else if (count <= 64) {
#pragma GCC unroll 8
        for (int i = 0; i < 32; i += S::kWide)
            fromBothEnds(i);
    } else {
        for (int i = 0; i < last; i += S::kWide)
            S::StoreWide(pixels + i, wide);
        S::StoreWide(pixels + last, wide);
    }
}

// LineKernels::fill. A run marks the blocks it touches by counting up at its first row of blocks
// and down after its last, per column of blocks.
template <class S> const PixelRun* Fill(const PixelRun* run, const PixelRun* stop, std::uint32_t colour, BandFill& band)
{
    const typename S::Wide wide = S::SplatWide(colour);
    unsigned firstBlockRow = band.firstBlockRow;
    unsigned lastBlockRow = band.lastBlockRow;
    for (; run != stop && run->x < band.end; ++run) {
        // Rows and columns from the band's corner, never negative.
        const auto first = static_cast<unsigned>(run->first - band.top);
        const auto last = static_cast<unsigned>(run->last - band.top);
        const auto column = static_cast<unsigned>(run->x - band.left);
        FillRun<S>(band.blank + static_cast<std::size_t>(column) * band.height + first,
                   static_cast<int>(last - first + 1), wide, colour);
        ++band.counts[(first / 4) * 16 + column / 4];
        --band.counts[(last / 4 + 1) * 16 + column / 4];
        firstBlockRow = first / 4 < firstBlockRow ? first / 4 : firstBlockRow;
        lastBlockRow = last / 4 > lastBlockRow ? last / 4 : lastBlockRow;
    }
    band.firstBlockRow = firstBlockRow;
    band.lastBlockRow = lastBlockRow;
    return run;
}

}  // namespace band_runs
