#include "components/lupanel/TraceDrawing.h"

#include <QPaintEngine>
#include <QPainter>

#include <xmmintrin.h>
#include <emmintrin.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <limits>
#include <numeric>

namespace {

// Packed minimum and maximum on the x86-64 baseline. The float forms keep the running value when
// the sample is NaN (minps and maxps return their second operand then), as `x < low ? x : low` does.
struct ShortLanes {
    using Value = std::int16_t;
    using Vec = __m128i;
    static constexpr int kPerVector = 8;
    static constexpr Value kHighest = std::numeric_limits<Value>::max();
    static constexpr Value kLowest = std::numeric_limits<Value>::min();
    static Vec Load(const Value* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(Value* p, Vec v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static Vec Splat(Value v) { return _mm_set1_epi16(v); }
    static Vec Min(Vec x, Vec low) { return _mm_min_epi16(x, low); }
    static Vec Max(Vec x, Vec high) { return _mm_max_epi16(x, high); }
};

struct FloatLanes {
    using Value = float;
    using Vec = __m128;
    static constexpr int kPerVector = 4;
    static constexpr Value kHighest = std::numeric_limits<Value>::infinity();
    static constexpr Value kLowest = -std::numeric_limits<Value>::infinity();
    static Vec Load(const Value* p) { return _mm_loadu_ps(p); }
    static void Store(Value* p, Vec v) { _mm_storeu_ps(p, v); }
    static Vec Splat(Value v) { return _mm_set1_ps(v); }
    static Vec Min(Vec x, Vec low) { return _mm_min_ps(x, low); }
    static Vec Max(Vec x, Vec high) { return _mm_max_ps(x, high); }
};

// The samples of one column are taken as whole runs of `lanes` values, a multiple of the channel
// count, so value j of every run belongs to channel j mod channels and each lane keeps its own
// running extremes. Where `lanes` is also a multiple of the vector width, whole runs are taken a
// vector at a time; what is left of the column (all of it for frames of very many channels) goes
// round the same lanes one value at a time.
template <class Lanes>
class ColumnScanner {
public:
    using Value = typename Lanes::Value;
    using Vec = typename Lanes::Vec;

    explicit ColumnScanner(int channels)
        : channels_(channels),
          lanes_(LanesFor(channels)),
          vectors_(lanes_ % Lanes::kPerVector == 0 ? lanes_ / Lanes::kPerVector : 0),
          laneLow_(static_cast<std::size_t>(lanes_)),
          laneHigh_(static_cast<std::size_t>(lanes_)) {}

    // Extremes of the values [begin, end) (whole frames) into low[channel], high[channel].
    void Scan(const Value* begin, const Value* end, Value* low, Value* high) {
        const Value* p = begin;
        switch (vectors_) {
        case 1: p = ScanRuns<1>(p, end); break;
        case 2: p = ScanRuns<2>(p, end); break;
        case 3: p = ScanRuns<3>(p, end); break;
        case 4: p = ScanRuns<4>(p, end); break;
        case 8: p = ScanRuns<8>(p, end); break;
        default: p = ScanRunsInMemory(p, end); break;
        }
        for (std::size_t j = 0; p < end; ++p, j = j + 1 == laneLow_.size() ? 0 : j + 1) {
            const Value x = *p;
            laneLow_[j] = x < laneLow_[j] ? x : laneLow_[j];
            laneHigh_[j] = x > laneHigh_[j] ? x : laneHigh_[j];
        }
        for (int k = 0; k < channels_; ++k) {
            low[k] = Lanes::kHighest;
            high[k] = Lanes::kLowest;
        }
        for (int j = 0; j < lanes_; j += channels_)
            for (int k = 0; k < channels_; ++k) {
                const std::size_t lane = static_cast<std::size_t>(j + k);
                low[k] = laneLow_[lane] < low[k] ? laneLow_[lane] : low[k];
                high[k] = laneHigh_[lane] > high[k] ? laneHigh_[lane] : high[k];
            }
    }

private:
    // Frames of very many channels are taken one value at a time.
    static constexpr long long kMostLanes = 4096;
    static int LanesFor(int channels) {
        const long long lanes = std::lcm<long long>(channels, Lanes::kPerVector);
        return static_cast<int>(lanes <= kMostLanes ? lanes : channels);
    }

    // Whole runs with the running extremes in registers, two runs per step so that the two
    // chains overlap; leaves them in laneLow_ and laneHigh_ and returns where the runs end.
    template <int Vectors>
    const Value* ScanRuns(const Value* p, const Value* end) {
        Vec low[2][Vectors];
        Vec high[2][Vectors];
#pragma GCC unroll 2
        for (int h = 0; h < 2; ++h)
#pragma GCC unroll 8
            for (int v = 0; v < Vectors; ++v) {
                low[h][v] = Lanes::Splat(Lanes::kHighest);
                high[h][v] = Lanes::Splat(Lanes::kLowest);
            }
        const std::ptrdiff_t run = Vectors * Lanes::kPerVector;
        for (; end - p >= 2 * run; p += 2 * run)
#pragma GCC unroll 2
            for (int h = 0; h < 2; ++h)
#pragma GCC unroll 8
                for (int v = 0; v < Vectors; ++v) {
                    const Vec x = Lanes::Load(p + h * run + v * Lanes::kPerVector);
                    low[h][v] = Lanes::Min(x, low[h][v]);
                    high[h][v] = Lanes::Max(x, high[h][v]);
                }
        if (end - p >= run) {
#pragma GCC unroll 8
            for (int v = 0; v < Vectors; ++v) {
                const Vec x = Lanes::Load(p + v * Lanes::kPerVector);
                low[0][v] = Lanes::Min(x, low[0][v]);
                high[0][v] = Lanes::Max(x, high[0][v]);
            }
            p += run;
        }
#pragma GCC unroll 8
        for (int v = 0; v < Vectors; ++v) {
            Lanes::Store(laneLow_.data() + v * Lanes::kPerVector, Lanes::Min(low[1][v], low[0][v]));
            Lanes::Store(laneHigh_.data() + v * Lanes::kPerVector, Lanes::Max(high[1][v], high[0][v]));
        }
        return p;
    }

    const Value* ScanRunsInMemory(const Value* p, const Value* end) {
        std::fill(laneLow_.begin(), laneLow_.end(), Lanes::kHighest);
        std::fill(laneHigh_.begin(), laneHigh_.end(), Lanes::kLowest);
        if (vectors_ == 0) return p;
        for (; end - p >= lanes_; p += lanes_)
            for (int v = 0; v < vectors_; ++v) {
                Value* low = laneLow_.data() + v * Lanes::kPerVector;
                Value* high = laneHigh_.data() + v * Lanes::kPerVector;
                const Vec x = Lanes::Load(p + v * Lanes::kPerVector);
                Lanes::Store(low, Lanes::Min(x, Lanes::Load(low)));
                Lanes::Store(high, Lanes::Max(x, Lanes::Load(high)));
            }
        return p;
    }

    int channels_;
    int lanes_;
    int vectors_;
    std::vector<Value> laneLow_;
    std::vector<Value> laneHigh_;
};

template <class Lanes>
ColumnExtremes Measure(const typename Lanes::Value* data, int channels, const PlotMapping& map) {
    using Value = typename Lanes::Value;
    ColumnExtremes result;
    result.columns = static_cast<int>(std::ceil(map.area.width));
    result.channels = channels;
    const std::size_t cells = static_cast<std::size_t>(result.columns) * static_cast<std::size_t>(channels);
    result.low.assign(cells, 1.0);
    result.high.assign(cells, 0.0);
    result.last.assign(cells, 0.0);
    std::int64_t first = 0;
    std::int64_t end = 0;
    map.VisibleIndices(first, end);
    const double scale = map.IndexScale();
    const double origin = map.IndexOrigin() - map.area.left;
    // Indices of column c: scale × i + origin in [c, c + 1).
    const auto firstIndexOf = [&](int column) {
        const double index = std::clamp(std::ceil((column - origin) / scale), -1.0, 9.0e18);
        return std::clamp(static_cast<std::int64_t>(index), first, end);
    };
    ColumnScanner<Lanes> scanner(channels);
    std::vector<Value> low(static_cast<std::size_t>(channels));
    std::vector<Value> high(static_cast<std::size_t>(channels));
    std::int64_t from = firstIndexOf(0);
    for (int c = 0; c < result.columns && from < end; ++c) {
        const std::int64_t to = firstIndexOf(c + 1);
        if (to <= from) continue;
        scanner.Scan(data + from * channels, data + to * channels, low.data(), high.data());
        const Value* lastRow = data + (to - 1) * channels;
        for (int k = 0; k < channels; ++k) {
            const std::size_t cell = result.Cell(c, k);
            result.low[cell] = static_cast<double>(low[static_cast<std::size_t>(k)]);
            result.high[cell] = static_cast<double>(high[static_cast<std::size_t>(k)]);
            result.last[cell] = static_cast<double>(lastRow[k]);
        }
        from = to;
    }
    return result;
}

}  // namespace

ColumnExtremes MeasureColumns(const std::int16_t* data, int channels, const PlotMapping& map) {
    return Measure<ShortLanes>(data, channels, map);
}

ColumnExtremes MeasureColumns(const float* data, int channels, const PlotMapping& map) {
    return Measure<FloatLanes>(data, channels, map);
}

QRect VerticalLinePixels(const QLineF& line) {
    // Far beyond any device the exact rows no longer matter, and 26.6 fixed point would overflow.
    constexpr double kFar = 1 << 24;
    const double x = std::clamp(line.x1(), -kFar, kFar);
    const double y1 = std::clamp(line.y1(), -kFar, kFar);
    const double y2 = std::clamp(line.y2(), -kFar, kFar);
    if (std::fabs(y1 - y2) <= 1e-12)
        return QRect(static_cast<int>(std::floor(x + 0.5)), static_cast<int>(std::floor(y1 + 0.5)), 1, 1);
    const int a = static_cast<int>(y1 * 64.);
    const int b = static_cast<int>(y2 * 64.);
    if (a == b) return QRect();
    const int first = std::min(a, b) >> 6;
    const int last = std::max(a, b) >> 6;
    return QRect(static_cast<int>(x * 64.) >> 6, first, 1, last - first + 1);
}

namespace {

constexpr int kBandColumns = 64;

void FillPixels(quint32* pixels, int count, quint32 colour) {
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    int i = 0;
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), four);
    for (; i < count; ++i) pixels[i] = colour;
}

bool WholePixels(double value) { return value == std::round(value) && std::fabs(value) < 1e6; }

bool WholePixelTranslation(const QTransform& transform) {
    return transform.type() <= QTransform::TxTranslate && WholePixels(transform.dx()) && WholePixels(transform.dy());
}

// Whether the bands give the lines' pixels on this painter: a raster device reached through a
// translation by whole pixels, plain drawing, and a clip of one rectangle at most. Gives the
// translation and the clip in device pixels.
bool BandsFit(QPainter& painter, QPoint& shift, QRect& clip) {
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster || !painter.device() ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0 ||
        !WholePixelTranslation(painter.deviceTransform()) || !WholePixelTranslation(painter.worldTransform()))
        return false;
    shift = QPoint(static_cast<int>(painter.worldTransform().dx()), static_cast<int>(painter.worldTransform().dy()));
    clip = QRect(0, 0, painter.device()->width(), painter.device()->height());
    if (!painter.hasClipping()) return true;
    const QRectF bounds = painter.clipBoundingRect();
    if (!WholePixels(bounds.left()) || !WholePixels(bounds.top()) || !WholePixels(bounds.width()) ||
        !WholePixels(bounds.height()) || painter.clipRegion().rectCount() > 1)
        return false;
    clip &= bounds.toRect().translated(shift);
    return true;
}

}  // namespace

void ColumnLinePainter::Draw(QPainter& painter, const ColumnLineSet& set) {
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPoint shift;
    QRect clip;
    if (BandsFit(painter, shift, clip)) {
        DrawBands(painter, set, shift, clip);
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

void ColumnLinePainter::DrawBands(QPainter& painter, const ColumnLineSet& set, QPoint shift, const QRect& clip) {
    // Pixel runs in device coordinates, cut to the clip; x never decreases along a channel.
    std::vector<std::vector<Run>> runs(set.channels.size());
    std::vector<QRgb> colours(set.channels.size());
    for (std::size_t k = 0; k < set.channels.size(); ++k) {
        colours[k] = set.channels[k].colour | 0xFF000000u;
        runs[k].reserve(set.channels[k].lines.size());
        for (const QLineF& line : set.channels[k].lines) {
            const QRect pixels = VerticalLinePixels(line.translated(shift)) & clip;
            if (!pixels.isEmpty()) runs[k].push_back({pixels.left(), pixels.top(), pixels.bottom()});
        }
    }
    std::vector<std::size_t> next(set.channels.size(), 0);
    for (int left = clip.left(); left <= clip.right(); left += kBandColumns)
        DrawBand(painter, runs, colours, next, left, shift);
}

void ColumnLinePainter::DrawBand(QPainter& painter, const std::vector<std::vector<Run>>& runs,
                                 const std::vector<QRgb>& colours, std::vector<std::size_t>& next, int left,
                                 QPoint shift) {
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
    if (top > bottom) return;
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
            FillPixels(column + (run.first - top), run.last - run.first + 1, colours[k]);
        }
    rows_.resize(cells);
    for (int x = 0; x < paddedWidth; x += 4)
        for (int y = 0; y < paddedHeight; y += 4) {
            const float* source = reinterpret_cast<const float*>(columns_.data()) +
                                  static_cast<std::size_t>(x) * static_cast<std::size_t>(paddedHeight) + y;
            __m128 a = _mm_loadu_ps(source);
            __m128 b = _mm_loadu_ps(source + paddedHeight);
            __m128 c = _mm_loadu_ps(source + 2 * paddedHeight);
            __m128 d = _mm_loadu_ps(source + 3 * paddedHeight);
            _MM_TRANSPOSE4_PS(a, b, c, d);
            float* target = reinterpret_cast<float*>(rows_.data()) +
                            static_cast<std::size_t>(y) * static_cast<std::size_t>(paddedWidth) + x;
            _mm_storeu_ps(target, a);
            _mm_storeu_ps(target + paddedWidth, b);
            _mm_storeu_ps(target + 2 * paddedWidth, c);
            _mm_storeu_ps(target + 3 * paddedWidth, d);
        }
    const QImage band(reinterpret_cast<const uchar*>(rows_.data()), width, height,
                      static_cast<qsizetype>(paddedWidth) * 4, QImage::Format_ARGB32_Premultiplied);
    painter.drawImage(QPoint(left, top) - shift, band);
}
