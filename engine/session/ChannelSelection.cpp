// The channels chosen at twice or four times the rate: one channel of each group of two or
// four, whose bits the board's record carries.
#include "engine/session/Session.h"

#include <algorithm>

void Session::ChannelSelectionClicked(int channel, bool ticked)
{
    if (channel < 0 || channel >= MAX_CHANNELS)
        return;
    const int group = State.RateMode;
    if (group <= 1) {
        State.ChannelSelected[channel] = ticked ? 1 : 0;
        return;
    }
    // The one clicked stays ticked: a group keeps one channel.
    State.ChannelSelected[channel] = 1;
    if (!ticked)
        return;
    const int first = channel / group * group;
    for (int i = first; i < first + group && i < MAX_CHANNELS; ++i)
        if (i != channel)
            State.ChannelSelected[i] = 0;
}

void Session::TickFirstChannelOfGroups()
{
    if (State.RateMode != 2 && State.RateMode != 4)
        return;
    const int group = State.RateMode;
    int n = std::clamp(State.SyncInputCount, 2, MAX_CHANNELS);
    n = std::min(std::max(n, State.DeviceChannels), MAX_CHANNELS);
    for (int first = 0; first + group <= n; first += group)
        for (int i = first; i < first + group; ++i)
            State.ChannelSelected[i] = i == first ? 1 : 0;
}
