// Block processing: the block of interleaved samples becomes time traces or the channels'
// spectra, with the per-channel measurements and the view record the plot is drawn from.
#include "engine/Processing.h"

#include "engine/kernels/axis.h"
#include "engine/kernels/dynamics.h"
#include "engine/kernels/spectrum_layout.h"
#include "engine/kernels/statistics.h"
#include "engine/texts/LocalText.h"
#include "quorvi/IFasorix.h"
#include "quorvi/ILUPANEL.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

int ActiveSyncOffset(const TriggerSettings& trigger, int boardChannel)
{
    if (!(trigger.SyncOn && trigger.SoftSync) || boardChannel < 0 || boardChannel >= MAX_CHANNELS)
        return 0;
    return std::max(trigger.SyncOffset[boardChannel], 0);
}

int ReadableFrames(int values, long long start, int stride, int wanted)
{
    if (stride < 1 || start < 0 || start >= values || wanted < 1)
        return 0;
    const long long frames = (values - start - 1) / stride + 1;
    return static_cast<int>(std::min<long long>(frames, wanted));
}

namespace {

constexpr std::uint32_t kRatePerChannelBit = 0x08000000;
constexpr int kFileDeviceMode = 2;
constexpr float kNotMeasured = std::numeric_limits<float>::quiet_NaN();

// By the Y scale: codes, volts, millivolts.
constexpr LocalText kYUnits[3] = {{"LSB", "МЗР"}, {"V", "В"}, {"mV", "мВ"}};
constexpr LocalText kDbUnit{"dB", "дБ"};
constexpr LocalText kKhzUnit{"kHz", "кГц"};

ChannelStats* StatsOf(MainWindowState& s, int channel)
{
    return channel >= 0 && channel < MAX_CHANNELS ? &s.Stats[channel] : nullptr;
}

// Everything a block needs from the window, read once.
struct BlockContext {
    int channels = 0;  // C
    int first = 0;
    int values = 0;                 // 16-bit values held by Samples
    int slot[MAX_CHANNELS] = {};    // k(p)
    int offset[MAX_CHANNELS] = {};  // t[p]
    bool average = false;
    bool measure = false;
};

int SlotOf(const MainWindowState& s, int p)
{
    return s.ReverseChannels ? s.ChannelCount - 1 - p : p;
}

BlockContext ReadContext(MainWindowState& s, const AcquisitionModes& modes)
{
    BlockContext b;
    b.channels = std::min(s.ChannelCount, MAX_CHANNELS);
    b.first = s.AppliedFirstChannel;
    b.values = s.Samples.IsEmpty() ? 0 : s.Samples.GetSize();
    b.average = AveragesBlocks(s, modes.singleStep);
    b.measure = s.CalcParams != 0;
    for (int p = 0; p < b.channels; ++p) {
        b.slot[p] = SlotOf(s, p);
        const int board = b.first + b.slot[p];
        const bool known = board >= 0 && board < MAX_CHANNELS;
        s.ChannelColors[p] = known ? s.ChannelPalette[board] : 0;
        b.offset[p] = known ? ActiveSyncOffset(s, board) : 0;
    }
    s.View.Colours = s.ChannelColors;
    return b;
}

// One channel of the block: its first value and how many samples can be read from it.
struct ChannelSource {
    const std::int16_t* data;
    int count;
};

ChannelSource SourceOf(const MainWindowState& s, const BlockContext& b, long long start, int wanted)
{
    const int count = ReadableFrames(b.values, start, b.channels, wanted);
    return {count > 0 ? s.Samples.GetShorts() + start : nullptr, count};
}

// Copies the channel into dst (statistics on the way when measured). Returns the samples
// copied; the rest of dst up to `wanted` is cleared so that the transform sees silence.
int CopyChannel(const ChannelSource& src, int stride, std::int16_t* dst, int wanted, ChannelStats* stats, bool measure,
                const BlockContext& b, int frames)
{
    if (src.count > 0) {
        if (measure && stats)
            CalcChannelStatsCopy(src.data, src.count, stride, dst, &stats->Sample, frames, b.average);
        else
            DeinterleaveChannel(src.data, src.count, stride, dst);
    }
    const int copied = std::max(src.count, 0);
    if (copied < wanted)
        std::memset(dst + copied, 0, static_cast<std::size_t>(wanted - copied) * sizeof(std::int16_t));
    return copied;
}

double ChannelRate(const MainWindowState& s, const AcquisitionModes& modes)
{
    ChannelRateInput in{};
    in.actualRate = s.ActualRate;
    in.channelCount = s.ChannelCount;
    in.deviceMode = s.DeviceMode;
    in.deviceCaps = s.DeviceCaps;
    in.hasExtCaps = s.ExtCaps != nullptr;
    if (s.ExtCaps)
        std::memcpy(&in.extCapsWord2, s.ExtCaps + 8, sizeof(in.extCapsWord2));
    in.packed = modes.burst;
    return PerChannelRate(in);
}

int WindowIndex(const MainWindowState& s)
{
    return ClampWindowIndex(s.WindowFunction);
}

// Spectral values of the channel just transformed: dynamic parameters (from the power
// spectrum in `work`) when due, then the amplitudes into `work`. Returns the largest value.
float ReadSpectrum(MainWindowState& s, float* work, int half, ChannelStats* stats, bool dynamics, double rate)
{
    IFasorix* fx = s.SpectrumObject;
    if (dynamics && stats) {
        fx->GetPower(work);
        float results[DynamicResultCount] = {stats->Sinad, stats->Enob, stats->Sfdr, stats->Snr, stats->Thd};
        int peak = 0;
        const SpectralAveraging avg{s.SpectralAvg.count, s.SpectralAvg.weight, s.SpectralAvg.complement};
        CalcSpectralParams(&avg, WindowIndex(s), work, half, s.HarmonicsNumber, results, DynamicResultCount, &peak);
        stats->PeakFrequency = peak > 0 ? static_cast<float>(SpectrumValueFrequency(rate, peak, half)) : kNotMeasured;
        stats->Sinad = results[ResultSinad];
        stats->Enob = results[ResultEnob];
        stats->Sfdr = results[ResultSfdr];
        stats->Snr = results[ResultSnr];
        stats->Thd = results[ResultThd];
    }
    return s.AmplitudeMode == 1 ? fx->GetLogAmplitude(work) : fx->GetAmplitude(work);
}

// Grows a buffer that only grows; false when it cannot hold n values.
bool GrowTo(MBufferTemplate<float>& buffer, int n)
{
    if (!buffer.IsEmpty() && buffer.GetSize() >= n)
        return true;
    return buffer.Resize(n, false);
}

// Frames that every channel of the block reads from one common start, at most `wanted`; -1 when
// the channels start on different frames or could read different lengths.
int CommonFrames(const BlockContext& b, int wanted)
{
    const int offset = b.offset[0];
    for (int p = 1; p < b.channels; ++p)
        if (b.offset[p] != offset)
            return -1;
    if (b.channels < 1 || offset % b.channels != 0)
        return -1;
    const int first = ReadableFrames(b.values, offset, b.channels, wanted);
    const int last = ReadableFrames(b.values, static_cast<long long>(offset) + b.channels - 1, b.channels, wanted);
    return first == last ? first : -1;
}

// Statistics of one channel, whose first value is at `start`, over at most `frames` frames.
void MeasureChannel(MainWindowState& s, const BlockContext& b, long long start, int frames, ChannelStats* stats)
{
    const ChannelSource src = SourceOf(s, b, start, frames);
    if (stats && src.count > 0)
        CalcChannelStats(src.data, src.count, b.channels, &stats->Sample, s.Averaging, b.average);
}

// Statistics of the ticked channels of a block of traces: in one pass over the block when
// several are ticked and all start on one frame, else channel by channel.
void TraceStatistics(MainWindowState& s, const BlockContext& b, int block)
{
    const int c = b.channels;
    int ticked = 0;
    for (int p = 0; p < c; ++p)
        ticked += StatsOf(s, b.first + p) && s.InfoChannelTicked(b.first + p) ? 1 : 0;
    const int frames = ticked > 1 ? CommonFrames(b, block) : -1;
    if (frames >= 0) {
        ChannelMoments moments[MAX_CHANNELS];
        AddInterleavedMoments(s.Samples.GetShorts() + b.offset[0], frames, c, moments);
        for (int p = 0; p < c; ++p) {
            ChannelStats* stats = StatsOf(s, b.first + p);
            if (stats && s.InfoChannelTicked(b.first + p))
                StoreMoments(moments[b.slot[p]], &stats->Sample, s.Averaging, b.average);
        }
        return;
    }
    for (int p = 0; p < c; ++p) {
        ChannelStats* stats = StatsOf(s, b.first + p);
        if (stats && s.InfoChannelTicked(b.first + p))
            MeasureChannel(s, b, static_cast<long long>(b.slot[p]) + b.offset[p], block, stats);
    }
}

// How the channels of a block go through the transform.
struct TransformPlan {
    int n0;       // samples per channel handed to the transform
    int half;     // spectrum values per channel
    double rate;  // per-channel rate
    // The channels' statistics are taken on their way to the transform: it takes the whole block.
    bool statisticsOnTheWay;
};

// The block index whose spectrum is shown alone, and whose record the view prints.
int ShownIndex(const MainWindowState& s, const BlockContext& b)
{
    return std::clamp(s.ViewChannel - 1 - b.first, 0, b.channels - 1);
}

// Statistics of the whole block for spectra that do not take them on the way: the records and
// channels measured on the way, over the frames traces measure.
void SpectrumBlockStatistics(MainWindowState& s, const BlockContext& b, bool all)
{
    if (all) {
        if (b.measure)
            TraceStatistics(s, b, s.PendingBlock);
        return;
    }
    const int i = ShownIndex(s, b);
    if (b.channels < 2)
        MeasureChannel(s, b, b.offset[i], s.PendingBlock, StatsOf(s, i));
    else if (b.measure && s.InfoChannelTicked(i))
        MeasureChannel(s, b, static_cast<long long>(b.slot[i]) + b.offset[i], s.PendingBlock, StatsOf(s, i));
}

// All channels of a block whose channels start on one frame: one pass splits the block, and
// each channel's statistics, transform and spectrum follow from its own run while it is in the
// cache; one more pass interleaves the spectra. False when the buffers cannot be had.
bool SplitChannelSpectra(MainWindowState& s, const BlockContext& b, const TransformPlan& plan, float& largest)
{
    const int c = b.channels;
    const int n0 = plan.n0;
    const int half = plan.half;
    const int frames = CommonFrames(b, n0);
    if (frames < 0 || !s.ChannelRuns.Resize(n0 * c, false) || !s.ChannelSpectra.Resize(half * c, false))
        return false;
    std::int16_t* runOfColumn[MAX_CHANNELS] = {};
    const float* spectrumOfColumn[MAX_CHANNELS] = {};
    for (int p = 0; p < c; ++p)
        runOfColumn[b.slot[p]] = s.ChannelRuns.GetShorts() + static_cast<std::ptrdiff_t>(p) * n0;
    if (frames > 0)
        SplitColumns(s.Samples.GetShorts() + b.offset[0], frames, c, runOfColumn);
    largest = 0.0f;
    for (int p = 0; p < c; ++p) {
        std::int16_t* run = runOfColumn[b.slot[p]];
        std::fill(run + frames, run + n0, std::int16_t{0});
        const int board = b.first + p;
        ChannelStats* stats = StatsOf(s, board);
        const bool ticked = s.InfoChannelTicked(board);
        if (plan.statisticsOnTheWay && b.measure && ticked && stats)
            CalcChannelStats(run, frames, 1, &stats->Sample, s.Averaging, b.average);
        s.SpectrumObject->LoadInt16(run, n0);
        s.SpectrumObject->Transform(false);
        float* spectrum = s.ChannelSpectra.GetFloats() + static_cast<std::ptrdiff_t>(p) * half;
        const bool dynamics = b.measure && s.ShowSpectralParams && ticked;
        largest = std::max(largest, ReadSpectrum(s, spectrum, half, stats, dynamics, plan.rate));
        spectrumOfColumn[b.slot[p]] = spectrum;
    }
    MergeColumns(spectrumOfColumn, half, c, s.Spectrum.GetFloats());
    return true;
}

float AllChannelSpectra(MainWindowState& s, const BlockContext& b, const TransformPlan& plan)
{
    const int c = b.channels;
    const int n0 = plan.n0;
    const int half = plan.half;
    if (!s.WorkSamples.Resize(n0, false) || !s.WorkSpectrum.Resize(half, false) || !GrowTo(s.Spectrum, half * c))
        return 0.0f;
    s.View.Channels = c;
    s.InfoViewChannel = -1;
    float largest = 0.0f;
    if (SplitChannelSpectra(s, b, plan, largest))
        return largest;
    for (int p = 0; p < c; ++p) {
        const int board = b.first + p;
        ChannelStats* stats = StatsOf(s, board);
        const bool ticked = s.InfoChannelTicked(board);
        const ChannelSource src = SourceOf(s, b, static_cast<long long>(b.offset[p]) + b.slot[p], n0);
        CopyChannel(src, c, s.WorkSamples.GetShorts(), n0, stats, plan.statisticsOnTheWay && b.measure && ticked, b,
                    s.Averaging);
        s.SpectrumObject->LoadInt16(s.WorkSamples.GetShorts(), n0);
        s.SpectrumObject->Transform(false);
        const bool dynamics = b.measure && s.ShowSpectralParams && ticked;
        largest = std::max(largest, ReadSpectrum(s, s.WorkSpectrum.GetFloats(), half, stats, dynamics, plan.rate));
        InterleaveChannel(s.WorkSpectrum.GetFloats(), half, c, s.Spectrum.GetFloats() + b.slot[p]);
    }
    return largest;
}

float OneChannelSpectrum(MainWindowState& s, const BlockContext& b, const TransformPlan& plan)
{
    const int c = b.channels;
    const int n0 = plan.n0;
    if (!GrowTo(s.Spectrum, plan.half))
        return 0.0f;
    s.View.Channels = 1;
    const int board = std::clamp(s.ViewChannel - 1, b.first, b.first + c - 1);
    if (board >= 0 && board < MAX_CHANNELS)
        s.ChannelColors[0] = s.ChannelPalette[board];
    const int i = ShownIndex(s, b);
    s.InfoViewChannel = i;
    ChannelStats* stats = StatsOf(s, i);
    const bool ticked = s.InfoChannelTicked(i);
    if (c < 2) {
        if (plan.statisticsOnTheWay)
            MeasureChannel(s, b, b.offset[i], s.PendingBlock, stats);
        s.SpectrumObject->LoadInt16(s.Samples.GetShorts(), std::min(n0, b.values));
    } else {
        if (!s.WorkSamples.Resize(n0, false))
            return 0.0f;
        const ChannelSource src = SourceOf(s, b, static_cast<long long>(b.slot[i]) + b.offset[i], n0);
        CopyChannel(src, c, s.WorkSamples.GetShorts(), n0, stats, plan.statisticsOnTheWay && b.measure && ticked, b,
                    s.Averaging);
        s.SpectrumObject->LoadInt16(s.WorkSamples.GetShorts(), n0);
    }
    s.SpectrumObject->Transform(false);
    return ReadSpectrum(s, s.Spectrum.GetFloats(), plan.half, stats, b.measure && ticked, plan.rate);
}

void AverageSpectra(MainWindowState& s, int n)
{
    if (s.DeviceMode != kFileDeviceMode && s.AverageStarted) {
        if (s.SpectrumAvg.IsEmpty() || s.SpectrumAvg.GetSize() < n) {
            if (s.SpectrumAvg.Resize(n, false))
                s.SpectrumAvg.Fill(0.0f);
        }
        if (!s.SpectrumAvg.IsEmpty()) {
            if (s.Running)
                AverageFloatArray(s.SpectrumAvg.GetFloats(), s.Spectrum.GetFloats(), n, s.Averaging);
            s.View.Data = s.SpectrumAvg.GetFloats();
            return;
        }
    }
    s.View.Data = s.Spectrum.GetFloats();
    s.SpectrumAvg.Free();
}

void HandUnits(MainWindowState& s, const char* yText, const char* xText)
{
    for (int code : {DISP_Y_UNIT, DISP_X_UNIT}) {
        const char* text = code == DISP_Y_UNIT ? yText : xText;
        for (ILUPANEL* display : {s.Display, s.DisplayAA})
            if (display)
                display->Param(code, const_cast<char*>(text));
    }
}

void SetSpectrumAxes(MainWindowState& s, double rate, float largest, int dbFloor)
{
    s.View.X0 = 0.0f;
    s.View.X1 = static_cast<float>(rate * 0.005 * 0.1);
    if (s.AmplitudeMode == 1) {
        s.View.Y0 = static_cast<float>(dbFloor);
        s.View.Y1 = 0.0f;
        const RawRange raw = LogRawRange(largest, static_cast<float>(dbFloor));
        s.View.Raw0 = raw.Raw0;
        s.View.Raw1 = raw.Raw1;
    } else {
        SetScaledYAxis(s);
    }
    HandSpectrumUnits(s);
}

void ForgetSpectralValues(ChannelStats* stats)
{
    if (!stats)
        return;
    for (float* value : {&stats->PeakFrequency, &stats->Sinad, &stats->Enob, &stats->Sfdr, &stats->Snr, &stats->Thd})
        *value = kNotMeasured;
}

// The block has no spectrum: nothing is drawn or averaged, and its channels' records hold no
// spectral values, so that neither an earlier block's spectrum nor its values are shown for it.
void ShowNoSpectrum(MainWindowState& s, const BlockContext& b, bool all)
{
    s.View.Data = nullptr;
    s.View.Points = 0;
    s.SpectrumAvg.Free();
    if (all) {
        s.View.Channels = b.channels;
        s.InfoViewChannel = -1;
        for (int p = 0; p < b.channels; ++p)
            ForgetSpectralValues(StatsOf(s, b.first + p));
    } else {
        s.View.Channels = 1;
        s.InfoViewChannel = ShownIndex(s, b);
        ForgetSpectralValues(StatsOf(s, s.InfoViewChannel));
    }
}

bool ProcessSpectrum(MainWindowState& s, const BlockContext& b, const AcquisitionModes& modes)
{
    s.View.Mode = 1;
    const double rate = ChannelRate(s, modes);
    if (s.Running && s.Averaging != 0 && !s.AverageStarted)
        s.AverageStarted = 1;
    const int windowIndex = WindowIndex(s);
    const int dbFloor = s.DbFloor;
    const int n0 = TransformInputLength(s.PendingBlock, s.DeviceMode == kFileDeviceMode);
    const bool all = s.ViewChannel - 1 < 0 && b.channels >= 2;

    // A refused set-up leaves the object's previous length in force, which is not this block's.
    const bool setUp = s.SpectrumObject->Setup(n0, WindowTypeForIndex(windowIndex), false);
    const int half = setUp ? s.SpectrumObject->GetSize() / 2 : 0;
    s.RefusedTransformInput = half < 1 ? n0 : 0;
    // A transform of the block's start alone (a file's block cut to a power of two, a block
    // above the longest transform), or none, leaves the statistics to a pass over the block.
    const TransformPlan plan{n0, half, rate, half >= 1 && n0 == s.PendingBlock};
    if (!plan.statisticsOnTheWay)
        SpectrumBlockStatistics(s, b, all);
    if (half < 1) {
        ShowNoSpectrum(s, b, all);
        SetSpectrumAxes(s, rate, 0.0f, dbFloor);
        return true;
    }
    s.View.Points = half;
    const float largest = all ? AllChannelSpectra(s, b, plan) : OneChannelSpectrum(s, b, plan);
    if (s.Spectrum.IsEmpty()) {
        s.View.Data = nullptr;
        s.View.Points = 0;
        return true;
    }
    AverageSpectra(s, all ? half * b.channels : half);
    SetSpectrumAxes(s, rate, largest, dbFloor);
    return true;
}

bool ProcessTraces(MainWindowState& s, const BlockContext& b)
{
    s.View.Mode = 0;
    s.RefusedTransformInput = 0;
    s.WorkSpectrum.Free();
    s.ChannelRuns.Free();
    s.ChannelSpectra.Free();
    s.Spectrum.Free();
    s.SpectrumAvg.Free();
    const int block = s.PendingBlock;
    s.View.Points = block;
    s.View.X0 = 0.0f;
    s.View.X1 = static_cast<float>(block);
    s.View.Y0 = -1.0f;
    s.View.Y1 = 1.0f;
    s.View.Raw0 = -32768.0f;
    s.View.Raw1 = 32767.0f;
    const int c = b.channels;
    const int v = s.ViewChannel - 1;
    if (v < 0 || c < 2) {
        s.View.Channels = c;
        if (b.measure)
            TraceStatistics(s, b, block);
        s.InfoViewChannel = -1;
        s.View.Data = s.Samples.GetShorts();
        // The whole buffer behind the view: a software-triggered read holds a second block
        // that the shifted traces draw from.
        s.DisplaySampleCount = b.values;
        return true;
    }
    if (!s.ChannelSamples.Resize(block, false))
        return false;
    s.DisplaySampleCount = block;
    s.View.Channels = 1;
    const int board = std::clamp(v, b.first, b.first + c - 1);
    const int i = board - b.first;
    ChannelStats* stats = StatsOf(s, i);
    const ChannelSource src = SourceOf(s, b, static_cast<long long>(ActiveSyncOffset(s, board)) + SlotOf(s, i), block);
    CopyChannel(src, c, s.ChannelSamples.GetShorts(), block, stats, b.measure && s.InfoChannelTicked(i), b,
                s.Averaging);
    s.InfoViewChannel = i;
    s.View.Data = s.ChannelSamples.GetShorts();
    return true;
}

}  // namespace

bool AveragesBlocks(const MainWindowState& state, bool singleStep)
{
    return !singleStep && state.Averaging >= 2 && state.Running;
}

int ShownYScale(const ViewSettings& view)
{
    return view.YScale >= 0 && view.YScale <= 2 ? view.YScale : 0;
}

const char* SetScaledYAxis(MainWindowState& s)
{
    const int scale = ShownYScale(s);
    const bool perChannel =
        s.PerChannelGains && s.SelectedChannel >= 0 && s.SelectedChannel < s.AppliedChannelGains.count;
    const int gain = perChannel ? s.AppliedChannelGains.data[s.SelectedChannel] : 0;
    s.View.Y1 = YAxisTop(scale, s.AdcBits, s.InputRange, s.UnitsPerCode, gain);
    s.View.Y0 = -s.View.Y1;
    const RawRange raw = CodeRawRange(s.ScrollOffset);
    s.View.Raw0 = raw.Raw0;
    s.View.Raw1 = raw.Raw1;
    return kYUnits[scale].For(s.Language);
}

void HandSpectrumUnits(MainWindowState& s)
{
    const char* yText = s.AmplitudeMode == 1 ? kDbUnit.For(s.Language) : kYUnits[ShownYScale(s)].For(s.Language);
    HandUnits(s, yText, kKhzUnit.For(s.Language));
}

bool ProcessesSpectra(const MainWindowState& s)
{
    return s.SpectrumObject && s.SpectrumMode;
}

void RescaleHeldSpectrum(MainWindowState& s)
{
    if (!s.DataValid || s.View.Mode != 1 || s.AmplitudeMode == 1)
        return;
    SetScaledYAxis(s);
    HandSpectrumUnits(s);
}

void SetSpectrumAxesWithoutBlock(MainWindowState& s, const AcquisitionModes& modes)
{
    // Without a block there is no largest level: the levels' top is 0 dB.
    SetSpectrumAxes(s, ChannelRate(s, modes), 0.0f, s.DbFloor);
}

void ForgetBlock(MainWindowState& s)
{
    s.DataValid = 0;
    s.RefusedTransformInput = 0;
    std::fill(std::begin(s.Stats), std::end(s.Stats), ChannelStats{});
    s.AverageStarted = 0;
    s.SpectrumAvg.Free();
    s.FramesPerSecond = 0.0f;
    s.PaintMsPerFrame = 0.0f;
    s.FrameCount = 0;
    s.PaintTimeSum = 0;
}

bool ProcessBlock(MainWindowState& s, const AcquisitionModes& modes)
{
    if (s.PendingBlock <= 0 || !s.DataValid || s.ChannelCount < 1 || s.Samples.IsEmpty())
        return false;
    const BlockContext block = ReadContext(s, modes);
    return ProcessesSpectra(s) ? ProcessSpectrum(s, block, modes) : ProcessTraces(s, block);
}
