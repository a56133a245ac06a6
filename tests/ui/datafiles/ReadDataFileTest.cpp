/*
 * Tests how the main form reads data files: raw files with an optional ".txt" description, WAV
 * files, sparse files, and files refused for their format. Each test writes its files into the
 * fixture's folder, queues answers for the dialogs the read will open, then calls ReadDataFile or
 * OpenDataFile and checks the form's State, its controls, the status bar and the recorded message
 * texts. Answer must be queued before the read, because the open-data window takes its answer from
 * that queue when it appears; the answer also copies what the window proposed into the shown*
 * fields for later checks. A progress window is cancelled by a zero-delay timer that is set before
 * the read starts.
 */
#include "tests/ui/SizeRateGroups.h"
#include "tests/ui/datafiles/DataFilesFixture.h"

#include "Classes/kvconfig.h"
#include "engine/BlockLimits.h"
#include "engine/DataDescription.h"
#include "quorvi/IFasorix.h"
#include "tests/support/component_library.h"
#include "tests/support/controls.h"
#include "ui/FileFormatWindows.h"
#include "ui/OpenDataWindow.h"
#include "ui/SaveProgressWindow.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns the low two bytes of value with the least significant byte first, as a WAV header stores
// them; for example, 16 gives 0x10 then 0x00. Higher bits are dropped.
std::string Le16(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// Writes the low half and then the high half, so the result is little-endian; for example,
// 0x00010002 gives the bytes 02 00 01 00.
std::string Le32(std::uint32_t value)
{
    return Le16(static_cast<int>(value & 0xFFFF)) + Le16(static_cast<int>(value >> 16));
}

// Format codes for the fmt chunk: 1 is integer PCM and 3 is floating point. The refusal test
// expects only PCM of 8 or 16 bits to be read.
enum WavFormatTag { PcmTag = 1, FloatTag = 3 };

// A WAV file of `bits` per sample holding `data`; extra chunks go before and after the data chunk.
std::string WavBytes(WavFormatTag tag, int channels, int rate, int bits, const std::string& data,
                     const std::string& chunkBefore = {}, const std::string& chunkAfter = {})
{
    // align is the number of bytes in one frame; two channels of 16 bits give 4. The byte rate in
    // the header is rate * align, for example 8000 * 4 = 32000.
    const int align = channels * bits / 8;
    // The fmt chunk always states 16 bytes. chunkBefore sits between fmt and data, and chunkAfter
    // follows the samples, so tests can check that the reader skips chunks it does not know. The
    // data size comes from data.size(), so callers do not count bytes themselves.
    std::string body = "WAVEfmt " + Le32(16) + Le16(tag) + Le16(channels) + Le32(static_cast<std::uint32_t>(rate))
        + Le32(static_cast<std::uint32_t>(rate * align)) + Le16(align) + Le16(bits) + chunkBefore + "data"
        + Le32(static_cast<std::uint32_t>(data.size())) + data + chunkAfter;
    // The RIFF size counts every byte after the size field, and that includes "WAVE". This is why
    // body begins with it.
    return "RIFF" + Le32(static_cast<std::uint32_t>(body.size())) + body;
}

// A PCM WAV file of 16-bit samples.
std::string WavBytes(int channels, int rate, const std::vector<std::int16_t>& samples,
                     const std::string& chunkBefore = {}, const std::string& chunkAfter = {})
{
    // Convenience form for 16-bit PCM. SampleBytes supplies the bytes of the samples.
    return WavBytes(PcmTag, channels, rate, 16, SampleBytes(samples), chunkBefore, chunkAfter);
}

// What a person confirms in the open-data window.
struct OpenDataAnswer {
    // An unset optional leaves the window's own proposal as it is, so tests can check both the
    // defaults and the overrides. If accept is false, the answer returns Rejected.
    bool accept = true;
    std::optional<bool> multiplex = std::nullopt;
    std::optional<int> channels = std::nullopt;
    std::optional<bool> isSigned = std::nullopt;
    std::optional<int> shift = std::nullopt;
    std::optional<int> bits = std::nullopt;
};

// Fixture for reading files. Its helpers build the files, answer the open-data window and read
// through ReadDataFile. The shown* fields keep what the window last proposed.
class ReadDataFile : public DataFilesFixture {
protected:
    void Answer(const OpenDataAnswer& answer)
    {
        // The lambda copies answer because it runs later, during the read, when the caller's
        // temporary no longer exists.
        dialogs.QueueFormAnswer([this, answer](QDialog& dialog) {
            auto& window = static_cast<TOpenDataWindowForm&>(dialog);
            // The proposals are recorded before any override is applied, so the shown* fields hold
            // what the window offered from the file and its description. Edit1 being disabled
            // means the channel count cannot be changed; the WAV test expects this, because the
            // header fixes the channels.
            shownChannelField = window.Edit1->isEnabled();
            shownChannels = window.ChannelCount;
            shownBits = window.UpDownBitNumber->Position();
            shownShift = window.UpDownShift->Position();
            shownRange = window.ComboBoxRange->Text().toStdString();
            shownOrder = window.ComboBox2->ItemIndex();
            shownRate = window.Edit2->Text().toStdString();
            if (answer.multiplex)
                window.MultiplexBox->SetChecked(*answer.multiplex);
            if (answer.channels)
                window.Edit1->SetText(QString::number(*answer.channels));
            if (answer.isSigned)
                window.IsSignedBox->SetChecked(*answer.isSigned);
            if (answer.shift)
                window.UpDownShift->SetPosition(*answer.shift);
            if (answer.bits)
                window.UpDownBitNumber->SetPosition(*answer.bits);
            // A refusal returns Rejected without calling done(). The refusal test expects this to
            // leave the board and DeviceMode untouched.
            if (!answer.accept)
                return static_cast<int>(QDialog::Rejected);
            // done(Accepted) sets the window's result, and result() returns it, so the read sees
            // an accepted window as if OK had been pressed.
            window.done(QDialog::Accepted);
            return window.result();
        });
    }

    // Skips the open dialog and gives ReadDataFile a request directly. In these tests, filterIndex
    // 1 reads raw data, 2 reads WAV, 3 selects the text format (refused), and 4 asks for the kind
    // of file.
    void Read(const std::string& path, int filterIndex)
    {
        FileDialogRequest request;
        request.fileName = path;
        request.filterIndex = filterIndex;
        form->ReadDataFile(request);
    }

    // Joins the text of every message box recorded so far. An empty result means no message was
    // shown.
    std::string Messages() const { return dialogs.MessageBoxTexts(); }

    std::string RawWithDescription(const std::string& name, int bytes, const std::string& description)
    {
        // Byte i holds i*7 truncated to a char, so the contents are varied and not all zero. For
        // example, 4096 bytes make 2048 16-bit samples.
        std::string data(static_cast<std::size_t>(bytes), '\0');
        for (int i = 0; i < bytes; ++i)
            data[static_cast<std::size_t>(i)] = static_cast<char>(i * 7);
        WriteBytes(dir.File(name + ".dat"), data);
        // The description is written only when it is not empty. Passing {} leaves the raw file
        // with no description, and the window then proposes its own defaults.
        if (!description.empty())
            WriteBytes(dir.File(name + ".txt"), description);
        return dir.File(name + ".dat");
    }

    // A file of `bytes` zero bytes that takes no room on the disk.
    std::string SparseFile(const std::string& name, off_t bytes)
    {
        const std::string path = dir.File(name);
        // ftruncate extends the file with zeros that are never written, so 5 GiB takes almost no
        // disk space. EXPECT is used rather than ASSERT, so the test goes on and fails later if
        // the file cannot be made.
        const int file = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
        EXPECT_GE(file, 0);
        EXPECT_EQ(::ftruncate(file, bytes), 0);
        ::close(file);
        return path;
    }

    // Presses the progress window's Cancel the first time the read looks at the window;
    // `shown` tells whether the window was up with its Cancel button then.
    static void CancelInTheProgress(bool& shown)
    {
        // A zero-delay timer fires only when the event loop runs, which happens while the read
        // processes events during its progress window. It must therefore be set before Read. shown
        // is captured by reference, so the caller's bool must live until the timer fires.
        QTimer::singleShot(0, [&shown] {
            shown = FormProgressSave && FormProgressSave->isVisible() && FormProgressSave->ButtonCancel->isVisible();
            // Cancel is clicked only if the progress window exists. The cancelled-read tests
            // expect the earlier block and state to stay as they were.
            if (FormProgressSave)
                FormProgressSave->ButtonCancel->click();
        });
    }

    // Set only by Answer, so a window that never opened leaves the values from construction or
    // from an earlier answer.
    bool shownChannelField = false;
    int shownChannels = 0;
    int shownBits = 0;
    int shownShift = 0;
    std::string shownRange;
    // Starts at -1 so a window that never opened differs from a proposal of index 0.
    int shownOrder = -1;
    std::string shownRate;
};

// Without multiplex, the description's 1000 Hz is expected as 2000 (1000 times the 2 channels).
// With multiplex it stays 1000, the total.
struct RateCase {
    bool multiplex;
    float samplingRate;
};

class ReadRawRates : public ReadDataFile, public testing::WithParamInterface<RateCase> { };

// 4096 bytes are 2048 samples. Two channels give PendingBlock 1024 per channel and
// DisplaySampleCount 2048 in all. ComboBoxView holds one entry per channel plus the entry at index
// 0.
TEST_P(ReadRawRates, RawFileWithDescriptionBecomesTheBlock)
{
    const std::string path = RawWithDescription("block", 4096, "ChannelCount = 2\r\nSamplingFrequency = 1000\r\n");
    Answer({.multiplex = GetParam().multiplex});
    Read(path, 1);
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(form->State.ChannelCount, 2);
    EXPECT_EQ(form->State.PendingBlock, 1024);
    EXPECT_EQ(form->State.DisplaySampleCount, 2048);
    EXPECT_FLOAT_EQ(form->State.SamplingRate, GetParam().samplingRate);
    EXPECT_EQ(form->State.RoundedRate, static_cast<std::int64_t>(GetParam().samplingRate));
    EXPECT_EQ(Control<TComboBox>(form.get(), "ComboBoxCh")->ItemCount(), 2);
    EXPECT_EQ(Control<TComboBox>(form.get(), "ComboBoxCh1")->ItemIndex(), 1);
    EXPECT_EQ(Control<TComboBox>(form.get(), "ComboBoxView")->ItemCount(), 3);
    EXPECT_EQ(form->State.DeviceMode, 2);
    EXPECT_EQ(form->State.DataValid, 1);
    EXPECT_FALSE(Control<TBitBtn>(form.get(), "ButtonRun")->isEnabled());
    // View.Data must point at the first held sample, so the plot shows the block that was read.
    EXPECT_EQ(form->State.View.Data, form->State.Samples.ItemPtr(0));
    EXPECT_EQ(form->StatusBar1->PanelText(1), "The data have been read successfully");
}

INSTANTIATE_TEST_SUITE_P(Rates, ReadRawRates, testing::Values(RateCase{false, 2000.0f}, RateCase{true, 1000.0f}));

TEST_F(ReadDataFile, DescriptionOfEitherAutosaveKeySetGivesTheChannelCount)
{
    // The autosave is checked with both trigger settings, and each writes its own set of
    // description keys. A HeaderRate of 500 with 3 channels is expected back as a total rate of
    // 1500 when multiplex is off.
    form->State.HeaderRate = 500.0f;
    for (const bool softwareTrigger : {false, true}) {
        form->State.SyncOn = form->State.SoftSync = softwareTrigger;
        HoldBlock(8, 3);
        Control<TEdit>(form->Settings, "Edit1")
            ->SetText(QString::fromStdString(dir.File(softwareTrigger ? "soft" : "hard")));
        form->session().AutoSaveBlock();
        const std::string path = form->State.AutoSaveState.path + ".dat";
        ASSERT_TRUE(FileExists(path));
        Answer({.multiplex = false});
        Read(path, 1);
        EXPECT_EQ(shownChannels, 3) << softwareTrigger;
        EXPECT_EQ(shownBits, device.bits);
        EXPECT_EQ(shownShift, 0);
        EXPECT_EQ(shownRange, "10");
        EXPECT_EQ(form->State.ChannelCount, 3);
        EXPECT_FLOAT_EQ(form->State.SamplingRate, 1500.0f);
        // The read releases the device and leaves ADC null, as ReleasedDriversListsAreForgotten
        // shows. The device is put back so the second pass can autosave again.
        form->State.ADC = &device;
    }
}

TEST_F(ReadDataFile, DescriptionIsFoundBesideAFileInADottedFolder)
{
    // The folder name holds a dot and the data file has no extension. The description must be
    // found at "block.txt", so the dot in the folder must not be taken as the file's extension.
    const std::string folder = dir.File("run.2");
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    WriteBytes(folder + "/block", std::string(64, '\1'));
    WriteBytes(folder + "/block.txt", "ChannelCount = 4\r\n");
    Answer({});
    Read(folder + "/block", 1);
    EXPECT_EQ(shownChannels, 4);
    EXPECT_EQ(form->State.ChannelCount, 4);
}

TEST_F(ReadDataFile, ChannelCountOfZeroIsNamedAndReadAsOne)
{
    // Zero channels are named in the message and then read as one channel. The 64 bytes give 32
    // samples, so PendingBlock is 32.
    const std::string path = RawWithDescription("zero", 64, "ChannelCount = 0\r\n");
    Answer({});
    Read(path, 1);
    EXPECT_NE(Messages().find("ChannelCount = 0: must be a whole number from 1 to 32"), std::string::npos);
    EXPECT_EQ(shownChannels, 1);
    EXPECT_EQ(form->State.ChannelCount, 1);
    EXPECT_EQ(form->State.PendingBlock, 32);
}

// A damaged description may hold a line of megabytes; a message quoting all of it would keep
// the program busy laying it out for minutes.
TEST_F(ReadDataFile, AnUnusableValueIsQuotedByItsBeginningOnly)
{
    // The value is 1 MiB of digits. The single message may quote only its first 200 characters
    // followed by "...", and the whole text must stay under 1000 characters; the file is still
    // read.
    const std::string path = RawWithDescription("long", 64, "ChannelOrder = " + std::string(1 << 20, '7') + "\r\n");
    Answer({});
    Read(path, 1);
    ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    EXPECT_NE(Messages().find("ChannelOrder = " + std::string(200, '7') + "...: must be 0 (descending) or 1"),
              std::string::npos);
    EXPECT_LT(Messages().size(), 1000u);
    EXPECT_EQ(form->State.DeviceMode, 2);
}

TEST_F(ReadDataFile, SampleFormatOfOtherWidthIsRefusedWithAMessage)
{
    // A width of 4 bytes is refused before the window opens: no form question is asked, the device
    // stays set and DeviceMode does not become 2, the mode of a successful read.
    const std::string path = RawWithDescription("wide", 64, "SampleFormat = 4 , 24 , 1 , 0\r\n");
    Read(path, 1);
    ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    EXPECT_EQ(dialogs.Count(QuestionKind::Form), 0u);
    EXPECT_EQ(Messages(),
              "The description " + dir.File("wide.txt")
                  + " gives 4 bytes per sample (SampleFormat): only samples of 2 bytes can be read.\n");
    EXPECT_EQ(form->State.ADC, &device);
    EXPECT_NE(form->State.DeviceMode, 2);
}

// A description whose fields stand at or beyond their limits; the file is read in every case.
struct FieldCase {
    // label names the test case. description is the whole .txt text. The other fields are the
    // proposals the window is expected to show once the description has been applied.
    const char* label;
    const char* description;
    const char* named;  // the field the message names, or empty when there is no message
    int bits;           // what the window proposes
    int shift;
    float rate;
    std::string range;
    const char* says = "";  // what the message says of the field, when it matters
};

// Parameterised over FieldCase; each case writes one description next to a 64-byte raw file.
class DescriptionFields : public ReadDataFile, public testing::WithParamInterface<FieldCase> { };

TEST_P(DescriptionFields, AreCheckedAndAnUnusableOneIsNamed)
{
    const FieldCase& field = GetParam();
    const std::string path = RawWithDescription("fields", 64, field.description);
    Answer({});
    Read(path, 1);
    // named is tested by its first character, so an empty string means no message is expected.
    if (*field.named) {
        ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
        EXPECT_NE(Messages().find(std::string(field.named) + " = "), std::string::npos) << Messages();
        EXPECT_NE(Messages().find(field.says), std::string::npos) << Messages();
    } else {
        EXPECT_EQ(Messages(), "");
    }
    EXPECT_EQ(shownBits, field.bits);
    EXPECT_EQ(shownShift, field.shift);
    EXPECT_EQ(shownRange, field.range);
    EXPECT_EQ(form->State.DeviceMode, 2);
    EXPECT_FLOAT_EQ(form->State.SamplingRate, field.rate);
}

// A refused field leaves the window's defaults: 8 bits, shift 0, 1000 Hz, range "1". For
// SampleFormat, the proposed shift is 16 - bits - position: 12 bits at position 0 give 4, and 4
// bits at position 12 give 0. 12 bits at position 5 would reach bit 17, so that case is refused.
INSTANTIATE_TEST_SUITE_P(
    Limits, DescriptionFields,
    testing::Values(
        FieldCase{"SixteenBits", "SampleFormat = 2, 16, 1, 0\r\n", "", 16, 0, 1000.0f, "1"},
        FieldCase{"FourBitsAtTheTop", "SampleFormat = 2, 4, 1, 12\r\n", "", 4, 0, 1000.0f, "1"},
        FieldCase{"RightJustified", "SampleFormat = 2, 12, 1, 0\r\n", "", 12, 4, 1000.0f, "1"},
        FieldCase{"BlankSeparated", "SampleFormat = 2 12 1 4\r\n", "", 12, 0, 1000.0f, "1"},
        FieldCase{"BlankSeparatedButNoBits", "SampleFormat = 2 0 65535 16\r\n", "SampleFormat", 8, 0, 1000.0f, "1",
                  "the bits per sample (number 2) must be 4 to 16"},
        FieldCase{"OverflowingBitsAndPosition", "SampleFormat = 2, 2147483647, 1, 2147483647\r\n", "SampleFormat", 8, 0,
                  1000.0f, "1"},
        FieldCase{"ThreeBits", "SampleFormat = 2, 3, 1, 0\r\n", "SampleFormat", 8, 0, 1000.0f, "1"},
        FieldCase{"LowestBitTooHigh", "SampleFormat = 2, 12, 1, 5\r\n", "SampleFormat", 8, 0, 1000.0f, "1"},
        FieldCase{"NegativePosition", "SampleFormat = 2, 12, 1, -1\r\n", "SampleFormat", 8, 0, 1000.0f, "1"},
        FieldCase{"SignedFlagTwo", "SampleFormat = 2, 12, 2, 4\r\n", "SampleFormat", 8, 0, 1000.0f, "1"},
        FieldCase{"ThreeNumbers", "SampleFormat = 2, 12, 1\r\n", "SampleFormat", 8, 0, 1000.0f, "1"},
        FieldCase{"FiveNumbers", "SampleFormat = 2, 12, 1, 4, 0\r\n", "SampleFormat", 8, 0, 1000.0f, "1"},
        FieldCase{"DataFormatOverflow", "DataFormat = 2, 2147483647, 0, 2147483647, 0, 0, 0, 1\r\n", "DataFormat", 8, 0,
                  1000.0f, "1"},
        FieldCase{"HighestRate", "SamplingFrequency = 1e10\r\n", "", 8, 0, 1.0e10f, "1"},
        FieldCase{"AbsurdRate", "SamplingFrequency = 3e38\r\n", "SamplingFrequency", 8, 0, 1000.0f, "1"},
        FieldCase{"ZeroRate", "SamplingFrequency = 0\r\n", "SamplingFrequency", 8, 0, 1000.0f, "1"},
        FieldCase{"RateNotANumber", "SamplingFrequency = fast\r\n", "SamplingFrequency", 8, 0, 1000.0f, "1"},
        FieldCase{"ThirtyThreeChannels", "ChannelCount = 33\r\n", "ChannelCount", 8, 0, 1000.0f, "1"},
        FieldCase{"LargestRange", "SamplesRanges = 2.5, 10000\r\n", "", 8, 0, 1000.0f, "10000"},
        FieldCase{"BlankSeparatedRanges", "SamplesRanges = 2.5 10\r\n", "", 8, 0, 1000.0f, "10"},
        FieldCase{"NegativeRange", "SamplesRanges = 10, -1\r\n", "SamplesRanges", 8, 0, 1000.0f, "1"},
        FieldCase{"HugeRange", "SamplesRanges = 1e300\r\n", "SamplesRanges", 8, 0, 1000.0f, "1"},
        FieldCase{"OrderThree", "ChannelOrder = 3\r\n", "ChannelOrder", 8, 0, 1000.0f, "1"}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.label); });

// What a description gives is shown as a person reads it: in full, with the language's point.
struct ShownNumbers {
    const char* label;
    int language;
    const char* description;
    const char* rate;
    const char* range;
};

// Parameterised over ShownNumbers: the language setting and the rate and range texts the window
// must show.
class DescriptionNumbers : public ReadDataFile, public testing::WithParamInterface<ShownNumbers> { };

TEST_P(DescriptionNumbers, AreWrittenInFullWithTheLanguagesPoint)
{
    const ShownNumbers& numbers = GetParam();
    // The language is set before the read, so the window writes numbers with that language's
    // decimal point.
    form->State.Language = numbers.language;
    const std::string path = RawWithDescription("numbers", 64, numbers.description);
    Answer({});
    Read(path, 1);
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(shownRate, numbers.rate);
    EXPECT_EQ(shownRange, numbers.range);
    EXPECT_EQ(form->State.DeviceMode, 2);
}

// Language 1 writes a comma where language 0 writes a point. Numbers are written out in full, so
// 1e10 appears as 10000000000 and not in exponent form.
INSTANTIATE_TEST_SUITE_P(
    Languages, DescriptionNumbers,
    testing::Values(
        ShownNumbers{"English200k", 0, "SamplingFrequency = 200000\r\n", "200000", "1"},
        ShownNumbers{"Russian200k", 1, "SamplingFrequency = 200000\r\n", "200000", "1"},
        ShownNumbers{"English100k", 0, "SamplingFrequency = 100000\r\nSamplesRanges = 2.048\r\n", "100000", "2.048"},
        ShownNumbers{"Russian100k", 1, "SamplingFrequency = 100000\r\nSamplesRanges = 2.048\r\n", "100000", "2,048"},
        ShownNumbers{"EnglishFractions", 0, "SamplingFrequency = 2.5\r\nSamplesRanges = 0.75, 2.5\r\n", "2.5", "2.5"},
        ShownNumbers{"RussianFractions", 1, "SamplingFrequency = 2.5\r\nSamplesRanges = 0.75, 2.5\r\n", "2,5", "2,5"},
        ShownNumbers{"EnglishHighest", 0, "SamplingFrequency = 1e10\r\nSamplesRanges = 10000\r\n", "10000000000",
                     "10000"},
        ShownNumbers{"RussianLowest", 1, "SamplingFrequency = 0.001\r\n", "0,001", "1"}),
    [](const testing::TestParamInfo<ShownNumbers>& info) { return std::string(info.param.label); });

// A raw file's description that is there but tells nothing (emptied by a full disk, replaced by a
// table, unreadable) is said before the window proposes values of its own.
struct SilentDescription {
    const char* label;
    // make puts something at the description's path, either a file or a folder. says gives the
    // first line of the expected message for that path.
    std::function<void(const std::string& path)> make;
    std::function<std::string(const std::string& path)> says;
};

class SilentDescriptions : public ReadDataFile, public testing::WithParamInterface<SilentDescription> { };

TEST_P(SilentDescriptions, AreSaidBeforeTheWindowOpens)
{
    // The raw file is written with no description, so make alone decides what stands at
    // silent.txt.
    const std::string data = RawWithDescription("silent", 64, {});
    const std::string description = dir.File("silent.txt");
    GetParam().make(description);
    Answer({});
    Read(data, 1);
    // The message first names what is wrong with the description, then adds a fixed note about the
    // data file. The window must still open once.
    EXPECT_EQ(Messages(),
              GetParam().says(description) + "\nThe channels, rate and sample layout of " + data
                  + " are not known.\nCheck these fields in the window.\n");
    EXPECT_EQ(dialogs.Count(QuestionKind::Form), 1u);
    EXPECT_EQ(form->State.DeviceMode, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SilentDescriptions,
    testing::Values(
        SilentDescription{"Empty", [](const std::string& path) { WriteBytes(path, ""); },
                          [](const std::string& path) { return "The description " + path + " is empty."; }},
        SilentDescription{"ATable", [](const std::string& path) { WriteBytes(path, "0.000  -7.998  7.998\r\n"); },
                          [](const std::string& path) {
                              return path
                                  + " is not a description: it holds none of a description's keys (ChannelCount, "
                                    "SamplingFrequency, SampleFormat, SamplesRanges).";
                          }},
        SilentDescription{"AFolder", [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0777), 0); },
                          [](const std::string& path) {
                              return "The description could not be read:\n" + path + ": Is a directory";
                          }}),
    [](const testing::TestParamInfo<SilentDescription>& info) { return std::string(info.param.label); });

TEST_F(ReadDataFile, UnsignedDataIsShiftedAndCentred)
{
    // With shift 4, unsigned 12-bit samples are moved up and then centred by subtracting 0x8000.
    // 0x0FFF gives 0xFFF0 - 0x8000 = 0x7FF0; 0 gives -32768; 0x0800 gives 0; 1 gives 16 - 32768 =
    // -32752.
    const std::vector<std::int16_t> samples = {0x0FFF, 0x0000, 0x0800, 0x0001};
    WriteBytes(dir.File("u12.dat"), SampleBytes(samples));
    Answer({.multiplex = false, .channels = 1, .isSigned = false, .shift = 4});
    Read(dir.File("u12.dat"), 1);
    ASSERT_EQ(form->State.DisplaySampleCount, 4);
    EXPECT_EQ(HeldSamples(4), (std::vector<std::int16_t>{0x7FF0, -32768, 0, -32752}));
}

TEST_F(ReadDataFile, NegativeShiftClearsTheLowBits)
{
    // A negative shift clears the low bits instead of shifting right. 0x1237 becomes 0x1230, and
    // -1 (0xFFFF) becomes 0xFFF0, which is -16.
    WriteBytes(dir.File("low.dat"), SampleBytes({0x1237, -1}));
    Answer({.multiplex = false, .channels = 1, .isSigned = true, .shift = -4});
    Read(dir.File("low.dat"), 1);
    EXPECT_EQ(HeldSamples(2), (std::vector<std::int16_t>{0x1230, -16}));
}

TEST_F(ReadDataFile, OddSizedRawFileDropsTheLastByte)
{
    // 4097 bytes with no description are read as one channel. The last byte, which does not
    // complete a sample, is dropped, leaving 2048 samples.
    const std::string path = RawWithDescription("odd", 4097, {});
    Answer({});
    Read(path, 1);
    EXPECT_EQ(form->State.PendingBlock, 2048);
}

TEST_F(ReadDataFile, WavKeepsTheHeadersChannelsWhateverTheWindowShows)
{
    std::vector<std::int16_t> samples(200);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(i * 3 - 100);
    // A 3-byte LIST chunk, padded to an even length with one zero byte, comes before the data and
    // a junk chunk follows it; both must be skipped. The 200 samples are 100 stereo frames.
    WriteBytes(dir.File("stereo.wav"),
               WavBytes(2, 8000, samples, "LIST" + Le32(3) + "abc" + std::string(1, '\0'), "junk" + Le32(4) + "zzzz"));
    // The answer of 5 channels must be ignored because the header gives 2. The total rate is then
    // 8000 * 2 = 16000.
    Answer({.multiplex = false, .channels = 5});
    Read(dir.File("stereo.wav"), 2);
    EXPECT_EQ(Messages(), "");
    EXPECT_FALSE(shownChannelField);
    EXPECT_EQ(form->State.ChannelCount, 2);
    EXPECT_EQ(form->State.PendingBlock, 100);
    EXPECT_FLOAT_EQ(form->State.SamplingRate, 16000.0f);
    EXPECT_EQ(HeldSamples(200), samples);
}

// A WAV file of `frames` frames in which channel c holds ChannelSteps(c): steps of its bits,
// left-justified in 16 bits as the program holds them.
struct WavCase {
    // Each case gives the header's layout and rateCaption, the expected title of the rate group
    // box.
    const char* label;
    int channels;
    int rate;  // per channel, as the header gives it
    int bits;
    const char* rateCaption;
};

// 64 frames are a whole number of the 8-step pattern in ChannelSteps.
constexpr int kWavFrames = 64;

std::vector<std::int16_t> ChannelSteps(int channel)
{
    std::vector<std::int16_t> samples;
    for (int frame = 0; frame < kWavFrames; ++frame)
        samples.push_back(static_cast<std::int16_t>(((channel + 1) * 10 - frame % 8) * 256));
    return samples;
}

std::string WavOfChannelSteps(int channels, int rate, int bits)
{
    std::string data;
    for (int frame = 0; frame < kWavFrames; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            // Dividing by 256 recovers the step. 8-bit WAV samples are unsigned with 128 as zero,
            // so step 20 is written as byte 148; in 16 bits it is written as 5120.
            const int steps = ChannelSteps(channel)[static_cast<std::size_t>(frame)] / 256;
            data += bits == 8 ? std::string(1, static_cast<char>(128 + steps)) : Le16(steps * 256);
        }
    }
    return WavBytes(PcmTag, channels, rate, bits, data);
}

class WavHeaders : public ReadDataFile, public testing::WithParamInterface<WavCase> {
protected:
    void SetUp() override
    {
        // The base setup must run first, because it creates the form whose settings are changed
        // next.
        ReadDataFile::SetUp();
        // The Y axis in LSB: its top is 2^(bits - 1).
        Choose(Control<TRadioGroup>(form->Settings, "RadioGroupYScale"), 0);
    }

    void Open(const std::string& path)
    {
        // Queues the file choice with WAV as the filter, then the window's answer. OpenDataFile
        // uses both in turn.
        dialogs.QueueFileAnswer(path, 2);
        Answer({});
        form->OpenDataFile(nullptr);
    }

    // The samples the plot shows with only `channel` chosen in the view list.
    std::vector<std::int16_t> ShownChannel(int channel)
    {
        // Index channel+1 selects that channel alone, and View.Data and View.Points then describe
        // only its samples.
        Choose(Control<TComboBox>(form.get(), "ComboBoxView"), channel + 1);
        const auto* shown = static_cast<const std::int16_t*>(form->State.View.Data);
        return {shown, shown + form->State.View.Points};
    }
};

// The header sets everything: ascending order, its own bits, a per-channel HeaderRate and a total
// SamplingRate of rate * channels. UnitsPerCode is 2^(bits-1), so 8 bits give 128.
TEST_P(WavHeaders, OpenUnchangedWithTheHeadersRateChannelOrderAndBits)
{
    const WavCase& wav = GetParam();
    const std::string path = dir.File("header.wav");
    WriteBytes(path, WavOfChannelSteps(wav.channels, wav.rate, wav.bits));
    Open(path);
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(shownOrder, AscendingOrder);
    EXPECT_EQ(shownBits, wav.bits);
    ASSERT_EQ(form->State.DeviceMode, 2);
    EXPECT_EQ(form->State.ChannelCount, wav.channels);
    EXPECT_FLOAT_EQ(form->State.HeaderRate, static_cast<float>(wav.rate));
    EXPECT_FLOAT_EQ(form->State.SamplingRate, static_cast<float>(wav.rate * wav.channels));
    EXPECT_EQ(RateGroupBox(form.get())->title().toStdString(), wav.rateCaption);
    EXPECT_EQ(form->State.AdcBits, wav.bits);
    EXPECT_FLOAT_EQ(form->State.UnitsPerCode, static_cast<float>(1 << (wav.bits - 1)));
    EXPECT_EQ(ShownChannel(0), ChannelSteps(0));
    EXPECT_EQ(ShownChannel(wav.channels - 1), ChannelSteps(wav.channels - 1));
}

// The same whatever the window held from the raw file before (other bits, a shift, unsigned
// samples, the descending order, its rate read as the total); the raw file then opens again as
// it did.
TEST_P(WavHeaders, OpenWithTheHeadersLayoutBetweenRawFilesOfAnother)
{
    const WavCase& wav = GetParam();
    const std::string raw = RawWithDescription(
        "other", 64,
        "SampleFormat = 2, 12, 0, 0\r\nChannelOrder = 0\r\nChannelCount = 2\r\nSamplingFrequency = 1000\r\n");
    // Checks that the raw file's description took effect: ChannelOrder 0 sets ReverseChannels,
    // SampleFormat gives 12 bits, and 1000 Hz stays the total. Running it both before and after
    // the WAV shows that neither file's layout carries over to the other.
    const auto readRaw = [&] {
        Answer({});
        Read(raw, 1);
        ASSERT_EQ(form->State.DeviceMode, 2);
        EXPECT_TRUE(form->State.ReverseChannels);
        EXPECT_FLOAT_EQ(form->State.SamplingRate, 1000.0f);
        EXPECT_EQ(form->State.AdcBits, 12);
    };
    readRaw();

    const std::string path = dir.File("header.wav");
    WriteBytes(path, WavOfChannelSteps(wav.channels, wav.rate, wav.bits));
    Open(path);
    EXPECT_EQ(shownOrder, AscendingOrder);
    EXPECT_EQ(shownBits, wav.bits);
    EXPECT_EQ(shownShift, 0);
    EXPECT_FLOAT_EQ(form->State.HeaderRate, static_cast<float>(wav.rate));
    EXPECT_EQ(ShownChannel(0), ChannelSteps(0));

    readRaw();
}

INSTANTIATE_TEST_SUITE_P(Layouts, WavHeaders,
                         testing::Values(WavCase{"Mono16Bits", 1, 8000, 16, "Freq: 8 kHz"},
                                         WavCase{"Stereo16Bits", 2, 48000, 16, "Freq: 48 kHz"},
                                         WavCase{"Stereo8Bits", 2, 44100, 8, "Freq: 44.1 kHz"},
                                         WavCase{"Four8Bits", 4, 22050, 8, "Freq: 22.05 kHz"},
                                         WavCase{"Eight16Bits", 8, 5000, 16, "Freq: 5 kHz"}),
                         [](const testing::TestParamInfo<WavCase>& info) { return std::string(info.param.label); });

// Samples the reader cannot turn into the program's 16 bits are refused before the window, with
// the reason.
TEST_F(ReadDataFile, WavOfOtherSamplesIsRefusedWithItsReason)
{
    // A 24-bit PCM case and a 32-bit float case. The data is just `bits` zero bytes, enough for
    // the header to be checked.
    const struct {
        WavFormatTag tag;
        int bits;
    } cases[] = {{PcmTag, 24}, {FloatTag, 32}};
    for (const auto& c : cases) {
        // Questions are cleared so Messages holds only this case's text; the same path is
        // rewritten for each case.
        dialogs.ClearQuestions();
        const std::string path = dir.File("other.wav");
        WriteBytes(path, WavBytes(c.tag, 2, 48000, c.bits, std::string(static_cast<std::size_t>(c.bits), '\0')));
        Read(path, 2);
        EXPECT_EQ(Messages(),
                  "Cannot open the file, or its format is wrong\n" + path
                      + ": only PCM samples of 8 or 16 bits can be read\n")
            << c.bits;
        EXPECT_EQ(dialogs.Count(QuestionKind::Form), 0u);
        EXPECT_EQ(form->State.ADC, &device);
    }
}

TEST_F(ReadDataFile, WavWithMoreChannelsThanTheProgramShowsIsRefused)
{
    // 40 channels with 80 samples make two frames. The limit is 32 channels, and the refusal must
    // leave the device in place.
    WriteBytes(dir.File("many.wav"), WavBytes(40, 8000, std::vector<std::int16_t>(80)));
    Read(dir.File("many.wav"), 2);
    EXPECT_EQ(Messages(),
              "Cannot open the file, or its format is wrong\n" + dir.File("many.wav")
                  + ": the header gives 40 channels, at most 32 can be read\n");
    EXPECT_EQ(form->State.ADC, &device);
}

TEST_F(ReadDataFile, AnyFileAsksForItsKind)
{
    WriteBytes(dir.File("mono.bin"), WavBytes(1, 4000, {1, 2, 3, 4}));
    // The kind chooser answers with index 1. The expected rate of 4000 and the 4 samples show the
    // file is then read as the WAV it is.
    dialogs.QueueFormAnswer([](QDialog& dialog) {
        static_cast<TAscFileFmtForm&>(dialog).ComboBox1->SetItemIndex(1);
        return static_cast<int>(QDialog::Accepted);
    });
    Answer({.multiplex = false});
    Read(dir.File("mono.bin"), 4);
    EXPECT_EQ(form->State.PendingBlock, 4);
    EXPECT_FLOAT_EQ(form->State.SamplingRate, 4000.0f);
}

// Each refusal, and a window closed with Rejected, must leave ADC, DeviceMode 1 and the device
// unreleased. The cases cover an unsupported format, a missing file and an empty file.
TEST_F(ReadDataFile, RefusalsLeaveTheBoardAndTheWindowAsTheyWere)
{
    const std::string raw = RawWithDescription("kept", 64, {});
    WriteBytes(dir.File("text.asc"), "1 2\r\n");
    WriteBytes(dir.File("empty.dat"), "");
    struct Case {
        std::string path;
        int filter;
        bool answerWindow;
        std::string message;
    } cases[] = {
        {dir.File("text.asc"), 3, false, "Sorry, the chosen data file format\nis not supported by this version\n"},
        {dir.File("missing.dat"), 1, false,
         "Cannot open the file, or its format is wrong\n" + dir.File("missing.dat") + ": No such file or directory\n"},
        {dir.File("empty.dat"), 1, false,
         "The data could not be read\n" + dir.File("empty.dat") + ": the file holds no samples\n"},
        {raw, 1, true, ""},
    };
    form->State.DeviceMode = 1;
    for (const Case& c : cases) {
        dialogs.ClearQuestions();
        if (c.answerWindow)
            Answer({.accept = false});
        Read(c.path, c.filter);
        EXPECT_EQ(Messages(), c.message) << c.path;
        EXPECT_EQ(form->State.ADC, &device);
        EXPECT_EQ(form->State.DeviceMode, 1);
        EXPECT_EQ(device.Count("Release"), 0);
    }
}

TEST_F(ReadDataFile, ReleasedDriversListsAreForgotten)
{
    // The arrays are static so the pointers stored in State stay valid. After the read, the device
    // has been stopped and released once, and both lists are cleared along with it.
    static float rates[] = {1000.0f};
    static int sizes[] = {1024};
    form->State.RateList = rates;
    form->State.RateCount = 1;
    form->State.SizeList = sizes;
    form->State.SizeCount = 1;
    const std::string path = RawWithDescription("rel", 64, {});
    Answer({});
    Read(path, 1);
    EXPECT_EQ(device.Count("Stop"), 1);
    EXPECT_EQ(device.Count("Release"), 1);
    EXPECT_EQ(form->State.ADC, nullptr);
    EXPECT_EQ(form->State.RateList, nullptr);
    EXPECT_EQ(form->State.RateCount, 0);
    EXPECT_EQ(form->State.SizeList, nullptr);
    EXPECT_EQ(form->State.SizeCount, 0);
}

// The program's limit lowered for the length of a test, so that the test reads megabytes only.
class LoweredFileLimit {
public:
    // Sets the limit on samples read from a file. The destructor sets it to 0 again, so the limit
    // ends with the test even when an assertion returns early.
    explicit LoweredFileLimit(std::int64_t samples) { SetMostFileSamples(samples); }
    ~LoweredFileLimit() { SetMostFileSamples(0); }
};

// A sparse file of 5 GiB: the user is told how much of it will be read, the read shows its
// progress while the program goes on answering, and Cancel leaves everything as it was.
TEST_F(ReadDataFile, FileLargerThanTheProgramShowsIsReadUpToTheLimitNamed)
{
    // The limit is 6 << 20 = 6291456 samples. 5 << 30 bytes are 2684354560 16-bit samples, which
    // the message must name.
    const LoweredFileLimit limit(6 << 20);
    const std::string path = SparseFile("huge.dat", 5LL << 30);
    WriteBytes(dir.File("huge.txt"), "ChannelCount = 2\r\n");
    HoldBlock(8, 1);
    // A snapshot of the held block, taken so that the cancelled read can be shown to leave it
    // unchanged.
    const std::vector<std::int16_t> held = HeldSamples(16);

    bool cancellableProgressShown = false;
    CancelInTheProgress(cancellableProgressShown);
    Read(path, 1);
    EXPECT_NE(Messages().find(path + " holds 2684354560 samples"), std::string::npos) << Messages();
    EXPECT_NE(Messages().find("Only its first 6291456 samples will be read."), std::string::npos) << Messages();
    EXPECT_TRUE(cancellableProgressShown);
    EXPECT_TRUE(FormProgressSave->isHidden());
    // No form question is recorded, so the cancel came before the open-data window.
    EXPECT_EQ(dialogs.Count(QuestionKind::Form), 0u);
    EXPECT_EQ(form->State.ADC, &device);
    EXPECT_NE(form->State.DeviceMode, 2);
    EXPECT_EQ(HeldSamples(16), held);

    dialogs.ClearQuestions();
    Answer({});
    Read(path, 1);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    EXPECT_EQ(form->State.DeviceMode, 2);
    EXPECT_EQ(form->State.ChannelCount, 2);
    // The second read stops at the limit: 6291456 samples over 2 channels give a block of 3145728,
    // that is 3 << 20.
    EXPECT_EQ(form->State.AppliedBlockSize, 3 << 20);
}

// A read long enough for its progress window, given up there with Cancel: the block of the read
// before stays on view, and the status bar no longer says that the data have been read.
TEST_F(ReadDataFile, ReadCancelledInItsProgressSaysSoAndOneThatEndsSaysItWasRead)
{
    // 64 bytes over 2 channels give blocks of 16. 16 << 20 bytes are 8 << 20 samples, long enough
    // for the progress window to appear.
    const std::string small = RawWithDescription("small", 64, "ChannelCount = 2\r\n");
    const std::string large = SparseFile("large.dat", 16 << 20);
    const auto open = [&](const std::string& path) {
        dialogs.QueueFileAnswer(path, 1);
        form->OpenDataFile(nullptr);
    };
    Answer({});
    open(small);
    ASSERT_EQ(form->StatusBar1->PanelText(1).toStdString(), "The data have been read successfully");
    const std::vector<std::int16_t> held = HeldSamples(32);

    bool cancellableProgressShown = false;
    CancelInTheProgress(cancellableProgressShown);
    // No answer is queued for this read, because Cancel is pressed before the window opens. The
    // earlier block of 16, its 2 channels and its samples must stay.
    open(large);
    EXPECT_TRUE(cancellableProgressShown);
    EXPECT_EQ(form->StatusBar1->PanelText(1).toStdString(), "Reading large.dat was cancelled");
    EXPECT_EQ(form->State.AppliedBlockSize, 16);
    EXPECT_EQ(form->State.ChannelCount, 2);
    EXPECT_EQ(HeldSamples(32), held);

    // With 1 channel, the large file read to the end gives a block of 8 << 20.
    Answer({.channels = 1});
    open(large);
    EXPECT_EQ(form->StatusBar1->PanelText(1).toStdString(), "The data have been read successfully");
    EXPECT_EQ(form->State.AppliedBlockSize, 8 << 20);
}

TEST_F(ReadDataFile, OpenDialogCancelledReadsNothing)
{
    // Cancelling the file dialog must end the read: one file question is asked, no form question
    // follows, and the device stays.
    dialogs.QueueFileCancel();
    form->OpenDataFile(nullptr);
    EXPECT_EQ(dialogs.Count(QuestionKind::OpenFile), 1u);
    EXPECT_EQ(dialogs.Count(QuestionKind::Form), 0u);
    EXPECT_EQ(form->State.ADC, &device);
}

// A file read and then shown as spectra, with the channels measured.
class FileSpectrum : public ReadDataFile {
protected:
    // Needs the Fasorix library loaded. Its object becomes the form's spectrum object, and
    // CheckBoxIVCalc is checked so the channels are measured.
    void SetUp() override
    {
        ReadDataFile::SetUp();
        ASSERT_NE(fasorix.object, nullptr) << "libFasorix.so not loaded";
        form->State.SpectrumObject = fasorix.object;
        ClickTo(Control<TCheckBox>(form->Settings, "CheckBoxIVCalc"), true);
    }

    // Opened through the open dialog, the open-data window confirmed with the channels in the
    // file's order.
    void OpenWav(const std::string& name, int channels, const std::vector<std::int16_t>& samples)
    {
        // A rate of 48000 per channel matches the 1 kHz sine in LongerThanItsTransform. The
        // window's answer is queued before the file answer, and both are used by OpenDataFile.
        WriteBytes(dir.File(name), WavBytes(channels, 48000, samples));
        dialogs.QueueFormAnswer([](QDialog& dialog) {
            static_cast<TOpenDataWindowForm&>(dialog).ComboBox2->SetItemIndex(1);
            dialog.done(QDialog::Accepted);
            return dialog.result();
        });
        dialogs.QueueFileAnswer(dir.File(name), 2);
        form->OpenDataFile(nullptr);
        ASSERT_EQ(Messages(), "");
        ASSERT_EQ(form->State.DataValid, 1);
    }

    std::string Status() const { return form->StatusBar1->PanelText(1).toStdString(); }

    LoadedComponent<IFasorix> fasorix{"Fasorix", "libFasorix.so", "IFasorix"};
};

// What the statistics of a channel are, worked out here from the samples.
struct ExpectedStats {
    // min and max start at the opposite ends of the int16 range, so the first sample replaces
    // both.
    int min = 32767;
    int max = -32768;
    double mean = 0.0;
    double deviation = 0.0;
    double rms = 0.0;
};

ExpectedStats StatsOfChannel(const std::vector<std::int16_t>& samples, int channels, int channel)
{
    ExpectedStats e;
    double sum = 0.0;
    double squares = 0.0;
    // Frames are interleaved, so channel c of frame i is at i*channels + c. The statistics divide
    // by frames (not frames - 1), and the deviation is summed in a second pass around the mean.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const int x = samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
        e.min = std::min(e.min, x);
        e.max = std::max(e.max, x);
        sum += x;
        squares += static_cast<double>(x) * x;
    }
    e.mean = sum / static_cast<double>(frames);
    e.rms = std::sqrt(squares / static_cast<double>(frames));
    double spread = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double d = samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)] - e.mean;
        spread += d * d;
    }
    e.deviation = std::sqrt(spread / static_cast<double>(frames));
    return e;
}

void ExpectStats(const SampleStats& shown, const ExpectedStats& e, const std::string& where)
{
    // min and max must match exactly. The mean may differ by 1e-3 in absolute terms, and the
    // deviation and rms by 1e-3 of their own values.
    EXPECT_EQ(shown.Min, e.min) << where;
    EXPECT_EQ(shown.Max, e.max) << where;
    EXPECT_NEAR(shown.Mean, e.mean, 1e-3) << where;
    EXPECT_NEAR(shown.StdDev, e.deviation, 1e-3 * e.deviation) << where;
    EXPECT_NEAR(shown.Rms, e.rms, 1e-3 * e.rms) << where;
}

// 48 000 frames, of which the transform takes the first 32 768: channel 0 a 1 kHz sine that rises by
// 3000 codes and holds its largest value past them, channel 1 a level that steps up past them.
std::vector<std::int16_t> LongerThanItsTransform(int channels)
{
    // Period 48 at 48000 Hz is 1 kHz. The +3000 from frame 40000 and the spike of 20000 at frame
    // 45000 both lie past the 32768 frames of the transform. Statistics taken over the transform
    // alone would therefore miss them.
    constexpr int kFrames = 48000;
    std::vector<std::int16_t> samples;
    for (int i = 0; i < kFrames; ++i) {
        const double sine = 8000.0 * std::sin(2.0 * M_PI * i / 48.0) + (i >= 40000 ? 3000.0 : 0.0);
        samples.push_back(static_cast<std::int16_t>(i == 45000 ? 20000 : std::lround(sine)));
        if (channels == 2)
            samples.push_back(static_cast<std::int16_t>(i < 36000 ? -500 + i % 7 : 2500 - i % 5));
    }
    return samples;
}

// Parameterised over the channel count: 1 or 2.
class FileStatistics : public FileSpectrum, public testing::WithParamInterface<int> { };

TEST_P(FileStatistics, AreTheWholeBlocksInBothModes)
{
    const int channels = GetParam();
    const std::vector<std::int16_t> samples = LongerThanItsTransform(channels);
    OpenWav("long.wav", channels, samples);
    for (const char* mode : {"time", "spectrum"}) {
        if (std::string(mode) == "spectrum")
            Control<TSpeedButton>(form.get(), "SpeedButtonFFT")->click();
        // Both modes must report statistics over all 48000 frames, not only the part used by the
        // transform.
        for (int c = 0; c < channels; ++c)
            ExpectStats(form->State.Stats[c].Sample, StatsOfChannel(samples, channels, c),
                        std::string(mode) + " mode, channel " + std::to_string(c));
    }
    EXPECT_EQ(form->State.View.Mode, 1);
    // A 32768-point transform shows 16384 points.
    EXPECT_EQ(form->State.View.Points, 16384);
}

INSTANTIATE_TEST_SUITE_P(Channels, FileStatistics, testing::Values(1, 2),
                         [](const auto& info) { return std::to_string(info.param) + "Channels"; });

// name labels the test case; status is the status bar text expected in that language.
struct RefusalCase {
    const char* name;
    int language;
    const char* status;
};

// Parameterised over RefusalCase, one case per language.
class TooShortForATransform : public FileSpectrum, public testing::WithParamInterface<RefusalCase> { };

TEST_P(TooShortForATransform, ShowsNoSpectrumAndSaysWhy)
{
    form->State.Language = GetParam().language;
    // A longer file's spectrum first, so that a transform of 32 768 points is set up.
    OpenWav("long.wav", 1, LongerThanItsTransform(1));
    Control<TSpeedButton>(form.get(), "SpeedButtonFFT")->click();
    ASSERT_EQ(form->State.View.Points, 16384);

    const std::vector<std::int16_t> samples{100, -200, 300, 50, 0, 7, -7, 1000, -1000, 12};
    OpenWav("short.wav", 1, samples);
    Control<TSpeedButton>(form.get(), "SpeedButtonFFT")->click();
    ASSERT_EQ(form->State.View.Mode, 1);
    // Ten samples are too short. The view must show no points and no data, while the sample
    // statistics stay and every spectral measure becomes NaN.
    EXPECT_EQ(form->State.View.Points, 0);
    EXPECT_EQ(form->State.View.Data, nullptr);
    EXPECT_EQ(Status(), GetParam().status);
    const ChannelStats& stats = form->State.Stats[0];
    ExpectStats(stats.Sample, StatsOfChannel(samples, 1, 0), "spectrum mode");
    for (float value : {stats.PeakFrequency, stats.Sinad, stats.Enob, stats.Sfdr, stats.Snr, stats.Thd})
        EXPECT_TRUE(std::isnan(value)) << value;

    // Traces again: what no longer holds is no longer said.
    Control<TSpeedButton>(form.get(), "SpeedButtonFFT")->click();
    // Leaving spectrum mode returns to mode 0 and clears the status text.
    EXPECT_EQ(form->State.View.Mode, 0);
    EXPECT_EQ(Status(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TooShortForATransform,
    testing::Values(
        RefusalCase{"English", 0, "No spectrum: a block of 10 samples per channel is too short for a transform"},
        RefusalCase{"Russian", 1, "Нет спектра: блок в 10 отсчётов на канал слишком короткий для преобразования"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
