// Autosave while the main window acquires from a simulated board whose blocks are ready at
// once: every block read is in the files, once, whole and in order.
#include "tests/support/controls.h"
#include "tests/ui/datafiles/DataFilesFixture.h"

#include "Classes/kvconfig.h"
#include "engine/AutoSave.h"
#include "quorvi/AdcParamCodes.h"
#include "tests/components/boards/board_harness.h"

namespace {

// Passes every call to the board and keeps a copy of each block handed out.
class RecordingDevice : public IADCDevice {
public:
    explicit RecordingDevice(IADCDevice* board) : board_(board) { }
    int Unused0() override { return board_->Unused0(); }
    // Release is not passed on, so the wrapped board stays with LoadedBoard, which TearDown resets
    // after this wrapper.
    int Release() override { return 1; }
    int Setup(int base, int dma, std::uint32_t irq, const DriverNotifyRecord* notify) override
    {
        return board_->Setup(base, dma, irq, notify);
    }
    int Test() override { return board_->Test(); }
    int Init(int mode, AdcParamRecord* record, void* reserved) override { return board_->Init(mode, record, reserved); }
    int Start() override { return board_->Start(); }
    int Stop() override { return board_->Stop(); }
    int GetData(int flags, std::int16_t* buffer, int count, void* reserved) override
    {
        const int result = board_->GetData(flags, buffer, count, reserved);
        // The whole requested count is copied whenever the board reports success; the test later
        // keeps only one block's length of each copy.
        if (result > 0 && buffer)
            blocks.emplace_back(buffer, buffer + count);
        return result;
    }
    int Unused8() override { return board_->Unused8(); }
    int Param(int code, void* value) override { return board_->Param(code, value); }
    int Unused10() override { return board_->Unused10(); }
    int ArmInterrupt() override { return board_->ArmInterrupt(); }

    // One entry per successful read, in read order, which is the order the saved files must show.
    std::vector<std::vector<std::int16_t>> blocks;

private:
    IADCDevice* board_;
};

struct SoakCase {
    const char* name;
    bool oneFile;
};

class AutoSaveSoak : public DataFilesFixture, public testing::WithParamInterface<SoakCase> {
protected:
    void SetUp() override
    {
        DataFilesFixture::SetUp();
        registry.AddDriver("A", BoardLibraryPath("A"));
        registry.SetSwitch("A", "TimeScalePercent", 0);
        board = std::make_unique<LoadedBoard>("A");
        ASSERT_NE(board->device(), nullptr);
        ASSERT_EQ(SetupPolled(board->device()), 1);
        // The form reads through the wrapper rather than the board, so every block it acquires is
        // recorded by GetData above.
        recording = std::make_unique<RecordingDevice>(board->device());
        form->State.ADC = recording.get();
        form->State.DeviceMode = 1;
        form->State.HasType25Record = 1;
        // The channel count comes from the board itself, with 1 if it gives none.
        form->State.DeviceChannels = ParamInt(board->device(), ADCP_CHANNELS, 1);
        form->State.SamplingRate = 10000.0f;
        form->State.BlockSize = 256;
        form->State.FromChannel = 0;
        form->State.ToChannel = 1;
        form->State.ChannelsRequested = 2;
        form->State.HeaderRate = 10000.0f;
        form->show();
    }

    void TearDown() override
    {
        // Acquisition is stopped and events run past two periods before the form goes, and the
        // form is reset before the wrapper and the board it points at.
        if (form && form->State.Running)
            form->session().ToggleRun();
        EXPECT_TRUE(ProcessEventsPastTwoTicksOf(ACQUISITION_PERIOD_MS));
        form.reset();
        recording.reset();
        board.reset();
    }

    BoardRegistry registry;
    std::unique_ptr<LoadedBoard> board;
    std::unique_ptr<RecordingDevice> recording;
};

TEST_P(AutoSaveSoak, EveryBlockIsSavedOnceWholeAndInOrder)
{
    const std::string base = dir.File("soak");
    Control<TEdit>(form->Settings, "Edit1")->SetText(QString::fromStdString(base));
    // CheckBox7 chooses one growing file instead of a numbered pair per block.
    Control<TCheckBox>(form->Settings, "CheckBox7")->SetChecked(GetParam().oneFile);
    form->State.AutoSave = 1;
    form->session().ToggleRun();
    // At least 300 blocks must be read before the limit of 60000 passes.
    ASSERT_TRUE(RunUntil([&] { return recording->blocks.size() >= 300; }, 60000));
    form->session().ToggleRun();
    // Events run past two more periods so the last block read is saved too. The file is then
    // closed so its data can be read back in full.
    ASSERT_TRUE(ProcessEventsPastTwoTicksOf(ACQUISITION_PERIOD_MS));
    CloseAutoSaveFile(form->State.AutoSaveState);
    const int channels = form->State.ChannelCount;
    EXPECT_EQ(channels, 2);
    // The block length is PendingBlock if set, else AppliedBlockSize, times channels; with 256
    // frames and 2 channels each block is 512 samples.
    const std::size_t blockSamples =
        static_cast<std::size_t>(form->State.PendingBlock ? form->State.PendingBlock : form->State.AppliedBlockSize)
        * channels;
    ASSERT_GT(blockSamples, 0u);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);

    std::vector<std::int16_t> expected;
    std::vector<std::int16_t> saved;
    // Each recorded block adds its first blockSamples to the expected stream. In numbered mode the
    // block with index b must sit in its own file, base + b + ".dat", of exactly that size.
    for (std::size_t b = 0; b < recording->blocks.size(); ++b) {
        const auto& block = recording->blocks[b];
        ASSERT_GE(block.size(), blockSamples);
        expected.insert(expected.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(blockSamples));
        if (!GetParam().oneFile) {
            const auto file = FileSamples(base + std::to_string(b) + ".dat");
            ASSERT_EQ(file.size(), blockSamples) << b;
            saved.insert(saved.end(), file.begin(), file.end());
        }
    }
    if (GetParam().oneFile)
        saved = FileSamples(base + ".dat");
    else
        EXPECT_FALSE(FileExists(base + std::to_string(recording->blocks.size()) + ".dat"));
    EXPECT_EQ(saved, expected);

    // The description is base.txt in one-file mode and base0.txt, that of the first block, in
    // numbered mode.
    const std::string description = GetParam().oneFile ? base + ".txt" : base + "0.txt";
    KvConfigWork_Class file;
    ASSERT_TRUE(file.Load(description));
    int described = 0;
    EXPECT_TRUE(file.GetInt("ChannelNumber", &described, 0, false));
    EXPECT_EQ(described, channels);
    float rate = 0;
    EXPECT_TRUE(file.GetFloat("SamplingFrequency", &rate, 0));
    EXPECT_FLOAT_EQ(rate, form->State.HeaderRate);
    int format[8] = {};
    int count = 8;
    EXPECT_TRUE(file.GetIntArray("DataFormat", format, &count, false));
    // Index 3 of DataFormat holds the board's bit count.
    EXPECT_EQ(format[3], ParamInt(board->device(), ADCP_BITS, 0));
    double ranges[32] = {};
    count = 32;
    EXPECT_TRUE(file.GetDoubleArray("SamplesRanges", ranges, &count));
    EXPECT_EQ(count, channels);
    float range = 0;
    board->device()->Param(ADCP_INPUT_RANGE, &range);
    EXPECT_GT(ranges[0], 0.0);
    // Each saved range must be positive and no wider than the board's input range.
    EXPECT_LE(ranges[0], range);
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoSaveSoak, testing::Values(SoakCase{"Numbered", false}, SoakCase{"OneFile", true}),
                         [](const testing::TestParamInfo<SoakCase>& info) { return std::string(info.param.name); });

}  // namespace
