// Applying the parameters and starting the next block.
#include "engine/BlockLimits.h"
#include "engine/ParameterRecords.h"
#include "engine/Trace.h"
#include "platform/qt/messages.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "ui/MainWindowForm.h"

#include <algorithm>
#include <cstdint>
#include <vector>

AdcParamRecord5 SavedType5Record = {ADC_RECORD_TYPE5, sizeof(AdcParamRecord5), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
AdcParamRecord21 SavedType21Record = {ADC_RECORD_TYPE21, sizeof(AdcParamRecord21), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
bool SavedRecordValid = false;

namespace {

constexpr LocalText kApplyFailed{"Setting the parameters failed", "Ошибка при задании параметров"};
constexpr LocalText kStartFailed{"Cannot start", "Нет запуска"};
constexpr LocalText kGoException{"exception in Go", "исключение в Go"};

int LastSyncChannel = 0;
bool LastSyncChannelSet = false;

// The last applied type-25 record with copies of the arrays that lived only during its
// call, and the type of the record saved last: a repeated apply after TRELIX's "Start"
// sends only a record of the type the board takes, never a zero-filled one of another.
AdcParamRecord25 SavedType25Record = {};
Type25Arrays SavedType25Arrays;
int SavedRecordType = 0;

bool MasterSelected(const TriggerSettings& trigger, const DeviceDescription& device)
{
    return trigger.SyncSourceIndex == device.SyncInputCount + 1;
}

}  // namespace

void TMainWindowForm::SendMasterMode()
{
    if (State.SyncSourceChoices != State.SyncInputCount + 2)
        return;
    int master = MasterSelected(State, State) ? 1 : 0;
    State.ADC->Param(ADCP_MASTER_MODE, &master);
}

void TMainWindowForm::SendType21Params()
{
    int externalClock = State.ExternalClock ? 1 : 0;
    State.ADC->Param(ADCP_EXTERNAL_CLOCK, &externalClock);
    if (State.PerChannelGains && !AllChannelsForm(State)) {
        const int n = State.ChannelGains.count;
        std::vector<int> gains(static_cast<size_t>(n) + 1);
        gains[0] = n;
        for (int i = 0; i < n; ++i)
            gains[static_cast<size_t>(i) + 1] = State.ChannelGains[i];
        State.ADC->Param(ADCP_CHANNEL_GAINS, gains.data());
    }
    SendMasterMode();
    int inUse = State.View.Channels;
    State.ADC->Param(ADCP_CHANNELS_IN_USE, &inUse);
}

// Applies the record of the board's type. size is the requested samples per channel on
// entry and what the board took on return. The driver's result.
int TMainWindowForm::ApplyRecord(int& size, int count, int first)
{
    TakeRecordChoices();
    const int type = BoardRecordType(State);
    RecordRequest request{true, first, count, State.SamplingRate, size, State.Gain};
    AdcParamRecord record{};

    if (type == ADC_RECORD_TYPE25) {
        Type25Arrays arrays;
        BuildRecord25(State, request, record.type25, arrays);
        const int result = State.ADC->Init(1, &record, nullptr);
        if (result > 0) {
            if (record.type25.samples > 0 && record.type25.samples <= kMostBlockSamples)
                State.BlockSize = record.type25.samples;
            State.AppliedBlockSize = State.BlockSize;
            State.ReapplyPending = 0;
            SavedType25Record = record.type25;
            SavedType25Arrays = arrays;
            SavedRecordType = ADC_RECORD_TYPE25;
            SavedRecordValid = true;
        }
        return result;
    }
    if (type == ADC_RECORD_TYPE21) {
        SendType21Params();
        BuildRecord21(State, request, record.type21);
        const int result = State.ADC->Init(1, &record, nullptr);
        const AdcParamRecord21& r = record.type21;
        if (result > 0) {
            const std::int64_t total = static_cast<std::int64_t>(r.packetSize) * r.packetCount;
            if (r.packetSize > 0 && r.packetCount > 0 && total <= kMostBlockSamples) {
                size = r.packetSize;
                State.BlockSize = static_cast<int>(total);
            }
            State.AppliedBlockSize = State.BlockSize;
            State.ReapplyPending = 0;
            SavedType21Record = r;
            SavedRecordType = ADC_RECORD_TYPE21;
            SavedRecordValid = true;
        }
        return result;
    }
    if (type == ADC_RECORD_TYPE5) {
        BuildRecord5(State, request, record.type5);
        const int result = State.ADC->Init(1, &record, nullptr);
        if (result > 0) {
            SavedType5Record = record.type5;
            SavedRecordType = ADC_RECORD_TYPE5;
            SavedRecordValid = true;
        }
        return result;
    }

    std::int64_t samples = static_cast<std::int64_t>(State.BlockSize) * count;
    if (State.SyncOn)
        samples *= 2;
    request.size = static_cast<int>(std::min<std::int64_t>(samples, INT32_MAX));
    if (type == ADC_RECORD_TYPE2)
        BuildRecord2(State, request, record.type2);
    else
        BuildRecord1(State, request, record.type1);
    int result = State.ADC->Init(1, &record, nullptr);
    if ((result != 0 && State.NeedsType4Record) || Settings->ComboBoxDevice->Text() == "Kolvex9PCI") {
        AdcParamRecord extra{};
        Type4Arrays arrays;
        BuildRecord4(State, first, count, extra.type4, arrays);
        result = State.ADC->Init(1, &extra, nullptr);
    }
    return result;
}

void TMainWindowForm::ReapplySavedRecord()
{
    TakeRecordChoices();
    const int type = BoardRecordType(State);
    if (!SavedRecordValid || type != SavedRecordType)
        return;
    AdcParamRecord record{};
    if (type == ADC_RECORD_TYPE25) {
        Type25Arrays arrays = SavedType25Arrays;
        record.type25 = SavedType25Record;
        record.type25.offsets = arrays.offsets.data();
        record.type25.gains = arrays.gains.data();
        record.type25.channelFlags = State.ChannelFlags;
        record.type25.inputCoupling = State.InputCoupling;
        record.type25.inputImpedance = State.InputImpedance;
        State.ADC->Init(1, &record, nullptr);
    } else if (type == ADC_RECORD_TYPE21) {
        SendMasterMode();
        record.type21 = SavedType21Record;
        State.ADC->Init(1, &record, nullptr);
    } else if (type == ADC_RECORD_TYPE5) {
        record.type5 = SavedType5Record;
        State.ADC->Init(1, &record, nullptr);
    }
}

void TMainWindowForm::AdoptAppliedChannels(int first, int count)
{
    if (State.DeviceMode == 0 || State.DeviceChannels > 2) {
        ShowChannelMenuItems(first, count);
        ShowGainRows(first, count);
    }
    for (MarkerStyle& marker : State.Markers) {
        if (State.ReverseChannels)
            marker.Channel += count - State.ChannelCount;
        marker.Channel = std::clamp(marker.Channel, 0, std::max(count - 1, 0));
    }
    State.AppliedFirstChannel = first;
    State.View.Channels = count;
    State.ChannelCount = count;
    if (State.Gain != State.AppliedGain) {
        State.AppliedGain = State.Gain;
        if (State.AppliedGain != 0 && State.GainList) {
            const int scale = Settings->RadioGroupYScale->ItemIndex();
            if (scale == 1)
                State.UnitsPerCode = State.InputRange / static_cast<float>(State.AppliedGain);
            else if (scale == 2)
                State.UnitsPerCode = 1000.0f * State.InputRange / static_cast<float>(State.AppliedGain);
        }
    }
    if (State.PerChannelGains) {
        const int n = std::min(State.DeviceChannels, State.ChannelGains.count);
        for (int i = 0; i < n; ++i) {
            if (i < State.AppliedChannelGains.count)
                State.AppliedChannelGains[i] = State.ChannelGains[i];
            else
                State.AppliedChannelGains.Add(State.ChannelGains[i]);
        }
    }
    if (State.ReverseChannels) {
        const int n = std::clamp(State.ChannelCount + State.AppliedFirstChannel, 0, MAX_CHANNELS);
        for (int i = 0; i < n; ++i)
            State.ChannelOffsetShown[n - 1 - i] = State.ChannelOffset[i];
    }
}

int TMainWindowForm::Go()
{
    TraceScope trace("Go [ADC=%016llX]", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(State.ADC)));
    State.ReapplyPending = 1;
    if (!State.ADC || !State.DeviceReady || !State.Running)
        return 0;
    try {
        int size = State.BlockSize;
        const std::int64_t rate = static_cast<std::int32_t>(static_cast<std::uint32_t>(State.RoundedRate));
        const int count = State.ChannelsRequested;
        const int first = State.FirstChannel;
        if (!LastSyncChannelSet) {
            LastSyncChannel = State.SyncChannel;
            LastSyncChannelSet = true;
        }
        const int compared = State.HasExtCaps && State.ReapplyPending ? size + 1 : size;
        TakeRecordChoices();
        const bool unchanged = State.AppliedBlockSize == compared && State.AppliedRate == rate && State.ChannelCount == count
            && State.AppliedFirstChannel == first && State.AppliedGain == State.Gain && !State.UseTimerSettings && !State.ReinitRequired
            && State.SyncChannel == LastSyncChannel && State.ExtSyncGainIndex == State.AppliedExtSyncGainIndex;
        if (!unchanged) {
            State.AppliedExtSyncGainIndex = State.ExtSyncGainIndex;
            TraceLine("\r\nParameters changed");
            State.ParamsChanged = 1;
            LastSyncChannel = State.SyncChannel;
            awaitedStart_ = 0;  // the block in progress is given up
            State.ADC->Stop();
            State.UseTimerSettings = 0;
            State.ReinitRequired = 0;
            const int result = ApplyRecord(size, count, first);
            if (result <= 0) {
                TraceLine("\r\nInit init failed, code %d", result);
                // Nothing is applied, so the next Go tries again.
                BlockFailed(CallFailure("Init", result), kApplyFailed, true);
                return 0;
            }
            State.ActualRate = State.SamplingRate;
            State.AppliedRate = rate;
            if (State.AppliedBlockSize != size) {
                if (State.MultiRecord) {
                    if (State.AppliedBlockSize < size)
                        State.AppliedBlockSize = size;
                } else {
                    State.AppliedBlockSize = size;
                }
                State.ClearAAPending = 1;
            }
            AdoptAppliedChannels(first, count);
        }

        if (State.NotifyMode)
            State.ADC->ArmInterrupt();
        else if (!AcqTimerId)
            AcqTimerId = SetTimer(Handle(), TIMER_ACQUISITION, ACQUISITION_PERIOD_MS);

        if (State.TrelixFactory) {
            const auto answer = reinterpret_cast<std::intptr_t>(
                State.TrelixFactory->CreateInstance("Start", reinterpret_cast<std::intptr_t>(State.ADC)));
            if (static_cast<int>(answer) == 1)
                ReapplySavedRecord();
        }

        GetLocalTime(&State.LastStartTime);
        const int started = StartBoard();
        if (started < 1) {
            int power = 1;
            if (State.ADC->Param(ADCP_POWER_STATE, &power) && power == 0) {
                // As when polling finds the power off: the run ends, not only this start.
                KillAcquisitionTimer();
                ShowPowerMessage();
                ButtonRunClick(nullptr);
                return -1;
            }
            TraceLine("\r\nStart failed, code %d", started);
            BlockFailed(CallFailure("Start", started), kStartFailed, true);
        }
        return 1;
    } catch (...) {
        TraceScope exception("Exception in %s", "Go");
        BlockFailed(Localized(kGoException), kStartFailed, true);
        return 1;
    }
}

int TMainWindowForm::StartBoard()
{
    const int start = ++start_;
    awaitedStart_ = 0;
    startRefused_ = false;
    // Queued before the board starts, so that it is handled before this start's ready
    // message: a ready message handled earlier belongs to an earlier start.
    QMetaObject::invokeMethod(this, [this, start] {
        if (State.Running && start == start_ && !startRefused_)
            awaitedStart_ = start;
    }, Qt::QueuedConnection);
    const int started = State.ADC->Start();
    startRefused_ = started < 1;
    blockComing_ = started >= 1;
    startedAt_ = std::chrono::steady_clock::now();
    return started;
}
