#pragma once
// The envelope's pixels in each instruction set this build holds (envelope_runs::Runs): plain
// numbers in and out, so that code built for wider instructions shares nothing with the rest.
#include <cstddef>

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

// The runs of count columns, column columns[i] with its line from bottoms[i] to tops[i] (raw),
// cut to the clip, into runs: those with anything left, in order. Gives how many. The arrays
// are read in whole groups of four: they hold count rounded up to four entries.
using EnvelopeKernel = std::size_t (*)(const EnvelopeNumbers& numbers, const int* columns, const double* bottoms,
                                       const double* tops, std::size_t count, PixelRun* runs);

EnvelopeKernel Sse2EnvelopeKernel();
// Built for AVX2 alone: call only where the processor has it.
EnvelopeKernel Avx2EnvelopeKernel();
