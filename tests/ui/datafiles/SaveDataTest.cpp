/*
 * Tests saving the held data block to disk in raw, WAV and text formats (ASC, TXT, CSV), and what
 * the user is told when that works, fails or is given up. The SaveData fixture connects the form
 * to the writer library and holds a 16-frame, 2-channel block. Most tests call Save, which hands a
 * FileDialogRequest straight to WriteToDisk. Others go through BitBtnSaveClick with queued answers
 * for the file dialog, the message box and the text-format form. Checks read the written files
 * back, or look at the last message box, the status bar and whether State.Writer was released.
 */
#include "tests/ui/datafiles/DataFilesFixture.h"

#include "Classes/readdata.h"
#include "engine/DataDescription.h"
#include "platform/library.h"
#include "quorvi/IFasorix.h"
#include "tests/support/component_library.h"
#include "tests/support/small_file_system.h"
#include "ui/FileFormatWindows.h"
#include "ui/StatusTexts.h"

#include <cmath>
#include <complex>
#include <sstream>

namespace {

class SaveData : public DataFilesFixture {
protected:
    void SetUp() override
    {
        DataFilesFixture::SetUp();
        // The writer library's factory is what WriteToDisk writes through;
        // WithoutTheWriterLibraryNothingIsAsked clears it to get the not-loaded message.
        form->State.OrvanstorFactory = writerLibrary.Factory();
        // The WAV header rate comes from this value: RawAndWavHoldTheBlockAsIs reads back exactly
        // 1000.
        form->State.RoundedRate = 1000;
        // 16 frames of 2 channels starting at -10, so the text rows run from {-10, -9} for frame 0
        // to {20, 21} for frame 15.
        HoldBlock(16, 2, -10);
    }

    // The text dialog confirmed with codes, no time column and the given field separator.
    void AnswerTextDialog(bool accept = true, bool spectrum = false)
    {
        // The answer is queued and runs only when the save opens the text-format form. Its return
        // value becomes the dialog's result, and a Rejected result leaves no file.
        dialogs.QueueFormAnswer([accept, spectrum](QDialog& dialog) {
            auto& window = static_cast<TFormAsciiFmt&>(dialog);
            window.RadioGroupModeWriteTime->SetItemIndex(0);
            window.RadioGroupValues->SetItemIndex(0);
            window.RadioGroupCSVSeparatorType->SetItemIndex(1);
            window.RadioGroupTXTSeparatorType->SetItemIndex(3);
            window.CheckBoxWriteFFT->SetChecked(spectrum);
            return static_cast<int>(accept ? QDialog::Accepted : QDialog::Rejected);
        });
    }

    // Skips the file dialog. Filter indices map as 1 dat, 2 wav, 3 asc, 4 txt, 5 csv, and the
    // extension is added only when the name has none.
    void Save(const std::string& path, int filterIndex)
    {
        FileDialogRequest request;
        request.fileName = path;
        request.filterIndex = filterIndex;
        form->WriteToDisk(request);
    }

    std::string LastMessage() const
    {
        // Gives an empty string when no message box was shown, so a clean save compares equal to
        // "".
        return dialogs.Count(QuestionKind::MessageBox) ? dialogs.Last(QuestionKind::MessageBox).text : std::string();
    }

    // The failure message must carry this library's real path, ending in /libOrvanstor.so.
    ComponentLibrary writerLibrary{"Base library\\1.0\\ORVANSTOR", "libOrvanstor.so"};
};

// Every number of each line that holds one, in order; the header line holds none.
std::vector<std::vector<double>> NumberRows(const std::string& text)
{
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Turns every separator the formats may use into a space so >> can read the fields; '\r'
        // covers CRLF line ends.
        for (char& c : line)
            if (c == ',' || c == ';' || c == '|' || c == '\t' || c == '\r')
                c = ' ';
        std::istringstream fields(line);
        std::vector<double> row;
        // Reading stops at the first field that is not a number. A header starting with a word
        // gives an empty row, which is then dropped.
        for (double value; fields >> value;)
            row.push_back(value);
        if (!row.empty())
            rows.push_back(row);
    }
    return rows;
}

TEST_F(SaveData, RawAndWavHoldTheBlockAsIs)
{
    // Same base name twice: the filter alone decides between block.dat and block.wav.
    Save(dir.File("block"), 1);
    Save(dir.File("block"), 2);
    EXPECT_EQ(LastMessage(), "");
    // Binary formats open no text-format form.
    EXPECT_EQ(dialogs.Count(QuestionKind::Form), 0u);
    EXPECT_EQ(FileSamples(dir.File("block.dat")), HeldSamples(32));
    CReadData wav;
    wav.SetMode(CReadData::WavMode, 0);
    ASSERT_TRUE(wav.Open(dir.File("block.wav")));
    int channels = 0;
    float rate = 0;
    ASSERT_TRUE(wav.GetFormat(&channels, &rate, nullptr));
    EXPECT_EQ(channels, 2);
    EXPECT_FLOAT_EQ(rate, 1000.0f);
    std::vector<std::int16_t> back(64);
    // Asking for 64 samples returns 32, so the file holds exactly the 16 frames × 2 channels and
    // nothing more.
    EXPECT_EQ(wav.Read(back.data(), 64), 32);
    back.resize(32);
    EXPECT_EQ(back, HeldSamples(32));
    // The writer is released once the save ends.
    EXPECT_EQ(form->State.Writer, nullptr);
    EXPECT_EQ(form->StatusBar1->PanelText(0), "The data have been saved to disk successfully");
}

TEST_F(SaveData, BinaryFilesGetADescriptionButNeverOverAnotherFile)
{
    // Reversed channels must be described as descending, and 12 ADC bits as a layout whose low bit
    // is 16 - 12 = 4.
    form->State.ReverseChannels = 1;
    form->State.AdcBits = 12;
    form->State.ActualRate = 2000.0f;
    Save(dir.File("block.dat"), 1);
    const DataDescription described = ReadDataDescription(dir.File("block.txt"), 0);
    EXPECT_TRUE(described.problems.empty());
    EXPECT_EQ(described.channels, 2);
    EXPECT_EQ(described.rate, 2000.0);
    EXPECT_EQ(described.order, DescendingOrder);
    ASSERT_TRUE(described.layout);
    EXPECT_EQ(described.layout->bits, form->State.AdcBits);
    EXPECT_EQ(described.layout->lowBit, 16 - form->State.AdcBits);

    // A notes.txt that is not a description must survive the save of notes.wav. The save still
    // succeeds, and the status bar says why no description was written.
    WriteBytes(dir.File("notes.txt"), "Notes of the run, not a description.\r\n");
    Save(dir.File("notes.wav"), 2);
    EXPECT_EQ(ReadTextFile(dir.File("notes.txt")), "Notes of the run, not a description.\r\n");
    EXPECT_EQ(form->StatusBar1->PanelText(0).toStdString(),
              "The data have been saved to disk successfully; no description written: " + dir.File("notes.txt")
                  + " is another kind of file");
    EXPECT_EQ(LastMessage(), "");
}

// A text table saved under the name of a raw file's description would leave the raw file without
// it: the user is asked first, naming both, and No keeps the description and writes nothing.
TEST_F(SaveData, SavingOverTheDescriptionOfADataFileAsksFirst)
{
    // A raw save first, so that b2.dat has the description b2.txt that the text save would
    // overwrite.
    dialogs.QueueFileAnswer(dir.File("b2"), 1);
    form->BitBtnSaveClick(nullptr);
    const std::string description = ReadTextFile(dir.File("b2.txt"));
    ASSERT_NE(description, "");

    // No comes first, so on the second pass b2.txt still holds the original description, and only
    // Yes replaces it.
    for (const int answer : {IDNO, IDYES}) {
        dialogs.ClearQuestions();
        dialogs.QueueFileAnswer(dir.File("b2"), 4);
        dialogs.QueueMessageBoxAnswer(answer);
        AnswerTextDialog();
        form->BitBtnSaveClick(nullptr);
        ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
        const RecordedQuestion& question = dialogs.Last(QuestionKind::MessageBox);
        EXPECT_EQ(question.text,
                  dir.File("b2.txt") + " is the description of the data file " + dir.File("b2.dat")
                      + " beside it: without it, the data file no longer opens as it was saved.\nReplace "
                      + dir.File("b2.txt") + "?");
        EXPECT_EQ(question.flags & MB_DEFMASK, MB_DEFBUTTON2) << "Enter keeps the description";
        // The description is unchanged exactly when the answer was No.
        EXPECT_EQ(ReadTextFile(dir.File("b2.txt")) == description, answer == IDNO);
    }
}

TEST_F(SaveData, SaveButtonAsksForTheFileAndWritesTheChosenFormat)
{
    dialogs.QueueFileAnswer(dir.File("button"), 2);
    form->BitBtnSaveClick(nullptr);
    EXPECT_EQ(dialogs.Count(QuestionKind::SaveFile), 1u);
    CReadData wav;
    wav.SetMode(CReadData::WavMode, 0);
    EXPECT_TRUE(wav.Open(dir.File("button.wav")));
}

TEST_F(SaveData, ANameTypedWithoutExtensionForCsvIsSavedAsCsvWithTheCsvSettings)
{
    // No extension is typed, so filter 5 alone must make table.csv and nothing else.
    dialogs.QueueFileAnswer(dir.File("table"), 5);
    bool csvOffered = false;
    dialogs.QueueFormAnswer([&](QDialog& dialog) {
        auto& window = static_cast<TFormAsciiFmt&>(dialog);
        // The form must open on the CSV page, with the other formats' buttons disabled.
        csvOffered = window.PageControl1->currentWidget() == window.TabSheetCSV && window.ToolButtonCSV->isChecked()
            && !window.ToolButtonTXT->isEnabled() && !window.ToolButtonASC->isEnabled();
        return static_cast<int>(QDialog::Accepted);
    });
    form->BitBtnSaveClick(nullptr);
    EXPECT_TRUE(csvOffered) << "the text window shows the page of the format being written";
    EXPECT_FALSE(FileExists(dir.File("table.dat")));
    ASSERT_TRUE(FileExists(dir.File("table.csv")));
    const std::string table = ReadTextFile(dir.File("table.csv"));
    // The CSV separator setting is used, not the TXT one.
    EXPECT_NE(table.find(','), std::string::npos);
    EXPECT_EQ(table.find('|'), std::string::npos);
}

TEST_F(SaveData, SaveButtonWithoutValidDataOnlyTellsTheUser)
{
    // With no valid data, no file dialog opens; only the message shows, in English or, for
    // Language 1, in Russian.
    form->State.DataValid = 0;
    form->BitBtnSaveClick(nullptr);
    EXPECT_EQ(dialogs.Count(QuestionKind::SaveFile), 0u);
    EXPECT_EQ(LastMessage(), "Sorry, there are no valid data to save at the moment.");
    form->State.Language = 1;
    form->BitBtnSaveClick(nullptr);
    EXPECT_EQ(dialogs.Count(QuestionKind::SaveFile), 0u);
    EXPECT_EQ(LastMessage(), "Извините, но в данный момент корректные данные отсутствуют");
}

TEST_F(SaveData, TextFormatsHoldOneRowOfCodesPerFrame)
{
    // Indices 3, 4 and 5 pick asc, txt and csv from extensions; its first three entries are never
    // read.
    for (const int filter : {3, 4, 5}) {
        AnswerTextDialog();
        Save(dir.File("rows" + std::to_string(filter)), filter);
        static const char* const extensions[] = {"", "", "", "asc", "txt", "csv"};
        const auto rows =
            NumberRows(ReadTextFile(dir.File("rows" + std::to_string(filter) + "." + extensions[filter])));
        ASSERT_EQ(rows.size(), 16u) << filter;
        for (int f = 0; f < 16; ++f)
            EXPECT_EQ(rows[static_cast<std::size_t>(f)], (std::vector<double>{-10.0 + 2 * f, -9.0 + 2 * f})) << filter;
    }
    EXPECT_EQ(LastMessage(), "");
}

TEST_F(SaveData, NameWithoutExtensionGetsTheFormats)
{
    AnswerTextDialog();
    Save(dir.File("plain"), 4);
    // A name with its own extension keeps it: no .dat is appended to named.data.
    Save(dir.File("named.data"), 1);
    EXPECT_TRUE(FileExists(dir.File("plain.txt")));
    EXPECT_TRUE(FileExists(dir.File("named.data")));
    EXPECT_FALSE(FileExists(dir.File("named.data.dat")));
}

TEST_F(SaveData, CancelledTextDialogWritesNothing)
{
    AnswerTextDialog(false);
    Save(dir.File("none"), 5);
    EXPECT_FALSE(FileExists(dir.File("none.csv")));
    EXPECT_EQ(form->State.Writer, nullptr);
    EXPECT_EQ(LastMessage(), "");
}

TEST_F(SaveData, WithoutTheWriterLibraryNothingIsAsked)
{
    // Without the factory the save stops before any form is shown.
    form->State.OrvanstorFactory = nullptr;
    Save(dir.File("none"), 4);
    EXPECT_EQ(dialogs.Count(QuestionKind::Form), 0u);
    EXPECT_EQ(LastMessage().rfind("The data-file library ORVANSTOR is not loaded:\n", 0), 0u) << LastMessage();
    EXPECT_NE(LastMessage().find("/libOrvanstor.so"), std::string::npos) << "the library's real path";
}

TEST_F(SaveData, UncreatableFileIsReportedWithItsNameAndWhy)
{
    // The folder does not exist, so creation fails. The message names the full path, with .dat
    // added, and gives the system's reason.
    Save(dir.File("missing/folder/block"), 1);
    EXPECT_EQ(LastMessage(),
              "Cannot create the output file\n" + dir.File("missing/folder/block.dat") + ": No such file or directory");
    EXPECT_EQ(form->State.Writer, nullptr);
}

// One way a disk refuses a save, with the message expected first.
struct DiskFault {
    const char* name;
    bool full;      // else read-only
    bool existing;  // the file is there before the save
    int filterIndex;
    int frames;  // of two channels
    const char* message;
};

class SaveDataOnADisk : public SaveData, public testing::WithParamInterface<DiskFault> { };

// A disk that refuses the file: the message names the file and the system's reason, an earlier
// file of that name stays as it was and nothing else is left behind.
TEST_P(SaveDataOnADisk, TheMessageNamesTheFileAndTheSystemsReason)
{
    // Skipped where the small file system cannot be mounted.
    SmallFileSystem disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    const DiskFault& fault = GetParam();
    HoldBlock(fault.frames, 2);
    // The extension is given here, since the read-only and full checks concern this exact file.
    const std::string path = disk.File(fault.filterIndex == 1 ? "block.dat" : "block.asc");
    if (fault.existing)
        WriteBytes(path, "earlier");
    // Either the disk is filled or made read-only before the save, never both.
    if (fault.full)
        disk.Fill();
    else
        ASSERT_TRUE(disk.MakeReadOnly()) << disk.Reason();
    if (fault.filterIndex != 1)
        AnswerTextDialog();

    Save(path, fault.filterIndex);

    EXPECT_EQ(LastMessage(),
              fault.message + ("\n" + path) + (fault.full ? ": No space left on device" : ": Read-only file system"));
    // An earlier file keeps its content. A new file may be missing or empty, but holds no partial
    // data.
    EXPECT_EQ(FileExists(path) ? ReadTextFile(path) : "", fault.existing ? "earlier" : "");
    // A failed save writes no description either.
    EXPECT_FALSE(FileExists(disk.File("block.txt")));
    EXPECT_EQ(form->State.Writer, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Disks, SaveDataOnADisk,
    testing::Values(DiskFault{"ReadOnlyNewFile", false, false, 1, 16, "Cannot create the output file"},
                    DiskFault{"ReadOnlyEarlierFile", false, true, 1, 16, "Cannot create the output file"},
                    DiskFault{"FullRaw", true, false, 1, 16, "The data could not be written"},
                    DiskFault{"FullTextRows", true, false, 3, 8192, "The data could not be written"}),
    [](const testing::TestParamInfo<DiskFault>& info) { return std::string(info.param.name); });

// Room for the data but not for their description: the box names the data file, the description
// and the system's reason, and no empty description is left beside the data.
TEST_F(SaveData, ADescriptionThatCannotBeWrittenIsToldInABoxWithItsReason)
{
    SmallFileSystem disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    // The fill leaves room for blk.dat (32 samples) but not for blk.txt, as the expectations below
    // require.
    disk.Fill(4096);
    dialogs.QueueFileAnswer(disk.File("blk"), 1);
    form->BitBtnSaveClick(nullptr);
    EXPECT_EQ(LastMessage(),
              "The data have been saved, but not their description: without it " + disk.File("blk.dat")
                  + " does not open as it was saved.\n" + disk.File("blk.txt") + ": No space left on device");
    EXPECT_EQ(FileSamples(disk.File("blk.dat")), HeldSamples(32));
    EXPECT_FALSE(FileExists(disk.File("blk.txt")));
}

// The status bar tells the outcome of the last save: a full disk after an earlier save that went
// through says that nothing was saved, not the earlier success.
TEST_F(SaveData, AFullDiskTakesTheEarlierSuccessOutOfTheStatusBar)
{
    SmallFileSystem disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    // The first save goes to the ordinary directory and succeeds; only the second uses the full
    // disk.
    dialogs.QueueFileAnswer(dir.File("earlier"), 1);
    form->BitBtnSaveClick(nullptr);
    ASSERT_EQ(form->StatusBar1->PanelText(0), "The data have been saved to disk successfully");
    disk.Fill();
    dialogs.QueueFileAnswer(disk.File("block"), 1);
    form->BitBtnSaveClick(nullptr);
    ASSERT_EQ(LastMessage(), "The data could not be written\n" + disk.File("block.dat") + ": No space left on device");
    EXPECT_EQ(form->StatusBar1->PanelText(0), "The data have not been saved");
    form->State.Language = 1;
    // The status is shown again in Russian, so the panel remembers which outcome it shows, not
    // just its English text.
    form->Status().ShowLocalizedTextsAgain();
    EXPECT_EQ(form->StatusBar1->PanelText(0), QString::fromUtf8("Данные не записаны"));
}

// Where the user stops a save: the file dialog, the question whether to replace a description,
// or the text-format window.
struct GivenUp {
    // The test's name suffix.
    const char* name;
    // Whether the file dialog returned a file; when false, the dialog is cancelled.
    bool fileChosen;
    // Whether the chosen file's .txt is an existing description, so the replace question is asked
    // and answered No.
    bool overADescription;
};

class SaveDataGivenUp : public SaveData, public testing::WithParamInterface<GivenUp> { };

// A save the user gave up after one that went through: the status bar says that nothing was
// written, never the earlier success, and the earlier files stay as they were.
TEST_P(SaveDataGivenUp, TheStatusBarSaysSoInsteadOfTheEarlierSuccess)
{
    dialogs.QueueFileAnswer(dir.File("b2"), 1);
    form->BitBtnSaveClick(nullptr);
    ASSERT_EQ(form->StatusBar1->PanelText(0), "The data have been saved to disk successfully");
    const std::string description = ReadTextFile(dir.File("b2.txt"));
    dialogs.ClearQuestions();

    // Nothing queued for the file dialog means it is cancelled.
    if (GetParam().fileChosen)
        dialogs.QueueFileAnswer(dir.File(GetParam().overADescription ? "b2" : "table"), 4);
    if (GetParam().overADescription)
        dialogs.QueueMessageBoxAnswer(IDNO);
    else if (GetParam().fileChosen)
        AnswerTextDialog(false);
    form->BitBtnSaveClick(nullptr);

    // The replace question appears only on the description path, and the text form only when a
    // plain file was chosen.
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), GetParam().overADescription ? 1u : 0u);
    EXPECT_EQ(dialogs.Count(QuestionKind::Form), GetParam().fileChosen && !GetParam().overADescription ? 1u : 0u);
    EXPECT_EQ(form->StatusBar1->PanelText(0), "Saving given up: nothing was written");
    EXPECT_EQ(ReadTextFile(dir.File("b2.txt")), description);
    EXPECT_FALSE(FileExists(dir.File("table.txt")));
    EXPECT_EQ(form->State.Writer, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, SaveDataGivenUp,
                         testing::Values(GivenUp{"CancelInTheFileDialog", false, false},
                                         GivenUp{"NoToReplacingADescription", true, true},
                                         GivenUp{"CancelInTheTextFormatWindow", true, false}),
                         [](const testing::TestParamInfo<GivenUp>& info) { return std::string(info.param.name); });

TEST_F(SaveData, TriggerOffsetsMoveEachChannel)
{
    // Values 0 to 5 for 3 frames; the channel 1 values 7, 9, 11 expected below come from further
    // along the buffer.
    HoldBlock(3, 2);
    form->State.DeviceMode = 0;
    form->State.AppliedFirstChannel = 0;
    // The offset is in samples: 6 samples at 2 channels are 3 frames.
    form->State.SyncOffset[1] = 6;
    Save(dir.File("aligned"), 1);
    // Channel 1 starts three frames later in the buffer: samples 7, 9, 11.
    EXPECT_EQ(FileSamples(dir.File("aligned.dat")), (std::vector<std::int16_t>{0, 7, 2, 9, 4, 11}));
    // The ASC rows must show the same alignment as the raw file.
    AnswerTextDialog();
    Save(dir.File("aligned"), 3);
    EXPECT_EQ(NumberRows(ReadTextFile(dir.File("aligned.asc"))),
              (std::vector<std::vector<double>>{{0, 7}, {2, 9}, {4, 11}}));
}

// One channel on view is drawn from its own copy; the channels aligned for the file go elsewhere.
TEST_F(SaveData, TriggerAlignedSaveLeavesTheChannelOnViewAsItIs)
{
    HoldBlock(4, 2);
    form->State.DeviceMode = 0;
    form->State.SyncOn = form->State.SoftSync = 1;
    form->State.SyncOffset[1] = 2;
    form->State.ViewChannel = 2;
    // Processing makes the view draw from ChannelSamples; the aligned save must not write into
    // that copy.
    ASSERT_TRUE(form->session().ProcessData());
    ASSERT_EQ(form->State.View.Data, form->State.ChannelSamples.GetShorts());
    const std::vector<std::int16_t> shown(form->State.ChannelSamples.ItemPtr(0), form->State.ChannelSamples.ItemPtr(4));

    dialogs.QueueFileAnswer(dir.File("aligned"), 1);
    form->BitBtnSaveClick(nullptr);

    // Offset 2 moves channel 1 by one frame: each frame pairs channel 0's value with channel 1's
    // value from the next frame, e.g. {0, 3}.
    EXPECT_EQ(FileSamples(dir.File("aligned.dat")), (std::vector<std::int16_t>{0, 3, 2, 5, 4, 7, 6, 9}));
    ASSERT_EQ(form->State.View.Data, form->State.ChannelSamples.GetShorts());
    EXPECT_EQ(std::vector<std::int16_t>(form->State.ChannelSamples.ItemPtr(0), form->State.ChannelSamples.ItemPtr(4)),
              shown);
}

// The discrete Fourier transform of the samples less their mean, summed directly in long
// double: X[k] = sum x[n] exp(-2 pi i k n / N).
std::vector<std::complex<long double>> DirectSpectrum(const std::vector<std::int16_t>& samples, int bins)
{
    // Used in both the mean and the phase; the samples must not be empty.
    const auto n = static_cast<long double>(samples.size());
    long double mean = 0;
    for (std::int16_t sample : samples)
        mean += sample;
    // Removing the mean takes the constant 50 out, so bin 0 holds only what the tones leave there.
    mean /= n;
    const long double pi = std::acos(-1.0L);
    std::vector<std::complex<long double>> spectrum(static_cast<std::size_t>(bins));
    for (int k = 0; k < bins; ++k)
        for (std::size_t t = 0; t < samples.size(); ++t)
            spectrum[static_cast<std::size_t>(k)] +=
                (samples[t] - mean) * std::polar(1.0L, -2 * pi * k * static_cast<long double>(t) / n);
    return spectrum;
}

// One channel's spectrum without a window: bin k in row k for every bin up to the Nyquist one (which
// the packed transform keeps in place of DC's imaginary part), DC with a zero imaginary part. The second
// tone lies above a quarter of the rate, where a file cut at half the bins would end.
TEST_F(SaveData, SpectrumRowsAreEveryBinBelowNyquist)
{
    // The real spectrum library is loaded so the file holds its packed transform.
    HMODULE module = LoadLibrary(BuiltLibrary("libFasorix.so").c_str());
    ASSERT_NE(module, nullptr);
    auto* factory = static_cast<IComponentFactory*>(GetProcAddress(module, "StaticFactory"));
    ASSERT_NE(factory, nullptr);
    form->State.SpectrumObject = static_cast<IFasorix*>(factory->CreateInstance("IFasorix", 0));
    ASSERT_NE(form->State.SpectrumObject, nullptr);
    constexpr int frames = 1024;
    HoldBlock(frames, 2);
    std::vector<std::int16_t> second(frames);
    const double pi = std::acos(-1.0);
    for (int t = 0; t < frames; ++t) {
        const double value =
            50 + 1000 * std::sin(2 * pi * 37 * t / frames) + 300 * std::cos(2 * pi * 301.5 * t / frames + 0.3);
        second[static_cast<std::size_t>(t)] = static_cast<std::int16_t>(std::lround(value));
        *form->State.Samples.ItemPtr(2 * t + 1) = second[static_cast<std::size_t>(t)];
    }
    form->State.ViewChannel = 2;
    form->State.WindowFunction = 0;
    form->State.SpectrumMode = 1;
    AnswerTextDialog(true, true);
    Save(dir.File("spectrum"), 3);
    // Released before FreeLibrary, since the object's code lives in the module.
    form->State.SpectrumObject->Release();
    form->State.SpectrumObject = nullptr;
    FreeLibrary(module);

    const auto rows = NumberRows(ReadTextFile(dir.File("spectrum.asc")));
    // 512 rows, one per bin from 0 to 511.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(frames / 2));
    const auto expected = DirectSpectrum(second, frames / 2);
    const double peak = std::abs(expected[37]);
    // A pure tone of amplitude A gives |X| = A·N/2, here 1000 × 512 = 512000; at least 99% of that
    // must be present.
    ASSERT_GT(peak, 0.99 * 1000 * frames / 2);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k].size(), 2u) << "row " << k;
        // Tolerance 2e-5 × peak, about 10 for a peak near 512000.
        EXPECT_NEAR(rows[k][0], static_cast<double>(expected[k].real()), 2e-5 * peak) << "bin " << k;
        // Row 0's second field holds the Nyquist term, so it is not compared with DC's imaginary
        // part; it is checked against 0.
        EXPECT_NEAR(rows[k][1], k == 0 ? 0.0 : static_cast<double>(expected[k].imag()), 2e-5 * peak) << "bin " << k;
    }
}

TEST_F(SaveData, ChannelScaleFollowsTheGains)
{
    struct Case {
        bool perChannel;
        int channelGain;
        int commonGain;
        // Expected as InputRange / gain / 32768, a zero gain counting as 1: 2 / 4 / 32768 =
        // 1/65536, and a zero gain gives 2 / 32768 = 4/65536.
        float step;
    } cases[] = {{true, 4, 8, 1.0f / 65536},
                 {true, 0, 8, 4.0f / 65536},
                 {false, 4, 2, 2.0f / 65536},
                 {false, 4, 0, 4.0f / 65536}};
    form->State.InputRange = 2.0f;
    for (const Case& c : cases) {
        form->State.PerChannelGains = c.perChannel;
        // Channel 1 reads the second entry, channelGain; the first entry is never read.
        form->State.AppliedChannelGains.Truncate(0);
        form->State.AppliedChannelGains.Add(1);
        form->State.AppliedChannelGains.Add(c.channelGain);
        form->State.AppliedGain = c.commonGain;
        float step = 0;
        // Starts at 1 so the check shows the method writes 0.
        float offset = 1;
        form->GetChannelScale(1, &step, &offset);
        EXPECT_FLOAT_EQ(step, c.step);
        EXPECT_FLOAT_EQ(offset, 0.0f);
    }
}

}  // namespace
