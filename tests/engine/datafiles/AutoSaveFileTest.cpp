// Autosave's files over the records alone: no window, no QApplication.
#include "engine/AutoSave.h"

#include "Classes/kvconfig.h"
#include "engine/DataFileTexts.h"
#include "engine/state/MainWindowState.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// Each test starts from a pending two-channel block of three frames, six samples in all, with a
// shared target base under a folder that does not exist yet.
class AutoSaveFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.ChannelCount = 2;
        state.PendingBlock = 3;
        state.InputRange = 5.0f;
        state.HeaderRate = 2000.0f;
        state.Samples.Resize(6, false);
        // The codes run -250, -150, … 250, so negative samples must also survive the round trip.
        for (int i = 0; i < 6; ++i)
            *state.Samples.ItemPtr(i) = static_cast<short>(100 * i - 250);
        // Channels 0 and 1 chosen, the second at gain 4.
        state.ChannelListLength = 2;
        // With per-channel gains shown and gains of 1 and 4, the expected description ranges are
        // 5.0 and 5.0 / 4 = 1.25.
        state.ToChannel = 1;
        state.GainsPerChannelShown = 1;
        state.ChannelGains.Add(1);
        state.ChannelGains.Add(4);
        std::strcpy(state.DeviceNames[0], "Test board");
        state.DeviceIndex = 0;
        base = dir.File("runs/block");
    }
    // The file is closed after each test in case it was left open, as one-file mode leaves it.
    void TearDown() override { CloseAutoSaveFile(state.AutoSaveState); }

    // The sample count comes from the file's byte size. Integer division drops a trailing odd
    // byte.
    std::vector<short> DataOf(const std::string& path) const
    {
        std::vector<short> samples;
        const auto bytes = std::filesystem::file_size(path);
        samples.resize(bytes / sizeof(short));
        FILE* file = std::fopen(path.c_str(), "rb");
        EXPECT_NE(file, nullptr);
        if (file) {
            EXPECT_EQ(std::fread(samples.data(), sizeof(short), samples.size(), file), samples.size());
            std::fclose(file);
        }
        return samples;
    }

    std::vector<short> Block() const
    {
        return std::vector<short>(state.Samples.ItemPtr(0), state.Samples.ItemPtr(0) + 6);
    }

    TempDir dir;
    MainWindowState state;
    std::string base;
};

// In per-block mode, each open takes the next number, and each write leaves the descriptor at -1.
// So blocks 0 and 1 each get their own .dat and .txt pair.
TEST_F(AutoSaveFile, EachBlockGoesToTheNextNumberedPairAndItsFolderIsMade)
{
    for (int block = 0; block < 2; ++block) {
        OpenNextAutoSaveFile(state.AutoSaveState, base);
        const AutoSaveOutcome outcome = WriteAutoSaveBlock(state);
        EXPECT_EQ(outcome.stopped, nullptr) << outcome.failure;
        EXPECT_EQ(state.AutoSaveState.file, -1);
    }
    for (const char* number : {"0", "1"}) {
        EXPECT_EQ(DataOf(base + number + ".dat"), Block());
        KvConfigWork_Class description;
        ASSERT_TRUE(description.Load(base + number + ".txt"));
        double ranges[4] = {};
        int count = 4;
        // The count goes in as the array's capacity, 4, and comes back as the number of values
        // read.
        ASSERT_TRUE(description.GetDoubleArray("SamplesRanges", ranges, &count));
        ASSERT_EQ(count, 2);
        EXPECT_DOUBLE_EQ(ranges[0], 5.0);
        EXPECT_DOUBLE_EQ(ranges[1], 1.25);  // the channel's gain divides the input range
    }
}

// A leftover base0.txt alone is enough to make the next open take number 1 without touching it.
TEST_F(AutoSaveFile, NumberingPassesOverFilesAnEarlierRunLeft)
{
    std::filesystem::create_directories(dir.File("runs"));
    WriteTextFile(base + "0.txt", "kept");
    OpenNextAutoSaveFile(state.AutoSaveState, base);
    EXPECT_EQ(state.AutoSaveState.path, base + "1");
    EXPECT_EQ(ReadTextFile(base + "0.txt"), "kept");
}

// In one-file mode, OpenNextAutoSaveFile returns true only on the first call. The descriptor stays
// open between blocks, and the blocks are appended to base + ".dat" with no number.
TEST_F(AutoSaveFile, OneFileForAllBlocksStaysOpenAndGrows)
{
    state.AutoSaveState.toOneFile = true;
    for (int block = 0; block < 2; ++block) {
        EXPECT_EQ(OpenNextAutoSaveFile(state.AutoSaveState, base), block == 0);
        const AutoSaveOutcome outcome = WriteAutoSaveBlock(state);
        EXPECT_EQ(outcome.stopped, nullptr) << outcome.failure;
        EXPECT_GE(state.AutoSaveState.file, 0);
    }
    // The file is closed before DataOf reads it back.
    CloseAutoSaveFile(state.AutoSaveState);
    std::vector<short> twice = Block();
    twice.insert(twice.end(), twice.begin(), twice.end());
    EXPECT_EQ(DataOf(base + ".dat"), twice);
}

TEST_F(AutoSaveFile, AFolderThatCannotBeMadeStopsAutosaveNamingIt)
{
    // A plain file named "runs" keeps "runs/day" from being made. The open leaves no descriptor,
    // and the next write reports the folder text naming "runs/day".
    WriteTextFile(dir.File("runs"), "a file where a folder should be");
    OpenNextAutoSaveFile(state.AutoSaveState, dir.File("runs/day/block"));
    ASSERT_EQ(state.AutoSaveState.file, -1);
    const AutoSaveOutcome outcome = WriteAutoSaveBlock(state);
    EXPECT_EQ(outcome.stopped, &AutoSaveNoFolderText);
    EXPECT_NE(outcome.failure.find(dir.File("runs/day")), std::string::npos) << outcome.failure;
}

TEST_F(AutoSaveFile, ABlockThatCannotBeWrittenWholeStopsAutosaveAndDropsItsFiles)
{
    state.AutoSaveState.path = dir.File("full");
    // On Linux, every write to /dev/full fails. The block cannot be written whole, so autosave
    // closes the file and returns the stop text naming full.dat. The description full.txt has
    // already been written, and it is removed only by RemoveAutoSaveBlockFiles.
    state.AutoSaveState.file = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(state.AutoSaveState.file, 0);
    const AutoSaveOutcome outcome = WriteAutoSaveBlock(state);
    EXPECT_EQ(state.AutoSaveState.file, -1);
    EXPECT_EQ(outcome.stopped, &AutoSaveStoppedText);
    EXPECT_NE(outcome.failure.find(dir.File("full.dat")), std::string::npos) << outcome.failure;
    EXPECT_TRUE(outcome.dropBlockFiles);
    EXPECT_TRUE(std::filesystem::exists(dir.File("full.txt")));
    RemoveAutoSaveBlockFiles(state.AutoSaveState.path);
    EXPECT_FALSE(std::filesystem::exists(dir.File("full.txt")));
}

}  // namespace
