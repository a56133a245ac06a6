// Block processing: the block of interleaved samples becomes time traces or the channels'
// spectra, with the per-channel measurements and the view record the plot is drawn from.
#include "engine/Processing.h"

#include "engine/Trace.h"
#include "engine/kernels/axis.h"
#include "engine/kernels/dynamics.h"
#include "engine/kernels/spectrum_layout.h"
#include "engine/kernels/statistics.h"
#include "quorvi/IFasorix.h"
#include "ui/MainWindowForm.h"

#include <algorithm>
#include <cstring>

COLORREF ChannelPalette[32] = {
    0x00FF00, 0x0000FF, 0xFF0000, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x008000, 0x000080,
    0x800000, 0x808000, 0x800080, 0x008080, 0x80FF80, 0x8080FF, 0xFF8080, 0xFFFF80,
    0xFF80FF, 0x80FFFF, 0xFFFFFF, 0x000000, 0x4040FF, 0xFF4040, 0xFFFF5C, 0xFF5CFF,
    0x5CFFFF, 0x408040, 0x404080, 0x804040, 0x808040, 0x804080, 0x408080, 0x805C80,
};

int ActiveSyncOffset(const TMainWindowForm& form, int boardChannel)
{
    if (!(form.State.SyncOn && form.State.SoftSync) || boardChannel < 0 || boardChannel >= MAX_CHANNELS)
        return 0;
    return std::max(form.State.SyncOffset[boardChannel], 0);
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

const char* const kYUnits[2][3] = {{"LSB", "V", "mV"}, {"МЗР", "В", "мВ"}};
const char* const kDbUnit[2] = {"dB", "дБ"};
const char* const kKhzUnit[2] = {"kHz", "кГц"};

bool Russian(const TMainWindowForm& f) { return f.State.Language == 1; }

bool InfoChannelTicked(const TMainWindowForm& f, int channel)
{
    if (channel < 0 || channel >= MAX_CHANNELS || !f.Settings)
        return false;
    const TCheckBox* box = f.Settings->InfoChannelBoxes[static_cast<std::size_t>(channel)];
    return box && box->Checked();
}

ChannelStats* StatsOf(TMainWindowForm& f, int channel)
{
    return channel >= 0 && channel < MAX_CHANNELS ? &f.State.Stats[channel] : nullptr;
}

// Everything a block needs from the window, read once.
struct BlockContext {
    int channels = 0;          // C
    int first = 0;
    int values = 0;            // 16-bit values held by Samples
    int slot[MAX_CHANNELS] = {};    // k(p)
    int offset[MAX_CHANNELS] = {};  // t[p]
    bool average = false;
    bool measure = false;
};

int SlotOf(const TMainWindowForm& f, int p)
{
    return f.State.ReverseChannels ? f.State.ChannelCount - 1 - p : p;
}

BlockContext ReadContext(TMainWindowForm& f)
{
    BlockContext b;
    b.channels = std::min(f.State.ChannelCount, MAX_CHANNELS);
    b.first = f.State.AppliedFirstChannel;
    b.values = f.State.Samples.IsEmpty() ? 0 : f.State.Samples.GetSize();
    b.average = !f.SpdBtnSingle->Down() && f.State.Averaging >= 2 && f.State.Running;
    b.measure = f.State.CalcParams != 0;
    for (int p = 0; p < b.channels; ++p) {
        b.slot[p] = SlotOf(f, p);
        const int board = b.first + b.slot[p];
        const bool known = board >= 0 && board < MAX_CHANNELS;
        f.State.ChannelColors[p] = known ? ChannelPalette[board] : 0;
        b.offset[p] = known ? ActiveSyncOffset(f, board) : 0;
    }
    f.State.View.Colours = f.State.ChannelColors;
    return b;
}

// One channel of the block: its first value and how many samples can be read from it.
struct ChannelSource {
    const std::int16_t* data;
    int count;
};

ChannelSource SourceOf(const TMainWindowForm& f, const BlockContext& b, long long start,
                       int wanted)
{
    const int count = ReadableFrames(b.values, start, b.channels, wanted);
    return {count > 0 ? f.State.Samples.GetShorts() + start : nullptr, count};
}

// Copies the channel into dst (statistics on the way when measured). Returns the samples
// copied; the rest of dst up to `wanted` is cleared so that the transform sees silence.
int CopyChannel(const ChannelSource& src, int stride, std::int16_t* dst, int wanted,
                ChannelStats* stats, bool measure, const BlockContext& b, int frames)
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

double ChannelRate(const TMainWindowForm& f)
{
    ChannelRateInput in{};
    in.actualRate = f.State.ActualRate;
    in.channelCount = f.State.ChannelCount;
    in.deviceMode = f.State.DeviceMode;
    in.deviceCaps = f.State.DeviceCaps;
    in.hasExtCaps = f.State.ExtCaps != nullptr;
    if (f.State.ExtCaps)
        std::memcpy(&in.extCapsWord2, f.State.ExtCaps + 8, sizeof(in.extCapsWord2));
    in.packed = f.Settings && f.Settings->CheckBoxPack->Checked();
    return PerChannelRate(in);
}

int WindowIndex(const TMainWindowForm& f)
{
    return ClampWindowIndex(f.Settings ? f.Settings->ComboBoxWindow->ItemIndex() : 0);
}

int AmplitudeMode(const TMainWindowForm& f)
{
    return f.Settings ? f.Settings->RadioGroupFFTAmpMode->ItemIndex() : 0;
}

int YScale(const TMainWindowForm& f)
{
    const int scale = f.Settings ? f.Settings->RadioGroupYScale->ItemIndex() : 0;
    return scale >= 0 && scale <= 2 ? scale : 0;
}

// Spectral values of the channel just transformed: dynamic parameters (from the power
// spectrum in `work`) when due, then the amplitudes into `work`. Returns the largest value.
float ReadSpectrum(TMainWindowForm& f, float* work, int half, ChannelStats* stats, bool dynamics,
                   double rate)
{
    IFasorix* fx = f.State.SpectrumObject;
    if (dynamics && stats) {
        fx->GetPower(work);
        float results[DynamicResultCount] = {stats->Sinad, stats->Enob, stats->Sfdr, stats->Snr,
                                             stats->Thd};
        int peak = 0;
        const SpectralAveraging avg{f.State.SpectralAvg.count, f.State.SpectralAvg.weight,
                                    f.State.SpectralAvg.complement};
        CalcSpectralParams(&avg, WindowIndex(f), work, half, f.State.HarmonicsNumber, results,
                           DynamicResultCount, &peak);
        stats->PeakFrequency = static_cast<float>(SpectrumValueFrequency(rate, peak, half));
        stats->Sinad = results[ResultSinad];
        stats->Enob = results[ResultEnob];
        stats->Sfdr = results[ResultSfdr];
        stats->Snr = results[ResultSnr];
        stats->Thd = results[ResultThd];
    }
    return AmplitudeMode(f) == 1 ? fx->GetLogAmplitude(work) : fx->GetAmplitude(work);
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

// The block split into one run of samples per channel, and the channels' spectra one after the
// other, before they are interleaved.
MBufferTemplate<std::int16_t> ChannelRuns;
MBufferTemplate<float> ChannelSpectra;

// All channels of a block whose channels start on one frame: one pass splits the block, and
// each channel's statistics, transform and spectrum follow from its own run while it is in the
// cache; one more pass interleaves the spectra. False when the buffers cannot be had.
bool SplitChannelSpectra(TMainWindowForm& f, const BlockContext& b, int n0, int half, double rate, float& largest)
{
    const int c = b.channels;
    const int frames = CommonFrames(b, n0);
    if (frames < 0 || !ChannelRuns.Resize(n0 * c, false) || !ChannelSpectra.Resize(half * c, false))
        return false;
    std::int16_t* runOfColumn[MAX_CHANNELS] = {};
    const float* spectrumOfColumn[MAX_CHANNELS] = {};
    for (int p = 0; p < c; ++p)
        runOfColumn[b.slot[p]] = ChannelRuns.GetShorts() + static_cast<std::ptrdiff_t>(p) * n0;
    if (frames > 0)
        SplitColumns(f.State.Samples.GetShorts() + b.offset[0], frames, c, runOfColumn);
    largest = 0.0f;
    for (int p = 0; p < c; ++p) {
        std::int16_t* run = runOfColumn[b.slot[p]];
        std::fill(run + frames, run + n0, std::int16_t{0});
        const int board = b.first + p;
        ChannelStats* stats = StatsOf(f, board);
        const bool ticked = InfoChannelTicked(f, board);
        if (b.measure && ticked && stats)
            CalcChannelStats(run, frames, 1, &stats->Sample, f.State.Averaging, b.average);
        f.State.SpectrumObject->LoadInt16(run, n0);
        f.State.SpectrumObject->Transform(false);
        float* spectrum = ChannelSpectra.GetFloats() + static_cast<std::ptrdiff_t>(p) * half;
        const bool dynamics = b.measure && f.State.ShowSpectralParams && ticked;
        largest = std::max(largest, ReadSpectrum(f, spectrum, half, stats, dynamics, rate));
        spectrumOfColumn[b.slot[p]] = spectrum;
    }
    MergeColumns(spectrumOfColumn, half, c, f.State.Spectrum.GetFloats());
    return true;
}

float AllChannelSpectra(TMainWindowForm& f, const BlockContext& b, int n0, int half, double rate)
{
    const int c = b.channels;
    if (!WorkSamples.Resize(n0, false) || !WorkSpectrum.Resize(half, false) ||
        !GrowTo(f.State.Spectrum, half * c))
        return 0.0f;
    f.State.View.Channels = c;
    f.State.InfoViewChannel = -1;
    float largest = 0.0f;
    if (SplitChannelSpectra(f, b, n0, half, rate, largest))
        return largest;
    for (int p = 0; p < c; ++p) {
        const int board = b.first + p;
        ChannelStats* stats = StatsOf(f, board);
        const bool ticked = InfoChannelTicked(f, board);
        const ChannelSource src = SourceOf(f, b, static_cast<long long>(b.offset[p]) + b.slot[p], n0);
        CopyChannel(src, c, WorkSamples.GetShorts(), n0, stats, b.measure && ticked, b, f.State.Averaging);
        f.State.SpectrumObject->LoadInt16(WorkSamples.GetShorts(), n0);
        f.State.SpectrumObject->Transform(false);
        const bool dynamics = b.measure && f.State.ShowSpectralParams && ticked;
        largest = std::max(largest, ReadSpectrum(f, WorkSpectrum.GetFloats(), half, stats, dynamics, rate));
        InterleaveChannel(WorkSpectrum.GetFloats(), half, c, f.State.Spectrum.GetFloats() + b.slot[p]);
    }
    return largest;
}

float OneChannelSpectrum(TMainWindowForm& f, const BlockContext& b, int n0, int half, double rate)
{
    const int c = b.channels;
    if (!GrowTo(f.State.Spectrum, half))
        return 0.0f;
    f.State.View.Channels = 1;
    const int v = f.State.ViewChannel - 1;
    const int board = std::clamp(v, b.first, b.first + c - 1);
    if (board >= 0 && board < MAX_CHANNELS)
        f.State.ChannelColors[0] = ChannelPalette[board];
    const int i = std::clamp(v - b.first, 0, c - 1);
    f.State.InfoViewChannel = i;
    ChannelStats* stats = StatsOf(f, i);
    const bool ticked = InfoChannelTicked(f, i);
    if (c < 2) {
        const ChannelSource src = SourceOf(f, b, b.offset[i], n0 - b.offset[i]);
        if (src.count > 0 && stats)
            CalcChannelStats(src.data, src.count, 1, &stats->Sample, f.State.Averaging, b.average);
        f.State.SpectrumObject->LoadInt16(f.State.Samples.GetShorts(), std::min(n0, b.values));
    } else {
        if (!WorkSamples.Resize(n0, false))
            return 0.0f;
        const ChannelSource src = SourceOf(f, b, static_cast<long long>(b.slot[i]) + b.offset[i], n0);
        CopyChannel(src, c, WorkSamples.GetShorts(), n0, stats, b.measure && ticked, b, f.State.Averaging);
        f.State.SpectrumObject->LoadInt16(WorkSamples.GetShorts(), n0);
    }
    f.State.SpectrumObject->Transform(false);
    return ReadSpectrum(f, f.State.Spectrum.GetFloats(), half, stats, b.measure && ticked, rate);
}

void AverageSpectra(TMainWindowForm& f, int n)
{
    if (f.State.DeviceMode != kFileDeviceMode && f.State.AverageStarted) {
        if (f.State.SpectrumAvg.IsEmpty() || f.State.SpectrumAvg.GetSize() < n) {
            if (f.State.SpectrumAvg.Resize(n, false))
                f.State.SpectrumAvg.Fill(0.0f);
        }
        if (!f.State.SpectrumAvg.IsEmpty()) {
            if (f.State.Running)
                AverageFloatArray(f.State.SpectrumAvg.GetFloats(), f.State.Spectrum.GetFloats(), n, f.State.Averaging);
            f.State.View.Data = f.State.SpectrumAvg.GetFloats();
            return;
        }
    }
    f.State.View.Data = f.State.Spectrum.GetFloats();
    f.State.SpectrumAvg.Free();
}

void HandUnits(TMainWindowForm& f, const char* yText, const char* xText)
{
    for (int code : {DISP_Y_UNIT, DISP_X_UNIT}) {
        const char* text = code == DISP_Y_UNIT ? yText : xText;
        for (ILUPANEL* display : {f.State.Display, f.State.DisplayAA})
            if (display)
                display->Param(code, const_cast<char*>(text));
    }
}

int SelectedChannelGain(const TMainWindowForm& f)
{
    const bool applies = f.State.PerChannelGains && f.State.SelectedChannel >= 0 &&
                         f.State.SelectedChannel < f.State.AppliedChannelGains.count;
    return applies ? f.State.AppliedChannelGains.data[f.State.SelectedChannel] : 0;
}

void SetSpectrumAxes(TMainWindowForm& f, double rate, float largest, int dbFloor)
{
    const int ru = Russian(f) ? 1 : 0;
    f.State.View.X0 = 0.0f;
    f.State.View.X1 = static_cast<float>(rate * 0.005 * 0.1);
    const char* yText;
    if (AmplitudeMode(f) == 1) {
        f.State.View.Y0 = static_cast<float>(dbFloor);
        f.State.View.Y1 = 0.0f;
        const RawRange raw = LogRawRange(largest, static_cast<float>(dbFloor));
        f.State.View.Raw0 = raw.Raw0;
        f.State.View.Raw1 = raw.Raw1;
        yText = kDbUnit[ru];
    } else {
        const int scale = YScale(f);
        const float top = YAxisTop(scale, f.State.AdcBits, f.State.InputRange, f.State.UnitsPerCode, SelectedChannelGain(f));
        f.State.View.Y1 = top;
        f.State.View.Y0 = -top;
        const RawRange raw = CodeRawRange(f.State.ScrollOffset);
        f.State.View.Raw0 = raw.Raw0;
        f.State.View.Raw1 = raw.Raw1;
        yText = kYUnits[ru][scale];
    }
    HandUnits(f, yText, kKhzUnit[ru]);
}

bool ProcessSpectrum(TMainWindowForm& f, const BlockContext& b)
{
    f.State.View.Mode = 1;
    const double rate = ChannelRate(f);
    if (f.State.Running && f.State.Averaging != 0 && !f.State.AverageStarted)
        f.State.AverageStarted = 1;
    const int windowIndex = WindowIndex(f);
    const int dbFloor = f.Settings ? f.Settings->UpDownDB->Position() : -120;
    const int n0 = TransformInputLength(f.State.PendingBlock, f.State.DeviceMode == kFileDeviceMode);

    f.State.SpectrumObject->Setup(n0, WindowTypeForIndex(windowIndex), false);
    const int half = f.State.SpectrumObject->GetSize() / 2;
    f.State.View.Points = half;
    if (half < 1 || n0 < 1) {
        // No transform length was ever set up: nothing spectral to show this block.
        f.State.View.Data = nullptr;
        f.State.View.Points = 0;
        f.State.SpectrumAvg.Free();
        return true;
    }
    const bool all = f.State.ViewChannel - 1 < 0 && b.channels >= 2;
    const float largest = all ? AllChannelSpectra(f, b, n0, half, rate)
                              : OneChannelSpectrum(f, b, n0, half, rate);
    if (f.State.Spectrum.IsEmpty()) {
        f.State.View.Data = nullptr;
        f.State.View.Points = 0;
        return true;
    }
    AverageSpectra(f, all ? half * b.channels : half);
    SetSpectrumAxes(f, rate, largest, dbFloor);
    return true;
}

// Statistics of the ticked channels of a block of traces: in one pass over the block when
// several are ticked and all start on one frame, else channel by channel.
void TraceStatistics(TMainWindowForm& f, const BlockContext& b, int block)
{
    const int c = b.channels;
    int ticked = 0;
    for (int p = 0; p < c; ++p)
        ticked += StatsOf(f, b.first + p) && InfoChannelTicked(f, b.first + p) ? 1 : 0;
    const int frames = ticked > 1 ? CommonFrames(b, block) : -1;
    if (frames >= 0) {
        ChannelMoments moments[MAX_CHANNELS];
        AddInterleavedMoments(f.State.Samples.GetShorts() + b.offset[0], frames, c, moments);
        for (int p = 0; p < c; ++p) {
            ChannelStats* stats = StatsOf(f, b.first + p);
            if (stats && InfoChannelTicked(f, b.first + p))
                StoreMoments(moments[b.slot[p]], &stats->Sample, f.State.Averaging, b.average);
        }
        return;
    }
    for (int p = 0; p < c; ++p) {
        ChannelStats* stats = StatsOf(f, b.first + p);
        if (!stats || !InfoChannelTicked(f, b.first + p))
            continue;
        const ChannelSource src = SourceOf(f, b, static_cast<long long>(b.slot[p]) + b.offset[p], block);
        if (src.count > 0)
            CalcChannelStats(src.data, src.count, c, &stats->Sample, f.State.Averaging, b.average);
    }
}

bool ProcessTraces(TMainWindowForm& f, const BlockContext& b)
{
    f.State.View.Mode = 0;
    WorkSpectrum.Free();
    ChannelRuns.Free();
    ChannelSpectra.Free();
    f.State.Spectrum.Free();
    f.State.SpectrumAvg.Free();
    const int block = f.State.PendingBlock;
    f.State.View.Points = block;
    f.State.View.X0 = 0.0f;
    f.State.View.X1 = static_cast<float>(block);
    f.State.View.Y0 = -1.0f;
    f.State.View.Y1 = 1.0f;
    f.State.View.Raw0 = -32768.0f;
    f.State.View.Raw1 = 32767.0f;
    const int c = b.channels;
    const int v = f.State.ViewChannel - 1;
    if (v < 0 || c < 2) {
        f.State.View.Channels = c;
        if (b.measure)
            TraceStatistics(f, b, block);
        f.State.InfoViewChannel = -1;
        f.State.View.Data = f.State.Samples.GetShorts();
        // The whole buffer behind the view: a software-triggered read holds a second block
        // that the shifted traces draw from.
        DisplaySampleCount = b.values;
        return true;
    }
    if (!f.State.ChannelSamples.Resize(block, false))
        return false;
    DisplaySampleCount = block;
    f.State.View.Channels = 1;
    const int board = std::clamp(v, b.first, b.first + c - 1);
    const int i = board - b.first;
    ChannelStats* stats = StatsOf(f, i);
    const ChannelSource src = SourceOf(f, b, static_cast<long long>(ActiveSyncOffset(f, board)) + SlotOf(f, i), block);
    CopyChannel(src, c, f.State.ChannelSamples.GetShorts(), block, stats,
                b.measure && InfoChannelTicked(f, i), b, f.State.Averaging);
    f.State.InfoViewChannel = i;
    f.State.View.Data = f.State.ChannelSamples.GetShorts();
    return true;
}

}  // namespace

bool TMainWindowForm::ProcessData()
{
    TraceScope trace("ProcessData");
    if (State.PendingBlock <= 0 || !State.DataValid || State.ChannelCount < 1 || State.Samples.IsEmpty())
        return false;
    const BlockContext block = ReadContext(*this);
    const bool spectrum = State.SpectrumObject && State.SpectrumMode;
    const bool processed = spectrum ? ProcessSpectrum(*this, block) : ProcessTraces(*this, block);
    if (processed)
        EnsureBlockPainted();
    return processed;
}
