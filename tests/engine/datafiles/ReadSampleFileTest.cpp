// Reading raw and WAV sample files over the records alone: no window, no QApplication.
#include "engine/ReadDataFile.h"

#include "engine/BlockLimits.h"
#include "engine/state/MainWindowState.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// This conversation stub records the held and most sample counts of the over-limit question and
// answers with agrees. It ignores progress and never cancels.
class AnsweringWindows : public FileReadConversation {
public:
    bool AgreeToReadTheFirstSamples(const std::string&, std::uint64_t held, std::int64_t most) override
    {
        asked = {held, most};
        return agrees;
    }
    void ShowProgress(int) override { }
    void StepProgress() override { }
    bool Cancelled() override { return false; }
    void EndProgress() override { }

    bool agrees = true;
    std::pair<std::uint64_t, std::int64_t> asked{0, 0};
};

// Inside this void helper, a failing ASSERT returns from the helper only, not from the calling
// test.
void WriteBytes(const std::string& path, const void* bytes, std::size_t count)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes, 1, count, file), count);
    std::fclose(file);
}

// A canonical 16-bit PCM WAV file of `channels` interleaved channels.
void WriteWav(const std::string& path, int channels, std::uint32_t rate, const std::vector<short>& samples)
{
    // The data chunk size is in bytes. The file is that plus the 44-byte header, so six samples
    // give a 56-byte file.
    const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * sizeof(short));
    std::vector<unsigned char> bytes(44 + data);
    auto put32 = [&bytes](std::size_t at, std::uint32_t value) { std::memcpy(&bytes[at], &value, 4); };
    auto put16 = [&bytes](std::size_t at, std::uint16_t value) { std::memcpy(&bytes[at], &value, 2); };
    std::memcpy(&bytes[0], "RIFF", 4);
    // The RIFF size excludes the 8 bytes of the "RIFF" tag and this field: 36 + 12 = 48 for six
    // samples.
    put32(4, 36 + data);
    std::memcpy(&bytes[8], "WAVEfmt ", 8);
    // The fmt chunk is 16 bytes long with format tag 1, uncompressed PCM.
    put32(16, 16);
    put16(20, 1);
    put16(22, static_cast<std::uint16_t>(channels));
    put32(24, rate);
    // Byte rate is rate × channels × 2, so 8000 Hz stereo gives 32000. Block align is channels ×
    // 2, which is 4 bytes per stereo frame.
    put32(28, rate * static_cast<std::uint32_t>(channels) * 2);
    put16(32, static_cast<std::uint16_t>(channels * 2));
    put16(34, 16);
    std::memcpy(&bytes[36], "data", 4);
    put32(40, data);
    std::memcpy(&bytes[44], samples.data(), data);
    WriteBytes(path, bytes.data(), bytes.size());
}

std::vector<short> Held(const MBufferTemplate<short>& samples)
{
    return std::vector<short>(samples.ItemPtr(0), samples.ItemPtr(0) + samples.GetSize());
}

class ReadSampleFileTest : public ::testing::Test {
protected:
    // The fixture's buffer, format and reason are reused, so each Read in one test overwrites the
    // previous results.
    FileReadOutcome Read(const std::string& name, int kind)
    {
        return ReadSampleFile(dir.File(name), kind, windows, samples, format, why);
    }

    TempDir dir;
    AnsweringWindows windows;
    MBufferTemplate<short> samples;
    SampleFileFormat format;
    LocalizedText why;
    const std::vector<short> block{1, -2, 3, -4, 5, -6};
};

TEST_F(ReadSampleFileTest, ARawFileGivesItsSamplesExactly)
{
    // A raw file carries no header, and it is expected to read as one channel.
    WriteBytes(dir.File("block.dat"), block.data(), block.size() * sizeof(short));
    ASSERT_EQ(Read("block.dat", RawFile), FileReadOutcome::Read);
    EXPECT_EQ(Held(samples), block);
    EXPECT_EQ(format.channels, 1);
}

TEST_F(ReadSampleFileTest, AWavFileTellsItsChannelsAndRate)
{
    // Six interleaved samples at two channels make three frames at 8000 Hz.
    WriteWav(dir.File("block.wav"), 2, 8000, block);
    ASSERT_EQ(Read("block.wav", WavFile), FileReadOutcome::Read);
    EXPECT_EQ(Held(samples), block);
    EXPECT_EQ(format.channels, 2);
    EXPECT_FLOAT_EQ(format.rate, 8000.0f);
}

// why(n) gives the reason in language n. The empty name resolves to the temporary folder itself,
// hence "Is a directory". An existing empty file opens but fails for holding no samples. Kind 3 is
// expected to be unsupported.
TEST_F(ReadSampleFileTest, FilesThatCannotBeReadSayWhy)
{
    WriteBytes(dir.File("empty.dat"), "", 0);
    WriteBytes(dir.File("text.wav"), "not a wave", 10);
    EXPECT_EQ(Read("missing.dat", RawFile), FileReadOutcome::CannotOpen);
    EXPECT_EQ(why(0), dir.File("missing.dat") + ": No such file or directory");
    EXPECT_EQ(Read("text.wav", WavFile), FileReadOutcome::CannotOpen);
    EXPECT_EQ(why(1), dir.File("text.wav") + ": не файл WAV: он не начинается с RIFF");
    EXPECT_EQ(Read("", RawFile), FileReadOutcome::CannotOpen);
    EXPECT_EQ(why(0), dir.Path() + ": Is a directory");
    EXPECT_EQ(Read("empty.dat", RawFile), FileReadOutcome::Failed);
    EXPECT_EQ(why(0), dir.File("empty.dat") + ": the file holds no samples");
    EXPECT_EQ(Read("empty.dat", 3), FileReadOutcome::Unsupported);
}

// This lowers the file-sample limit for one test's scope and calls SetMostFileSamples(0) when it
// goes. Copying is deleted so the reset runs only once.
class LoweredFileLimit {
public:
    explicit LoweredFileLimit(std::int64_t samples) { SetMostFileSamples(samples); }
    ~LoweredFileLimit() { SetMostFileSamples(0); }
    LoweredFileLimit(const LoweredFileLimit&) = delete;
    LoweredFileLimit& operator=(const LoweredFileLimit&) = delete;
};

// With a limit of 4 and six samples on disk, the user is asked with (6, 4). Refusing gives
// GivenUp. Agreeing reads only the first four samples.
TEST_F(ReadSampleFileTest, ATooLargeFileIsReadInPartOnlyWhenTheUserAgrees)
{
    const LoweredFileLimit limit(4);
    WriteBytes(dir.File("block.dat"), block.data(), block.size() * sizeof(short));
    windows.agrees = false;
    EXPECT_EQ(Read("block.dat", RawFile), FileReadOutcome::GivenUp);
    EXPECT_EQ(windows.asked, std::make_pair(std::uint64_t{6}, std::int64_t{4}));
    windows.agrees = true;
    ASSERT_EQ(Read("block.dat", RawFile), FileReadOutcome::Read);
    EXPECT_EQ(Held(samples), std::vector<short>(block.begin(), block.begin() + 4));
}

// TakeFileBlock hands the read buffer over: the state's samples keep the same address, and the
// read buffer is left empty. Six samples over two channels give a block of 3. A 500 Hz per-channel
// rate times 2 channels gives the 1000 Hz expected here, and the applied gain is reset to 0.
TEST(FileBlock, TheSamplesBecomeTheBlockOnViewWithoutACopy)
{
    MainWindowState state;
    state.AppliedGain = 4;
    MBufferTemplate<short> read;
    ASSERT_TRUE(read.Resize(6, false));
    const short* block = read.ItemPtr(0);
    TakeFileBlock(state, read, 2, 500.0f, 12);
    EXPECT_EQ(state.Samples.ItemPtr(0), block);
    EXPECT_EQ(read.GetSize(), 0);
    EXPECT_EQ(state.PendingBlock, 3);
    EXPECT_EQ(state.AppliedBlockSize, 3);
    EXPECT_FLOAT_EQ(state.SamplingRate, 1000.0f);
    EXPECT_EQ(state.View.Channels, 2);
    EXPECT_EQ(state.AdcBits, 12);
    EXPECT_EQ(state.AppliedGain, 0);
    EXPECT_EQ(state.DataValid, 1);
}

// This holds one sample in, the bit shift, whether the codes are signed, and the expected 16-bit
// signed result.
struct Conversion {
    short in;
    int shift;
    bool isSigned;
    short out;
};

class SampleConversion : public ::testing::TestWithParam<Conversion> { };

// One sample is converted in place.
TEST_P(SampleConversion, GivesSigned16BitCodes)
{
    short sample = GetParam().in;
    ConvertSamples(&sample, 1, GetParam().shift, GetParam().isSigned);
    EXPECT_EQ(sample, GetParam().out);
}

// A positive shift moves bits up, and a negative one clears that many low bits: 0x0007 shifted by
// -2 keeps only 0x0004. For unsigned codes, the top bit is flipped. Shifting by 17 up, or 16 down,
// leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleConversion,
    ::testing::Values(Conversion{-5, 0, true, -5},                               // left as it is
                      Conversion{0x0FFF, 4, true, static_cast<short>(0xFFF0)},   // 12 bits to the top
                      Conversion{0x0007, -2, true, 0x0004},                      // low bits cleared
                      Conversion{static_cast<short>(0x8000), 0, false, 0},       // unsigned mid-scale is 0
                      Conversion{0x0000, 0, false, static_cast<short>(0x8000)},  // unsigned 0 is the lowest
                      Conversion{0x7FFF, 17, true, 0},                           // shifted out entirely
                      Conversion{0x7FFF, -16, true, 0}));                        // every bit cleared

}  // namespace
