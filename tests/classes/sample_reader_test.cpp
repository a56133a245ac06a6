/*
 * Tests CReadData, which opens a sample file and delivers 16-bit samples, either raw or from the
 * data chunk of a RIFF/WAVE file. Helpers build little-endian WAV bytes in memory: Chunk pads odd
 * bodies and can claim a false size, FormatChunk fills a format chunk, and Riff wraps chunks in
 * the outer header. Each test calls SetMode and Open, then GetFormat, Read and Close, and
 * LastError gives the reason a file was refused. Sparse files check sizes and chunk offsets beyond
 * 4 GiB.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "Classes/readdata.h"
#include "files_test_support.h"

namespace {

// Low byte first, so 0x1234 becomes the bytes 0x34, 0x12.
void PutU16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void PutU32(std::string& out, std::uint32_t v)
{
    PutU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    PutU16(out, static_cast<std::uint16_t>(v >> 16));
}

// Writes the four-character id, the size field and the body, plus one pad byte when the body
// length is odd to keep chunks word-aligned. The pad is not counted in the size, and tests may
// pass a claimedSize that disagrees with the body.
std::string Chunk(const char* name, const std::string& body, std::uint32_t claimedSize)
{
    std::string out(name, 4);
    PutU32(out, claimedSize);
    out += body;
    if (body.size() % 2)
        out += '\0';
    return out;
}

std::string Chunk(const char* name, const std::string& body)
{
    return Chunk(name, body, static_cast<std::uint32_t>(body.size()));
}

struct WavFormat {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::uint16_t blockAlign = 0;  // 0: channels * bits / 8
};

// The byte rate is rate times block align; with the defaults, one channel of 16 bits at 8000 Hz,
// align is 2 and the byte rate 16000.
std::string FormatChunk(const WavFormat& f)
{
    std::string body;
    PutU16(body, f.tag);
    PutU16(body, f.channels);
    PutU32(body, f.rate);
    const std::uint16_t align = f.blockAlign ? f.blockAlign : static_cast<std::uint16_t>(f.channels * f.bits / 8);
    PutU32(body, f.rate * align);
    PutU16(body, align);
    PutU16(body, f.bits);
    return Chunk("fmt ", body);
}

// The RIFF size counts the WAVE tag and every chunk, but not the first eight bytes of the file.
std::string Riff(const std::string& chunks)
{
    std::string out = "RIFF";
    PutU32(out, static_cast<std::uint32_t>(4 + chunks.size()));
    return out + "WAVE" + chunks;
}

std::string Samples16(const std::vector<std::int16_t>& samples)
{
    std::string out;
    for (std::int16_t s : samples)
        PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

class SampleReaderTest : public ::testing::Test {
protected:
    std::string Write(const std::string& bytes)
    {
        WriteBytes(path, bytes);
        return path;
    }

    // Fills the buffer with 0x5555 so slots that Read did not reach stand out, then trims it to
    // the count Read returned.
    std::vector<std::int16_t> ReadAll(CReadData& reader, int count)
    {
        std::vector<std::int16_t> buffer(static_cast<std::size_t>(count), 0x5555);
        buffer.resize(static_cast<std::size_t>(reader.Read(buffer.data(), count)));
        return buffer;
    }

    TempDir dir;
    // The name has non-ASCII letters and a space, so opening it checks that such paths are
    // handled.
    std::string path = dir / "отсчёты 1.wav";
};

// In raw mode 1001 bytes give 500 whole samples, and the odd last byte is never returned. Bytes
// 0x34, 0x12 read as 0x1234, and 0xFF, 0xFF as -1. A second Close fails because nothing is open,
// and GetSize then reads 0.
TEST_F(SampleReaderTest, RawReadIgnoresTheOddByte)
{
    std::string bytes(1001, '\0');
    bytes[0] = 0x34;
    bytes[1] = 0x12;
    bytes[998] = static_cast<char>(0xFF);
    bytes[999] = static_cast<char>(0xFF);
    CReadData reader;
    EXPECT_TRUE(reader.SetMode(CReadData::RawMode, 3));
    ASSERT_TRUE(reader.Open(Write(bytes)));
    EXPECT_EQ(reader.GetSize(), 1001u);
    auto samples = ReadAll(reader, 600);
    ASSERT_EQ(samples.size(), 500u);
    EXPECT_EQ(samples[0], 0x1234);
    EXPECT_EQ(samples[499], -1);
    EXPECT_EQ(reader.Read(samples.data(), 10), 0) << "at the end";
    int channels = 7;
    float rate = 1;
    EXPECT_TRUE(reader.GetFormat(&channels, &rate, nullptr));
    EXPECT_EQ(channels, 7) << "raw mode leaves the caller's count";
    EXPECT_TRUE(reader.Close());
    EXPECT_FALSE(reader.Close());
    EXPECT_EQ(reader.GetSize(), 0u);
}

// Stereo samples come back interleaved as stored, and the format fields match the fmt chunk.
TEST_F(SampleReaderTest, ReadsStereo16BitWav)
{
    const std::vector<std::int16_t> data = {1, -1, 1000, -1000, 32767, -32768};
    Write(Riff(FormatChunk({1, 2, 44100, 16, 0}) + Chunk("data", Samples16(data))));
    CReadData reader;
    reader.SetMode(CReadData::WavMode, 0);
    ASSERT_TRUE(reader.Open(path));
    int channels = 0;
    float rate = 0;
    int bits = 0;
    EXPECT_TRUE(reader.GetFormat(&channels, &rate, &bits));
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 44100.0f);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(reader.BytesPerSample(), 2);
    EXPECT_EQ(ReadAll(reader, 100), data);
}

// Unsigned 8-bit samples are centred on 128 and moved to the high byte, (v - 128) << 8: 128 gives
// 0, 255 gives 32512, 0 gives -32768, 1 gives -32512 and 127 gives -256.
TEST_F(SampleReaderTest, Widens8BitWavSamples)
{
    const std::string data = {static_cast<char>(128), static_cast<char>(255), 0, 1, 127};
    Write(Riff(FormatChunk({1, 1, 8000, 8, 0}) + Chunk("data", data)));
    CReadData reader;
    reader.SetMode(CReadData::WavMode, 0);
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(ReadAll(reader, 5), (std::vector<std::int16_t>{0, 32512, -32768, -32512, -256}));
}

// Chunks before the data chunk are skipped, and reading stops at its end, so the trailing LIST and
// id3 bytes never become samples.
TEST_F(SampleReaderTest, ReadsOnlyTheDataChunk)
{
    const std::vector<std::int16_t> data = {10, 20, 30};
    const std::string tail = Chunk("LIST", "after the data") + Chunk("id3 ", std::string(64, 'x'));
    Write(Riff(FormatChunk({}) + Chunk("LIST", "abc") + Chunk("fact", "1234") + Chunk("data", Samples16(data)) + tail));
    CReadData reader;
    reader.SetMode(CReadData::WavMode, 0);
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(ReadAll(reader, 1000), data);
    std::int16_t more[4];
    EXPECT_EQ(reader.Read(more, 4), 0);
}

// A data size far beyond the file is cut short by the real end of the file, so only the three
// stored samples come back.
TEST_F(SampleReaderTest, DataChunkClaimingMoreThanTheFileEndsWithTheFile)
{
    Write(Riff(FormatChunk({}) + Chunk("data", Samples16({1, 2, 3}), 0xFFFFFFF0u)));
    CReadData reader;
    reader.SetMode(CReadData::WavMode, 0);
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(ReadAll(reader, 100), (std::vector<std::int16_t>{1, 2, 3}));
}

// A 5-byte data chunk gives two samples; its last byte is not joined with the pad or the next
// chunk to form a third.
TEST_F(SampleReaderTest, OddDataChunkLeavesItsLastByte)
{
    Write(Riff(FormatChunk({}) + Chunk("data", Samples16({7, 8}) + "\x09") + Chunk("LIST", "zz")));
    CReadData reader;
    reader.SetMode(CReadData::WavMode, 0);
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(ReadAll(reader, 100), (std::vector<std::int16_t>{7, 8}));
}

// With WAV mode set after Open, the header is parsed at the first Read. Until then GetFormat
// fails, and after it the channel count is known.
TEST_F(SampleReaderTest, WavHeaderIsReadAtFirstReadWhenModeCameLate)
{
    Write(Riff(FormatChunk({}) + Chunk("data", Samples16({5}))));
    CReadData reader;
    ASSERT_TRUE(reader.Open(path));
    reader.SetMode(CReadData::WavMode, 0);
    EXPECT_FALSE(reader.GetFormat(nullptr, nullptr, nullptr)) << "header not read yet";
    EXPECT_EQ(ReadAll(reader, 4), (std::vector<std::int16_t>{5}));
    int channels = 0;
    float rate = 0;
    EXPECT_TRUE(reader.GetFormat(&channels, &rate, nullptr));
    EXPECT_EQ(channels, 1);
}

// Files from the test data folder go through the same paths; the mono 8-bit file uses the widening
// shown above.
TEST_F(SampleReaderTest, ReadsStoredSampleFiles)
{
    struct Stored {
        const char* name;
        int mode;
        int channels;
        std::vector<std::int16_t> samples;
    };
    const Stored files[] = {
        {"samples/stereo16.wav", CReadData::WavMode, 2, {0, 1, -1, 100, -100, 32767, -32768, 7}},
        {"samples/mono8.wav", CReadData::WavMode, 1, {0, 32512, -32768, -16384, 16384}},
        {"samples/raw16.dat", CReadData::RawMode, 1, {1, 2, 3, -4, -5, -6}},
    };
    for (const Stored& f : files) {
        CReadData reader;
        reader.SetMode(f.mode, 1);
        ASSERT_TRUE(reader.Open(TestData(f.name))) << f.name;
        int channels = 1;
        float rate = 0;
        EXPECT_TRUE(reader.GetFormat(&channels, &rate, nullptr));
        EXPECT_EQ(channels, f.channels) << f.name;
        EXPECT_EQ(ReadAll(reader, 64), f.samples) << f.name;
    }
}

struct BadWav {
    const char* name;
    std::string bytes;
    SampleFileError error;
};

class BadWavTest : public SampleReaderTest, public ::testing::WithParamInterface<BadWav> { };

// A refused WAV still leaves the file open: GetFormat fails and Read returns nothing, but Close
// succeeds and is needed to release it.
TEST_P(BadWavTest, IsRefusedWithItsReason)
{
    Write(GetParam().bytes);
    CReadData reader;
    reader.SetMode(CReadData::WavMode, 0);
    EXPECT_FALSE(reader.Open(path));
    EXPECT_EQ(reader.LastError(), GetParam().error);
    EXPECT_TRUE(reader.IsOpen()) << "closed by Close";
    EXPECT_FALSE(reader.GetFormat(nullptr, nullptr, nullptr));
    std::int16_t buffer[8];
    EXPECT_EQ(reader.Read(buffer, 8), 0);
    EXPECT_TRUE(reader.Close());
}

// Bytes 12 to 15 hold the fmt id and bytes 16 to 19 its size, after the 12-byte RIFF/WAVE header;
// this overwrites that size.
std::string WithFormatSize(std::uint32_t size)
{
    std::string bytes = Riff(FormatChunk({}) + Chunk("data", "ab"));
    std::memcpy(&bytes[16], &size, 4);
    return bytes;
}

// A header cut to 30 bytes reports NotWave even though its WAVE tag is present. A chunk size that
// jumps past the end hides the data chunk behind it. A format size of 8 is too short for the
// format fields. Only tag 1 with 8 or 16 bits and block align equal to channels times bytes per
// sample is accepted.
INSTANTIATE_TEST_SUITE_P(
    Wavs, BadWavTest,
    ::testing::Values(
        BadWav{"Empty", "", SampleFileError::NotRiff},
        BadWav{"NotRiff", "RIFX" + Riff(FormatChunk({})).substr(4), SampleFileError::NotRiff},
        BadWav{"NotWave", "RIFF\4\0\0\0AVI fmt " + std::string(40, '\0'), SampleFileError::NotWave},
        BadWav{"TruncatedHeader", Riff(FormatChunk({})).substr(0, 30), SampleFileError::NotWave},
        BadWav{"NoDataChunk", Riff(FormatChunk({}) + Chunk("LIST", "abcd")), SampleFileError::NoDataChunk},
        BadWav{"ChunkSizeJumpsPastEnd", Riff(FormatChunk({}) + Chunk("LIST", "ab", 0x7FFFFFFF) + Chunk("data", "ab")),
               SampleFileError::NoDataChunk},
        BadWav{"FormatSizeJumpsPastEnd", WithFormatSize(0xFFFFFFFFu), SampleFileError::NoDataChunk},
        BadWav{"ShortFormatChunk", WithFormatSize(8), SampleFileError::BadFormatChunk},
        BadWav{"NoChannels", Riff(FormatChunk({1, 0, 8000, 16, 2}) + Chunk("data", "ab")), SampleFileError::NoChannels},
        BadWav{"FloatSamples", Riff(FormatChunk({3, 1, 8000, 32, 0}) + Chunk("data", "abcd")),
               SampleFileError::UnsupportedFormat},
        BadWav{"Adpcm", Riff(FormatChunk({2, 1, 8000, 4, 256}) + Chunk("data", "abcd")),
               SampleFileError::UnsupportedFormat},
        BadWav{"Pcm24", Riff(FormatChunk({1, 2, 8000, 24, 0}) + Chunk("data", "abcdef")),
               SampleFileError::UnsupportedFormat},
        BadWav{"BlockAlignDisagrees", Riff(FormatChunk({1, 2, 8000, 16, 3}) + Chunk("data", "abcdef")),
               SampleFileError::UnsupportedFormat}),
    [](const auto& info) { return std::string(info.param.name); });

// Mode 3 is rejected. A second Open fails while the file is open. Read returns 0 with no mode, in
// NoReadMode, with a null buffer or with a count of 0 or less, and four bytes give two samples. A
// missing file reports NotOpened, and a directory does not open either.
TEST_F(SampleReaderTest, ModesAndStates)
{
    CReadData reader;
    std::int16_t buffer[4];
    EXPECT_FALSE(reader.SetMode(3, 1));
    EXPECT_FALSE(reader.GetFormat(nullptr, nullptr, nullptr));
    Write("abcd");
    ASSERT_TRUE(reader.Open(path));
    EXPECT_FALSE(reader.Open(path)) << "already open";
    EXPECT_EQ(reader.Read(buffer, 2), 0) << "no mode";
    EXPECT_TRUE(reader.SetMode(CReadData::NoReadMode, 0));
    EXPECT_EQ(reader.Read(buffer, 2), 0);
    EXPECT_TRUE(reader.SetMode(CReadData::RawMode, 1));
    EXPECT_EQ(reader.Read(nullptr, 2), 0);
    EXPECT_EQ(reader.Read(buffer, 0), 0);
    EXPECT_EQ(reader.Read(buffer, -5), 0);
    EXPECT_EQ(reader.Read(buffer, 4), 2);
    EXPECT_TRUE(reader.Close());
    EXPECT_FALSE(reader.GetFormat(nullptr, nullptr, nullptr)) << "Close clears the mode";

    EXPECT_FALSE(reader.Open(dir / "absent.dat"));
    EXPECT_EQ(reader.LastError(), SampleFileError::NotOpened);
    EXPECT_FALSE(reader.Open(dir.Path()));
    EXPECT_FALSE(reader.IsOpen());
}

// The reader starts with one reference; AddRef and Release return the new count, and reaching 0
// destroys it, so the test does not delete it.
TEST_F(SampleReaderTest, ReleaseOfTheLastReferenceDestroysTheReader)
{
    Write("abcd");
    auto* reader = new CReadData;
    reader->SetMode(CReadData::RawMode, 1);
    ASSERT_TRUE(reader->Open(path));
    EXPECT_EQ(reader->AddRef(), 2);
    EXPECT_EQ(reader->Release(), 1);
    EXPECT_EQ(reader->Release(), 0);
}

// Sizes beyond 4 GiB, on sparse files that take no room on the disk.
class LargeFileTest : public SampleReaderTest {
protected:
    static constexpr std::uint64_t FourGiB = 1ull << 32;

    // ftruncate gives the file its full size without writing the gap, then the head goes at offset
    // 0 and the optional tail at tailOffset. Any failure returns false so the test skips instead
    // of failing.
    bool MakeSparse(const std::string& head, std::uint64_t size, std::uint64_t tailOffset = 0,
                    const std::string& tail = {})
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        bool ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0
            && ::pwrite(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size());
        if (ok && !tail.empty())
            ok = ::pwrite(fd, tail.data(), tail.size(), static_cast<off_t>(tailOffset))
                == static_cast<ssize_t>(tail.size());
        ::close(fd);
        return ok;
    }
};

// GetSize must report 4 GiB + 6 rather than 6, which is what a 32-bit size would wrap to.
TEST_F(LargeFileTest, RawFileAbove4GiBHasItsFullSize)
{
    if (!MakeSparse(Samples16({1, 2}), FourGiB + 6))
        GTEST_SKIP() << "no sparse files here";
    CReadData reader;
    reader.SetMode(CReadData::RawMode, 1);
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(reader.GetSize(), FourGiB + 6);
    std::int16_t buffer[2];
    EXPECT_EQ(reader.Read(buffer, 2), 2);
    EXPECT_EQ(buffer[1], 2);
}

TEST_F(LargeFileTest, WavDataChunkBeyond4GiBIsFound)
{
    // A JUNK chunk of nearly 4 GiB pushes the data chunk past the 32-bit range.
    const std::uint32_t junkSize = 0xFFFFFFF0u;
    // Keeps the 12-byte RIFF header and the 24-byte fmt chunk, then adds a JUNK header whose size
    // alone spans almost 4 GiB. The data chunk therefore starts at 44 + 0xFFFFFFF0, beyond any
    // 32-bit offset.
    const std::string head = Riff(FormatChunk({})).substr(0, 36) + Chunk("JUNK", "", junkSize);
    const std::uint64_t dataOffset = head.size() + junkSize;
    const std::string data = Chunk("data", Samples16({-3, 4}));
    if (!MakeSparse(head, dataOffset + data.size(), dataOffset, data))
        GTEST_SKIP() << "no sparse files here";
    CReadData reader;
    reader.SetMode(CReadData::WavMode, 0);
    ASSERT_TRUE(reader.Open(path)) << static_cast<int>(reader.LastError());
    EXPECT_GT(reader.GetSize(), FourGiB);
    EXPECT_EQ(ReadAll(reader, 10), (std::vector<std::int16_t>{-3, 4}));
}

}  // namespace
