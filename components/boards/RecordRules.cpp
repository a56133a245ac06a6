/*
 * Checks a parameter record against a preset and board context and corrects its fields in place to
 * values the board can do. From the corrected record it builds the Acquisition the simulator runs.
 * CheckRecord refuses types the preset does not accept or mismatched sizes, resets the result to
 * Defaults and dispatches on type. Each CheckN clamps and writes back fields, then fills block
 * length, frame rate, front ends and trigger, using shared helpers that round rates, sizes,
 * prehistory and gains to the preset's lists or steps. DeliveredChannels and AcquiredChannels turn
 * the Acquisition into physical channel lists.
 */
#include "RecordRules.h"

#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace boards {
namespace {

int Clamp(int value, int low, int high)
{
    return std::min(std::max(value, low), high);
}

// Multiples of 16, at least 16 and at most `maximum` (itself rounded down).
int SizeInSixteens(int value, int maximum)
{
    // With maxBlock 65536 a request of 1000 gives 992, and a request of 5 gives 16.
    const int top = std::max(16, maximum - maximum % 16);
    const int clamped = Clamp(value, 16, top);
    return clamped - clamped % 16;
}

int CorrectSize(const Preset& preset, int samples)
{
    if (preset.sizeList.empty())
        return SizeInSixteens(samples, preset.maxBlock);
    // With a list, the largest entry not above the request wins. If none qualifies, the first
    // entry stands, which for an ascending list is the smallest.
    int best = preset.sizeList.front();
    for (int size : preset.sizeList)
        if (size <= samples && size > best)
            best = size;
    return best;
}

int CorrectPrehistory(const Preset& preset, int prehistory, int frames)
{
    // A step of 0 counts as 1. Prehistory stays below the block: with 1024 frames and step 16, a
    // request of 2000 becomes 1008.
    const int step = std::max(1, preset.prehistoryStep);
    const int clamped = Clamp(prehistory, 0, std::max(0, frames - 1));
    return clamped - clamped % step;
}

float ClampVolts(float volts, double range)
{
    // NaN and infinities become 0 V rather than an end of the range.
    if (!std::isfinite(volts))
        return 0.0f;
    return static_cast<float>(std::clamp(static_cast<double>(volts), -range, range));
}

int CorrectDelay(const BoardContext& board, int delay)
{
    // Hysteresis wins when both bits are set. With neither bit, the delay is forced to 0.
    if (board.extWord & ADCEXT_HYSTERESIS)
        return Clamp(delay, 0, 20);
    if (board.extWord & ADCEXT_SYNC_DELAY)
        return Clamp(delay, 0, 65536 * 16);
    return 0;
}

std::span<const int> GainListFor(const Preset& preset, bool fiftyOhm)
{
    // An empty impedance-specific list falls back to the general one.
    if (fiftyOhm && !preset.gains50.empty())
        return preset.gains50;
    if (!fiftyOhm && !preset.gains1M.empty())
        return preset.gains1M;
    return preset.gains;
}

int CorrectGain(const Preset& preset, bool fiftyOhm, int gain)
{
    const auto list = GainListFor(preset, fiftyOhm);
    // A preset with no gains at all gives gain 1.
    return list.empty() ? 1 : NearestInList(list, gain);
}

int CorrectSyncGain(const Preset& preset, bool secondInput, int gain)
{
    // Input 0 and input 1 have their own lists. Either one empty falls back to syncGains, and with
    // no list at all the request passes unchanged.
    std::span<const int> list = secondInput ? preset.syncGains1 : preset.syncGains0;
    if (list.empty())
        list = preset.syncGains;
    return list.empty() ? gain : NearestInList(list, gain);
}

bool HasHardwareTrigger(const BoardContext& board)
{
    return (board.caps & ADCCAP_HARDWARE_TRIGGER) || (board.extWord & ADCEXT_HARDWARE_TRIGGER);
}

bool AllChannelsForm(const BoardContext& board)
{
    return (board.caps & ADCCAP_ALL_CHANNELS) != 0;
}

Acquisition Defaults(const BoardContext& board)
{
    Acquisition acquisition;
    for (ChannelFrontEnd& frontEnd : acquisition.frontEnds) {
        frontEnd.range = board.preset->inputRange;
        frontEnd.bits = board.preset->bits;
        frontEnd.fiftyOhm = board.impedance == 1;
    }
    acquisition.logicalChannels = board.channels;
    return acquisition;
}

double OffsetVolts(int offset, double range, double gain)
{
    // The offset is in 1/128 of the channel's range at its gain: offset 64 at 1 V and gain 4 gives
    // 0.125 V. A gain of 0 or less counts as 1.
    return offset * range / (gain > 0 ? gain : 1.0) / 128.0;
}

// Trigger level in 1/128 of the range of the source channel's gain.
double LevelVolts(const Acquisition& acquisition, int level, double externalRange, double externalGain)
{
    if (acquisition.triggerChannel == kExternalTrigger)
        return level * externalRange / (externalGain > 0 ? externalGain : 1.0) / 128.0;
    // Channel levels use the source's own range and gain: level 64 at 10 V and gain 2 gives 2.5 V.
    const ChannelFrontEnd& source = acquisition.frontEnds[acquisition.triggerChannel];
    return level * source.range / source.gain / 128.0;
}

double ExternalRange(const Preset& preset)
{
    // The external input has its own range only when inputRange2 is set; otherwise it shares the
    // channels' range.
    return preset.inputRange2 > 0 ? preset.inputRange2 : preset.inputRange;
}

// The channel range of records that carry it as first and last channel.
void TakeRange(const BoardContext& board, std::int32_t& first, std::int32_t& last, Acquisition& acquisition)
{
    // Both ends are clamped and written back: first 5 and last 2 on four channels give first 3,
    // last 3 and one channel.
    first = Clamp(first, 0, board.channels - 1);
    last = Clamp(last, first, board.channels - 1);
    acquisition.channelRange = true;
    acquisition.firstChannel = first;
    acquisition.channelCount = last - first + 1;
}

// Offsets, gains and coupling of channels 0 and 1 in records 21 and 5.
void TakeTwoChannels(const BoardContext& board, std::int32_t& offset0, std::int32_t& offset1, std::int32_t& gain0,
                     std::int32_t& gain1, std::int32_t flags, Acquisition& acquisition)
{
    const Preset& preset = *board.preset;
    const bool fiftyOhm = board.impedance == 1;
    offset0 = Clamp(offset0, -128, 127);
    offset1 = Clamp(offset1, -128, 127);
    gain0 = CorrectGain(preset, fiftyOhm, gain0);
    gain1 = CorrectGain(preset, fiftyOhm, gain1);
    const std::int32_t offsets[2] = {offset0, offset1};
    const std::int32_t gains[2] = {gain0, gain1};
    const bool ac[2] = {(flags & ADC_RECFLAG_AC_CHANNEL0) != 0, (flags & ADC_RECFLAG_AC_CHANNEL1) != 0};
    // Only front ends that exist get values; a one-channel board clamps channel 1's fields but
    // does not use them.
    for (int channel = 0; channel < std::min(2, board.channels); ++channel) {
        ChannelFrontEnd& frontEnd = acquisition.frontEnds[channel];
        frontEnd.gain = gains[channel];
        frontEnd.offsetVolts = OffsetVolts(offsets[channel], frontEnd.range, frontEnd.gain);
        frontEnd.acCoupled = ac[channel];
    }
}

void TakeTwoChannelTrigger(const BoardContext& board, std::int32_t mode, std::int32_t flags, std::int32_t& level,
                           int extSyncGain, Acquisition& acquisition)
{
    const bool allChannels = AllChannelsForm(board);
    // All-channels boards take an unsigned level centred on 128, other boards a signed one. The
    // clamped level is written back even when no trigger follows.
    level = allChannels ? Clamp(level, 0, 255) : Clamp(level, -128, 127);
    // A trigger needs the sync mode bit and a hardware trigger bit in either word; otherwise it
    // stays off, as Defaults left it.
    if (!(mode & ADC_MODE_SYNC) || !HasHardwareTrigger(board))
        return;
    acquisition.triggerOn = true;
    // Source priority: the external input first, then the range's first channel on all-channels
    // boards, then channel 1 if flagged and present, else channel 0.
    if (flags & ADC_RECFLAG_SYNC_EXTERNAL)
        acquisition.triggerChannel = kExternalTrigger;
    else if (allChannels)
        acquisition.triggerChannel = acquisition.firstChannel;
    else
        acquisition.triggerChannel = (flags & ADC_RECFLAG_SYNC_CHANNEL1) && board.channels > 1 ? 1 : 0;
    acquisition.rising = (flags & ADC_RECFLAG_SYNC_RISING) != 0;
    // Level 192 on an all-channels board becomes 64 before the conversion to volts.
    acquisition.triggerVolts =
        LevelVolts(acquisition, allChannels ? level - 128 : level, ExternalRange(*board.preset), extSyncGain);
}

int Check25(const BoardContext& board, AdcParamRecord25& r, Acquisition& acquisition)
{
    const Preset& preset = *board.preset;
    // The low 16 bits hold 1, 2 or 4 physical channels per logical one. Any other value, or a
    // group wider than the board, falls back to 1.
    int group = r.grouping & 0xFFFF;
    if ((group != 1 && group != 2 && group != 4) || group > board.channels)
        group = 1;
    const int logical = board.channels / group;
    // The high 16 bits pick which physical channel of each group is used: one bit per logical
    // channel at group 2, two bits at group 4. Other bits are cleared, and the cleaned word is
    // written back.
    std::uint32_t selection = static_cast<std::uint32_t>(r.grouping) >> 16;
    if (group == 1)
        selection = 0;
    if (group == 2)
        selection &= (1u << logical) - 1;
    if (group == 4)
        selection &= (1u << (2 * logical)) - 1;
    r.grouping = static_cast<std::int32_t>(group | (selection << 16));
    r.rate = CorrectRate(preset, r.rate);
    r.samples = CorrectSize(preset, r.samples);
    r.prehistory = CorrectPrehistory(preset, r.prehistory, r.samples);
    r.syncDelay = CorrectDelay(board, r.syncDelay);
    const bool external = static_cast<std::uint32_t>(r.syncSource) == ADC_SYNCSOURCE_EXTERNAL;
    const bool none = static_cast<std::uint32_t>(r.syncSource) == ADC_SYNCSOURCE_NONE;
    // The external and none codes pass as they are; any other source outside the logical channels
    // becomes 0.
    if (!external && !none && (r.syncSource < 0 || r.syncSource >= logical))
        r.syncSource = 0;
    r.syncLevel = ClampVolts(r.syncLevel, external ? ExternalRange(preset) : preset.inputRange);
    r.extSyncGain = CorrectSyncGain(preset, (r.syncFlags & ADC_SYNCFLAG_SYNC_INPUT1) != 0, r.extSyncGain);

    acquisition.frames = r.samples;
    // The frame rate is the corrected rate times the group: 1 MHz with group 2 gives 2e6 frames
    // per second.
    acquisition.frameRate = static_cast<double>(r.rate) * group;
    acquisition.groupMode = group;
    acquisition.selection = selection;
    acquisition.logicalChannels = logical;
    for (int i = 0; i < logical; ++i) {
        // Each per-channel array may be null. The channel is then not in use and takes the board's
        // impedance, DC coupling, gain 1 corrected for its impedance, and no offset.
        acquisition.inUse[i] = r.channelFlags && r.channelFlags[i] != 0;
        ChannelFrontEnd& frontEnd = acquisition.frontEnds[acquisition.PhysicalChannel(i)];
        frontEnd.fiftyOhm = r.inputImpedance ? r.inputImpedance[i] == 1 : board.impedance == 1;
        frontEnd.acCoupled = r.inputCoupling && r.inputCoupling[i] == 1;
        // Gain correction follows the channel's own impedance: on A a requested 10 stays 10 at 1
        // MOhm but becomes 5 at 50 Ohm.
        frontEnd.gain = CorrectGain(preset, frontEnd.fiftyOhm, r.gains ? r.gains[i] : 1);
        frontEnd.offsetVolts = r.offsets ? ClampVolts(r.offsets[i], preset.inputRange) : 0.0;
    }
    acquisition.prehistory = r.prehistory;
    // Source none gives no trigger even in sync mode.
    if ((r.mode & ADC_MODE_SYNC) && HasHardwareTrigger(board) && !none) {
        acquisition.triggerOn = true;
        acquisition.triggerChannel = external ? kExternalTrigger : acquisition.PhysicalChannel(r.syncSource);
        acquisition.rising = (r.syncFlags & ADC_SYNCFLAG_RISING) != 0;
        acquisition.triggerVolts = r.syncLevel;
    }
    return 1;
}

int Check21(const BoardContext& board, AdcParamRecord21& r, Acquisition& acquisition)
{
    const Preset& preset = *board.preset;
    r.rate = CorrectRate(preset, r.rate);
    // Multi-packet records snap to the preset's packet list when it has one; otherwise the size
    // becomes a multiple of 16.
    if (r.packetCount > 1 && !preset.packetSizes.empty())
        r.packetSize = NearestInList(preset.packetSizes, r.packetSize);
    else
        r.packetSize = SizeInSixteens(r.packetSize, preset.maxBlock);
    // Packet size is at least 16 here, so the division is defined. On B, size 1000 with 100
    // packets becomes 1024 with 64, a 65536-sample block.
    r.packetCount = Clamp(r.packetCount, 1, std::max(1, preset.maxBlock / r.packetSize));
    r.prehistory = CorrectPrehistory(preset, r.prehistory, r.packetSize);
    r.syncDelay = CorrectDelay(board, r.syncDelay);
    r.extSyncGain = CorrectSyncGain(preset, false, r.extSyncGain);
    const int samples = r.packetSize * r.packetCount;
    if (AllChannelsForm(board)) {
        // In the all-channels form gain0 and gain1 carry the first and last channel. The block's
        // samples and the rate are then split over that range.
        TakeRange(board, r.gain0, r.gain1, acquisition);
        // For example, 10000 samples over 4 channels give 2500 frames.
        acquisition.frames = std::max(1, samples / acquisition.channelCount);
        acquisition.frameRate = static_cast<double>(r.rate) / acquisition.channelCount;
    } else {
        TakeTwoChannels(board, r.offset0, r.offset1, r.gain0, r.gain1, r.flags, acquisition);
        acquisition.frames = samples;
        acquisition.frameRate = r.rate;
    }
    acquisition.prehistory = r.prehistory;
    TakeTwoChannelTrigger(board, r.mode, r.flags, r.syncLevel, r.extSyncGain, acquisition);
    return 1;
}

int Check5(const BoardContext& board, AdcParamRecord5& r, Acquisition& acquisition)
{
    const Preset& preset = *board.preset;
    r.rate = CorrectRate(preset, r.rate);
    if (AllChannelsForm(board)) {
        TakeRange(board, r.gain0, r.gain1, acquisition);
        const int count = acquisition.channelCount;
        // Samples become a multiple of 16 per channel, and the total is rewritten. On C, 10000
        // samples over 4 channels give 2496 frames and 9984 samples.
        acquisition.frames = SizeInSixteens(r.samples / count, preset.maxBlock / count);
        r.samples = acquisition.frames * count;
        acquisition.frameRate = static_cast<double>(r.rate) / count;
    } else {
        r.samples = CorrectSize(preset, r.samples);
        TakeTwoChannels(board, r.offset0, r.offset1, r.gain0, r.gain1, r.flags, acquisition);
        acquisition.frames = r.samples;
        acquisition.frameRate = r.rate;
    }
    // Prehistory is limited by the frames per channel worked out above in either form.
    r.prehistory = CorrectPrehistory(preset, r.prehistory, acquisition.frames);
    acquisition.prehistory = r.prehistory;
    // Record 5 has no external sync gain, so the external level is converted at gain 1.
    TakeTwoChannelTrigger(board, r.mode, r.flags, r.syncLevel, 1, acquisition);
    return 1;
}

// Channel range and block of the plain records 1 and 2; samples count all channels.
void TakePlainBlock(const BoardContext& board, std::int32_t notify, std::int32_t& first, std::int32_t& count,
                    std::int32_t& samples, std::int32_t gain, Acquisition& acquisition)
{
    first = Clamp(first, 0, board.channels - 1);
    // The count is limited to the channels from first on: first 4 with count 20 on 16 channels
    // gives 12.
    count = Clamp(count, 1, board.channels - first);
    acquisition.channelRange = true;
    acquisition.firstChannel = first;
    acquisition.channelCount = count;
    // Only the order field of caps decides whether the range is delivered last channel first.
    acquisition.reversed = (board.caps & ADCCAP_ORDER_MASK) == ADCCAP_ORDER_REVERSED;
    // On E, 10000 samples over 12 channels is 833 per channel, rounded down to 832, so samples is
    // rewritten as 9984.
    acquisition.frames = SizeInSixteens(samples / count, board.preset->maxBlock / count);
    samples = acquisition.frames * count;
    for (ChannelFrontEnd& frontEnd : acquisition.frontEnds)
        frontEnd.gain = gain;
    acquisition.notifyAllowed = notify == ADC_NOTIFY_MESSAGE;
}

int Check1(const BoardContext& board, AdcParamRecord1& r, Acquisition& acquisition)
{
    const Preset& preset = *board.preset;
    r.gain = CorrectGain(preset, false, r.gain);
    TakePlainBlock(board, r.notify, r.firstChannel, r.channelCount, r.samples, r.gain, acquisition);
    const int count = r.channelCount;
    const bool burst = r.burstOn != 0;
    // In burst mode, or when the board rates per channel, the requested rate is per channel. It is
    // multiplied by the count before correction and divided back afterwards.
    const bool perChannel = burst || (board.extWord & ADCEXT_RATE_PER_CHANNEL);
    const float aggregate = CorrectRate(preset, perChannel ? r.rate * count : r.rate);
    // On E with 4 channels and burst on, 10 kHz asks for 40 kHz, which a divider of 100 on the 4
    // MHz clock gives exactly, so rate stays 10000.
    r.rate = perChannel ? aggregate / count : aggregate;
    r.burstOn = burst ? 1 : 0;
    r.burstMarker = burst ? 0 : -1;
    if (burst) {
        const float fastest = preset.rateMax;
        // The burst rate lies between the aggregate (or rateMax if that is lower) and rateMax;
        // non-finite values take rateMax.
        r.burstRate =
            std::isfinite(r.burstRate) ? std::clamp(r.burstRate, std::min(aggregate, fastest), fastest) : fastest;
    } else {
        r.burstRate = 0.0f;
    }
    // Without burst, the aggregate rate is shared over the channels.
    acquisition.frameRate = burst ? r.rate : static_cast<double>(aggregate) / count;
    return 1;
}

int Check2(const BoardContext& board, AdcParamRecord2& r, Acquisition& acquisition)
{
    const Preset& preset = *board.preset;
    r.gain = CorrectGain(preset, false, r.gain);
    TakePlainBlock(board, r.notify, r.firstChannel, r.channelCount, r.samples, r.gain, acquisition);
    // divider2 is only clamped and takes no part in the frame rate below.
    r.divider0 = Clamp(r.divider0, 2, 65535);
    r.divider1 = Clamp(r.divider1, 2, 65535);
    r.divider2 = Clamp(r.divider2, 2, 65535);
    const double clock = preset.clockHz;
    // When the first two dividers give more than rateMax, divider1 is raised. On D, dividers 2 and
    // 2 give 2.5 MHz, so divider1 becomes 10 and the rate 500 kHz.
    if (clock / (double(r.divider0) * r.divider1) > preset.rateMax)
        r.divider1 = Clamp(static_cast<int>(std::ceil(clock / (double(r.divider0) * preset.rateMax))), 2, 65535);
    // The frame rate is the clock over both dividers, shared over the channel range.
    acquisition.frameRate = clock / (double(r.divider0) * r.divider1) / r.channelCount;
    return 1;
}

int Check4(const BoardContext& board, AdcParamRecord4& r, const Acquisition* previous, Acquisition& acquisition)
{
    const Preset& preset = *board.preset;
    r.channelCount = Clamp(r.channelCount, 0, kMaxChannels);
    r.syncLevel0 = Clamp(r.syncLevel0, -128, 127);
    r.syncLevel1 = Clamp(r.syncLevel1, -128, 127);
    // With a previous acquisition, record 4 starts from it, so block, rate and channels carry over
    // and only gains, coupling and trigger change below.
    if (previous)
        acquisition = *previous;
    if (r.gains && r.channels) {
        for (int i = 0; i < r.channelCount; ++i) {
            const int channel = r.channels[i];
            // Listed channels outside the board are skipped.
            if (channel >= 0 && channel < board.channels)
                acquisition.frontEnds[channel].gain = CorrectGain(preset, false, r.gains[i]);
        }
    }
    // Coupling of channels 0 and 1 is set from the flags whether or not a trigger follows.
    acquisition.frontEnds[0].acCoupled = (r.flags & ADC_REC4_AC_CHANNEL0) != 0;
    acquisition.frontEnds[1].acCoupled = (r.flags & ADC_REC4_AC_CHANNEL1) != 0;
    const int sources = r.flags & (ADC_REC4_SYNC_CHANNEL0 | ADC_REC4_SYNC_CHANNEL1 | ADC_REC4_SYNC_EXTERNAL);
    acquisition.triggerOn = sources != 0 && HasHardwareTrigger(board);
    // Without a source flag or a hardware trigger, the trigger is switched off and the other
    // trigger fields stay as copied.
    if (!acquisition.triggerOn)
        return 1;
    int level = r.syncLevel0;
    // When several flags are set, channel 0 beats channel 1, which beats the external input. Each
    // channel uses its own level field.
    if (r.flags & ADC_REC4_SYNC_CHANNEL0) {
        acquisition.triggerChannel = 0;
    } else if (r.flags & ADC_REC4_SYNC_CHANNEL1) {
        // A single-channel board uses channel 0 for channel 1's flag.
        acquisition.triggerChannel = std::min(1, board.channels - 1);
        level = r.syncLevel1;
    } else {
        acquisition.triggerChannel = kExternalTrigger;
    }
    acquisition.rising = (r.flags & ADC_REC4_FALLING) == 0;
    // A record-4 trigger clears any prehistory carried over from the earlier record.
    acquisition.prehistory = 0;
    acquisition.triggerVolts = LevelVolts(acquisition, level, ExternalRange(preset), 1.0);
    return 1;
}

}  // namespace

int Acquisition::PhysicalChannel(int logical) const
{
    // On 8 channels with group 4 and selection 0b1001, logical 0 maps to physical 1 and logical 1
    // to physical 6.
    if (groupMode == 2)
        return 2 * logical + static_cast<int>((selection >> logical) & 1u);
    if (groupMode == 4)
        return 4 * logical + static_cast<int>((selection >> (2 * logical)) & 3u);
    return logical;
}

std::vector<int> DeliveredChannels(const Acquisition& acquisition, int readFlags, int channelsInUse)
{
    std::vector<int> channels;
    // The range form ignores both the read flags and the channels in use.
    if (acquisition.channelRange) {
        for (int i = 0; i < acquisition.channelCount; ++i)
            channels.push_back(acquisition.firstChannel + i);
        if (acquisition.reversed)
            std::reverse(channels.begin(), channels.end());
        return channels;
    }
    std::vector<int> logical;
    for (int i = 0; i < acquisition.logicalChannels; ++i)
        if (acquisition.inUse[i])
            logical.push_back(i);
    // With nothing flagged, the first channelsInUse logical channels are delivered: at least one
    // and at most all.
    if (logical.empty())
        for (int i = 0; i < Clamp(channelsInUse, 1, acquisition.logicalChannels); ++i)
            logical.push_back(i);
    // A channel-0 read delivers logical channel 0 alone.
    if (readFlags == ADC_READ_CHANNEL_0)
        logical = {0};
    if (readFlags == ADC_READ_CHANNEL_N) {
        const int fallback = acquisition.logicalChannels > 1 ? 1 : 0;
        // Delivers the first channel in use unless that is 0, in which case it delivers channel 1,
        // or 0 on a board with one logical channel. In-use channels {0, 2} give 1.
        logical = {logical.front() != 0 ? logical.front() : fallback};
    }
    for (int channel : logical)
        channels.push_back(acquisition.PhysicalChannel(channel));
    return channels;
}

std::vector<int> AcquiredChannels(const Acquisition& acquisition)
{
    if (acquisition.channelRange)
        return DeliveredChannels(acquisition, ADC_READ_PLAIN, 1);
    // With nothing flagged, the count of channels in use given later can reach every logical
    // channel, so all of them are acquired.
    const bool flagged = std::any_of(acquisition.inUse.begin(), acquisition.inUse.begin() + acquisition.logicalChannels,
                                     [](bool inUse) { return inUse; });
    std::vector<int> channels;
    // Logical channels 0 and 1 are what the single-channel reads fall back on.
    for (int i = 0; i < acquisition.logicalChannels; ++i)
        if (!flagged || acquisition.inUse[i] || i < 2)
            channels.push_back(acquisition.PhysicalChannel(i));
    return channels;
}

int RecordSize(int type)
{
    switch (type) {
    case ADC_RECORD_TYPE25: return sizeof(AdcParamRecord25);
    case ADC_RECORD_TYPE21: return sizeof(AdcParamRecord21);
    case ADC_RECORD_TYPE5: return sizeof(AdcParamRecord5);
    case ADC_RECORD_TYPE2: return sizeof(AdcParamRecord2);
    case ADC_RECORD_TYPE1: return sizeof(AdcParamRecord1);
    case ADC_RECORD_TYPE4: return sizeof(AdcParamRecord4);
    // Unknown types give size 0.
    default: return 0;
    }
}

int NearestInList(std::span<const int> list, int value)
{
    if (list.empty())
        return value;
    int best = list.front();
    for (int entry : list)
        if (std::llabs(static_cast<long long>(entry) - value) < std::llabs(static_cast<long long>(best) - value))
            best = entry;
    return best;
}

float CorrectRate(const Preset& preset, float rate)
{
    if (!std::isfinite(rate) || rate <= 0)
        rate = preset.rateMin;
    if (!preset.rateList.empty()) {
        float best = preset.rateList.front();
        // Ties keep the earlier, higher entry: 750 kHz on A lies halfway between 1 MHz and 500 kHz
        // and gets 1 MHz.
        for (float entry : preset.rateList)
            if (std::fabs(entry - rate) < std::fabs(best - rate))
                best = entry;
        return best;
    }
    const double wanted = std::clamp(static_cast<double>(rate), double(preset.rateMin), double(preset.rateMax));
    if (preset.clockHz <= 0)
        return static_cast<float>(wanted);
    // The divider is rounded to nearest. Rounding down can step over rateMax, so one more step is
    // taken then. On D, 480 kHz from 10 MHz gives divider 21 and about 476190 Hz.
    double divider = std::max(1.0, std::round(preset.clockHz / wanted));
    if (preset.clockHz / divider > preset.rateMax)
        divider += 1.0;
    return static_cast<float>(preset.clockHz / divider);
}

int CheckRecord(const BoardContext& board, AdcParamRecord& record, const Acquisition* previous, Acquisition& result)
{
    const int type = record.header.type;
    // The type must be one this preset accepts, and the header size must equal that record type's
    // size.
    if (!AcceptsRecord(*board.preset, type) || record.header.size != RecordSize(type))
        return kRecordRefused;
    // The result restarts from Defaults on every check, so nothing from an earlier record survives
    // unless record 4 copies previous.
    result = Defaults(board);
    result.recordType = type;
    // Each CheckN corrects the record in place, so the caller sees the adjusted values; every
    // accepted record returns 1.
    switch (type) {
    case ADC_RECORD_TYPE25: return Check25(board, record.type25, result);
    case ADC_RECORD_TYPE21: return Check21(board, record.type21, result);
    case ADC_RECORD_TYPE5: return Check5(board, record.type5, result);
    case ADC_RECORD_TYPE2: return Check2(board, record.type2, result);
    case ADC_RECORD_TYPE1: return Check1(board, record.type1, result);
    case ADC_RECORD_TYPE4: return Check4(board, record.type4, previous, result);
    default: return kRecordRefused;
    }
}

}  // namespace boards
