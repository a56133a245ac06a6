// The board's worker makes each block while it acquires: a read that comes before the block is
// made waits for all of it, every read of a block delivers the same samples of a channel, and a
// stop or a release in the middle of making a block ends it cleanly.
#include "board_harness.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLargestBlock = 262144;  // board A's

class Worker : public testing::Test {
protected:
    Worker()
    {
        registry.AddDriver("A", BoardLibraryPath("A"));
        registry.SetSwitch("A", "TimeScalePercent", 0);
    }

    // Board A's eight channels, read interleaved.
    static std::vector<std::int16_t> ReadAllChannels(IADCDevice* device, int frames)
    {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(8) * frames);
        const int read =
            device->GetData(ADC_READ_INTERLEAVED, samples.data(), static_cast<int>(samples.size()), nullptr);
        return read == static_cast<int>(samples.size()) ? samples : std::vector<std::int16_t>{};
    }

    // A board of its own set up for the eight channels: its first block starts at sample 0.
    static void SetUpEightChannels(const LoadedBoard& board, Record25& r)
    {
        ASSERT_EQ(SetupPolled(board.device()), 1);
        int inUse = 8;
        board->Param(ADCP_CHANNELS_IN_USE, &inUse);
        ASSERT_EQ(board->Init(1, &r.record, nullptr), 1);
    }

    BoardRegistry registry;
};

TEST_F(Worker, ReadsRightAfterEachStartGetWholeBlocksThatJoinUp)
{
    constexpr int kBlocks = 4;
    constexpr int kFrames = kLargestBlock / kBlocks;
    std::vector<std::int16_t> joined;
    {
        LoadedBoard board("A");
        Record25 r(kFrames, {0, 1, 2, 3, 4, 5, 6, 7});
        SetUpEightChannels(board, r);
        for (int block = 0; block < kBlocks; ++block) {
            ASSERT_EQ(board->Start(), 1);
            // Ready at once: the read waits until the worker has made the whole block.
            const std::vector<std::int16_t> samples = ReadAllChannels(board.device(), kFrames);
            ASSERT_FALSE(samples.empty()) << block;
            joined.insert(joined.end(), samples.begin(), samples.end());
        }
    }
    LoadedBoard board("A");
    Record25 r(kLargestBlock, {0, 1, 2, 3, 4, 5, 6, 7});
    SetUpEightChannels(board, r);
    ASSERT_EQ(board->Start(), 1);
    ASSERT_EQ(ParamInt(board.device(), ADCP_READY), 1);
    board->Stop();
    EXPECT_EQ(ReadAllChannels(board.device(), kLargestBlock), joined);
}

// Each read takes the first block of a fresh board: every read delivers the same samples of a
// channel as a read of all eight, whichever channels are flagged, the flags and the count.
TEST_F(Worker, EveryReadOfABlockDeliversTheSameSamplesOfAChannel)
{
    constexpr int kFrames = 4096;
    const auto read = [](std::initializer_list<int> flagged, int flags, int count) {
        LoadedBoard board("A");
        Record25 r(kFrames, flagged);
        EXPECT_EQ(SetupPolled(board.device()), 1);
        int inUse = static_cast<int>(flagged.size());
        board->Param(ADCP_CHANNELS_IN_USE, &inUse);
        std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
        EXPECT_EQ(AcquireBlock(board.device(), r.record, flags, samples), count);
        return samples;
    };
    const std::vector<std::int16_t> all = read({0, 1, 2, 3, 4, 5, 6, 7}, ADC_READ_INTERLEAVED, 8 * kFrames);
    struct Case {
        const char* name;
        std::initializer_list<int> flagged;
        int flags;
        int count;
        std::vector<int> delivered;
    };
    const Case cases[] = {
        {"the first flagged channel", {3, 6}, ADC_READ_CHANNEL_N, kFrames, {3}},
        {"channel 0, not flagged", {3, 6}, ADC_READ_CHANNEL_0, kFrames, {0}},
        {"channel 1 when channel 0 is flagged first", {0, 3, 6}, ADC_READ_CHANNEL_N, kFrames, {1}},
        {"the flagged channels", {0, 3, 6}, ADC_READ_INTERLEAVED, 3 * kFrames, {0, 3, 6}},
        {"a count that ends inside a frame", {3, 6}, ADC_READ_INTERLEAVED, 2 * 1000 + 1, {3, 6}},
    };
    for (const Case& c : cases) {
        const std::vector<std::int16_t> samples = read(c.flagged, c.flags, c.count);
        for (int i = 0; i < c.count; ++i) {
            const std::size_t frame = static_cast<std::size_t>(i) / c.delivered.size();
            const int channel = c.delivered[static_cast<std::size_t>(i) % c.delivered.size()];
            ASSERT_EQ(samples[static_cast<std::size_t>(i)], all[8 * frame + channel]) << c.name << ", value " << i;
        }
    }
}

TEST_F(Worker, StopWhileTheBlockIsMadeDiscardsItAndTheNextStartsWhereItWould)
{
    registry.SetSwitch("A", "TimeScalePercent", 100);
    std::vector<std::int16_t> reference;
    {
        LoadedBoard board("A");
        Record25 r(kLargestBlock, {0, 1, 2, 3, 4, 5, 6, 7});
        r.record.type25.rate = 10e6f;  // a block of 26 ms
        SetUpEightChannels(board, r);
        ASSERT_EQ(board->Start(), 1);
        board->Stop();
        EXPECT_EQ(ParamInt(board.device(), ADCP_READY), 0);
        EXPECT_TRUE(ReadAllChannels(board.device(), kLargestBlock).empty());

        ASSERT_EQ(board->Start(), 1);
        ASSERT_TRUE(WaitUntil([&] { return ParamInt(board.device(), ADCP_READY) == 1; }));
        board->Stop();
        reference = ReadAllChannels(board.device(), kLargestBlock);
        ASSERT_FALSE(reference.empty());
    }
    registry.SetSwitch("A", "TimeScalePercent", 0);
    LoadedBoard board("A");
    Record25 r(kLargestBlock, {0, 1, 2, 3, 4, 5, 6, 7});
    r.record.type25.rate = 10e6f;
    SetUpEightChannels(board, r);
    ASSERT_EQ(board->Start(), 1);
    EXPECT_EQ(ReadAllChannels(board.device(), kLargestBlock), reference) << "the stopped block left no trace";
}

// Released at once (while the worker makes the block, or before it begins), once the block's time
// has come and once it has been read: nothing is left running or touched after the release (the
// sanitizer builds see any of it).
TEST_F(Worker, ReleaseWhileTheBlockIsMadeEndsTheWorker)
{
    enum class Released { AtOnce, WhenReady, AfterTheRead };
    for (const int scale : {0, 100})
        for (const Released when : {Released::AtOnce, Released::WhenReady, Released::AfterTheRead}) {
            registry.SetSwitch("A", "TimeScalePercent", scale);
            LoadedBoard board("A");
            Record25 r(kLargestBlock, {0, 1, 2, 3, 4, 5, 6, 7});
            r.record.type25.rate = 10e6f;
            SetUpEightChannels(board, r);
            ASSERT_EQ(board->Start(), 1);
            if (when != Released::AtOnce) {
                ASSERT_TRUE(WaitUntil([&] { return ParamInt(board.device(), ADCP_READY) == 1; }));
            }
            if (when == Released::AfterTheRead) {
                ASSERT_FALSE(ReadAllChannels(board.device(), kLargestBlock).empty());
            }
        }
}

}  // namespace
