/*
 * Drives the main window's autosave through its session with a held block and checks what lands in
 * the temporary directory. Covered cases: numbered .dat/.txt pairs per block, numbering that skips
 * names already taken, one growing file and its description, and ranges from the gains. Failures
 * come from a file-size limit in a forked child, a folder that cannot be made, or a driver
 * exception. Each must stop autosave with one message and leave whole blocks and no open file.
 * SetUp turns autosave on and points Edit1 at a base path in the directory.
 */
#include "tests/support/controls.h"
#include "tests/ui/datafiles/DataFilesFixture.h"

#include "Classes/kvconfig.h"
#include "quorvi/AdcParamCodes.h"
#include "tests/support/component_library.h"
#include "ui/GainsWindow.h"

#include <QDir>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class AutoSave : public DataFilesFixture {
protected:
    void SetUp() override
    {
        DataFilesFixture::SetUp();
        form->State.AutoSave = 1;
        form->State.HeaderRate = 2000.0f;
        base = dir.File("block");
        Control<TEdit>(form->Settings, "Edit1")->SetText(QString::fromStdString(base));
    }

    void OneFile() { Control<TCheckBox>(form->Settings, "CheckBox7")->SetChecked(true); }

    // The count goes in as the capacity and comes back as the number read, so the vector is
    // trimmed to the ranges actually stored.
    std::vector<double> Ranges(const std::string& description, int capacity)
    {
        KvConfigWork_Class file;
        EXPECT_TRUE(file.Load(description));
        std::vector<double> values(static_cast<std::size_t>(capacity));
        int count = capacity;
        file.GetDoubleArray("SamplesRanges", values.data(), &count);
        values.resize(static_cast<std::size_t>(count));
        return values;
    }

    // Every message box's text, each followed by "|".
    std::string MessageTexts() const
    {
        std::string texts;
        for (const RecordedQuestion& question : dialogs.Questions())
            if (question.kind == QuestionKind::MessageBox)
                texts += question.text + "|";
        return texts;
    }

    std::string base;
};

TEST_F(AutoSave, EachBlockGetsItsOwnPairOfFiles)
{
    for (int block = 0; block < 3; ++block) {
        // Block b starts at b * 100, so its file holds 2048 samples, 1024 frames by 2 channels,
        // counting up from there; HoldBlock fills twice that, and only the first block is saved.
        HoldBlock(1024, 2, block * 100);
        form->session().AutoSaveBlock();
    }
    for (int block = 0; block < 3; ++block) {
        const std::string name = base + std::to_string(block);
        std::vector<std::int16_t> expected(2048);
        for (int i = 0; i < 2048; ++i)
            expected[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(block * 100 + i);
        EXPECT_EQ(FileSamples(name + ".dat"), expected) << block;
        EXPECT_TRUE(FileExists(name + ".txt"));
    }
    // Numbered files are closed after each block, leaving no file open.
    EXPECT_EQ(form->State.AutoSaveState.file, -1);
}

TEST_F(AutoSave, NumberingContinuesPastFilesOfAnEarlierRun)
{
    // Number 0 has a data file and number 1 a description, so the next block takes 2. Neither
    // earlier file is touched.
    WriteBytes(base + "0.dat", "earlier");
    WriteBytes(base + "1.txt", "earlier");
    HoldBlock(4, 1);
    form->session().AutoSaveBlock();
    EXPECT_EQ(ReadTextFile(base + "0.dat"), "earlier");
    EXPECT_EQ(ReadTextFile(base + "1.txt"), "earlier");
    EXPECT_EQ(FileSamples(base + "2.dat"), HeldSamples(4));
}

TEST_F(AutoSave, OneFileGrowsByOneBlockAndItsDescriptionFollowsTheTrigger)
{
    OneFile();
    HoldBlock(1024, 2);
    form->session().AutoSaveBlock();
    KvConfigWork_Class description;
    ASSERT_TRUE(description.Load(base + ".txt"));
    int channels = 0;
    EXPECT_TRUE(description.GetInt("ChannelNumber", &channels, 0, false));
    EXPECT_EQ(channels, 2);
    int format[8] = {};
    int count = 8;
    EXPECT_TRUE(description.GetIntArray("DataFormat", format, &count, false));
    // The 12 at index 3 is the bit count of the fixture's RangedAdcDevice.
    EXPECT_EQ(std::vector<int>(format, format + 8), (std::vector<int>{2, 4, 65520, 12, 0, 15, 4, 1}));

    form->State.SyncOn = form->State.SoftSync = 1;  // the buffer holds two blocks; only the first is saved
    form->session().AutoSaveBlock();
    // Two blocks of 1024 frames, 2 channels and 2 bytes make 4096 bytes each, 8192 in all.
    EXPECT_EQ(FileBytes(base + ".dat").size(), 8192u);
    ASSERT_TRUE(description.Load(base + ".txt"));
    // With the trigger on, the description is rewritten with the keys ChannelCount and
    // SampleFormat.
    EXPECT_TRUE(description.GetInt("ChannelCount", &channels, 0, false));
    count = 4;
    EXPECT_TRUE(description.GetIntArray("SampleFormat", format, &count, false));
    EXPECT_EQ(std::vector<int>(format, format + 4), (std::vector<int>{2, 12, 1, 4}));
    float rate = 0;
    EXPECT_TRUE(description.GetFloat("SamplingFrequency", &rate, 0));
    EXPECT_FLOAT_EQ(rate, 2000.0f);
    // In one-file mode the data file stays open between blocks.
    EXPECT_GE(form->State.AutoSaveState.file, 0);
}

TEST_F(AutoSave, EmptyPathWritesDataWithoutDescription)
{
    OneFile();
    Control<TEdit>(form->Settings, "Edit1")->SetText("");
    // With an empty path the files are named ".dat" and ".txt" in the current folder, so that
    // folder is moved to the test's directory.
    QDir::setCurrent(QString::fromStdString(dir.Path()));
    HoldBlock(4, 1);
    form->session().AutoSaveBlock();
    EXPECT_EQ(FileSamples(dir.File(".dat")), HeldSamples(4));
    EXPECT_FALSE(FileExists(dir.File(".txt")));
}

// The ranges follow the gains chosen for the channels chosen, as a user chooses them: per
// channel in the gains pop-up, or one gain for all in the list; a gain of 0 counts as 1.
TEST_F(AutoSave, RangesFollowTheGainsChosen)
{
    struct Case {
        bool perChannel;
        std::vector<int> channelItems;  // the item chosen in each channel's row
        int commonItem;                 // the item chosen in the gain list
        std::vector<double> ranges;
    } cases[] = {
        {true, {1, 2, 3, 4}, 1, {10, 5, 2.5, 1.25}},
        {false, {}, 2, {5, 5, 5, 5}},
        {false, {}, 0, {10, 10, 10, 10}},
    };
    form->State.ChannelListLength = 4;
    form->State.FromChannel = 0;
    form->State.ToChannel = 3;
    // A gain list item maps to a gain, and each range is 10 volts over the gain. Item 3 is gain 4,
    // giving 2.5, and item 0 is gain 0, counted as 1, giving 10.
    int gainList[] = {0, 1, 2, 4, 8};
    int block = 0;
    for (const Case& c : cases) {
        form->State.GainList = gainList;
        form->State.GainCount = 5;
        form->State.DeviceChannels = static_cast<int>(c.channelItems.size());
        form->State.PerChannelGains = c.perChannel;
        // Taking the gain choice fills the pop-up's rows; the per-channel case then picks an item
        // in each row.
        form->session().TakeGainChoice(true);
        for (int i = 0; i < form->GainsPopup->RowCount(); ++i) {
            TComboBox* row = form->GainsPopup->Row(i)->ComboBox1;
            row->SetItemIndex(c.channelItems[static_cast<size_t>(i)]);
            form->ChannelGainChange(row);
        }
        Choose(Control<TComboBox>(form.get(), "ComboBoxGain"), c.commonItem);
        HoldBlock(8, 4);
        form->session().AutoSaveBlock();
        // Each case saves the next numbered block; the capacity is 8, but only the four channels 0
        // to 3 come back.
        EXPECT_EQ(Ranges(base + std::to_string(block++) + ".txt", 8), c.ranges) << c.commonItem;
        EXPECT_EQ(form->State.AutoSave, 1);
    }
}

// Runs body in a child whose files may not grow beyond limit bytes; the child's exit code
// is the number of failed checks.
int InChildWithFileLimit(rlim_t limit, const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child. _exit ends the child without running atexit handlers or static destructors.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that did not exit normally counts as 100 failures.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST_F(AutoSave, FullDiskStopsAutosaveTellsTheUserAndKeepsWholeBlocks)
{
    OneFile();
    HoldBlock(1000, 2);  // 4000 bytes a block; the fourth does not fit
    // 15000 bytes hold three 4000-byte blocks, and the fourth would reach 16000. State is checked
    // inside the child because only the file on disk is shared with the parent.
    const int failures = InChildWithFileLimit(15000, [&] {
        int failed = 0;
        // The loop stops as soon as autosave turns itself off.
        for (int block = 0; block < 5 && form->State.AutoSave; ++block)
            form->session().AutoSaveBlock();
        failed += form->State.AutoSave != 0;
        failed += Control<TCheckBox>(form->Settings, "CheckBox6")->Checked();
        failed += form->State.AutoSaveState.file != -1;
        failed += dialogs.Count(QuestionKind::MessageBox) != 1;
        failed += dialogs.Last(QuestionKind::MessageBox).text.find(base + ".dat") == std::string::npos;
        return failed;
    });
    EXPECT_EQ(failures, 0);
    // Only the three whole blocks remain, 12000 bytes.
    EXPECT_EQ(FileBytes(base + ".dat").size(), 12000u);
}

TEST_F(AutoSave, FailedBlockOfNumberedFilesLeavesNoTornFile)
{
    HoldBlock(1000, 2);
    // A 4000-byte block cannot fit under 3000 bytes, and its numbered file must not be left
    // behind.
    const int failures = InChildWithFileLimit(3000, [&] {
        form->session().AutoSaveBlock();
        return (form->State.AutoSave != 0) + (dialogs.Count(QuestionKind::MessageBox) != 1);
    });
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(FileExists(base + "0.dat"));
}

TEST_F(AutoSave, FailedSaveThroughTheWriterIsReported)
{
    ComponentLibrary writer("Base library\\1.0\\ORVANSTOR", "libOrvanstor.so");
    form->State.OrvanstorFactory = writer.Factory();
    form->State.RoundedRate = 1000;
    // 4000 frames by 2 channels is far past the 3000-byte limit. The message must name the file
    // and give the system's reason.
    HoldBlock(4000, 2);
    const int failures = InChildWithFileLimit(3000, [&] {
        FileDialogRequest request;
        request.fileName = dir.File("big.dat");
        request.filterIndex = 1;
        form->WriteToDisk(request);
        return static_cast<int>(dialogs.Count(QuestionKind::MessageBox) != 1
                                || dialogs.Last(QuestionKind::MessageBox).text
                                    != "The data could not be written\n" + dir.File("big.dat") + ": File too large");
    });
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(FileExists(dir.File("big.dat")));
}

// The descriptors the process holds open.
std::size_t OpenDescriptors()
{
    // Counts entries under /proc/self/fd, so it depends on Linux. The count before and after an
    // operation should match if nothing was left open.
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator()));
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted so the listing can be compared without depending on directory order.
    std::sort(names.begin(), names.end());
    return names;
}

// One file whose folder cannot be made (a plain file stands where it would go): autosave stops
// with the folder's name and the reason, and nothing is opened or written.
TEST_F(AutoSave, OneFileIntoAFolderThatCannotBeMadeStopsNamingTheFolder)
{
    OneFile();
    WriteBytes(dir.File("plain"), "a file where a folder should be");
    // Making the folder plain/inner fails with "Not a directory" because plain is a file.
    Control<TEdit>(form->Settings, "Edit1")->SetText(QString::fromStdString(dir.File("plain/inner/block")));
    Control<TCheckBox>(form->Settings, "CheckBox6")->setEnabled(true);
    Control<TCheckBox>(form->Settings, "CheckBox6")->SetChecked(true);
    form->State.AutoSave = 1;
    HoldBlock(4, 1);
    const std::size_t descriptors = OpenDescriptors();

    // A second block is tried only if the first left autosave on, so exactly one message is
    // expected.
    for (int block = 0; block < 2; ++block)
        if (form->State.AutoSave)
            form->session().AutoSaveBlock();

    EXPECT_EQ(form->State.AutoSave, 0);
    EXPECT_FALSE(Control<TCheckBox>(form->Settings, "CheckBox6")->Checked());
    EXPECT_EQ(MessageTexts(),
              "Autosave has stopped: could not make the folder\n" + dir.File("plain/inner")
                  + ": Not a directory\nThe blocks saved before are kept.|");
    EXPECT_EQ(form->State.AutoSaveState.file, -1);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    // Only the blocking file remains; nothing was created.
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"plain"});
}

// A driver that fails with an exception while the description asks it for its bits.
class ThrowingAdcDevice : public RangedAdcDevice {
public:
    int Param(int code, void* value) override
    {
        // Writing the description asks for the bits, so this throws partway through describing a
        // block.
        if (code == ADCP_BITS)
            throw std::runtime_error("the driver failed");
        return RangedAdcDevice::Param(code, value);
    }
};

// An exception while a block is described ends autosave in one-file mode too: the user is told
// which file and why, the data file keeps the blocks before whole and is closed.
TEST_F(AutoSave, AnExceptionWhileDescribingStopsOneFileAutosaveAndClosesTheFile)
{
    OneFile();
    const std::size_t descriptors = OpenDescriptors();
    HoldBlock(1000, 2);
    // This first block is saved whole with the working device, 4000 bytes.
    form->session().AutoSaveBlock();
    ThrowingAdcDevice failing;
    form->State.ADC = &failing;
    HoldBlock(1000, 2, 7);

    for (int block = 0; block < 2; ++block)
        if (form->State.AutoSave)
            form->session().AutoSaveBlock();
    // The fixture's device is put back before the checks, because failing is destroyed at the end
    // of the test while the form still points at it.
    form->State.ADC = &device;

    EXPECT_EQ(form->State.AutoSave, 0);
    EXPECT_EQ(MessageTexts(),
              "Autosave has stopped: could not write the file\n" + base
                  + ".txt: the driver failed\nThe blocks saved before are kept.|");
    // The file holds only the first block's 4000 bytes.
    EXPECT_EQ(FileBytes(base + ".dat").size(), 4000u);
    EXPECT_EQ(form->State.AutoSaveState.file, -1);
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST_F(AutoSave, UnopenableFileStopsAutosaveWithAMessage)
{
    Control<TEdit>(form->Settings, "Edit1")->SetText(QString::fromStdString(dir.File("plain/block")));
    // The path is set before the blocking file exists; the save then fails to open the numbered
    // file.
    WriteBytes(dir.File("plain"), "a file where a folder should be");
    HoldBlock(4, 1);
    form->session().AutoSaveBlock();
    EXPECT_EQ(form->State.AutoSave, 0);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
}

}  // namespace
