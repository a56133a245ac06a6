#pragma once
// The inner loops of drawing a long block's column lines in each instruction set this build
// holds: finding the envelope's pixels (envelope_runs::Runs) and filling a band's runs
// (band_runs::Fill). Plain numbers in and out, so that code built for wider instructions shares
// nothing with the rest.
#include <cstddef>
#include <cstdint>

// The pixels of column x from row first to row last; none when first > last.
struct PixelRun {
    int x;
    int first;
    int last;
};

// What the envelope's arithmetic takes of the mapping (the area's left, the raw axis' start and
// span, the area's bottom and height, the rows nearest and farthest a value is kept to), the
// channel's offset, the shift into the device and the clip in it.
struct EnvelopeNumbers {
    double left;
    double raw0;
    double span;
    double bottom;
    double height;
    double nearest;
    double farthest;
    double offset;
    double dx;
    double dy;
    int clipLeft;
    int clipTop;
    int clipRight;
    int clipBottom;
};

// A band of columns being filled: its buffer, column after column of `height` pixels (a whole
// number of blocks of 4), from device row `top` and column `left`, up to column `end`; the count
// of runs begun less ended per row of blocks and column of blocks (16 a row); the rows of blocks
// the band's runs reach so far.
struct BandFill {
    std::uint32_t* blank;
    std::int32_t* counts;
    unsigned height;
    int top;
    int left;
    int end;
    unsigned firstBlockRow;
    unsigned lastBlockRow;
};

struct LineKernels {
    // The runs of count columns, column columns[i] with its line from bottoms[i] to tops[i] (raw),
    // cut to the clip, into runs: those with anything left, in order. Gives how many. The arrays
    // are read in whole groups of four: they hold count rounded up to four entries, and runs
    // room for four more than are kept.
    std::size_t (*envelope)(const EnvelopeNumbers& numbers, const int* columns, const double* bottoms,
                            const double* tops, std::size_t count, PixelRun* runs);
    // Fills the runs from run on that lie in the band (x < end, up to stop) in an opaque colour,
    // counts them, and gives the first run past the band.
    const PixelRun* (*fill)(const PixelRun* run, const PixelRun* stop, std::uint32_t colour, BandFill& band);
};

LineKernels Sse2LineKernels();
// Built for AVX2 alone: call only where the processor has it.
LineKernels Avx2LineKernels();
