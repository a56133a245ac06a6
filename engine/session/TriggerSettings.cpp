// The hardware trigger's settings on the Sync page: the source, the frequency switch, the
// coupling and the external trigger's input, and the level, prehistory and delay as typed.
// A change the board must take again sets ReinitRequired (initialise again) or ReapplyPending
// (apply again), so that while running it reaches the board before the next block, and when
// stopped at the next start.
#include "engine/Capabilities.h"
#include "engine/ConfigKeys.h"
#include "engine/ConfigRanges.h"
#include "engine/TypedValues.h"
#include "engine/session/Session.h"
#include "quorvi/AdcParamCodes.h"

#include <algorithm>
#include <string>

namespace {

// Channels go in pairs, 2p and 2p+1, so the last pair index is half the channel count less one;
// with 16 channels, pairs run 0 to 7 and pair 7 covers InputOffset[14] and InputOffset[15].
constexpr int kMaxPair = MAX_CHANNELS / 2 - 1;

// Keeps a channel index inside the per-channel arrays, such as ChannelPrehistory, even when
// SyncChannel holds a value outside them.
int ClampedChannel(int channel)
{
    return std::clamp(channel, 0, MAX_CHANNELS - 1);
}


}  // namespace

void Session::TakeExtendedTriggerCaps(const std::uint8_t* ext)
{
    // Each time the board's capabilities are taken, the switch goes back to off, and the sync
    // input is held to the first or second input.
    State.FrequencySwitchOffered = (ExtendedWord(ext) & ADCEXT_FSW) != 0;
    State.FrequencySwitch = 0;
    State.SyncInputIndex = std::clamp(State.SyncInputIndex, 0, 1);
    // The delay goes in sixteenths only to a board that takes a delay and no hysteresis there.
    State.SyncDelayInSixteenths = !(ext[8] & 0x80) && (ext[9] & 0x80) ? 1 : 0;
    KeepInputFilterOffered(State);
}

void Session::FillSyncSourceList()
{
    // The source index is reset to the first item when it falls outside the new count, for example
    // when the board changed. ApplySyncSource then marks the board for initialising again.
    State.SyncSourceChoices = SyncSourceCount(State);
    if (State.SyncSourceIndex < 0 || State.SyncSourceIndex >= State.SyncSourceChoices)
        State.SyncSourceIndex = 0;
    ApplySyncSource();
}

void Session::SyncSourceChosen(int index)
{
    State.SyncSourceIndex = index;
    ApplySyncSource();
}

void Session::ApplySyncSource()
{
    // Nothing chosen counts as the first item, as the parameter records take it.
    const int source = std::max(State.SyncSourceIndex, 0);
    // Only a source below SyncInputCount names an input channel. With SyncInputCount 4, source 5
    // leaves SyncChannel as it was.
    if (source < State.SyncInputCount)
        State.SyncChannel = ClampedChannel(source);
    view_.ShowSyncPage();
    State.ReinitRequired = 1;
    ParametersChanged();
}

void Session::FrequencySwitchChosen(int item)
{
    State.FrequencySwitch = item;
    State.ReinitRequired = 1;
    ParametersChanged();
}

void Session::AcSyncChosen(bool ac)
{
    State.AcSync = ac ? 1 : 0;
    State.ReinitRequired = 1;
    ParametersChanged();
}

void Session::SyncInputChosen(int input)
{
    // AC coupling is read before it can be cleared. Only a change that actually drops AC coupling
    // needs the board initialised again; otherwise the change is only marked dirty.
    const bool wasAc = State.AcSync != 0;
    State.ParamsDirty = 1;
    State.SyncInputIndex = input;
    // Only the first sync input can be AC-coupled.
    if (input != 0)
        State.AcSync = 0;
    FillExtSyncGains(input);
    if (wasAc && input != 0) {
        State.ReinitRequired = 1;
        ParametersChanged();
    }
}

void Session::ExtSyncGainChosen(int index)
{
    State.ExtSyncGainIndex = index;
    ExtSyncParamChanged();
}

void Session::InputFilterChosen(int item)
{
    State.InputFilter = InputFilterOfItem(State.ExtCaps, item);
    ExtSyncParamChanged();
}

void Session::SyncHysteresisChosen(int index)
{
    State.SyncHysteresis = index;
    ExtSyncParamChanged();
}

// These external-sync choices need the record applied again, not a full initialisation.
void Session::ExtSyncParamChanged()
{
    State.ReapplyPending = 1;
    ParametersChanged();
}

// The delay is only stored as typed and parsed here; it is clamped and taken when
// TriggerValuesEntered runs.
void Session::SyncDelayTyped(const std::string& text)
{
    State.TypedSyncDelayText = text;
    State.TypedSyncDelay = TypedWholeNumber(text);
}

// Writes the values in force back into the edits, so after clamping they show what the board will
// get.
void Session::TypeTriggerValues()
{
    State.TypedSyncLevel = std::to_string(State.SyncLevel);
    State.TypedPrehistory = std::to_string(State.Prehistory);
    State.TypedSyncDelayText = std::to_string(State.SyncDelay);
    State.TypedSyncDelay = State.SyncDelay;
}

void Session::TriggerValuesEntered()
{
    const ConfigRange level = key_range::BoardLevel;
    // The pair is clamped first because the offsets below index the array by it.
    State.ChannelPair = std::clamp(State.ChannelPair, 0, kMaxPair);
    State.SyncLevel = std::clamp(LeadingInteger(State.TypedSyncLevel), level.Min(), level.Max());
    State.Prehistory = std::clamp(LeadingInteger(State.TypedPrehistory), 0, KeyRange(CfgPrehistory).Max());
    State.SyncDelay = std::clamp(LeadingInteger(State.TypedSyncDelayText), 0, SyncDelayLimit(State));
    for (int channel : {2 * State.ChannelPair, 2 * State.ChannelPair + 1})
        State.InputOffset[channel] = std::clamp(State.InputOffset[channel], level.Min(), level.Max());
    // The prehistory is remembered for the sync channel.
    State.ChannelPrehistory[ClampedChannel(State.SyncChannel)] = State.Prehistory;
    // Rewriting the edits here means a typed 99999 prehistory reads back as the clamped maximum.
    TypeTriggerValues();
    view_.ChannelPairChanged();
    State.ReinitRequired = 1;
    ApplySyncSource();
}

void Session::TriggerSliderMoved(TriggerValue value, int position)
{
    // Slider positions are taken without clamping; their ranges come from TriggerSliderRange.
    State.ChannelPair = std::clamp(State.ChannelPair, 0, kMaxPair);
    const int pair = State.ChannelPair;
    switch (value) {
    case TriggerValue::Level:
        State.SyncLevel = position;
        State.TypedSyncLevel = std::to_string(position);
        break;
    case TriggerValue::Prehistory:
        State.Prehistory = position;
        State.ChannelPrehistory[ClampedChannel(State.SyncChannel)] = position;
        State.TypedPrehistory = std::to_string(position);
        break;
    case TriggerValue::Delay:
        State.SyncDelay = position;
        State.TypedSyncDelayText = std::to_string(position);
        State.TypedSyncDelay = position;
        break;
    case TriggerValue::Offset0: State.InputOffset[2 * pair] = position; break;
    case TriggerValue::Offset1: State.InputOffset[2 * pair + 1] = position; break;
    }
    // An offset change redraws the channel pair; the other values redraw the Sync page.
    if (value == TriggerValue::Offset0 || value == TriggerValue::Offset1)
        view_.ChannelPairChanged();
    else
        view_.ShowSyncPage();
    State.ReinitRequired = 1;
    ParametersChanged();
}

int Session::TriggerValueInForce(TriggerValue value) const
{
    const int pair = std::clamp(State.ChannelPair, 0, kMaxPair);
    switch (value) {
    case TriggerValue::Prehistory: return State.Prehistory;
    case TriggerValue::Delay: return State.SyncDelay;
    case TriggerValue::Offset0: return State.InputOffset[2 * pair];
    case TriggerValue::Offset1: return State.InputOffset[2 * pair + 1];
    // Level and any other value fall back to SyncLevel.
    default: return State.SyncLevel;
    }
}

std::pair<int, int> Session::TriggerSliderRange(TriggerValue value) const
{
    constexpr int kPrehistorySteps = 15;
    switch (value) {
    case TriggerValue::Prehistory:
        // With the size slider at its minimum, the prehistory slider offers one step fewer: 0 to
        // 14 instead of 0 to 15.
        return {0, State.SizeSliderPosition == State.SizeSliderMin ? kPrehistorySteps - 1 : kPrehistorySteps};
    case TriggerValue::Delay: return {0, SyncDelayLimit(State)};
    default: return {key_range::BoardLevel.Min(), key_range::BoardLevel.Max()};
    }
}
