/*
 * Builds the parameter records a board takes (types 25, 21, 5, 2, 1 and 4) from the measurement
 * state and a RecordRequest; BoardRecordType picks which builder applies. Each builder first
 * zeroes its record, then fills it from the state, with shared helpers supplying mode bits, flag
 * words, gains and offsets. BuildRecord25 and BuildRecord1 also write into the state
 * (ChannelFlags, BurstRate). Records 25 and 4 hold pointers into caller-owned arrays and state
 * fields, so those must stay alive for as long as the record is used.
 */
#include "engine/ParameterRecords.h"

#include "engine/Capabilities.h"
#include "engine/ConfigKeys.h"
#include "quorvi/AdcParamCodes.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int32_t kRecordModeOn = ADC_MODE_ON;
constexpr std::int32_t kRecordModeSync = ADC_MODE_ON | ADC_MODE_SYNC;

// Sync mode whenever SyncOn is set; the external-start bit is added only when applying, so a check
// never asks for it.
int ModeBits(const MainWindowState& state, const RecordRequest& request)
{
    int mode = state.SyncOn ? kRecordModeSync : kRecordModeOn;
    if (request.apply && state.ExternalStart)
        mode |= ADC_MODE_EXTERNAL_START;
    return mode;
}

// A check returns checkMode unchanged (0 for record 2, ADC_MODE_APPLY for record 1); an apply
// always sends ADC_MODE_APPLY plus external start when that is chosen.
int PlainModeBits(const MainWindowState& state, const RecordRequest& request, int checkMode)
{
    if (!request.apply)
        return checkMode;
    return ADC_MODE_APPLY | (state.ExternalStart ? ADC_MODE_EXTERNAL_START : 0);
}

// The requested gain of one channel: its entry of the per-channel list when it has one,
// else the common gain, else 1 (the gain also divides the input offset).
int ChannelGainOf(const MainWindowState& state, int channel, int commonGain)
{
    // Only entries above 0 count, so the result is always at least 1. Example: list {4, 0} with
    // common gain 2 gives 4 for channel 0, and 2 for channel 1 and for any channel past the list;
    // with common gain 0 they get 1.
    if (channel >= 0 && channel < state.ChannelGains.count && state.ChannelGains[channel] > 0)
        return state.ChannelGains[channel];
    return commonGain > 0 ? commonGain : 1;
}

// The external-sync gain chosen, when the driver gave a list.
bool ChosenExtSyncGain(const MainWindowState& state, int* gain)
{
    // On false *gain is left untouched, which is why callers preset it to 1.
    const int index = state.ExtSyncGainIndex;
    if (!state.ExtSyncGain || index < 0 || index >= state.ExtSyncGainCount)
        return false;
    *gain = state.ExtSyncGain[index];
    return true;
}

// The coupling the input page shows for the first (0) or second (1) channel of its pair is AC.
bool AcCoupled(const MainWindowState& state, int channel)
{
    // Entries come in pairs of two per shown pair, so pair 1 reads entries 2 and 3; a value of 1
    // means AC.
    return state.InputCoupling[2 * ShownChannelPair(state) + channel] == 1;
}

// Rate mode 2 sets one bit per channel pair when its odd channel is checked: box 3 gives bit 1.
// Rate mode 4 gives each group of four two bits holding k, the first checked of its boxes 1 to 3,
// while box 0 of the group is never read: box 6 checked gives 2 << 2 = 8. Any other rate mode
// gives 0.
std::int32_t ChannelSelectionBits(const MainWindowState& state)
{
    const auto& boxes = state.ChannelSelected;
    const int channels = std::clamp(state.DeviceChannels, 0, MAX_CHANNELS);
    std::int32_t bits = 0;
    if (state.RateMode == 2) {
        for (int i = 1; i < channels; i += 2) {
            if (boxes[i])
                bits |= 1 << (i / 2);
        }
    } else if (state.RateMode == 4) {
        for (int group = 0; group < channels / 4; ++group) {
            for (int k = 1; k <= 3; ++k) {
                if (boxes[4 * group + k]) {
                    bits |= k << (2 * group);
                    break;
                }
            }
        }
    }
    return bits;
}

// Filter flags hold whether or not the trigger is on; edge, input and AC flags only while SyncOn
// is set.
std::int32_t SyncFlags25(const MainWindowState& state)
{
    std::int32_t flags = 0;
    if (state.InputFilter == kHighPassFilter)
        flags |= ADC_SYNCFLAG_FILTER1;
    if (state.InputFilter == kLowPassFilter)
        flags |= ADC_SYNCFLAG_FILTER2;
    if (state.SyncOn) {
        if (state.SyncRising)
            flags |= ADC_SYNCFLAG_RISING;
        if (state.SyncInputIndex == 1)
            flags |= ADC_SYNCFLAG_SYNC_INPUT1;
        if (state.AcSync)
            flags |= ADC_SYNCFLAG_AC_SYNC;
    }
    return flags;
}

// Flags word shared by records 21 and 5.
std::int32_t RecordFlags(const MainWindowState& state, int type)
{
    const bool ext = AllChannelsForm(state);
    const int src = SyncSource(state);
    std::int32_t flags = 0;
    if (state.SyncOn && !ext && src == 1)
        flags |= ADC_RECFLAG_SYNC_CHANNEL1;
    if (state.SyncOn && src == state.SyncInputCount)
        flags |= ADC_RECFLAG_SYNC_EXTERNAL;
    if (state.SyncOn && state.SyncRising)
        flags |= ADC_RECFLAG_SYNC_RISING;
    // A board without the switch gets it off, whatever its group still shows.
    const int frequencySwitch = state.FrequencySwitchOffered ? state.FrequencySwitch : 0;
    // Switch values other than 0 and 1 set neither switch flag.
    if (frequencySwitch == 0)
        flags |= ADC_RECFLAG_FSW0;
    if (frequencySwitch == 1)
        flags |= ADC_RECFLAG_FSW1;
    if (AcCoupled(state, 0))
        flags |= ADC_RECFLAG_AC_CHANNEL0;
    if (AcCoupled(state, 1))
        flags |= ADC_RECFLAG_AC_CHANNEL1;
    if (state.AcSync)
        flags |= ADC_RECFLAG_AC_SYNC;
    if (state.RateMode == 2)
        flags |= ADC_RECFLAG_RATE_MODE2;
    if (state.SyncOn && ext)
        flags |= ADC_RECFLAG_SYNC_ALL_CHANNELS;
    if (type == 5 && state.SyncOn && !ext && src == state.SyncInputCount && state.ExtSyncGainIndex == 1)
        flags |= ADC_RECFLAG5_EXT_SYNC_GAIN1;
    if (type == 21) {
        if (state.SyncHysteresis == 1)
            flags |= ADC_RECFLAG21_HYSTERESIS;
        if (state.InputFilter == kLowPassFilter)
            flags |= ADC_RECFLAG21_FILTER2;
        if (state.InputFilter == kHighPassFilter)
            flags |= ADC_RECFLAG21_FILTER1;
    }
    return flags;
}

// Gains of channels 0 and 1 for records 21 and 5 when the per-channel list applies.
bool PerChannelPair(const MainWindowState& state, int* gain0, int* gain1)
{
    // Unlike ChannelGainOf, entries are taken as they stand, 0 included.
    if (!state.PerChannelGains || state.ChannelGains.count < 2)
        return false;
    *gain0 = state.ChannelGains[0];
    *gain1 = state.ChannelGains[1];
    return true;
}

// A board counting over all channels carries the channel range in the gain words and no
// offsets; another takes the shown pair's gains, or the common gain.
template <typename Record>
void FillOffsetsAndGains(const MainWindowState& state, const RecordRequest& request, bool ext, int commonGain,
                         Record& record)
{
    // In the all-channels form the gain words carry the first and last channel: first 2 with count
    // 3 gives 2 and 4.
    record.offset0 = ext ? 0 : state.InputOffset[0];
    record.offset1 = ext ? 0 : state.InputOffset[1];
    if (ext) {
        record.gain0 = request.first;
        record.gain1 = request.first + request.count - 1;
    } else if (!PerChannelPair(state, &record.gain0, &record.gain1)) {
        record.gain0 = record.gain1 = commonGain;
    }
}

}  // namespace

// Extended boards (DeviceMode 1) prefer 25, then 21, then 5, whichever the board reports having.
int BoardRecordType(const MainWindowState& state)
{
    if (state.DeviceMode == 1) {
        if (state.HasType25Record)
            return ADC_RECORD_TYPE25;
        return state.HasType21Record ? ADC_RECORD_TYPE21 : ADC_RECORD_TYPE5;
    }
    return state.UseTimerRecord ? ADC_RECORD_TYPE2 : ADC_RECORD_TYPE1;
}

bool AllChannelsForm(const MainWindowState& state)
{
    return (state.DeviceCaps & ADCCAP_ALL_CHANNELS) != 0;
}

std::uint32_t ExtCapsFlags(const MainWindowState& state)
{
    if (!state.ExtCaps)
        return 0;
    std::uint32_t flags = 0;
    // The four bytes are copied so the offset-8 dword need not be read in place as an aligned
    // integer.
    std::memcpy(&flags, state.ExtCaps + 8, sizeof flags);
    return flags;
}

int SyncSource(const MainWindowState& state)
{
    // A negative index, meaning nothing is chosen, becomes source 0.
    return std::max(state.SyncSourceIndex, 0);
}

int RecordSyncDelay(const MainWindowState& state)
{
    // A typed delay of 5 becomes 80 when the delay is in sixteenths; CheckRecord divides the
    // record's delay by 16 before showing it.
    return state.SyncDelayInSixteenths ? state.TypedSyncDelay * 16 : state.TypedSyncDelay;
}

void BuildRecord25(MainWindowState& state, const RecordRequest& request, AdcParamRecord25& record, Type25Arrays& arrays)
{
    record = {};
    record.type = ADC_RECORD_TYPE25;
    record.size = sizeof(AdcParamRecord25);
    // Unlike records 21 and 5, this mode never carries the external-start bit.
    record.mode = state.SyncOn ? kRecordModeSync : kRecordModeOn;
    record.rate = request.rate;
    record.samples = request.size;
    record.prehistory = state.Prehistory;

    // Channels outside the requested count keep offset 0 and gain 1.
    arrays.offsets.fill(0.0f);
    arrays.gains.fill(1);
    std::fill(std::begin(state.ChannelFlags), std::end(state.ChannelFlags), 0);
    const int channels = std::clamp(state.ChannelsRequested, 0, MAX_CHANNELS);
    for (int i = 0; i < channels; ++i) {
        const int gain = ChannelGainOf(state, i, request.gain);
        // Offset scaled to the range and divided by the gain (never below 1): offset 64, range 5,
        // gain 2 gives 64 × 5 / 2 / 128 = 1.25.
        arrays.offsets[i] =
            static_cast<float>(state.InputOffset[i]) * state.DeviceRange / static_cast<float>(gain) / 128.0f;
        arrays.gains[i] = gain;
        // Marks the requested channel range; ChannelFlags was cleared above, so channels outside
        // it read 0.
        state.ChannelFlags[i] = i >= request.first && i < request.first + request.count ? 1 : 0;
    }
    // The record points into arrays, which the caller owns.
    record.offsets = arrays.offsets.data();
    record.gains = arrays.gains.data();

    int extGain = 1;
    // The external-sync gain is used only while the trigger is on.
    const bool hasExtGain = state.SyncOn && ChosenExtSyncGain(state, &extGain);
    record.extSyncGain = hasExtGain ? extGain : 1;

    const int src = SyncSource(state);
    if (state.SyncOn) {
        float scale;
        // A channel source uses that channel's gain; the external input uses DeviceRange2 and the
        // external gain. Example: level 64, range 10, gain 1 gives 64 × 10 / 1 / 128 = 5.0.
        if (src < state.SyncInputCount)
            scale = state.DeviceRange / static_cast<float>(src < MAX_CHANNELS ? arrays.gains[src] : 1);
        else
            scale = state.DeviceRange2 / static_cast<float>(record.extSyncGain > 0 ? record.extSyncGain : 1);
        record.syncLevel = static_cast<float>(state.SyncLevel) * scale / 128.0f;
    } else {
        record.syncLevel = 1.0f;
    }
    record.syncDelay = RecordSyncDelay(state);
    // These point at state arrays, so the state must outlive the record's use.
    record.channelFlags = state.ChannelFlags;
    record.inputCoupling = state.InputCoupling;
    record.inputImpedance = state.InputImpedance;

    // A source past the inputs is external, or none when the board has no inputs.
    if (!state.SyncOn)
        record.syncSource = 0;
    else if (src < state.SyncInputCount)
        record.syncSource = src;
    else
        record.syncSource =
            static_cast<std::int32_t>(state.SyncInputCount > 0 ? ADC_SYNCSOURCE_EXTERNAL : ADC_SYNCSOURCE_NONE);
    record.syncFlags = SyncFlags25(state);
    // Rate mode goes in the low 16 bits and the channel selection bits in the high 16.
    record.grouping = (state.RateMode & 0xFFFF) | (ChannelSelectionBits(state) << 16);
}

void BuildRecord21(const MainWindowState& state, const RecordRequest& request, AdcParamRecord21& record)
{
    const bool ext = AllChannelsForm(state);
    record = {};
    record.type = ADC_RECORD_TYPE21;
    record.size = sizeof(AdcParamRecord21);
    record.mode = ModeBits(state, request);
    record.rate = request.rate;
    record.packetSize = request.size;
    record.packetCount = 1;
    // The multi-record page overrides the packet size only with a valid list index; the packet
    // count is taken from it whenever MultiRecord is set.
    if (state.MultiRecord) {
        const int index = state.PacketSizeIndex;
        if (state.PacketSizeList && index >= 0 && index < state.PacketSizeCount)
            record.packetSize = state.PacketSizeList[index];
        record.packetCount = state.PacketNumber;
    }
    record.prehistory = state.Prehistory;
    // Record 21's common gain is state.Gain, not request.gain.
    FillOffsetsAndGains(state, request, ext, state.Gain, record);
    record.flags = RecordFlags(state, ADC_RECORD_TYPE21);
    // The all-channels form adds 128 to the level; CheckRecord subtracts it again.
    record.syncLevel = (state.SyncOn ? state.SyncLevel : 0) + (ext ? 128 : 0);
    int extGain = 1;
    // Unlike record 25, this holds whether or not the trigger is on.
    record.extSyncGain = ChosenExtSyncGain(state, &extGain) ? extGain : 1;
    record.syncDelay = RecordSyncDelay(state);
}

void BuildRecord5(const MainWindowState& state, const RecordRequest& request, AdcParamRecord5& record)
{
    const bool ext = AllChannelsForm(state);
    record = {};
    record.type = ADC_RECORD_TYPE5;
    record.size = sizeof(AdcParamRecord5);
    record.mode = ModeBits(state, request);
    record.rate = request.rate;
    // Applying in the all-channels form sends the total over all channels: 1024 × 4 gives 4096.
    record.samples = request.apply && ext ? request.size * request.count : request.size;
    record.prehistory = state.Prehistory;
    FillOffsetsAndGains(state, request, ext, request.gain, record);
    record.flags = RecordFlags(state, ADC_RECORD_TYPE5);
    const int level = state.SyncOn ? state.SyncLevel : 0;
    if (!ext)
        record.syncLevel = level;
    else
        record.syncLevel = request.apply ? level + 128 : (level + 128) & 0xFF;
}

void BuildRecord2(const MainWindowState& state, const RecordRequest& request, AdcParamRecord2& record)
{
    record = {};
    record.type = ADC_RECORD_TYPE2;
    record.size = sizeof(AdcParamRecord2);
    record.mode = PlainModeBits(state, request, 0);
    record.notify = request.apply && state.NotifyMode ? ADC_NOTIFY_MESSAGE : 0;
    record.samples = request.size;
    record.divider0 = state.TimerDelay[0];
    record.divider1 = state.TimerDelay[1];
    record.divider2 = state.TimerDelay[2];
    if (request.apply) {
        // Counter modes are sent only when applying, each one less than the state holds.
        record.counterMode0 = state.CounterMode[0] - 1;
        record.counterMode1 = state.CounterMode[1] - 1;
        record.counterMode2 = state.CounterMode[2] - 1;
    }
    record.firstChannel = request.first;
    record.channelCount = request.count;
    record.gain = request.gain;
}

void BuildRecord1(MainWindowState& state, const RecordRequest& request, AdcParamRecord1& record)
{
    const bool burst = state.PackMode != 0;
    record = {};
    record.type = ADC_RECORD_TYPE1;
    record.size = sizeof(AdcParamRecord1);
    record.mode = PlainModeBits(state, request, ADC_MODE_APPLY);
    record.notify = request.apply && state.NotifyMode ? ADC_NOTIFY_MESSAGE : 0;
    record.samples = request.size;
    // Without apply, burst or the 0x20000 extended-caps bit, the rate counts all channels: 4
    // channels at 1000 gives 4000.
    if (request.apply || burst || (ExtCapsFlags(state) & 0x20000))
        record.rate = request.rate;
    else
        record.rate = static_cast<float>(request.count) * request.rate;
    record.burstMarker = -1;
    if (burst) {
        const float total = static_cast<float>(request.count) * request.rate;
        // Keeps the burst rate at or above the total rate, using MinBurstRate when that is larger.
        // Example: 2 channels at 50000 give 100000, so BurstRate 80000 with MinBurstRate 120000
        // becomes 120000. Otherwise it is capped at MaxRate.
        if (state.BurstRate < total && state.MinBurstRate > total)
            state.BurstRate = state.MinBurstRate;
        else if (state.BurstRate < total)
            state.BurstRate = total;
        else if (state.BurstRate > state.MaxRate)
            state.BurstRate = state.MaxRate;
        record.burstOn = 1;
        record.burstRate = state.BurstRate;
        record.burstMarker = 0;
    }
    record.firstChannel = request.first;
    record.channelCount = request.count;
    record.gain = request.gain;
}

void BuildRecord4(const MainWindowState& state, int first, int count, AdcParamRecord4& record, Type4Arrays& arrays)
{
    // first is clamped first, so count is cut to the channels left after it.
    first = std::clamp(first, 0, MAX_CHANNELS - 1);
    count = std::clamp(count, 0, MAX_CHANNELS - first);
    for (int i = 0; i < MAX_CHANNELS; ++i)
        arrays.channels[i] = i;
    for (int i = 0; i < count; ++i)
        arrays.gains[i] = ChannelGainOf(state, first + i, state.Gain);

    record = {};
    record.type = ADC_RECORD_TYPE4;
    record.size = sizeof(AdcParamRecord4);
    record.gains = arrays.gains.data();
    // channels holds 0 to MAX_CHANNELS−1, so entry i of the pointed-to list is channel first + i,
    // and gains entry i is that channel's gain.
    record.channels = arrays.channels.data() + first;
    record.channelCount = count;

    const int src = SyncSource(state);
    std::int32_t flags = state.Differential ? ADC_REC4_DIFFERENTIAL : 0;
    // AC and trigger flags need the DMA capability and bit 0x10 of extended-caps byte 8; without
    // them only the differential flag can be set.
    if ((state.DeviceCaps & ADCCAP_DMA) && state.ExtCaps && (state.ExtCaps[8] & 0x10)) {
        if (AcCoupled(state, 0))
            flags |= ADC_REC4_AC_CHANNEL0;
        if (AcCoupled(state, 1))
            flags |= ADC_REC4_AC_CHANNEL1;
        if (state.SyncOn) {
            if (src == 0)
                flags |= ADC_REC4_SYNC_CHANNEL0;
            if (src == 1)
                flags |= ADC_REC4_SYNC_CHANNEL1;
            if (src == state.SyncInputCount)
                flags |= ADC_REC4_SYNC_EXTERNAL;
            if (!state.SyncRising)
                flags |= ADC_REC4_FALLING;
        }
    }
    record.flags = flags;
    // The levels are set by source alone, even while the trigger is off.
    record.syncLevel0 = src == 0 ? state.SyncLevel : 0;
    record.syncLevel1 = src == 1 ? state.SyncLevel : 0;
}
