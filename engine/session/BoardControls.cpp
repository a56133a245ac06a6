// What the board offers read from its driver, and the controls rebuilt for it: its resource
// lists and input range, its channels, gains, rates and sizes, and the settings pages its
// capability words allow.
#include "engine/Capabilities.h"
#include "engine/ConfigKeys.h"
#include "engine/ToolBarSliders.h"
#include "engine/Trace.h"
#include "engine/session/Session.h"
#include "quorvi/AdcParamCodes.h"

#include <algorithm>

void Session::MakeInterfaces(int flags)
{
    State.RebuildingControls = 1;
    TraceScope trace("MakeInterfaces [%d]", flags);
    struct Guard {
        std::uint8_t& flag;
        ~Guard() { flag = 0; }
    } guard{State.RebuildingControls};

    if (flags & 1) {
        ForgetBoardDescription(State);
        view_.ClearDeviceLists();
        if (State.ADC)
            QueryDeviceLists();
    }
    if (flags & 2)
        RebuildAcquisitionControls();
    State.RebuildingControls = 0;
    AdaptSettingsToDevice();
}

void Session::QueryDeviceLists()
{
    const BoardResources resources = ReadBoardResources(State, State.ADC);
    // The driver's defaults are the resources chosen until the user or a configuration chooses.
    State.ChosenBaseIndex = resources.base.entries ? resources.base.defaultIndex : -1;
    State.ChosenIrqIndex = resources.irq.entries ? resources.irq.defaultIndex : -1;
    State.ChosenDrqIndex = resources.drq.entries ? resources.drq.defaultIndex : -1;
    view_.ShowBoardResources(resources);
    // The scale of the axis and of the read-outs follows the new board's range at once, not
    // only after its first gain change.
    const float range = ReadBoardCapabilities(State, State.ADC, kDroppedRange);
    State.ChosenRangeIndex = range != 0.0f ? ChooseInputRange(State, range, kDroppedRange).index : kDroppedRange;
    view_.ShowBoardRange(range);
    ReadInputKinds(State, State.ADC);
    view_.ShowInputKinds();
}

void Session::RebuildAcquisitionControls()
{
    State.ChannelListLength = 0;
    State.GainList = nullptr;
    State.GainCount = 0;
    State.GainListEnabled = 0;
    State.DeviceChannels = 1;
    view_.ClearAcquisitionControls();
    if (!State.ADC)
        return;

    ReadAcquisitionCapabilities(State, State.ADC);
    view_.ShowPacketLists();

    BuildChannelLists();
    State.PerChannelGains = (State.DeviceCaps & ADCCAP_PER_CHANNEL_GAINS) && State.DeviceChannels > 1;
    view_.EnableChannelLists();

    TakeGainChoice(ReadGainList(State, State.ADC));

    FillRateTrackBar();
    State.MaxBlockSize = ReadMaxBlockSize(State.ADC);
    FillSizeTrackBar();

    if (State.SyncOn)
        State.ReinitRequired = 1;
    Check(true);
    State.ChannelCount = 1;
    State.AppliedFirstChannel = 0;
    State.ActualRate = State.SamplingRate > 0.0f ? State.SamplingRate : 1000.0f;
    State.AppliedBlockSize = State.BlockSize > 0 ? State.BlockSize : 1024;
}

void Session::FillRateTrackBar()
{
    const RateLimits limits = State.RateList ? RateLimits{} : ReadRateLimits(State.ADC);
    TakeRateSliderRange(State, limits);
    view_.ShowRateSlider(State.RateList ? 1 : std::max(1, static_cast<int>(limits.highest * 0.1f + 0.5f)));
}

void Session::FillSizeTrackBar()
{
    ReadSizeList(State, State.ADC);
    TakeSizeSliderRange(State);
    view_.ShowSizeSlider();
}

int Session::BuildChannelLists()
{
    State.ChannelListLength = 0;
    const int listed = ReadChannelCount(State.ADC);
    if (listed > 0) {
        State.DeviceChannels = listed;
        State.ChannelListLength = listed;
        State.FirstChannel = std::clamp(State.FirstChannel, 0, listed - 1);
        State.ChannelsRequested = 1;
        State.FromChannel = State.ToChannel = State.FirstChannel;
        State.ViewChannel = 0;
    }
    State.ChannelPair = 0;
    view_.ShowBoardChannels(std::max(listed, 0));
    return listed > 0 ? listed : 1;
}

void Session::AdaptSettingsToDevice()
{
    view_.ShowBoardPagesReset();
    State.BurstModeOffered = 0;

    std::uint32_t caps = 0;
    const std::uint8_t* ext = nullptr;
    if (State.ADC && ReadCapabilityWords(State.ADC, caps, ext)) {
        TakeInputOffers(State, caps, ext);
        // A board without timers takes no record of their dividers.
        if (State.UseTimerRecord && !(caps & ADCCAP_TIMER_SETTINGS))
            TimerUseChosen(false);
        if (State.HasChannelSelection)
            TickFirstChannelOfGroups();
        view_.ShowTimerAndChannelPages(caps);
        TakeCapabilityWords(State, caps, ext);
        State.ExternalStartOffered = (caps & ADCCAP_EXTERNAL_START) != 0;
        // A board that finds the trigger itself takes the shown pair without offsets.
        if (State.SoftSync) {
            const int pair = ShownChannelPair(State);
            State.InputOffset[2 * pair] = 0;
            State.InputOffset[2 * pair + 1] = 0;
        }
        view_.ShowTriggerPages(caps);
        if (ext)
            TakeExtendedTriggerCaps(ext);
        view_.ShowExtendedControls(ext);
        if (ext) {
            FillExtSyncGains(State.SyncInputIndex);
            FillSyncSourceList();
        }
    }
    view_.ShowInputPage(InputPageOffered(State));
}
