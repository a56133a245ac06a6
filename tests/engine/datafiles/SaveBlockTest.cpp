// Saving the block through the data-file writer over the records alone: a writer and a window
// half that only take notes.
#include "engine/SaveData.h"

#include "engine/DataDescription.h"
#include "engine/DataFileTexts.h"
#include "engine/state/MainWindowState.h"
#include "quorvi/ISaveFile.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace {

// This writer stub records the created path, the column count, the 16-bit block and the double
// rows. Each flag below makes one step fail. The unused slots just return 0.
class NoteTakingWriter : public ISaveFile {
public:
    int Unused0() override { return 0; }
    // Calls are counted, so each test can check that the writer is released exactly once.
    int Release() override { return ++released; }
    int SetParam(int, const void*) override { return 1; }
    int Unused3() override { return 0; }
    int Unused4() override { return 0; }
    int Unused5() override { return 0; }
    // A refused create sets errno, so the error shown can carry a system reason.
    BOOL Create(const char* path) override
    {
        created = path;
        if (!creates)
            errno = EACCES;
        return creates;
    }
    int SetColumns(int count) override
    {
        columns = count;
        return columnsAccepted ? 1 : 0;
    }
    int Unused8() override { return 0; }
    int WriteBlock16(const std::int16_t* samples, int frames) override
    {
        // This copies frames × columns samples, which relies on SetColumns having been called
        // first.
        block.assign(samples, samples + static_cast<std::ptrdiff_t>(frames) * columns);
        return frames;
    }
    int Unused10() override { return 0; }
    int WriteFloatRow(const float*, int) override { return 1; }
    int Unused12() override { return 0; }
    // A failed row write sets errno to ENOSPC and reports 0 rows. Otherwise it appends rows ×
    // columns values.
    std::int64_t WriteDoubleRows(const double* values, int rows) override
    {
        if (!rowsWritten) {
            errno = ENOSPC;
            return 0;
        }
        this->rows.insert(this->rows.end(), values, values + static_cast<std::ptrdiff_t>(rows) * columns);
        return rows;
    }
    int Close() override { return closes ? 1 : 0; }

    bool creates = true;
    bool columnsAccepted = true;
    bool rowsWritten = true;
    bool closes = true;
    int released = 0;
    int columns = 0;
    std::string created;
    std::vector<short> block;
    std::vector<double> rows;
};

// This window stub answers the text-options dialog with options and answered, and always agrees to
// replace a description. It counts progress shown and ended and collects every error text.
class NoteTakingWindows : public SaveConversation {
public:
    bool ChooseTextOptions(int, bool, TextOptions& chosen) override
    {
        chosen = options;
        return answered;
    }
    bool AgreeToReplaceDescription(const std::string&, const std::string&) override { return true; }
    void ShowProgress(int) override { ++progressShown; }
    void SetProgressMaximum(int) override { }
    void StepProgress() override { }
    void EndProgress() override { ++progressEnded; }
    void ShowError(const std::string& text) override { errors.push_back(text); }

    bool answered = true;
    TextOptions options;
    int progressShown = 0;
    int progressEnded = 0;
    std::vector<std::string> errors;
};

// These are positions in the save dialog's filter list, which FormatOfFilter turns into a format.
constexpr int kTextFilter = 4;    // "txt"
constexpr int kBinaryFilter = 1;  // "dat"

class SaveBlockTest : public ::testing::Test {
protected:
    // The block is two channels of three frames, interleaved as 0, 1000, … 5000, at 1000 Hz with a
    // 5 V input range.
    void SetUp() override
    {
        state.ChannelCount = 2;
        state.AppliedBlockSize = 3;
        state.AppliedFirstChannel = 0;
        state.ActualRate = 1000.0f;
        state.InputRange = 5.0f;
        state.Samples.Resize(6, false);
        for (int i = 0; i < 6; ++i)
            *state.Samples.ItemPtr(i) = static_cast<short>(i * 1000);
        state.Writer = &writer;
        request.board = "Test board";
    }

    // Save picks the format and file name, then runs the whole save against the stubs.
    SaveOutcome Save(int filter, const std::string& name)
    {
        request.format = FormatOfFilter(filter);
        request.fileName = dir.File(name);
        return SaveBlock(state, request, windows);
    }

    TempDir dir;
    MainWindowState state;
    NoteTakingWriter writer;
    NoteTakingWindows windows;
    SaveRequest request;
};

TEST_F(SaveBlockTest, ABinaryFileGetsTheWholeBlockAndADescriptionThatReadsBack)
{
    // The bare name "block" gets ".dat" appended. The block goes out whole in one call, and the
    // description written beside it reads back with 2 channels at 1000 Hz. Afterwards the writer
    // is released and state.Writer is cleared.
    const SaveOutcome outcome = Save(kBinaryFilter, "block");
    ASSERT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.status(0), SavedText.For(0));
    EXPECT_EQ(writer.created, dir.File("block.dat"));
    EXPECT_EQ(writer.block, std::vector<short>({0, 1000, 2000, 3000, 4000, 5000}));
    const DataDescription description = ReadDataDescription(DescriptionPath(dir.File("block.dat")), 0);
    EXPECT_EQ(description.channels, 2);
    EXPECT_EQ(description.rate, 1000.0);
    EXPECT_TRUE(windows.errors.empty());
    EXPECT_EQ(windows.progressShown, 1);
    EXPECT_EQ(windows.progressEnded, 1);
    EXPECT_EQ(writer.released, 1);
    EXPECT_EQ(state.Writer, nullptr);
}

TEST_F(SaveBlockTest, TextInVoltsScalesEachCodeByTheAppliedGain)
{
    // valueMode 1 asks for volts. The expected step is 2 × 2.5 / 65536, where 2 is the applied
    // gain and 2.5 is half of the 5 V range. Row 5 is channel 1's last code, 5000.
    state.AppliedGain = 2;
    windows.options.valueMode = 1;
    ASSERT_TRUE(Save(kTextFilter, "block.csv.txt").saved);
    EXPECT_EQ(writer.created, dir.File("block.csv.txt"));  // a name with its own extension keeps it
    ASSERT_EQ(writer.rows.size(), 6u);
    float step = 0.0f;
    float offset = 0.0f;
    GetChannelScale(state, 0, &step, &offset);
    EXPECT_FLOAT_EQ(step, 2.0f * 2.5f / 65536.0f);
    EXPECT_DOUBLE_EQ(writer.rows[5], 5000.0 * step + offset);
}

TEST_F(SaveBlockTest, ATriggerOffsetAlignsItsChannelWithoutTouchingTheBlockOnView)
{
    // Channel 0 stays 0, 2000, 4000. Channel 1 is read from its second frame, 3000 then 5000, and
    // its last row is filled with 0. The samples on view keep their order.
    state.SyncOffset[1] = 2;  // channel 1 starts one frame later
    ASSERT_TRUE(Save(kTextFilter, "block").saved);
    EXPECT_EQ(writer.rows, std::vector<double>({0, 3000, 2000, 5000, 4000, 0}));
    EXPECT_EQ(*state.Samples.ItemPtr(1), 1000);
}

// Every way a save fails: the error told (or none when the user gave up), the status saying
// that nothing was saved, and the writer released.
struct Failure {
    // The arrange function breaks one step. told is the text the error must start with, or null
    // when the user gave up.
    const char* name;
    void (*arrange)(NoteTakingWriter&, NoteTakingWindows&);
    const LocalText* told;
};

// The save fixture is reused, with one failure per parameter.
class SaveBlockFailure : public SaveBlockTest, public ::testing::WithParamInterface<Failure> { };

TEST_P(SaveBlockFailure, TellsWhatWentWrongAndReleasesTheWriter)
{
    GetParam().arrange(writer, windows);
    const SaveOutcome outcome = Save(kTextFilter, "block");
    EXPECT_FALSE(outcome.saved);
    ASSERT_TRUE(outcome.status);
    // Being told of an error gives the not-saved status. Giving up, with no text, gives the
    // given-up status.
    EXPECT_EQ(outcome.status(0), (GetParam().told ? NotSavedText : SaveGivenUpText).For(0));
    if (GetParam().told) {
        ASSERT_EQ(windows.errors.size(), 1u);
        // rfind at position 0 checks only that the error starts with the told text, so a path or
        // system reason may follow it.
        EXPECT_EQ(windows.errors[0].rfind(GetParam().told->For(0), 0), 0u) << windows.errors[0];
    } else {
        EXPECT_TRUE(windows.errors.empty());
    }
    // This equality also holds when a failure comes before any progress is shown.
    EXPECT_EQ(windows.progressEnded, windows.progressShown) << "a progress shown ends once";
    EXPECT_EQ(writer.released, 1);
    EXPECT_EQ(state.Writer, nullptr);
}

// Refused columns report the same text as a failed create. Asking for a spectrum with no spectrum
// library set up is an internal error.
INSTANTIATE_TEST_SUITE_P(
    Ways, SaveBlockFailure,
    ::testing::Values(
        Failure{"GivenUp", [](NoteTakingWriter&, NoteTakingWindows& w) { w.answered = false; }, nullptr},
        Failure{"NotCreated", [](NoteTakingWriter& f, NoteTakingWindows&) { f.creates = false; },
                &CannotCreateOutputText},
        Failure{"ColumnsRefused", [](NoteTakingWriter& f, NoteTakingWindows&) { f.columnsAccepted = false; },
                &CannotCreateOutputText},
        Failure{"RowsNotWritten", [](NoteTakingWriter& f, NoteTakingWindows&) { f.rowsWritten = false; },
                &SaveFailedText},
        Failure{"NotClosed", [](NoteTakingWriter& f, NoteTakingWindows&) { f.closes = false; }, &SaveFailedText},
        Failure{"SpectrumWithoutItsLibrary", [](NoteTakingWriter&, NoteTakingWindows& w) { w.options.spectrum = true; },
                &InternalErrorText}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

// Filters 0 and 6 lie outside the dialog's list and map to code 0. Filter 2 maps to WAV, and
// filter 5 is expected to come with text options.
TEST(SaveFormats, OutsideTheDialogsListThereIsNoFormat)
{
    EXPECT_EQ(FormatOfFilter(0).code, 0);
    EXPECT_EQ(FormatOfFilter(6).code, 0);
    EXPECT_EQ(FormatOfFilter(2).code, static_cast<int>(DataFileFormat::Wav));
    EXPECT_TRUE(FormatOfFilter(5).text);
}

}  // namespace
