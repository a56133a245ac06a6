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
    const PixelRun run = VerticalPixelRun(line.x1(), line.y1(), line.y2());
    return run.first <= run.last ? QRect(run.x, run.first, 1, run.last - run.first + 1) : QRect();
}

namespace {

// Cuts a run to the clip; whether anything of it is left.
bool CutToClip(PixelRun& run, const QRect& clip)
{
    const bool within = run.first <= run.last && run.x >= clip.left() && run.x <= clip.right();
    run.first = std::max(run.first, clip.top());
    run.last = std::min(run.last, clip.bottom());
    return within && run.first <= run.last;
}

constexpr int kBandColumns = 64;

LineKernels KernelsOf(ColumnPassForm form)
{
    return form == ColumnPassForm::Avx2 ? Avx2LineKernels() : Sse2LineKernels();
}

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
        DrawInto(*pixels, KernelsOf(FastestColumnPass()));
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

void ColumnLinePainter::DrawEnvelope(QPainter& painter, const ColumnExtremes& extremes,
                                     const std::vector<EnvelopeChannel>& channels, const PlotMapping& map,
                                     ColumnPassForm form)
{
    const std::optional<DevicePixels> pixels = DevicePixelsOf(painter);
    if (!pixels) {
        lines_.channels.resize(channels.size());
        for (std::size_t k = 0; k < channels.size(); ++k) {
            lines_.channels[k].colour = channels[k].colour;
            EnvelopeLines(extremes, channels[k].channel, channels[k].offset, map, lines_.channels[k].lines);
        }
        Draw(painter, lines_);
        return;
    }
    const LineKernels kernels = KernelsOf(form);
    runs_.resize(channels.size());
    colours_.resize(channels.size());
    for (std::size_t k = 0; k < channels.size(); ++k) {
        colours_[k] = channels[k].colour | 0xFF000000u;
        FindEnvelopeRuns(kernels, extremes, channels[k].channel, channels[k].offset, map, *pixels, runs_[k]);
    }
    DrawInto(*pixels, kernels);
}

// The runs FindRuns finds for the channel's EnvelopeLines, in the same arithmetic, in two passes:
// the columns' values, then their pixels in vector code.
void ColumnLinePainter::FindEnvelopeRuns(const LineKernels& kernels, const ColumnExtremes& extremes, int channel,
                                         double offset, const PlotMapping& map, const DevicePixels& pixels,
                                         std::vector<Run>& runs)
{
    // The kernel reads whole groups of four columns and may write a run past the last it keeps.
    constexpr std::size_t kGroup = 4;
    EnvelopeColumns& e = envelope_;
    const std::size_t most = static_cast<std::size_t>(extremes.columns) + kGroup;
    e.columns.resize(most);
    e.bottoms.resize(most);
    e.tops.resize(most);
    std::size_t count = 0;
    ForEachEnvelopeColumn(extremes, channel, [&](int c, double bottom, double top) {
        e.columns[count] = c;
        e.bottoms[count] = bottom;
        e.tops[count] = top;
        ++count;
    });
    for (std::size_t i = count; i < count + kGroup; ++i) {
        e.columns[i] = 0;
        e.bottoms[i] = e.tops[i] = 0;
    }
    // EnvelopeLines' arithmetic in plain numbers: PlotMapping::YOfRaw's rows and limits.
    const QRect& clip = pixels.clip;
    const EnvelopeNumbers numbers{map.area.left,
                                  map.axis.raw0,
                                  plot_mapping::Span(map.axis.raw0, map.axis.raw1),
                                  map.area.top + map.area.height,
                                  map.area.height,
                                  map.area.top - map.area.height,
                                  map.area.top + 2 * map.area.height,
                                  offset,
                                  static_cast<double>(pixels.shift.x()),
                                  static_cast<double>(pixels.shift.y()),
                                  clip.left(),
                                  clip.top(),
                                  clip.right(),
                                  clip.bottom()};
    runs.resize(count + kGroup);
    runs.resize(kernels.envelope(numbers, e.columns.data(), e.bottoms.data(), e.tops.data(), count, runs.data()));
}

void ColumnLinePainter::FindRuns(const ColumnLineSet& set, QPoint shift, const QRect& clip)
{
    // Pixel runs in device coordinates, cut to the clip.
    runs_.resize(set.channels.size());
    colours_.resize(set.channels.size());
    for (std::size_t k = 0; k < set.channels.size(); ++k) {
        colours_[k] = set.channels[k].colour | 0xFF000000u;
        runs_[k].clear();
        for (const QLineF& line : set.channels[k].lines) {
            const QLineF moved = line.translated(shift);
            PixelRun run = VerticalPixelRun(moved.x1(), moved.y1(), moved.y2());
            if (CutToClip(run, clip))
                runs_[k].push_back(run);
        }
    }
}

namespace {

// A block of 4 x 4 pixels of a band, four columns of 4 pixels `height` apart, turned in registers
// onto four rows of the device from `target` on, `stride` bytes apart: its opaque pixels replace
// the device's. The block is cleared.
void PutBlock(uchar* target, qsizetype stride, quint32* block, int height)
{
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
        auto* pixels = reinterpret_cast<__m128i*>(target + r * stride);
        const __m128i colour = _mm_castps_si128(rows[r]);
        const __m128i keep = _mm_and_si128(_mm_loadu_si128(pixels), _mm_cmpeq_epi32(colour, zero));
        _mm_storeu_si128(pixels, _mm_or_si128(keep, colour));
    }
}

// The same for a block at the clip's right or bottom edge at (x, y), pixel by pixel.
void PutEdgeBlock(const DevicePixels& pixels, int x, int y, quint32* block, int height)
{
    const QRect& clip = pixels.clip;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            quint32& colour = block[c * height + r];
            if (colour && x + c <= clip.right() && y + r <= clip.bottom())
                pixels.Row(y + r)[x + c] = colour;
            colour = 0;
        }
}

// The device's pixels of the next band in the four rows from y on, asked of memory while this band
// is drawn, where they are as yet far from the processor: the column pass has just read a long
// block through the caches.
void FetchNextBand(const DevicePixels& pixels, int left, int y)
{
    for (int row = y; row < y + 4 && row <= pixels.clip.bottom(); ++row) {
        const char* first = reinterpret_cast<const char*>(pixels.Row(row) + left);
        for (int line = 0; line < kBandColumns * 4; line += 64)
            _mm_prefetch(first + line, _MM_HINT_T0);
    }
}

}  // namespace

// Band by band, as the bands below, but the band's columns go straight into the device's rows:
// a block of 4 x 4 pixels is turned in registers and its opaque pixels replace the device's, the
// blocks of a band taken row after row. Only blocks that a run touched are turned, and they are
// cleared again on the way, so the band buffer is all transparent between bands and paints.
// The kernel fills a band's runs and counts them up at their first row of blocks and down after
// their last (BandRuns.h); the counts summed down the rows, a band's width at once, give the
// touched blocks of each row without a loop over every run's rows.
void ColumnLinePainter::DrawInto(const DevicePixels& pixels, const LineKernels& kernels)
{
    static_assert(kBandColumns / 4 == 16, "a band's blocks across are four vectors of counts and a 16-bit mask");
    const QRect& clip = pixels.clip;
    if (clip.isEmpty())
        return;
    const int height = (clip.height() + 3) & ~3;
    const std::size_t cells = static_cast<std::size_t>(kBandColumns) * static_cast<std::size_t>(height);
    if (blank_.size() < cells)
        blank_.resize(cells, 0u);
    const int blockRows = height / 4;
    counts_.assign(static_cast<std::size_t>(blockRows + 1) * (kBandColumns / 4), 0);
    // Where each channel's runs have got to, as the bands go right.
    next_.resize(runs_.size());
    for (std::size_t k = 0; k < runs_.size(); ++k)
        next_[k] = runs_[k].data();
    quint32* const blank = blank_.data();
    std::int32_t* const counts = counts_.data();
    const int top = clip.top();
    for (int left = clip.left(); left <= clip.right(); left += kBandColumns) {
        const int end = left + kBandColumns;
        BandFill band{blank, counts, static_cast<unsigned>(height), top, left, end, UINT_MAX, 0};
        for (std::size_t k = 0; k < runs_.size(); ++k)
            next_[k] = kernels.fill(next_[k], runs_[k].data() + runs_[k].size(), colours_[k], band);
        const unsigned firstBlockRow = band.firstBlockRow;
        const unsigned lastBlockRow = band.lastBlockRow;
        if (firstBlockRow > lastBlockRow)
            continue;
        // Four vectors of four counts each: a block's count reaches the number of runs over it.
        __m128i sums[4] = {};
        const __m128i zero = _mm_setzero_si128();
        for (int blockRow = static_cast<int>(firstBlockRow); blockRow <= static_cast<int>(lastBlockRow) + 1;
             ++blockRow) {
            auto* row = reinterpret_cast<__m128i*>(counts + static_cast<std::size_t>(blockRow) * 16);
            __m128i empty[4];
#pragma GCC unroll 4
            for (int i = 0; i < 4; ++i) {
                sums[i] = _mm_add_epi32(sums[i], _mm_loadu_si128(row + i));
                _mm_storeu_si128(row + i, zero);
                empty[i] = _mm_cmpeq_epi32(sums[i], zero);
            }
            if (end <= clip.right())
                FetchNextBand(pixels, end, clip.top() + 4 * blockRow);
            const __m128i packed =
                _mm_packs_epi16(_mm_packs_epi32(empty[0], empty[1]), _mm_packs_epi32(empty[2], empty[3]));
            const int y = top + 4 * blockRow;
            // The blocks from this one on reach past the clip's right or bottom edge.
            const int firstEdgeBlock = y + 3 <= clip.bottom() ? (clip.right() - left + 1) / 4 : 0;
            quint32* const blocks = blank + 4 * blockRow;
            for (unsigned touched = ~static_cast<unsigned>(_mm_movemask_epi8(packed)) & 0xFFFFu; touched;
                 touched &= touched - 1) {
                const int blockColumn = __builtin_ctz(touched);
                quint32* const block = blocks + static_cast<std::size_t>(4 * blockColumn) * height;
                if (blockColumn < firstEdgeBlock)
                    PutBlock(reinterpret_cast<uchar*>(pixels.Row(y) + left + 4 * blockColumn), pixels.bytesPerLine,
                             block, height);
                else
                    PutEdgeBlock(pixels, left + 4 * blockColumn, y, block, height);
            }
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
