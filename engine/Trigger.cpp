#include "engine/Trigger.h"

#include "engine/SoftwareTrigger.h"

void FindSyncPoint(MainWindowState& state, int channel, int prehistory, int level)
{
    // The scan reads one column of the block: a channel outside the block's columns (also
    // channel = ChannelCount) has none to read.
    if (channel < 0 || channel >= MAX_CHANNELS || state.ChannelCount <= 0 || state.Samples.IsEmpty())
        return;
    const int relative = channel - state.AppliedFirstChannel;
    const int column = state.ReverseChannels ? state.ChannelCount - 1 - relative : relative;
    if (column < 0 || column >= state.ChannelCount)
        return;

    SyncSearch search;
    search.samples = state.Samples.GetShorts();
    search.sampleCount = static_cast<std::size_t>(state.Samples.GetSize());
    search.columns = state.ChannelCount;
    search.column = column;
    search.prehistory = prehistory;
    search.level = level;
    search.rising = state.SyncRising != 0;
    search.smoothing = state.SoftSyncSmoothing;
    search.scanFrames = state.AppliedBlockSize;
    const int frame = FindSyncFrame(search);
    state.SyncOffset[channel] = frame > 0 ? frame * state.ChannelCount : 0;
}
