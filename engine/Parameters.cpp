/*
 * Turns the window's rate, size and channel choices into a request, and CheckRecord builds the
 * board's record, passes it to the driver's Init and copies the corrected fields back into its
 * in/out arguments and the state. A plain type-1 record may count its rate and samples over all
 * channels, so several helpers convert between one channel's value and the total. CheckView is
 * called as the check learns each value; its handlers may change the state before the rest of the
 * check reads it.
 */
#include "engine/Parameters.h"

#include "engine/BlockLimits.h"
#include "engine/ParameterRecords.h"
#include "quorvi/IADCDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The most packets are 2 to this power, whatever the board's lists say.
constexpr int kLargestPacketPower = 30;

bool ValidChannelRange(int first, int count)
{
    return first >= 0 && count >= 1 && first + count <= MAX_CHANNELS;
}

bool UsableRate(float rate)
{
    return std::isfinite(rate) && rate > 0.0f;
}

int SpectrumBlockSize(int size)
{
    // Largest power of two from 1024 not above size: 3000 gives 2048, 4096 stays. Below 1024 it
    // gives 512. The loop stops past 1 << 29, so p cannot overflow and a huge size gives 1 << 29.
    int p = 1024;
    while (p < size && p <= (1 << 29))
        p *= 2;
    return p == size ? p : p / 2;
}

// A type-1 record's rate is that of all its channels together, unless the board takes each
// channel's rate (burst mode, or its extended caps say so).
bool RecordRateIsAllChannels(const MainWindowState& state)
{
    // 0x20000 is the extended-caps bit that has the board take each channel's rate.
    return !state.PackMode && !(ExtCapsFlags(state) & 0x20000);
}

}  // namespace

bool RateCountsAllChannels(const MainWindowState& state)
{
    const bool plainRecord = state.DeviceMode != 1 && BoardRecordType(state) == ADC_RECORD_TYPE1;
    return plainRecord && RecordRateIsAllChannels(state);
}

float RateInForceAsAsked(const MainWindowState& state)
{
    // 40000 over 4 requested channels gives 10000 per channel.
    if (RateCountsAllChannels(state) && state.ChannelsRequested > 1)
        return state.SamplingRate / static_cast<float>(state.ChannelsRequested);
    return state.SamplingRate;
}

int ChosenGain(const MainWindowState& state)
{
    if (!state.GainList || state.GainCount <= 0)
        return 0;
    return state.GainListChoice.value_or(state.GainList[0]);
}

void RequestedRate(const MainWindowState& state, float& rate, int& rateMode)
{
    // When nothing is typed and no slider is shown, rate and rateMode are both left as they are.
    if (state.TypedRate > 0.0f) {
        // The typed rate is the one in force, which no channel grouping multiplies.
        rate = state.TypedRate;
        rateMode = 1;
        return;
    }
    if (!state.RateSliderShown)
        return;
    const int p = state.RateSliderPosition;
    if (!state.RateList || state.RateCount <= 0) {
        // Without a list the position is in kHz.
        rate = static_cast<float>(p) * 1000.0f;
    } else if (p == state.RateCount) {
        rateMode = 2;
        rate = state.RateList[0];
    } else if (p == state.RateCount + 1) {
        rateMode = 4;
        rate = state.RateList[0];
    } else {
        rateMode = 1;
        // Positions run opposite to the list: with 5 entries, position 0 picks entry 4 and
        // position 4 picks entry 0.
        rate = state.RateList[std::clamp(state.RateCount - p - 1, 0, state.RateCount - 1)];
    }
}

void RequestedBlockSize(const MainWindowState& state, int& size)
{
    if (!state.SizeSliderShown) {
        if (state.TypedBlockSize > kTypedBlockSizeFloor)
            size = state.TypedBlockSize;
        return;
    }
    const int p = state.SizeSliderPosition;
    // 64-bit, so a list entry times the rate mode cannot overflow before it is capped at
    // INT32_MAX.
    std::int64_t value = p;
    if (state.SizeList && state.SizeCount > 0)
        value = state.SizeList[std::clamp(p, 0, state.SizeCount - 1)];
    if (state.RateMode == 2 || state.RateMode == 4)
        value *= state.RateMode;
    size = static_cast<int>(std::min<std::int64_t>(value, INT32_MAX));
}

int MultiRecordBlockSize(const MainWindowState& state)
{
    const int index = state.PacketSizeIndex;
    // The list is read only up to kMaxListEntries, whatever count the board gives.
    if (!state.PacketSizeList || index < 0 || index >= std::min(state.PacketSizeCount, kMaxListEntries))
        return 0;
    const int size = state.PacketSizeList[index];
    if (size <= 0 || state.PacketNumber <= 0)
        return 0;
    const std::int64_t block = static_cast<std::int64_t>(size) * state.PacketNumber;
    return block <= INT32_MAX ? static_cast<int>(block) : 0;
}

int PacketNumberLimit(const DeviceDescription& device, int sizeIndex)
{
    const int count = std::clamp(device.PacketSizeCount, 0, kMaxListEntries);
    if (sizeIndex < 0 || sizeIndex >= count)
        return 1;
    // With 4 sizes, index 1 gives 1 << 2 = 4, and the last index gives 1.
    return 1 << std::min(count - 1 - sizeIndex, kLargestPacketPower);
}

void KeepChannelRangeValid(int& first, int& count)
{
    if (!ValidChannelRange(first, count)) {
        first = std::clamp(first, 0, MAX_CHANNELS - 1);
        count = std::clamp(count, 1, MAX_CHANNELS - first);
    }
}

int CheckedBlockSize(const MainWindowState& state, int size, int count)
{
    const std::int64_t limit = MostBlockSamples();
    // Caps the total over count channels at MostBlockSamples; count must be above 0 for the
    // division.
    if (static_cast<std::int64_t>(size) * count > limit)
        size = static_cast<int>(limit / count);
    if (state.SpectrumMode)
        size = SpectrumBlockSize(size);
    return size;
}

int BlockSizeAsAsked(const MainWindowState& state)
{
    if (state.DeviceMode != 1 || !AllChannelsForm(state) || state.ChannelsRequested <= 1)
        return state.BlockSize;
    const std::int64_t total = static_cast<std::int64_t>(state.BlockSize) * state.ChannelsRequested;
    return static_cast<int>(std::min<std::int64_t>(total, INT32_MAX));
}

std::int64_t TruncatedRate(float rate)
{
    // Converting a float out of int64 range is undefined, so values from 9e18 up, infinities and
    // NaN give 0.
    return std::isfinite(rate) && std::fabs(rate) < 9.0e18f ? static_cast<std::int64_t>(rate) : 0;
}

int CheckRecord(MainWindowState& state, CheckView& view, int& first, int& count, float& rate, int& size, int gain)
{
    const bool extStart = state.ExternalStart;
    const int type = BoardRecordType(state);
    RecordRequest request{false, first, count, rate, size, gain};
    // One record object holds whichever type is built, and Init takes its address.
    AdcParamRecord record{};
    int result = 0;

    if (state.DeviceMode == 1) {
        const bool ext = AllChannelsForm(state);
        if (type == ADC_RECORD_TYPE25) {
            Type25Arrays arrays;
            BuildRecord25(state, request, record.type25, arrays);
            result = state.ADC->Init(0, &record, nullptr);
            if (!extStart)
                rate = record.type25.rate;
            state.Prehistory = record.type25.prehistory;
            view.ShowRecordSyncDelay(record.type25.syncDelay / 16);
        } else if (type == ADC_RECORD_TYPE21) {
            BuildRecord21(state, request, record.type21);
            result = state.ADC->Init(0, &record, nullptr);
            const AdcParamRecord21& r = record.type21;
            if (!extStart)
                rate = r.rate;
            state.Prehistory = r.prehistory;
            state.InputOffset[0] = r.offset0;
            state.InputOffset[1] = r.offset1;
            if (state.SyncOn)
                state.SyncLevel = r.syncLevel - (ext ? 128 : 0);
            view.ShowRecordSyncDelay(r.syncDelay / 16);
            view.ShowPacketNumber(r.packetCount);
        } else {
            BuildRecord5(state, request, record.type5);
            result = state.ADC->Init(0, &record, nullptr);
            const AdcParamRecord5& r = record.type5;
            if (r.samples > 0)
                size = r.samples;
            if (!extStart)
                rate = r.rate;
            if (state.SyncOn) {
                state.SyncLevel = r.syncLevel - (ext ? 128 : 0);
                view.ShowSyncLevel(state.SyncLevel);
            }
            state.Prehistory = r.prehistory;
            state.InputOffset[0] = r.offset0;
            state.InputOffset[1] = r.offset1;
        }
        // An unusable rate falls back to the one in force.
        if (!UsableRate(rate))
            rate = state.SamplingRate;
        if (!extStart && (state.RateMode == 2 || state.RateMode == 4))
            rate *= static_cast<float>(state.RateMode);
        state.SamplingRate = rate;
        // The record counts its block and rate over the channels it was built with, which the
        // channels of the check before need not be.
        if (ext && count > 0) {
            // Back to one channel's part: 100000 over 4 channels gives 25000; size is divided only
            // if at least 1 is left.
            rate /= static_cast<float>(count);
            if (size / count > 0)
                size /= count;
        }
        view.ShowTriggerValues();
        view.ChannelPairChanged();
        return result;
    }

    // Shown before the record is built, since its handler may change the state the builder reads.
    view.ShowPlainChannelCount(count);
    request.size = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(size) * count, INT32_MAX));
    if (type == ADC_RECORD_TYPE2) {
        BuildRecord2(state, request, record.type2);
        result = state.ADC->Init(0, &record, nullptr);
        const AdcParamRecord2& r = record.type2;
        if (ValidChannelRange(r.firstChannel, r.channelCount)) {
            first = r.firstChannel;
            count = r.channelCount;
        }
        rate = state.SamplingRate = state.ResultingSampRate;
        // With the trigger on, the samples are halved before they are split over the channels.
        const int samples = state.SyncOn ? r.samples / 2 : r.samples;
        if (samples / count > 0)
            size = samples / count;
        state.TimerDelay[0] = r.divider0;
        state.TimerDelay[1] = r.divider1;
        state.TimerDelay[2] = r.divider2;
        return result;
    }
    BuildRecord1(state, request, record.type1);
    result = state.ADC->Init(0, &record, nullptr);
    const AdcParamRecord1& r = record.type1;
    if (ValidChannelRange(r.firstChannel, r.channelCount)) {
        first = r.firstChannel;
        count = r.channelCount;
    }
    if (UsableRate(r.rate)) {
        // An external start keeps the rate asked for, which is already each channel's.
        if (!extStart) {
            rate = r.rate;
            // SamplingRate keeps the total that RateInForceAsAsked divides again, while rate
            // becomes each channel's.
            if (RecordRateIsAllChannels(state))
                rate /= static_cast<float>(count);
        }
        state.SamplingRate = r.rate;
    }
    // Halved only for a software trigger that is on.
    const int samples = state.SoftSync && state.SyncOn ? r.samples / 2 : r.samples;
    if (samples / count > 0)
        size = samples / count;
    return result;
}
