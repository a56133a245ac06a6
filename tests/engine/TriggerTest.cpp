// The software trigger's search over a block in the records.
#include "engine/Trigger.h"

#include "engine/state/MainWindowState.h"

#include <gtest/gtest.h>

namespace {

// Builds an interleaved block in MainWindowState for FindSyncPoint, then checks the SyncOffset it
// stores. Offsets are in samples, that is frames × columns.
class SoftwareTriggerOfBlock : public testing::Test {
protected:
    // An interleaved block of `frames` frames; column `column` rises through 0 at `edge`.
    void FillBlock(int columns, int frames, int column, int edge)
    {
        // One column rises from -100 to 100 at frame edge; every other column stays at -100.
        state.Samples.Resize(columns * frames, false);
        short* data = state.Samples.GetShorts();
        for (int f = 0; f < frames; ++f) {
            for (int c = 0; c < columns; ++c)
                data[f * columns + c] = c == column ? (f >= edge ? 100 : -100) : -100;
        }
        state.ChannelCount = columns;
        // The applied block size is set to half the frames.
        state.AppliedBlockSize = frames / 2;
    }

    MainWindowState state;
};

TEST_F(SoftwareTriggerOfBlock, ReversedChannelsScanMirroredColumn)
{
    FillBlock(4, 512, 3, 40);
    state.ReverseChannels = 1;
    FindSyncPoint(state, 0, 0, 0);
    // With ReverseChannels on, channel 0 is searched in the last column, the same column that
    // unreversed channel 3 uses. The edge at frame 40 × 4 columns gives 160.
    EXPECT_EQ(state.SyncOffset[0], 40 * 4);
    state.ReverseChannels = 0;
    FindSyncPoint(state, 3, 0, 0);
    EXPECT_EQ(state.SyncOffset[3], 40 * 4);
}

TEST_F(SoftwareTriggerOfBlock, PrehistoryMovesTheShownStart)
{
    FillBlock(2, 1024, 0, 300);
    state.ReverseChannels = 0;
    FindSyncPoint(state, 0, 100, 0);
    // An edge at frame 300 minus 100 frames of prehistory gives frame 200; times 2 columns, that
    // is 400.
    EXPECT_EQ(state.SyncOffset[0], 200 * 2);
}

TEST_F(SoftwareTriggerOfBlock, ChannelWithoutColumnChangesNothing)
{
    FillBlock(2, 512, 1, 40);
    state.ReverseChannels = 0;
    state.AppliedFirstChannel = 0;
    state.SyncOffset[2] = 77;
    // Channels 2, -1 and 40 have no column in a 2-column block starting at channel 0, so
    // SyncOffset[2] keeps its 77.
    FindSyncPoint(state, 2, 0, 0);  // channel = channel count
    FindSyncPoint(state, -1, 0, 0);
    FindSyncPoint(state, 40, 0, 0);
    EXPECT_EQ(state.SyncOffset[2], 77);
}

TEST_F(SoftwareTriggerOfBlock, UpperChannelsOfBlockStartingAboveZeroAreSearched)
{
    FillBlock(2, 512, 1, 60);
    state.ReverseChannels = 0;
    state.AppliedFirstChannel = 3;
    // The block starts at channel 3, so channel 4 is column 1. The edge at 60 × 2 columns gives
    // 120.
    FindSyncPoint(state, 4, 0, 0);
    EXPECT_EQ(state.SyncOffset[4], 60 * 2);
}

TEST_F(SoftwareTriggerOfBlock, AppliedBlockLargerThanBufferStaysInside)
{
    FillBlock(1, 100, 0, 90);
    state.AppliedBlockSize = 8192;
    state.SoftSyncSmoothing = 32;
    // The applied size, prehistory and smoothing reach past the 100-frame buffer. The search stays
    // inside it and confirms nothing, so the offset is 0.
    FindSyncPoint(state, 0, 50, 0);
    EXPECT_EQ(state.SyncOffset[0], 0);
}

TEST_F(SoftwareTriggerOfBlock, NoEdgeGivesOffsetZero)
{
    FillBlock(1, 512, 0, 40);
    state.SyncOffset[0] = 12;
    // A level of 1000 is above every sample, so the earlier offset of 12 is reset to 0.
    FindSyncPoint(state, 0, 0, 1000);
    EXPECT_EQ(state.SyncOffset[0], 0);
}

}  // namespace
