#include "tests/engine/MainWindowFixture.h"

#include "engine/Trigger.h"

#include <cmath>

namespace {

class SoftwareTriggerOfBlock : public MainWindowFixture {
protected:
    // An interleaved block of `frames` frames; column `column` rises through 0 at `edge`.
    void FillBlock(int columns, int frames, int column, int edge)
    {
        form->State.Samples.Resize(columns * frames, false);
        short* data = form->State.Samples.GetShorts();
        for (int f = 0; f < frames; ++f) {
            for (int c = 0; c < columns; ++c)
                data[f * columns + c] = c == column ? (f >= edge ? 100 : -100) : -100;
        }
        form->State.ChannelCount = columns;
        form->State.AppliedBlockSize = frames / 2;
    }
};

TEST_F(SoftwareTriggerOfBlock, ReversedChannelsScanMirroredColumn)
{
    FillBlock(4, 512, 3, 40);
    form->State.ReverseChannels = 1;
    FindSyncPoint(form->State, 0, 0, 0);
    EXPECT_EQ(form->State.SyncOffset[0], 40 * 4);
    form->State.ReverseChannels = 0;
    FindSyncPoint(form->State, 3, 0, 0);
    EXPECT_EQ(form->State.SyncOffset[3], 40 * 4);
}

TEST_F(SoftwareTriggerOfBlock, PrehistoryMovesTheShownStart)
{
    FillBlock(2, 1024, 0, 300);
    form->State.ReverseChannels = 0;
    FindSyncPoint(form->State, 0, 100, 0);
    EXPECT_EQ(form->State.SyncOffset[0], 200 * 2);
}

TEST_F(SoftwareTriggerOfBlock, ChannelWithoutColumnChangesNothing)
{
    FillBlock(2, 512, 1, 40);
    form->State.ReverseChannels = 0;
    form->State.AppliedFirstChannel = 0;
    form->State.SyncOffset[2] = 77;
    FindSyncPoint(form->State, 2, 0, 0);  // channel = channel count
    FindSyncPoint(form->State, -1, 0, 0);
    FindSyncPoint(form->State, 40, 0, 0);
    EXPECT_EQ(form->State.SyncOffset[2], 77);
}

TEST_F(SoftwareTriggerOfBlock, UpperChannelsOfBlockStartingAboveZeroAreSearched)
{
    FillBlock(2, 512, 1, 60);
    form->State.ReverseChannels = 0;
    form->State.AppliedFirstChannel = 3;
    FindSyncPoint(form->State, 4, 0, 0);
    EXPECT_EQ(form->State.SyncOffset[4], 60 * 2);
}

TEST_F(SoftwareTriggerOfBlock, AppliedBlockLargerThanBufferStaysInside)
{
    FillBlock(1, 100, 0, 90);
    form->State.AppliedBlockSize = 8192;
    form->State.SoftSyncSmoothing = 32;
    FindSyncPoint(form->State, 0, 50, 0);
    EXPECT_EQ(form->State.SyncOffset[0], 0);
}

TEST_F(SoftwareTriggerOfBlock, NoEdgeGivesOffsetZero)
{
    FillBlock(1, 512, 0, 40);
    form->State.SyncOffset[0] = 12;
    FindSyncPoint(form->State, 0, 0, 1000);
    EXPECT_EQ(form->State.SyncOffset[0], 0);
}

}  // namespace
