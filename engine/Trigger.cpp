// The software trigger of boards without a hardware one: where each channel's shown part
// of the block begins.
#include "engine/SoftwareTrigger.h"
#include "ui/MainWindowForm.h"

void TMainWindowForm::FindSyncPoint(int channel, int prehistory, int level)
{
    // The scan reads one column of the block: a channel outside the block's columns (also
    // channel = ChannelCount) has none to read.
    if (channel < 0 || channel >= MAX_CHANNELS || ChannelCount <= 0 || Samples.IsEmpty())
        return;
    const int relative = channel - AppliedFirstChannel;
    const int column = ReverseChannels ? ChannelCount - 1 - relative : relative;
    if (column < 0 || column >= ChannelCount)
        return;

    SyncSearch search;
    search.samples = Samples.GetShorts();
    search.sampleCount = static_cast<std::size_t>(Samples.GetSize());
    search.columns = ChannelCount;
    search.column = column;
    search.prehistory = prehistory;
    search.level = level;
    search.rising = SyncRising != 0;
    search.smoothing = SoftSyncSmoothing;
    search.scanFrames = AppliedBlockSize;
    const int frame = FindSyncFrame(search);
    SyncOffset[channel] = frame > 0 ? frame * ChannelCount : 0;
}
