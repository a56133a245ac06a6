// The parameter check: the driver checks and corrects the requested parameters, which
// are taken back into the requested state and the controls that show them.
#include "engine/BlockLimits.h"
#include "engine/ParameterRecords.h"
#include "engine/Trace.h"
#include "quorvi/IADCDevice.h"
#include "ui/MainWindowForm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr LocalText kCheckFailed{"Parameter check failed", "Ошибка при проверке параметров"};

bool ValidChannelRange(int first, int count)
{
    return first >= 0 && count >= 1 && first + count <= MAX_CHANNELS;
}

bool UsableRate(float rate)
{
    return std::isfinite(rate) && rate > 0.0f;
}

// The rate as a whole number, 0 for a value that has none.
std::int64_t TruncatedRate(float rate)
{
    return std::isfinite(rate) && std::fabs(rate) < 9.0e18f ? static_cast<std::int64_t>(rate) : 0;
}

int SpectrumBlockSize(int size)
{
    int p = 1024;
    while (p < size && p <= (1 << 29))
        p *= 2;
    return p == size ? p : p / 2;
}

}  // namespace

void TMainWindowForm::Check(bool channelsFromCombos)
{
    TraceScope trace("Check [ADC=%016llX]", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(State.ADC)));
    if (!State.ADC || !State.DeviceReady)
        return;
    try {
        TSettingsWindowForm& s = *Settings;
        float rate = State.SamplingRate;
        int previousMode = State.RateMode;
        GetFreqSetting(&rate, &State.RateMode);
        if (State.HasChannelSelection) {
            s.SetPageVisible(s.PageChannelSelection, State.RateMode > 1);
            if (State.RateMode != previousMode)
                s.InitChannelSelectBoxes();
        }

        int first;
        int count;
        if (channelsFromCombos) {
            FillChannelCombos(&first, &count);
        } else {
            first = State.FromChannel;
            count = State.ToChannel - State.FromChannel + 1;
        }
        if (!ValidChannelRange(first, count)) {
            first = std::clamp(first, 0, MAX_CHANNELS - 1);
            count = std::clamp(count, 1, MAX_CHANNELS - first);
        }

        int size = State.BlockSize;
        GetSizeSetting(&size, &previousMode);
        State.BlockSize = size;

        int gain = 0;
        if (State.GainList && State.GainCount > 0)
            gain = State.GainList[std::clamp(ComboBoxGain->ItemIndex(), 0, State.GainCount - 1)];

        const int result = CheckRecord(first, count, rate, size, gain);
        if (result <= 0) {
            TraceLine("\r\nInit check failed, code %d", result);
            ShowEngineStatus(Localized(kCheckFailed));
        }

        State.FirstChannel = first;
        State.ChannelsRequested = count;
        s.SetChannelRange(first, first + count - 1);

        const std::int64_t limit = MostBlockSamples();
        if (static_cast<std::int64_t>(size) * count > limit)
            size = static_cast<int>(limit / count);
        if (State.SpectrumMode)
            size = SpectrumBlockSize(size);

        State.BlockSize = size;
        UpdateSizeFreqCaptions(size, rate);
        State.RoundedRate = TruncatedRate(rate);
        State.Gain = gain;
    } catch (...) {
        TraceScope exception("Exception in %s", "Check");
    }
}

// Builds the board's record, has the driver check it and takes the corrections back.
// first, count, rate and size are in and out; the result is the driver's.
int TMainWindowForm::CheckRecord(int& first, int& count, float& rate, int& size, int gain)
{
    TSettingsWindowForm& s = *Settings;
    TakeRecordChoices();
    const bool extStart = State.ExternalStart;
    const int type = BoardRecordType(State);
    RecordRequest request{false, first, count, rate, size, gain};
    AdcParamRecord record{};
    int result = 0;

    if (State.DeviceMode == 1) {
        const bool ext = AllChannelsForm(State);
        if (type == ADC_RECORD_TYPE25) {
            Type25Arrays arrays;
            BuildRecord25(State, request, record.type25, arrays);
            result = State.ADC->Init(0, &record, nullptr);
            if (!extStart)
                rate = record.type25.rate;
            State.Prehistory = record.type25.prehistory;
            s.EditDelay->SetText(QString::number(record.type25.syncDelay / 16));
        } else if (type == ADC_RECORD_TYPE21) {
            BuildRecord21(State, request, record.type21);
            result = State.ADC->Init(0, &record, nullptr);
            const AdcParamRecord21& r = record.type21;
            if (!extStart)
                rate = r.rate;
            State.Prehistory = r.prehistory;
            State.InputOffset[0] = r.offset0;
            State.InputOffset[1] = r.offset1;
            if (State.SyncOn)
                State.SyncLevel = r.syncLevel - (ext ? 128 : 0);
            s.EditDelay->SetText(QString::number(r.syncDelay / 16));
            s.TrackBarPacketNumber->SetPosition(r.packetCount);
        } else {
            BuildRecord5(State, request, record.type5);
            result = State.ADC->Init(0, &record, nullptr);
            const AdcParamRecord5& r = record.type5;
            if (r.samples > 0)
                size = r.samples;
            if (!extStart)
                rate = r.rate;
            if (State.SyncOn) {
                State.SyncLevel = r.syncLevel - (ext ? 128 : 0);
                s.EditSyncLevel->SetText(QString::number(State.SyncLevel));
            }
            State.Prehistory = r.prehistory;
            State.InputOffset[0] = r.offset0;
            State.InputOffset[1] = r.offset1;
        }
        s.update();
        if (!UsableRate(rate))
            rate = State.SamplingRate;
        if (!extStart && (State.RateMode == 2 || State.RateMode == 4))
            rate *= static_cast<float>(State.RateMode);
        State.SamplingRate = rate;
        if (ext && State.ChannelsRequested > 0) {
            rate /= static_cast<float>(State.ChannelsRequested);
            if (size / State.ChannelsRequested > 0)
                size /= State.ChannelsRequested;
        }
        s.EditSyncLevel->SetText(QString::number(State.SyncLevel));
        s.EditDelay->SetText(QString::number(State.SyncDelay));
        s.EditPrehist->SetText(QString::number(State.Prehistory));
        ChannelPairChange();
        return result;
    }

    UpdateFreqTrackBar(count);
    UpdateSizeTrackBar(count);
    request.size = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(size) * count, INT32_MAX));
    if (type == ADC_RECORD_TYPE2) {
        BuildRecord2(State, request, record.type2);
        result = State.ADC->Init(0, &record, nullptr);
        const AdcParamRecord2& r = record.type2;
        if (ValidChannelRange(r.firstChannel, r.channelCount)) {
            first = r.firstChannel;
            count = r.channelCount;
        }
        rate = State.SamplingRate = State.ResultingSampRate;
        const int samples = State.SyncOn ? r.samples / 2 : r.samples;
        if (samples / count > 0)
            size = samples / count;
        State.TimerDelay[0] = r.divider0;
        State.TimerDelay[1] = r.divider1;
        State.TimerDelay[2] = r.divider2;
        return result;
    }
    BuildRecord1(State, request, record.type1);
    result = State.ADC->Init(0, &record, nullptr);
    const AdcParamRecord1& r = record.type1;
    if (ValidChannelRange(r.firstChannel, r.channelCount)) {
        first = r.firstChannel;
        count = r.channelCount;
    }
    if (UsableRate(r.rate)) {
        rate = extStart ? rate : r.rate;
        if (!State.PackMode && !(ExtCapsFlags(State) & 0x20000))
            rate /= static_cast<float>(count);
        State.SamplingRate = r.rate;
    }
    const int samples = State.SoftSync && State.SyncOn ? r.samples / 2 : r.samples;
    if (samples / count > 0)
        size = samples / count;
    return result;
}
