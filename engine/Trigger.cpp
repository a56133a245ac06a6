// The software trigger of boards without a hardware one: where each channel's shown part
// of the block begins.
#include "engine/SoftwareTrigger.h"
#include "ui/MainWindowForm.h"

void TMainWindowForm::FindSyncPoint(int channel, int prehistory, int level)
{
    // The scan reads one column of the block: a channel outside the block's columns (also
    // channel = ChannelCount) has none to read.
    if (channel < 0 || channel >= MAX_CHANNELS || State.ChannelCount <= 0 || State.Samples.IsEmpty())
        return;
    const int relative = channel - State.AppliedFirstChannel;
    const int column = State.ReverseChannels ? State.ChannelCount - 1 - relative : relative;
    if (column < 0 || column >= State.ChannelCount)
        return;

    SyncSearch search;
    search.samples = State.Samples.GetShorts();
    search.sampleCount = static_cast<std::size_t>(State.Samples.GetSize());
    search.columns = State.ChannelCount;
    search.column = column;
    search.prehistory = prehistory;
    search.level = level;
    search.rising = State.SyncRising != 0;
    search.smoothing = State.SoftSyncSmoothing;
    search.scanFrames = State.AppliedBlockSize;
    const int frame = FindSyncFrame(search);
    State.SyncOffset[channel] = frame > 0 ? frame * State.ChannelCount : 0;
}
