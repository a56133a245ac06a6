#include "components/lupanel/SmoothLines.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Coordinates beyond this are left to the painter.
constexpr double kFar = 1 << 18;
// Positions across a line in 16.16 fixed point.
constexpr double kOne = 65536.0;

// SourceOver of an opaque colour at coverage / 256 onto an opaque or premultiplied pixel.
inline void Blend(QRgb& pixel, QRgb colour, unsigned coverage)
{
    const unsigned rest = 256 - coverage;
    const QRgb rb = (((colour & 0xFF00FFu) * coverage + (pixel & 0xFF00FFu) * rest) >> 8) & 0xFF00FFu;
    const QRgb ag = (((colour >> 8) & 0xFF00FFu) * coverage + ((pixel >> 8) & 0xFF00FFu) * rest) & 0xFF00FF00u;
    pixel = rb | ag;
}

// Coverage of the two pixels across a line whose far pixel takes `far` / 256 of it: 256 - far
// four times for the near pixel's bytes, then far four times.
struct CoverageTable {
    __m128i pairs[256];
    CoverageTable()
    {
        for (int far = 0; far < 256; ++far) {
            const auto near = static_cast<short>(256 - far);
            const auto f = static_cast<short>(far);
            pairs[far] = _mm_set_epi16(f, f, f, f, near, near, near, near);
        }
    }
};

const CoverageTable& Coverages()
{
    static const CoverageTable table;
    return table;
}

// Floor, ceiling and nearest whole number of values well within ±kFar × kOne, without a call
// to the library.
std::int64_t Floor(double value)
{
    constexpr double kShift = 64 * kFar * kOne;
    return static_cast<std::int64_t>(value + kShift) - static_cast<std::int64_t>(kShift);
}

int Ceil(double value)
{
    return static_cast<int>(-Floor(-value));
}

std::int64_t Nearest(double value)
{
    return Floor(value + 0.5);
}

// The same for two pixels at once, `coverage` / 256 of the colour (a row of the table) onto
// each; colour holds the colour's four bytes as 16-bit values, twice.
inline __m128i BlendPair(__m128i pair, __m128i colour, __m128i coverage)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), coverage);
    const __m128i pixels = _mm_unpacklo_epi8(pair, zero);
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(colour, coverage), _mm_mullo_epi16(pixels, rest));
    const __m128i bytes = _mm_srli_epi16(sum, 8);
    return _mm_packus_epi16(bytes, bytes);
}

struct Pen {
    QRgb colour;
    __m128i wide;  // the colour's bytes as 16-bit values, twice
    const CoverageTable* coverages;
};

// A segment stepped along its longer axis. Along that axis every pixel centre it passes gets
// one pixel of ink, split between the two pixels across whose centres bracket the line.
// `first` and `last` are the pixels along; `position` the line's place across at the first
// one, less half a pixel, and `step` its change per pixel, both in 16.16 fixed point.
struct Steps {
    int first;
    int last;
    std::int64_t position;
    std::int64_t step;
};

// The pixels across the line over all its steps stay within [low, high].
bool AcrossWithin(const Steps& steps, int low, int high)
{
    const std::int64_t end = steps.position + steps.step * (steps.last - steps.first);
    const std::int64_t least = std::min(steps.position, end) >> 16;
    const std::int64_t most = (std::max(steps.position, end) >> 16) + 1;
    return least >= low && most <= high;
}

// A steep segment: the two pixels of a step are side by side in one row.
void DrawSteep(const DevicePixels& pixels, const Steps& steps, const Pen& pen)
{
    const QRect& clip = pixels.clip;
    std::int64_t position = steps.position;
    if (AcrossWithin(steps, clip.left(), clip.right())) {
        for (int y = steps.first; y <= steps.last; ++y, position += steps.step) {
            const auto far = static_cast<unsigned>(position >> 8) & 0xFFu;
            auto* pair = reinterpret_cast<__m128i*>(pixels.Row(y) + (position >> 16));
            _mm_storel_epi64(pair, BlendPair(_mm_loadl_epi64(pair), pen.wide, pen.coverages->pairs[far]));
        }
        return;
    }
    for (int y = steps.first; y <= steps.last; ++y, position += steps.step) {
        const auto far = static_cast<unsigned>(position >> 8) & 0xFFu;
        const std::int64_t x = position >> 16;
        if (x >= clip.left() && x <= clip.right())
            Blend(pixels.Row(y)[x], pen.colour, 256 - far);
        if (far && x + 1 >= clip.left() && x + 1 <= clip.right())
            Blend(pixels.Row(y)[x + 1], pen.colour, far);
    }
}

// A shallow segment: the two pixels of a step are one above the other.
void DrawShallow(const DevicePixels& pixels, const Steps& steps, const Pen& pen)
{
    const QRect& clip = pixels.clip;
    std::int64_t position = steps.position;
    if (AcrossWithin(steps, clip.top(), clip.bottom())) {
        for (int x = steps.first; x <= steps.last; ++x, position += steps.step) {
            const auto far = static_cast<unsigned>(position >> 8) & 0xFFu;
            const int y = static_cast<int>(position >> 16);
            QRgb& upper = pixels.Row(y)[x];
            QRgb& lower = pixels.Row(y + 1)[x];
            const __m128i pair = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(upper)),
                                                    _mm_cvtsi32_si128(static_cast<int>(lower)));
            const __m128i blended = BlendPair(pair, pen.wide, pen.coverages->pairs[far]);
            upper = static_cast<QRgb>(_mm_cvtsi128_si32(blended));
            lower = static_cast<QRgb>(_mm_cvtsi128_si32(_mm_srli_si128(blended, 4)));
        }
        return;
    }
    for (int x = steps.first; x <= steps.last; ++x, position += steps.step) {
        const auto far = static_cast<unsigned>(position >> 8) & 0xFFu;
        const std::int64_t y = position >> 16;
        if (y >= clip.top() && y <= clip.bottom())
            Blend(pixels.Row(static_cast<int>(y))[x], pen.colour, 256 - far);
        if (far && y + 1 >= clip.top() && y + 1 <= clip.bottom())
            Blend(pixels.Row(static_cast<int>(y + 1))[x], pen.colour, far);
    }
}

// The steps of a segment from `from` to `to` along, starting at `start` across and moving
// `slope` across per pixel along. The polyline's ends reach half a pixel beyond its first and
// last points, as a square cap does; a segment takes the centres from its start on and up to
// its end only when it is the last, so that a joint is inked once.
Steps StepsOf(double from, double to, double start, double slope, bool first, bool last, int lowest, int highest)
{
    const double direction = to >= from ? 1.0 : -1.0;
    const double begin = from - (first ? 0.5 * direction : 0.0);
    const double end = to + (last ? 0.5 * direction : 0.0);
    Steps steps{};
    if (direction > 0) {
        steps.first = Ceil(begin - 0.5);
        steps.last = last ? static_cast<int>(Floor(end - 0.5)) : Ceil(end - 0.5) - 1;
    } else {
        steps.last = static_cast<int>(Floor(begin - 0.5));
        steps.first = last ? Ceil(end - 0.5) : static_cast<int>(Floor(end - 0.5)) + 1;
    }
    steps.first = std::max(steps.first, lowest);
    steps.last = std::min(steps.last, highest);
    const double across = start + (steps.first + 0.5 - from) * slope - 0.5;
    steps.position = Nearest(across * kOne);
    steps.step = Nearest(slope * kOne);
    return steps;
}

}  // namespace

bool FitsSmoothPolyline(const QPointF* points, int count)
{
    if (count < 2)
        return false;
    for (int i = 0; i < count; ++i)
        if (!(std::fabs(points[i].x()) < kFar && std::fabs(points[i].y()) < kFar))
            return false;
    return true;
}

void DrawSmoothPolyline(const DevicePixels& pixels, const QPointF* points, int count, QRgb colour)
{
    const QRect& clip = pixels.clip;
    if (clip.isEmpty())
        return;
    Pen pen{colour | 0xFF000000u, {}, &Coverages()};
    const __m128i bytes = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pen.colour)), _mm_setzero_si128());
    pen.wide = _mm_unpacklo_epi64(bytes, bytes);
    const QPointF shift(pixels.shift);
    for (int i = 0; i + 1 < count; ++i) {
        const QPointF a = points[i] + shift;
        const QPointF b = points[i + 1] + shift;
        const bool first = i == 0;
        const bool last = i + 2 == count;
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        if (std::fabs(dx) >= std::fabs(dy))
            DrawShallow(pixels,
                        StepsOf(a.x(), b.x(), a.y(), dx == 0 ? 0.0 : dy / dx, first, last, clip.left(), clip.right()),
                        pen);
        else
            DrawSteep(pixels, StepsOf(a.y(), b.y(), a.x(), dx / dy, first, last, clip.top(), clip.bottom()), pen);
    }
}
