#pragma once
// The envelope's pixels, written once against a small vocabulary of packed doubles (Doubles) and
// packed 32-bit integers (Ints), kLanes of each, and built once per instruction set: the
// arithmetic of EnvelopeLines and VerticalPixelRun (TraceDrawing.h) step for step, the divisions
// included, so that every pixel is the one the scalar form finds. It uses nothing but
// that vocabulary and the plain numbers of LineKernels.h, so that a translation unit built
// for wider instructions holds no shared inline code the baseline could end up calling.
#include "components/lupanel/LineKernels.h"

#include <cstddef>

namespace envelope_runs {

// The vocabulary: Splat, Load, Add, Sub, Mul, Div, Min, Max (the second operand where either is
// NaN or both are equal, as minpd and maxpd), Abs, LessEqual, Less, Unordered, Select (masks of
// Doubles), Truncate and FromInts (between Doubles and Ints), Narrow (a mask of Doubles as one of
// Ints); LoadInts, StoreInts, SplatInt, AddInts, Greater, Equal, Or, SelectInts, ShiftRight6 and
// Bits (one bit a lane) for Ints.
template <class L> struct Arithmetic {
    using D = typename L::Doubles;
    using I = typename L::Ints;

    // PlotMapping::YOfRaw of raw + offset: NaN goes to the farthest row, the rest is clamped.
    static D Row(const EnvelopeNumbers& n, D raw)
    {
        const D fraction = L::Div(L::Sub(L::Add(raw, L::Splat(n.offset)), L::Splat(n.raw0)), L::Splat(n.span));
        const D row = L::Sub(L::Splat(n.bottom), L::Mul(fraction, L::Splat(n.height)));
        const D clamped = L::Min(L::Max(row, L::Splat(n.nearest)), L::Splat(n.farthest));
        return L::Select(L::Unordered(row), L::Splat(n.farthest), clamped);
    }
    // Far beyond any device the exact rows no longer matter.
    static D Near(D v) { return L::Min(L::Max(v, L::Splat(-double(1 << 24))), L::Splat(double(1 << 24))); }
    // The floor of values so near, as whole numbers.
    static I Floor(D v)
    {
        const I truncated = L::Truncate(v);
        return L::AddInts(truncated, L::Narrow(L::Less(v, L::FromInts(truncated))));
    }
};

template <class L>
std::size_t Runs(const EnvelopeNumbers& n, const int* columns, const double* bottoms, const double* tops,
                 std::size_t count, PixelRun* runs)
{
    using A = Arithmetic<L>;
    using D = typename L::Doubles;
    using I = typename L::Ints;
    const D sixtyFour = L::Splat(64.);
    const D half = L::Splat(0.5);
    const I top = L::SplatInt(n.clipTop);
    const I bottom = L::SplatInt(n.clipBottom);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; i += L::kLanes) {
        const D x = A::Near(
            L::Add(L::Add(L::Add(L::Splat(n.left), L::FromInts(L::LoadInts(columns + i))), half), L::Splat(n.dx)));
        const D y1 = A::Near(L::Add(A::Row(n, L::Load(bottoms + i)), L::Splat(n.dy)));
        const D y2 = A::Near(L::Add(A::Row(n, L::Load(tops + i)), L::Splat(n.dy)));
        // A line of no length is the pixel at its rounded point; one shorter than 1/64 pixel, none.
        const I point = L::Narrow(L::LessEqual(L::Abs(L::Sub(y1, y2)), L::Splat(1e-12)));
        const I a = L::Truncate(L::Mul(y1, sixtyFour));
        const I b = L::Truncate(L::Mul(y2, sixtyFour));
        const I aGreater = L::Greater(a, b);
        const I lowest = L::ShiftRight6(L::SelectInts(aGreater, b, a));
        const I highest = L::ShiftRight6(L::SelectInts(aGreater, a, b));
        const I row = A::Floor(L::Add(y1, half));
        const I xs = L::SelectInts(point, A::Floor(L::Add(x, half)), L::ShiftRight6(L::Truncate(L::Mul(x, sixtyFour))));
        const I first = L::SelectInts(point, row, lowest);
        const I last =
            L::SelectInts(point, row, L::SelectInts(L::Equal(a, b), L::AddInts(lowest, L::SplatInt(-1)), highest));
        // Cut to the clip (CutToClip).
        const I outside =
            L::Or(L::Greater(first, last),
                  L::Or(L::Greater(L::SplatInt(n.clipLeft), xs), L::Greater(xs, L::SplatInt(n.clipRight))));
        const I cutFirst = L::SelectInts(L::Greater(top, first), top, first);
        const I cutLast = L::SelectInts(L::Greater(last, bottom), bottom, last);
        const int lanes = count - i < std::size_t(L::kLanes) ? static_cast<int>(count - i) : L::kLanes;
        const int inside = ~L::Bits(L::Or(outside, L::Greater(cutFirst, cutLast))) & ((1 << lanes) - 1);
        int lane[3][L::kLanes];
        L::StoreInts(lane[0], xs);
        L::StoreInts(lane[1], cutFirst);
        L::StoreInts(lane[2], cutLast);
        for (int k = 0; k < L::kLanes; ++k) {
            runs[kept] = {lane[0][k], lane[1][k], lane[2][k]};
            kept += static_cast<std::size_t>((inside >> k) & 1);
        }
    }
    return kept;
}

}  // namespace envelope_runs
