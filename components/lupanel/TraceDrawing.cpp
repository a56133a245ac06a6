#include "components/lupanel/TraceDrawing.h"

#include "components/lupanel/DevicePixels.h"

#include <QPaintEngine>
#include <QPainter>

#include <emmintrin.h>
#include <xmmintrin.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <utility>

QRect VerticalLinePixels(const QLineF& line)
{
    // Far beyond any device the exact rows no longer matter, and 26.6 fixed point would overflow.
    constexpr double kFar = 1 << 24;
    const double x = std::clamp(line.x1(), -kFar, kFar);
    const double y1 = std::clamp(line.y1(), -kFar, kFar);
    const double y2 = std::clamp(line.y2(), -kFar, kFar);
    if (std::fabs(y1 - y2) <= 1e-12)
        return QRect(static_cast<int>(std::floor(x + 0.5)), static_cast<int>(std::floor(y1 + 0.5)), 1, 1);
    const int a = static_cast<int>(y1 * 64.);
    const int b = static_cast<int>(y2 * 64.);
    if (a == b)
        return QRect();
    const int first = std::min(a, b) >> 6;
    const int last = std::max(a, b) >> 6;
    return QRect(static_cast<int>(x * 64.) >> 6, first, 1, last - first + 1);
}

namespace {

constexpr int kBandColumns = 64;

// Whether the bands give the lines' pixels on this painter: a raster device reached through a
// translation by whole pixels, plain drawing, and a clip of one rectangle at most. Gives the
// translation and the clip in device pixels.
bool BandsFit(QPainter& painter, QPoint& shift, QRect& clip)
{
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster || !painter.device()
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0
        || !WholePixelTranslation(painter.deviceTransform()) || !WholePixelTranslation(painter.worldTransform()))
        return false;
    shift = QPoint(static_cast<int>(painter.worldTransform().dx()), static_cast<int>(painter.worldTransform().dy()));
    const std::optional<QRect> cut =
        PainterClip(painter, shift, QRect(0, 0, painter.device()->width(), painter.device()->height()));
    if (!cut)
        return false;
    clip = *cut;
    return true;
}

}  // namespace

void ColumnLinePainter::Draw(QPainter& painter, const ColumnLineSet& set)
{
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPoint shift;
    QRect clip;
    if (const std::optional<DevicePixels> pixels = DevicePixelsOf(painter)) {
        FindRuns(set, pixels->shift, pixels->clip);
        DrawInto(*pixels);
    } else if (BandsFit(painter, shift, clip)) {
        FindRuns(set, shift, clip);
        DrawBands(painter, clip, shift);
    } else {
        const QPen pen = painter.pen();
        for (const ColumnLineSet::Channel& channel : set.channels) {
            painter.setPen(QPen(QColor::fromRgb(channel.colour), 0));
            painter.drawLines(channel.lines.data(), static_cast<int>(channel.lines.size()));
        }
        painter.setPen(pen);
    }
    painter.setRenderHint(QPainter::Antialiasing, smooth);
}

void ColumnLinePainter::FindRuns(const ColumnLineSet& set, QPoint shift, const QRect& clip)
{
    // Pixel runs in device coordinates, cut to the clip; x never decreases along a channel.
    runs_.resize(set.channels.size());
    colours_.resize(set.channels.size());
    for (std::size_t k = 0; k < set.channels.size(); ++k) {
        colours_[k] = set.channels[k].colour | 0xFF000000u;
        runs_[k].clear();
        for (const QLineF& line : set.channels[k].lines) {
            const QRect pixels = VerticalLinePixels(line.translated(shift));
            const int first = std::max(pixels.top(), clip.top());
            const int last = std::min(pixels.bottom(), clip.bottom());
            if (!pixels.isEmpty() && pixels.left() >= clip.left() && pixels.left() <= clip.right() && first <= last)
                runs_[k].push_back({pixels.left(), first, last});
        }
    }
}

namespace {

// A block of 4 x 4 pixels of a band, four columns of 4 pixels `height` apart, turned in registers
// onto the device's rows at (x, y): its opaque pixels replace the device's. The block is cleared.
void PutBlock(const DevicePixels& pixels, int x, int y, quint32* block, int height)
{
    const QRect& clip = pixels.clip;
    if (x + 3 <= clip.right() && y + 3 <= clip.bottom()) {
        const __m128i zero = _mm_setzero_si128();
        __m128 a = _mm_loadu_ps(reinterpret_cast<const float*>(block));
        __m128 b = _mm_loadu_ps(reinterpret_cast<const float*>(block + height));
        __m128 c = _mm_loadu_ps(reinterpret_cast<const float*>(block + 2 * height));
        __m128 d = _mm_loadu_ps(reinterpret_cast<const float*>(block + 3 * height));
        for (int i = 0; i < 4; ++i)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(block + i * height), zero);
        _MM_TRANSPOSE4_PS(a, b, c, d);
        const __m128 rows[4] = {a, b, c, d};
#pragma GCC unroll 4
        for (int r = 0; r < 4; ++r) {
            auto* target = reinterpret_cast<__m128i*>(pixels.Row(y + r) + x);
            const __m128i colour = _mm_castps_si128(rows[r]);
            const __m128i keep = _mm_and_si128(_mm_loadu_si128(target), _mm_cmpeq_epi32(colour, zero));
            _mm_storeu_si128(target, _mm_or_si128(keep, colour));
        }
        return;
    }
    // A block at the clip's right or bottom edge, pixel by pixel.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            quint32& colour = block[c * height + r];
            if (colour && x + c <= clip.right() && y + r <= clip.bottom())
                pixels.Row(y + r)[x + c] = colour;
            colour = 0;
        }
}

}  // namespace

// Band by band, as the bands below, but the band's columns go straight into the device's rows:
// a block of 4 x 4 pixels is turned in registers and its opaque pixels replace the device's, the
// blocks of a band taken row after row. Only blocks that a run touched are turned, and they are
// cleared again on the way, so the band buffer is all transparent between bands and paints.
void ColumnLinePainter::DrawInto(const DevicePixels& pixels)
{
    static_assert(kBandColumns / 4 <= 16, "a band's blocks across fit a 16-bit mask");
    const QRect& clip = pixels.clip;
    if (clip.isEmpty())
        return;
    const int height = (clip.height() + 3) & ~3;
    const std::size_t cells = static_cast<std::size_t>(kBandColumns) * static_cast<std::size_t>(height);
    if (blank_.size() < cells)
        blank_.resize(cells, 0u);
    touched_.assign(static_cast<std::size_t>(height / 4), 0);
    std::vector<std::size_t> next(runs_.size(), 0);
    for (int left = clip.left(); left <= clip.right(); left += kBandColumns) {
        const int end = left + kBandColumns;
        int firstBlockRow = INT_MAX;
        int lastBlockRow = -1;
        for (std::size_t k = 0; k < runs_.size(); ++k)
            for (; next[k] < runs_[k].size() && runs_[k][next[k]].x < end; ++next[k]) {
                const Run& run = runs_[k][next[k]];
                const int first = run.first - clip.top();
                const int last = run.last - clip.top();
                const int column = run.x - left;
                FillPixels(blank_.data() + static_cast<std::size_t>(column) * height + first, last - first + 1,
                           colours_[k]);
                const auto bit = static_cast<std::uint16_t>(1u << (column / 4));
                for (int blockRow = first / 4; blockRow <= last / 4; ++blockRow)
                    touched_[blockRow] |= bit;
                firstBlockRow = std::min(firstBlockRow, first / 4);
                lastBlockRow = std::max(lastBlockRow, last / 4);
            }
        for (int blockRow = firstBlockRow; blockRow <= lastBlockRow; ++blockRow)
            for (unsigned blocks = std::exchange(touched_[blockRow], std::uint16_t{0}); blocks; blocks &= blocks - 1) {
                const int blockColumn = __builtin_ctz(blocks);
                PutBlock(pixels, left + 4 * blockColumn, clip.top() + 4 * blockRow,
                         blank_.data() + static_cast<std::size_t>(4 * blockColumn) * height + 4 * blockRow, height);
            }
    }
}

void ColumnLinePainter::DrawBands(QPainter& painter, const QRect& clip, QPoint shift)
{
    std::vector<std::size_t> next(runs_.size(), 0);
    for (int left = clip.left(); left <= clip.right(); left += kBandColumns)
        DrawBand(painter, next, left, shift);
}

void ColumnLinePainter::DrawBand(QPainter& painter, std::vector<std::size_t>& next, int left, QPoint shift)
{
    const std::vector<std::vector<Run>>& runs = runs_;
    const int end = left + kBandColumns;
    int top = INT_MAX;
    int bottom = INT_MIN;
    int right = left - 1;
    for (std::size_t k = 0; k < runs.size(); ++k)
        for (std::size_t i = next[k]; i < runs[k].size() && runs[k][i].x < end; ++i) {
            top = std::min(top, runs[k][i].first);
            bottom = std::max(bottom, runs[k][i].last);
            right = std::max(right, runs[k][i].x);
        }
    if (top > bottom)
        return;
    // Both buffers are padded to whole blocks of 4 x 4 pixels, which are turned in registers.
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    const int paddedWidth = (width + 3) & ~3;
    const int paddedHeight = (height + 3) & ~3;
    const std::size_t cells = static_cast<std::size_t>(paddedWidth) * static_cast<std::size_t>(paddedHeight);
    columns_.assign(cells, 0u);
    for (std::size_t k = 0; k < runs.size(); ++k)
        for (; next[k] < runs[k].size() && runs[k][next[k]].x < end; ++next[k]) {
            const Run& run = runs[k][next[k]];
            quint32* column =
                columns_.data() + static_cast<std::size_t>(run.x - left) * static_cast<std::size_t>(paddedHeight);
            FillPixels(column + (run.first - top), run.last - run.first + 1, colours_[k]);
        }
    rows_.resize(cells);
    for (int x = 0; x < paddedWidth; x += 4)
        for (int y = 0; y < paddedHeight; y += 4) {
            const float* source = reinterpret_cast<const float*>(columns_.data())
                + static_cast<std::size_t>(x) * static_cast<std::size_t>(paddedHeight) + y;
            __m128 a = _mm_loadu_ps(source);
            __m128 b = _mm_loadu_ps(source + paddedHeight);
            __m128 c = _mm_loadu_ps(source + 2 * paddedHeight);
            __m128 d = _mm_loadu_ps(source + 3 * paddedHeight);
            _MM_TRANSPOSE4_PS(a, b, c, d);
            float* target = reinterpret_cast<float*>(rows_.data())
                + static_cast<std::size_t>(y) * static_cast<std::size_t>(paddedWidth) + x;
            _mm_storeu_ps(target, a);
            _mm_storeu_ps(target + paddedWidth, b);
            _mm_storeu_ps(target + 2 * paddedWidth, c);
            _mm_storeu_ps(target + 3 * paddedWidth, d);
        }
    const QImage band(reinterpret_cast<const uchar*>(rows_.data()), width, height,
                      static_cast<qsizetype>(paddedWidth) * 4, QImage::Format_ARGB32_Premultiplied);
    painter.drawImage(QPoint(left, top) - shift, band);
}
