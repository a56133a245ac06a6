// The tool bar's channel, view and gain choices over the records: the channel range, the
// channel the view shows, the common gain and each channel's gain, and the gain choice a board's
// gain list offers.
#include "engine/session/Session.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

#include <algorithm>

namespace {

// Counts the gain entries that may be indexed: zero when the record has no gain list, otherwise
// GainCount clamped to 0..kMaxListEntries, so the index checks in GainChosen and ChannelGainChosen
// never read past the list.
int ListedGains(const MainWindowState& state)
{
    return state.GainList ? std::clamp(state.GainCount, 0, kMaxListEntries) : 0;
}

}  // namespace

// Only device mode 0, or mode 1 on a board with ADCCAP_ALL_CHANNELS, has the range clamped through
// FillChannelCombos and the sliders' tops reset for the clamped count; every other case goes
// straight to the check, which takes the stored range as typed.
void Session::ChannelRangeChosen(int from, int to)
{
    State.ParamsDirty = 1;
    State.FromChannel = from;
    State.ToChannel = to;
    if (State.DeviceMode == 0 || (State.DeviceMode == 1 && (State.DeviceCaps & ADCCAP_ALL_CHANNELS))) {
        int first;
        int count;
        FillChannelCombos(&first, &count);
        UpdateFreqTrackBar(count);
        UpdateSizeTrackBar(count);
    }
    Check(false);
    State.AverageStarted = 0;
    if (State.Running)
        view_.PostContinuation(0);
}

void Session::ViewChannelChosen(int view)
{
    State.ParamsDirty = 1;
    State.ViewChannel = view;
    // The driver is told the count only for a non-empty range, e.g. from 2 to 5 gives 4; a
    // reversed range leaves the driver's count as it was.
    if (State.ADC && State.ToChannel >= State.FromChannel) {
        int inUse = State.ToChannel - State.FromChannel + 1;
        State.ADC->Param(ADCP_CHANNELS_IN_USE, &inUse);
    }
    ParametersChanged();
}


void Session::GainChosen(int index)
{
    if (index < 0 || index >= ListedGains(State))
        return;
    State.GainListChoice = State.GainList[index];
    ParametersChanged();
}

void Session::ChannelGainChosen(int channel, int index)
{
    if (channel < 0 || channel >= State.ChannelGains.count || index < 0 || index >= ListedGains(State))
        return;
    State.ChannelGains[channel] = State.GainList[index];
    State.ReinitRequired = 1;
    ParametersChanged();
}

void Session::TakeGainChoice(bool hasGains)
{
    const bool perChannel = hasGains && State.PerChannelGains;
    if (perChannel)
        view_.BuildGainFrames();
    else
        view_.DropGainRows();
    // A board with a common gain starts on its first listed gain, or on no gain when the list is
    // empty; a board without gains only has the list disabled, and its last choice stays in the
    // record.
    if (hasGains && !perChannel) {
        State.GainListChoice = ListedGains(State) > 0 ? std::optional<int>(State.GainList[0]) : std::nullopt;
        State.GainListEnabled = 1;
    } else if (!hasGains) {
        State.GainListEnabled = 0;
    }
    State.GainChoiceShown = !perChannel;
    State.GainsPerChannelShown = perChannel;
    view_.ShowChannelControls();
}
