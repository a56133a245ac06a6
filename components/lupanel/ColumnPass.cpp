// The column pass: minimum, maximum and last value of every channel in every pixel column.
#include "components/lupanel/ColumnKernels.h"
#include "components/lupanel/ColumnRuns.h"
#include "components/lupanel/TraceDrawing.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <type_traits>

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

template <typename Value> struct Extremes {
    static constexpr Value kHighest =
        std::is_floating_point_v<Value> ? std::numeric_limits<Value>::infinity() : std::numeric_limits<Value>::max();
    static constexpr Value kLowest =
        std::is_floating_point_v<Value> ? -std::numeric_limits<Value>::infinity() : std::numeric_limits<Value>::min();
};

// The samples of one column are taken as whole runs of `lanes` values, a multiple of the channel
// count, so value j of every run belongs to channel j mod channels and each lane keeps its own
// running extremes. Where `lanes` is also a multiple of the vector width, whole runs are taken a
// vector at a time by the kernel; what is left of the column (all of it for frames of very many
// channels) goes round the same lanes one value at a time.
template <typename Value> class ColumnScanner {
public:
    using Kernel = const Value* (*)(const Value*, const Value*, int, Value*, Value*);

    ColumnScanner(int channels, int perVector, Kernel kernel)
        : channels_(channels), lanes_(LanesFor(channels, perVector)),
          vectors_(lanes_ % perVector == 0 ? lanes_ / perVector : 0), kernel_(kernel),
          laneLow_(static_cast<std::size_t>(lanes_)), laneHigh_(static_cast<std::size_t>(lanes_))
    {
    }

    // Extremes of the values [begin, end) (whole frames) into low[channel], high[channel].
    void Scan(const Value* begin, const Value* end, Value* low, Value* high)
    {
        const Value* p = begin;
        if (vectors_ > 0) {
            p = kernel_(p, end, vectors_, laneLow_.data(), laneHigh_.data());
        } else {
            std::fill(laneLow_.begin(), laneLow_.end(), Extremes<Value>::kHighest);
            std::fill(laneHigh_.begin(), laneHigh_.end(), Extremes<Value>::kLowest);
        }
        for (std::size_t j = 0; p < end; ++p, j = j + 1 == laneLow_.size() ? 0 : j + 1) {
            const Value x = *p;
            laneLow_[j] = x < laneLow_[j] ? x : laneLow_[j];
            laneHigh_[j] = x > laneHigh_[j] ? x : laneHigh_[j];
        }
        for (int k = 0; k < channels_; ++k) {
            low[k] = Extremes<Value>::kHighest;
            high[k] = Extremes<Value>::kLowest;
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
    static int LanesFor(int channels, int perVector)
    {
        const long long lanes = std::lcm<long long>(channels, perVector);
        return static_cast<int>(lanes <= kMostLanes ? lanes : channels);
    }

    int channels_;
    int lanes_;
    int vectors_;
    Kernel kernel_;
    std::vector<Value> laneLow_;
    std::vector<Value> laneHigh_;
};

// A few columns' extremes, kept together until they go into ColumnExtremes a line of the cache
// per channel at a time: written there one column at a time, each value would land in a line of
// its own (the channels lie a row of columns apart), which the pass's samples keep pushing out
// of the nearest cache.
class ColumnStage {
public:
    explicit ColumnStage(int channels) : channels_(channels), values_(static_cast<std::size_t>(channels) * kColumns * 3)
    {
    }

    void Set(int channel, float low, float high, float last)
    {
        float* cell = values_.data() + (static_cast<std::size_t>(channel) * 3) * kColumns + filled_;
        cell[0] = low;
        cell[kColumns] = high;
        cell[2 * kColumns] = last;
    }

    // Column c is set: when the stage is full or c is the last column, into result.
    void Next(ColumnExtremes& result, int c)
    {
        if (++filled_ < kColumns && c + 1 < result.columns)
            return;
        const int first = c + 1 - filled_;
        for (int k = 0; k < channels_; ++k) {
            const float* staged = values_.data() + (static_cast<std::size_t>(k) * 3) * kColumns;
            const std::size_t cell = result.Cell(first, k);
            std::copy_n(staged, filled_, result.low.data() + cell);
            std::copy_n(staged + kColumns, filled_, result.high.data() + cell);
            std::copy_n(staged + 2 * kColumns, filled_, result.last.data() + cell);
        }
        filled_ = 0;
    }

private:
    static constexpr int kColumns = 16;  // a line of the cache of floats
    int channels_;
    int filled_ = 0;
    std::vector<float> values_;  // per channel: kColumns lows, highs, lasts
};

template <typename Value>
void Measure(ColumnScanner<Value>& scanner, const Value* data, int channels, const PlotMapping& map,
             ColumnExtremes& result)
{
    result.columns = static_cast<int>(std::ceil(map.area.width));
    result.channels = channels;
    const std::size_t cells = static_cast<std::size_t>(result.columns) * static_cast<std::size_t>(channels);
    result.low.resize(cells);
    result.high.resize(cells);
    result.last.resize(cells);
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
    std::vector<Value> low(static_cast<std::size_t>(channels));
    std::vector<Value> high(static_cast<std::size_t>(channels));
    ColumnStage stage(channels);
    std::int64_t from = firstIndexOf(0);
    for (int c = 0; c < result.columns; ++c) {
        const std::int64_t to = from < end ? firstIndexOf(c + 1) : from;
        if (to <= from) {
            for (int k = 0; k < channels; ++k)
                stage.Set(k, 1, 0, 0);
        } else {
            scanner.Scan(data + from * channels, data + to * channels, low.data(), high.data());
            const Value* lastRow = data + (to - 1) * channels;
            for (int k = 0; k < channels; ++k)
                stage.Set(k, static_cast<float>(low[static_cast<std::size_t>(k)]),
                          static_cast<float>(high[static_cast<std::size_t>(k)]), static_cast<float>(lastRow[k]));
            from = to;
        }
        stage.Next(result, c);
    }
}

ColumnKernels KernelsOf(ColumnPassForm form)
{
    return form == ColumnPassForm::Avx2 ? Avx2ColumnKernels() : Sse2ColumnKernels();
}

}  // namespace

ColumnKernels Sse2ColumnKernels()
{
    return {ShortLanes::kPerVector, column_runs::Scan<ShortLanes>, FloatLanes::kPerVector,
            column_runs::Scan<FloatLanes>};
}

bool ProcessorRuns(ColumnPassForm form)
{
    return form == ColumnPassForm::Sse2 || __builtin_cpu_supports("avx2");
}

ColumnPassForm FastestColumnPass()
{
    static const ColumnPassForm fastest =
        ProcessorRuns(ColumnPassForm::Avx2) ? ColumnPassForm::Avx2 : ColumnPassForm::Sse2;
    return fastest;
}

void MeasureColumns(ColumnPassForm form, const std::int16_t* data, int channels, const PlotMapping& map,
                    ColumnExtremes& columns)
{
    const ColumnKernels kernels = KernelsOf(form);
    ColumnScanner<std::int16_t> scanner(channels, kernels.shortsPerVector, kernels.shorts);
    Measure(scanner, data, channels, map, columns);
}

void MeasureColumns(ColumnPassForm form, const float* data, int channels, const PlotMapping& map,
                    ColumnExtremes& columns)
{
    const ColumnKernels kernels = KernelsOf(form);
    ColumnScanner<float> scanner(channels, kernels.floatsPerVector, kernels.floats);
    Measure(scanner, data, channels, map, columns);
}
