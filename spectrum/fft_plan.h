#pragma once
// The pass structure of the planned transform of m = N/2 complex elements (m = 2^bits, bits >= 7)
// and the layout of its plan:
// 1. the first pass reads the input in natural order (the bit-reversal permutation folded in) and
//    takes it through the first 3 stages, leaving rows of 8 complex numbers;
// 2. the conversion pass, of span 8 (radix 4 for an odd number of stages, else 2), leaves the
//    elements in blocks of L (the lanes of the form's registers): the L real parts, then the L
//    imaginary parts, so that the butterflies after it work on whole registers of real or
//    imaginary parts without shuffles;
// 3. the common radix-4 passes on blocks, of spans 32 (odd) or 16 (even), then 4 times more, up
//    to m/16;
// 4. the last radix-4 pass on blocks, of span m/4;
// 5. for the forward transform, the split step, which leaves the packed spectrum.
// The plan holds, section after section, the twiddles of every pass but the first: entries of the
// twiddle table (past half a turn as the negated entry half a turn back), only regrouped. A pass of
// radix r has the twiddles w^e of its inputs (w = e^(-i pi j / (r/2 span)) for the element j of its
// group) in the order of its inputs' bit-reversed indexes: w^2, w, w^3 for radix 4. The conversion
// pass holds them as complex numbers; the passes on blocks hold them in blocks of min(16, span)
// entries, each array's real parts, then its imaginary parts. The split step's section holds, for
// i < m/2, -i/2 times the table entry i, in blocks as well.
#include <bit>
#include <cstddef>

namespace fasorix {

inline std::size_t BitsOf(std::size_t m)
{
    std::size_t bits = 0;
    while ((std::size_t{1} << bits) < m)
        ++bits;
    return bits;
}

inline constexpr std::size_t LargestTwiddleBlock = 16;

inline std::size_t TwiddleBlock(std::size_t span)
{
    return span < LargestTwiddleBlock ? span : LargestTwiddleBlock;
}

// Where the real part of entry j of array `array` lies in a section of `arrays` arrays of `span`
// entries; the imaginary part is TwiddleBlock(span) floats further.
inline std::size_t TwiddleOffset(std::size_t j, std::size_t array, std::size_t arrays, std::size_t span)
{
    // The block is a power of two: a shift and a mask instead of a division in the butterflies' loops.
    const std::size_t block = TwiddleBlock(span);
    const int blockBits = std::countr_zero(block);
    return 2 * block * (arrays * (j >> blockBits) + array) + (j & (block - 1));
}

struct FftPasses {
    std::size_t bits = 0;  // 0: the size has no planned transform

    std::size_t m() const { return std::size_t{1} << bits; }
    std::size_t conversionRadix() const { return bits % 2 == 1 ? 4 : 2; }
    static constexpr std::size_t conversionSpan = 8;
    // The common radix-4 passes, from commonSpan() to m/16 (none when commonSpan() > m/16).
    std::size_t commonSpan() const { return conversionRadix() * conversionSpan; }
    std::size_t common() const { return 2 * (conversionRadix() - 1) * conversionSpan; }
    std::size_t last() const
    {
        std::size_t floats = common();
        for (std::size_t span = commonSpan(); 16 * span <= m(); span *= 4)
            floats += 6 * span;
        return floats;
    }
    std::size_t split() const { return last() + 6 * (m() / 4); }
    std::size_t size() const { return split() + m(); }
};

// The smallest transform with a plan has 128 complex elements.
inline FftPasses PassesFor(std::size_t m)
{
    const std::size_t bits = BitsOf(m);
    return bits >= 7 && (std::size_t{1} << bits) == m ? FftPasses{bits} : FftPasses{};
}

}  // namespace fasorix
