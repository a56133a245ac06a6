/*
 * Resolves a loaded configuration against the board that the records describe.
 * ReadConfigurationStage reads one stage's keys through the key table. The Appearance stage first
 * clears state.Requested and snapshots the gains and channels in force. The Take and Requested
 * functions then turn what the file asked for into slider positions, list indices and record
 * values, checking each against the board's lists. Several of them return an optional or a flag
 * telling whether anything was asked for or taken.
 */
#include "engine/ConfigLoad.h"

#include "engine/ConfigKeys.h"
#include "engine/ConfigReader.h"
#include "engine/ParameterRecords.h"
#include "engine/Parameters.h"
#include "engine/Trace.h"
#include "engine/state/MainWindowState.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// A null list counts as holding nothing, so callers pass board lists without checking them first.
// The first matching index is returned.
int FindEntry(const int* list, int count, int value)
{
    if (!list)
        return -1;
    for (int i = 0; i < count; ++i)
        if (list[i] == value)
            return i;
    return -1;
}

// The entry asked for selects its index in the board's list; a value the list does not hold
// changes nothing.
void TakeListed(const std::optional<int>& asked, const int* list, int count, int& chosen, const char* trace)
{
    if (!asked)
        return;
    if (const int at = FindEntry(list, count, *asked); at >= 0) {
        chosen = at;
        TraceLine(trace);
    }
}

// Each channel's gain (or the one gain) where the board's gain list holds it, else the list's
// first gain (1 without a list).
void TakeStoredGains(MainWindowState& state, const std::array<int, MAX_CHANNELS>& stored)
{
    // The count is clamped to kMaxListEntries and is 0 without a list, in which case listedGain
    // gives 1. A gain that is not found falls to index 0 through max(-1, 0): with the list
    // {1,2,4,8}, a stored 3 gives 1.
    const int gains = state.GainList ? std::clamp(state.GainCount, 0, kMaxListEntries) : 0;
    const auto listedGain = [&state, gains](int gain) {
        return gains > 0 ? state.GainList[std::max(FindEntry(state.GainList, gains, gain), 0)] : 1;
    };
    // Per-channel gains are replaced only while the list has entries. When neither gain control is
    // shown, nothing changes.
    if (state.GainsPerChannelShown) {
        if (gains > 0)
            for (int i = 0; i < std::min(state.ChannelGains.count, MAX_CHANNELS); ++i)
                state.ChannelGains[i] = listedGain(stored[static_cast<std::size_t>(i)]);
    } else if (state.GainChoiceShown) {
        state.Gain = listedGain(stored[0]);
    }
}

}  // namespace

void ReadConfigurationStage(ConfigReader& in, MainWindowState& state, LoadStage stage)
{
    // Only this first stage clears the requests and takes the snapshots, so the Settings stage can
    // fall back to them after the board's set-up has rebuilt its lists.
    if (stage == LoadStage::Appearance) {
        state.Requested = {};
        state.GainsBeforeLoad = GainsInForce(state);
        state.ChannelsBeforeLoad = ChannelsInForce(state);
    }
    int count = 0;
    const ConfigKeyEntry* keys = ConfigKeys(&count);
    for (int i = 0; i < count; ++i)
        if (keys[i].role.stage == stage)
            in.Load(keys[i].number, state);
}

std::optional<int> RequestedLanguage(const MainWindowState& state)
{
    if (!state.Requested.Language)
        return std::nullopt;
    const int asked = *state.Requested.Language;
    // Any value other than 0 or 1 keeps the language in force. Without a Cyrillic charset the
    // result is 0 whatever was asked: asked 1 gives 0.
    const int language = asked == 0 || asked == 1 ? asked : state.Language;
    return state.CyrillicCharset ? language : 0;
}

void TakeRequestedResources(MainWindowState& state)
{
    const ConfigRequest& asked = state.Requested;
    TakeListed(asked.BaseAddress, state.BaseList, state.BaseCount, state.ChosenBaseIndex, "\r\nBase address found");
    // With the list's closing "no interrupt" entry, beyond IrqCount.
    TakeListed(asked.Irq, state.IrqList, state.IrqCount + 1, state.ChosenIrqIndex, "\r\nIRQ found");
    TakeListed(asked.Drq, state.DrqList, state.DrqCount, state.ChosenDrqIndex, "\r\nDRQ found");
}

std::optional<int> RequestedDeviceIndex(const MainWindowState& state)
{
    if (!state.Requested.Device)
        return std::nullopt;
    const int listed = std::clamp(state.DeviceCount, 0, MAX_DEVICES);
    // The names are compared exactly against the first DeviceCount entries, clamped to
    // MAX_DEVICES, and the first match wins.
    for (int i = 0; i < listed; ++i)
        if (state.DeviceNames[i] == *state.Requested.Device)
            return i;
    return std::nullopt;
}

std::optional<int> RequestedImpedanceChange(const MainWindowState& state)
{
    const std::optional<int>& asked = state.Requested.Impedance;
    // A differing default or a differing channel 0 is enough. For example, asked 50 with a default
    // of 50 and channel 0 at 1000 returns 50.
    if (asked && (*asked != state.DefaultImpedance || *asked != state.InputImpedance[0]))
        return asked;
    return std::nullopt;
}

void TakeRequestedInputMode(MainWindowState& state)
{
    // Each option is set only when the file holds it, and it ends off on a board that does not
    // offer it, even if it was asked on.
    if (state.Requested.ExternalStart)
        state.ExternalStart = *state.Requested.ExternalStart && state.ExternalStartOffered;
    if (state.Requested.BurstMode)
        state.PackMode = *state.Requested.BurstMode && state.BurstModeOffered;
}

std::optional<ListedRange> TakeRequestedRange(MainWindowState& state)
{
    if (!state.Requested.Range)
        return std::nullopt;
    return TakeInputRange(state, *state.Requested.Range);
}

float TakeRequestedRate(MainWindowState& state)
{
    // RateMode returns to 1 on every call, asked or not, so a doubled rate from an earlier load is
    // cleared.
    state.RateMode = 1;
    if (!state.Requested.SamplingRate)
        return 0;
    const float rate = *state.Requested.SamplingRate;
    // The configuration's rate rules over one typed before.
    state.TypedRate = 0.0f;
    // Without a usable list, the rate is handed back to be passed to TakeHeldRate once the
    // slider's range is known, and the rate fields keep their values.
    if (!state.RateList || state.RateCount < 1)
        return rate;
    const ListedRate listed = RateInDriverList(state, rate);
    // The slider position and both rate fields take the listed rate, not the one asked for: 1030
    // against a listed 1000 becomes 1000.
    state.RateMode = listed.mode;
    state.RateSliderPosition = listed.position;
    state.SamplingRate = listed.rate;
    state.ResultingSampRate = listed.rate;
    return 0;
}

void TakeHeldRate(MainWindowState& state, float rate, int channels)
{
    // The value is kept within the slider's bounds and the cast truncates it, so 12.7 kHz gives
    // 12.
    const auto slider = [&state](float kHz) {
        const float within =
            std::clamp(kHz, static_cast<float>(state.RateSliderMin), static_cast<float>(state.RateSliderMax));
        return static_cast<int>(within);
    };
    float asked = rate;
    if (state.DeviceMode == 1) {
        state.RateSliderPosition = slider(rate / 1000);
        // A rate of 12500 with the slider at 12 leaves 500 Hz, which is not over 1001, so the rate
        // stands. A rate of 14000 with the slider capped at 12 leaves 2000 and is cut to 12000.
        if (rate - 1000.0f * state.RateSliderPosition > 1001)
            asked = rate = 1000.0f * state.RateSliderPosition;
    } else {
        // A plain board is asked each channel's rate; its record's rate may count all of them.
        if (RateCountsAllChannels(state))
            asked = rate / static_cast<float>(channels > 0 ? channels : 1);
        state.RateSliderPosition = slider(asked / 1000);
    }
    // The slider counts whole kHz: a rate between them is asked for as a typed one, so that the
    // board is asked for the rate saved and not the slider's.
    if (asked != 1000.0f * static_cast<float>(state.RateSliderPosition))
        state.TypedRate = asked;
    state.SamplingRate = rate;
    state.ResultingSampRate = asked;
}

bool TakeRequestedBlockSize(MainWindowState& state)
{
    if (!state.Requested.BlockSize)
        return false;
    const int size = *state.Requested.BlockSize;
    // With a list, the size snaps to a listed one: asked 1000 from {256, 512, 1024}, it takes
    // index 2 and the size 1024.
    if (state.SizeList && state.SizeCount > 0) {
        const int index = SizeInDriverList(state, size);
        state.SizeSliderPosition = index;
        state.BlockSize = state.AppliedBlockSize = state.SizeList[index];
    } else {
        state.SizeSliderPosition = size;
        state.BlockSize = state.AppliedBlockSize = size;
    }
    return true;
}

bool TakeRequestedChannels(MainWindowState& state, int listedChannels)
{
    const ConfigRequest& asked = state.Requested;
    if (listedChannels < 1 || !asked.FirstChannel || !asked.ChannelsNumber)
        return false;
    // The count is limited to the channels left after the first: with 8 listed, first 6 and count
    // 5 become 6 and 2.
    const int first = std::clamp(*asked.FirstChannel, 0, listedChannels - 1);
    const int count = std::clamp(*asked.ChannelsNumber, 1, listedChannels - first);
    state.FirstChannel = state.AppliedFirstChannel = first;
    state.ChannelsRequested = state.ChannelCount = count;
    state.FromChannel = first;
    state.ToChannel = first + count - 1;
    return true;
}

bool TakeRequestedGain(MainWindowState& state)
{
    // A gain missing from the board's list is refused, and Gain and AppliedGain keep their values.
    if (!state.Requested.Gain || GainListIndex(state, *state.Requested.Gain) < 0)
        return false;
    state.Gain = state.AppliedGain = *state.Requested.Gain;
    return true;
}

int GainListIndex(const DeviceDescription& device, int gain)
{
    return FindEntry(device.GainList, std::clamp(device.GainCount, 0, kMaxListEntries), gain);
}

bool TakeStoredGainsAndChannels(MainWindowState& state)
{
    const ConfigRequest& asked = state.Requested;
    // Whether the Gain key was taken decides the fallback. The gains in force at the start of the
    // load come back when per-channel gains are shown or the Gain key was refused, so an accepted
    // Gain key is not overwritten.
    const bool gainTaken = asked.Gain && GainListIndex(state, *asked.Gain) >= 0;
    if (asked.StoredGains)
        TakeStoredGains(state, *asked.StoredGains);
    else if (state.GainsPerChannelShown || !gainTaken)
        TakeStoredGains(state, state.GainsBeforeLoad);
    // Without the Channel key the channels in force stand: FirstChannel and ChannelsNumber hold
    // the channels the block is read over, on an extended board from channel 0, not those shown.
    const std::array<int, 3> channels = asked.StoredChannels.value_or(state.ChannelsBeforeLoad);
    const int listed = state.ChannelListLength;
    const auto listedChannel = [listed](int channel) { return channel >= 0 && channel < listed ? channel : 0; };
    state.FromChannel = listedChannel(channels[0]);
    state.ToChannel = listedChannel(channels[1]);
    const int viewed = channels[2];
    // ViewChannel is stored one higher, with 0 meaning all channels: a stored -1, or a channel
    // outside the list, gives 0, and a stored 2 gives 3.
    state.ViewChannel = viewed >= 0 && viewed < listed ? viewed + 1 : 0;
    const bool otherRange =
        state.FromChannel != state.FirstChannel || state.ToChannel - state.FromChannel + 1 != state.ChannelsRequested;
    return otherRange && state.DeviceMode == 1 && AllChannelsForm(state);
}

bool TakeRequestedSynchronization(MainWindowState& state)
{
    if (!state.Requested.Synchronization)
        return false;
    const int sync = *state.Requested.Synchronization;
    // 0 turns the trigger off but keeps the edge in force. 1 selects rising, and any other nonzero
    // value selects falling.
    if (sync != 0)
        state.SyncRising = sync == 1;
    state.SyncOn = sync != 0;
    return true;
}

std::optional<int> TakeRequestedSyncSource(MainWindowState& state)
{
    if (!state.Requested.SyncSource)
        return std::nullopt;
    // The records serve as both the device and the trigger, so SyncChannel is set in the same
    // state. SyncSourceIndex keeps its value when there is no choice.
    const std::optional<int> choice = TakeSyncSource(state, state, *state.Requested.SyncSource);
    if (choice)
        state.SyncSourceIndex = *choice;
    return choice;
}

bool TakeRequestedTimerRate(MainWindowState& state)
{
    if (state.Requested.TimerRate)
        state.ResultingSampRate = *state.Requested.TimerRate;
    // The timer box follows UseTimerRecord whether or not the file held a rate.
    state.UseTimerSettings = state.UseTimerRecord;
    return state.Requested.TimerRate.has_value();
}

void KeepSyncLevelInRange(MainWindowState& state)
{
    // The software trigger uses the SyncLevel range and a board trigger uses the BoardLevel range.
    // A level outside the range is clamped to the nearer end.
    const ConfigRange& range = state.SoftSync ? key_range::SyncLevel : key_range::BoardLevel;
    state.SyncLevel = std::clamp(state.SyncLevel, range.Min(), range.Max());
}

int RequestedPacketSizeIndex(const MainWindowState& state, int inForce)
{
    const int index = state.Requested.PacketSizeIndex.value_or(inForce);
    // An index of -1, stored or in force, is taken as the first entry.
    return index != -1 ? index : 0;
}

int RequestedPacketNumber(const MainWindowState& state, int inForce)
{
    return state.Requested.PacketNumber.value_or(inForce);
}
