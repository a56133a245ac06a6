/*
 * Sends checked parameters to the board as one parameter record whose layout depends on the
 * board's record type, and keeps the accepted record so it can be sent again. For type-21 boards,
 * ApplyRecord first sends the separate parameters through SendType21Params. For types 25 and 21 it
 * also takes the block size the board reports back. ReapplySavedRecord sends only a record saved
 * for the type the board has now. AdoptAppliedChannels then copies the applied values into the
 * state, and ParametersApplied compares them with a new request.
 */
#include "engine/Apply.h"

#include "engine/BlockLimits.h"
#include "engine/ParameterRecords.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

bool MasterSelected(const TriggerSettings& trigger, const DeviceDescription& device)
{
    // The master choice is the entry right after the sync inputs, for example index 3 when there
    // are 2 inputs.
    return trigger.SyncSourceIndex == device.SyncInputCount + 1;
}

}  // namespace

void SendMasterMode(MainWindowState& state)
{
    // Only a list with one entry beyond the inputs and the master choice offers master mode; with
    // any other length nothing is sent.
    if (state.SyncSourceChoices != state.SyncInputCount + 2)
        return;
    int master = MasterSelected(state, state) ? 1 : 0;
    state.ADC->Param(ADCP_MASTER_MODE, &master);
}

void SendType21Params(MainWindowState& state)
{
    int externalClock = state.ExternalClock ? 1 : 0;
    state.ADC->Param(ADCP_EXTERNAL_CLOCK, &externalClock);
    if (state.PerChannelGains && !AllChannelsForm(state)) {
        const int n = state.ChannelGains.count;
        // The gains go count-first: 3 channels with gains 1, 2 and 4 are sent as {3, 1, 2, 4}.
        std::vector<int> gains(static_cast<size_t>(n) + 1);
        gains[0] = n;
        for (int i = 0; i < n; ++i)
            gains[static_cast<size_t>(i) + 1] = state.ChannelGains[i];
        state.ADC->Param(ADCP_CHANNEL_GAINS, gains.data());
    }
    SendMasterMode(state);
    int inUse = state.View.Channels;
    state.ADC->Param(ADCP_CHANNELS_IN_USE, &inUse);
}

int ApplyRecord(MainWindowState& state, int& size, int count, int first, bool withChannelRecord)
{
    const int type = BoardRecordType(state);
    RecordRequest request{true, first, count, state.SamplingRate, size, state.Gain};
    AdcParamRecord record{};

    if (type == ADC_RECORD_TYPE25) {
        Type25Arrays arrays;
        BuildRecord25(state, request, record.type25, arrays);
        const int result = state.ADC->Init(1, &record, nullptr);
        if (result > 0) {
            // A sample count the board reports outside 1..kMostBlockSamples leaves BlockSize as it
            // was.
            if (record.type25.samples > 0 && record.type25.samples <= kMostBlockSamples)
                state.BlockSize = record.type25.samples;
            state.AppliedBlockSize = state.BlockSize;
            state.ReapplyPending = 0;
            state.SavedType25Record = record.type25;
            state.SavedType25Arrays = arrays;
            state.SavedRecordType = ADC_RECORD_TYPE25;
            state.SavedRecordValid = true;
        }
        return result;
    }
    if (type == ADC_RECORD_TYPE21) {
        SendType21Params(state);
        BuildRecord21(state, request, record.type21);
        const int result = state.ADC->Init(1, &record, nullptr);
        const AdcParamRecord21& r = record.type21;
        if (result > 0) {
            // The product is taken in 64 bits so that it cannot overflow: packets of 1024 samples
            // times 8 packets give BlockSize 8192, and size becomes 1024.
            const std::int64_t total = static_cast<std::int64_t>(r.packetSize) * r.packetCount;
            if (r.packetSize > 0 && r.packetCount > 0 && total <= kMostBlockSamples) {
                size = r.packetSize;
                state.BlockSize = static_cast<int>(total);
            }
            state.AppliedBlockSize = state.BlockSize;
            state.ReapplyPending = 0;
            state.SavedType21Record = r;
            state.SavedRecordType = ADC_RECORD_TYPE21;
            state.SavedRecordValid = true;
        }
        return result;
    }
    if (type == ADC_RECORD_TYPE5) {
        BuildRecord5(state, request, record.type5);
        const int result = state.ADC->Init(1, &record, nullptr);
        if (result > 0) {
            state.SavedType5Record = record.type5;
            state.SavedRecordType = ADC_RECORD_TYPE5;
            state.SavedRecordValid = true;
        }
        return result;
    }

    // Plain records take samples for all channels, doubled under sync: 4096 per channel on 4
    // channels gives 32768, clamped to the int range.
    std::int64_t samples = static_cast<std::int64_t>(state.BlockSize) * count;
    if (state.SyncOn)
        samples *= 2;
    request.size = static_cast<int>(std::min<std::int64_t>(samples, INT32_MAX));
    if (type == ADC_RECORD_TYPE2)
        BuildRecord2(state, request, record.type2);
    else
        BuildRecord1(state, request, record.type1);
    int result = state.ADC->Init(1, &record, nullptr);
    // The type-4 channel record replaces the plain record's result as the value returned. Neither
    // record is saved, so ReapplySavedRecord sends nothing for these types.
    if ((result != 0 && state.NeedsType4Record) || withChannelRecord) {
        AdcParamRecord extra{};
        Type4Arrays arrays;
        BuildRecord4(state, first, count, extra.type4, arrays);
        result = state.ADC->Init(1, &extra, nullptr);
    }
    return result;
}

void ReapplySavedRecord(MainWindowState& state)
{
    const int type = BoardRecordType(state);
    if (!state.SavedRecordValid || type != state.SavedRecordType)
        return;
    AdcParamRecord record{};
    if (type == ADC_RECORD_TYPE25) {
        // The local copy holds the arrays that the record's pointers refer to until Init returns.
        // The channel flags, coupling and impedance come from the current state, not from the
        // saved record.
        Type25Arrays arrays = state.SavedType25Arrays;
        record.type25 = state.SavedType25Record;
        record.type25.offsets = arrays.offsets.data();
        record.type25.gains = arrays.gains.data();
        record.type25.channelFlags = state.ChannelFlags;
        record.type25.inputCoupling = state.InputCoupling;
        record.type25.inputImpedance = state.InputImpedance;
        state.ADC->Init(1, &record, nullptr);
    } else if (type == ADC_RECORD_TYPE21) {
        SendMasterMode(state);
        record.type21 = state.SavedType21Record;
        state.ADC->Init(1, &record, nullptr);
    } else if (type == ADC_RECORD_TYPE5) {
        record.type5 = state.SavedType5Record;
        state.ADC->Init(1, &record, nullptr);
    }
}

void AdoptAppliedChannels(MainWindowState& state, int first, int count, int yScale)
{
    for (MarkerStyle& marker : state.Markers) {
        if (state.ReverseChannels)
            marker.Channel += count - state.ChannelCount;
        marker.Channel = std::clamp(marker.Channel, 0, std::max(count - 1, 0));
    }
    state.AppliedFirstChannel = first;
    state.View.Channels = count;
    state.ChannelCount = count;
    if (state.Gain != state.AppliedGain) {
        state.AppliedGain = state.Gain;
        if (state.AppliedGain != 0 && state.GainList) {
            // With a range of 10 and a gain of 4 this gives 2.5 volts, or 2500 millivolts, per
            // code. It is recomputed only when the gain changes.
            if (yScale == 1)
                state.UnitsPerCode = state.InputRange / static_cast<float>(state.AppliedGain);
            else if (yScale == 2)
                state.UnitsPerCode = 1000.0f * state.InputRange / static_cast<float>(state.AppliedGain);
        }
    }
    if (state.PerChannelGains) {
        const int n = std::min(state.DeviceChannels, state.ChannelGains.count);
        for (int i = 0; i < n; ++i) {
            // Entries that already exist are overwritten, and those beyond them are appended.
            if (i < state.AppliedChannelGains.count)
                state.AppliedChannelGains[i] = state.ChannelGains[i];
            else
                state.AppliedChannelGains.Add(state.ChannelGains[i]);
        }
    }
    if (state.ReverseChannels) {
        const int n = std::clamp(state.ChannelCount + state.AppliedFirstChannel, 0, MAX_CHANNELS);
        // Offsets are mirrored for display: with n = 3, shown[2] takes offset[0] and shown[0]
        // takes offset[2].
        for (int i = 0; i < n; ++i)
            state.ChannelOffsetShown[n - 1 - i] = state.ChannelOffset[i];
    }
}

bool ParametersApplied(const MainWindowState& state, int size, std::int64_t rate, int count, int first,
                       int lastSyncChannel)
{
    // When a reapply is pending on a board with extended caps, an applied size equal to size no
    // longer matches. For example, 1000 against 1000 yields false.
    const int compared = state.HasExtCaps && state.ReapplyPending ? size + 1 : size;
    return state.AppliedBlockSize == compared && state.AppliedRate == rate && state.ChannelCount == count
        && state.AppliedFirstChannel == first && state.AppliedGain == state.Gain && !state.UseTimerSettings
        && !state.ReinitRequired && state.SyncChannel == lastSyncChannel
        && state.ExtSyncGainIndex == state.AppliedExtSyncGainIndex;
}
