#pragma once
// The pass structure of the planned transform of m = N/2 complex elements and the layout of its
// plan. The first pass takes the input straight from its natural order (the bit-reversal
// permutation folded into it) through the first stages as R-point transforms, R = 8 or 16 so
// that an even number of stages is left; radix-4 passes of span R, 4R, ..., m/4 follow. The plan
// holds, for every radix-4 pass but the last (which takes its twiddles from the table, beside
// the split step's), three contiguous arrays of span entries: w^2, w and w^3 with w = e^(-i pi j
// / (2 span)) the twiddle of element j of its second stage. They are entries of the twiddle
// table (w^3 beyond half a turn as the negated entry half a turn back), only regrouped.
#include <cstddef>

namespace fasorix {

struct FftPasses {
    std::size_t firstRadix = 0;  // 0: the size has no planned transform
    std::size_t count = 0;       // radix-4 passes after the first pass

    std::size_t span(std::size_t pass) const { return firstRadix << (2 * pass); }
    // Floats of the plan before the pass's twiddles; planFloats(count - 1) is the plan's size.
    std::size_t planFloats(std::size_t pass) const
    {
        std::size_t floats = 0;
        for (std::size_t p = 0; p < pass; ++p)
            floats += 6 * span(p);
        return floats;
    }
};

inline std::size_t BitsOf(std::size_t m)
{
    std::size_t bits = 0;
    while ((std::size_t{1} << bits) < m)
        ++bits;
    return bits;
}

// The first pass works on pairs of groups of R x R elements, so it needs at least 2 log2(R)
// stages; smaller transforms keep the permutation and the passes of the in-place form.
inline FftPasses PassesFor(std::size_t m)
{
    const std::size_t bits = BitsOf(m);
    const std::size_t firstBits = bits % 2 == 1 ? 3 : 4;
    if (m < 2 || bits < 2 * firstBits)
        return {};
    return {std::size_t{1} << firstBits, (bits - firstBits) / 2};
}

}  // namespace fasorix
