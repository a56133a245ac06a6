/*
 * Exercises the save-file writer that a component library's factory hands out, by writing real
 * files and reading their bytes back. The fixture loads the library and makes an out folder beside
 * it; each test asks the factory for a writer by format code, sets options with SetParam, then
 * calls Create, SetColumns, a Write method, Close and Release in that order. Raw and WAV bytes,
 * text layouts and the time column are compared exactly. The later tests check that data appears
 * under its name only at a successful Close, written first to a part file, and that failures, a
 * release without Close, a full disk or a killed writer leave nothing under the name.
 */
#include "quorvi/ISaveFile.h"
#include "tests/support/component_library.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// An option id and the int value whose address SetParam receives.
struct Option {
    int id;
    int value;
};

// Read in binary mode, so the \r\n row ends reach the comparisons unchanged.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Full paths of every entry in a folder, in the iterator's unspecified order; tests comparing more
// than one entry sort them first.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& directory)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        files.push_back(entry.path());
    return files;
}

class OrvanstorTest : public ::testing::Test {
protected:
    // The out folder is made under the library's directory; create_directory leaves an existing
    // folder in place.
    OrvanstorTest() : library_("Base library\\1.0\\ORVANSTOR", "libOrvanstor.so")
    {
        output_ = library_.Directory() / "out";
        std::filesystem::create_directory(output_);
    }

    // The factory takes the address of an int holding the format code, passed as an integer; the
    // code lives only for the call, and unknown codes give null.
    ISaveFile* Writer(DataFileFormat format)
    {
        int code = static_cast<int>(format);
        return static_cast<ISaveFile*>(
            library_.Factory()->CreateInstance("ISaveFile", reinterpret_cast<std::intptr_t>(&code)));
    }

    // Options are applied in order and the rate last, as a float; their SetParam results are
    // ignored here, and refusals are tested by calling SetParam directly.
    ISaveFile* Configured(DataFileFormat format, const std::vector<Option>& options, float rate)
    {
        ISaveFile* writer = Writer(format);
        if (!writer)
            return nullptr;
        for (const Option& option : options)
            writer->SetParam(option.id, &option.value);
        writer->SetParam(SFP_RATE, &rate);
        return writer;
    }

    ComponentLibrary library_;
    std::filesystem::path output_;
};

TEST_F(OrvanstorTest, RefusesUnknownFormatsAndInterfaces)
{
    // Codes 0, 6 and -1 lie outside the five formats; a zero argument carries no code at all, and
    // a valid code does not make another interface name acceptable.
    for (int code : {0, 6, -1}) {
        EXPECT_EQ(library_.Factory()->CreateInstance("ISaveFile", reinterpret_cast<std::intptr_t>(&code)), nullptr);
    }
    EXPECT_EQ(library_.Factory()->CreateInstance("ISaveFile", 0), nullptr);
    int code = 1;
    EXPECT_EQ(library_.Factory()->CreateInstance("ILUPANEL", reinterpret_cast<std::intptr_t>(&code)), nullptr);
}

TEST_F(OrvanstorTest, WritesRawSamplesInterleavedWithoutHeader)
{
    ISaveFile* writer = Writer(DataFileFormat::Raw);
    ASSERT_NE(writer, nullptr);
    const auto path = output_ / "block.dat";
    ASSERT_TRUE(writer->Create(path.c_str()));
    ASSERT_EQ(writer->SetColumns(2), 1);
    // Three frames of two columns: WriteBlock16 counts frames, and the file must be exactly these
    // twelve bytes in memory order with no header.
    const std::int16_t samples[] = {1, -2, 300, -32768, 32767, 0};
    EXPECT_GT(writer->WriteBlock16(samples, 3), 0);
    EXPECT_EQ(writer->Close(), 1);
    writer->Release();
    const std::string bytes = ReadFile(path);
    ASSERT_EQ(bytes.size(), sizeof(samples));
    EXPECT_EQ(std::memcmp(bytes.data(), samples, sizeof(samples)), 0);
}

TEST_F(OrvanstorTest, WritesWavWithFormatChunkFirstAndPatchedSizes)
{
    ISaveFile* writer = Configured(DataFileFormat::Wav, {}, 44100.0f);
    ASSERT_NE(writer, nullptr);
    const auto path = output_ / "block.wav";
    ASSERT_TRUE(writer->Create(path.c_str()));
    ASSERT_EQ(writer->SetColumns(2), 1);
    // 1000 frames of two channels, written in two calls of 500 frames, each from its own half of
    // the buffer.
    std::vector<std::int16_t> samples(2 * 1000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(i * 7 - 5000);
    writer->WriteBlock16(samples.data(), 500);
    writer->WriteBlock16(samples.data() + 1000, 500);
    EXPECT_EQ(writer->Close(), 1);
    writer->Release();

    const std::string bytes = ReadFile(path);
    // A 44-byte header, then 4000 data bytes; the RIFF size at byte 4 must be the file size less 8
    // (4036) and the data size at byte 40 must be 4000, so both counts cover both writes.
    ASSERT_EQ(bytes.size(), 44 + samples.size() * 2);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    std::uint32_t riffSize = 0;
    std::uint32_t dataSize = 0;
    std::memcpy(&riffSize, bytes.data() + 4, 4);
    std::memcpy(&dataSize, bytes.data() + 40, 4);
    EXPECT_EQ(riffSize, bytes.size() - 8);
    EXPECT_EQ(dataSize, samples.size() * 2);
    EXPECT_EQ(std::memcmp(bytes.data() + 44, samples.data(), samples.size() * 2), 0);

    // The byte checks above have already run; the Python wave module then reads channels, sample
    // width, rate and frame count as an outside reader would.
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    const std::string check = "python3 -c \"import wave,sys; w=wave.open(sys.argv[1]); "
                              "sys.exit(0 if (w.getnchannels(),w.getsampwidth(),w.getframerate(),w.getnframes())"
                              "==(2,2,44100,1000) else 1)\" '"
        + path.string() + "'";
    EXPECT_EQ(std::system(check.c_str()), 0);
}

struct TextCase {
    const char* name;
    DataFileFormat format;
    std::vector<Option> options;
    std::string expected;
};

class TextLayoutTest : public OrvanstorTest, public ::testing::WithParamInterface<TextCase> { };

// Two columns, one row per call: 1 and -2, then 0.5 and 1234, at 1000 samples per second.
TEST_P(TextLayoutTest, WritesRowsAsTheOptionsSay)
{
    const TextCase& test = GetParam();
    ISaveFile* writer = Configured(test.format, test.options, 1000.0f);
    ASSERT_NE(writer, nullptr);
    const auto path = output_ / "rows.txt";
    ASSERT_TRUE(writer->Create(path.c_str()));
    ASSERT_EQ(writer->SetColumns(2), 1);
    const double rows[] = {1, -2, 0.5, 1234};
    EXPECT_GT(writer->WriteDoubleRows(rows, 1), 0);
    EXPECT_GT(writer->WriteDoubleRows(rows + 2, 1), 0);
    EXPECT_EQ(writer->Close(), 1);
    writer->Release();
    EXPECT_EQ(ReadFile(path), test.expected);
}

// The same separator code stands for a different character per format: 1 is a tab in Asc, a
// semicolon in Csv and a bar in Text. A Csv field with a decimal comma is quoted when the
// separator is also a comma. Whole values print without digits unless SFP_VALUE_MODE is 1, Csv and
// Text start with a header row, and the test names come from each case's name.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TextLayoutTest,
    ::testing::Values(
        TextCase{"AscSpaceCodes", DataFileFormat::Asc, {{SFP_DIGITS, 2}}, "1 -2\r\n0.50 1234\r\n"},
        TextCase{"AscTabWithSampleNumbers",
                 DataFileFormat::Asc,
                 {{SFP_TIME_MODE, 1}, {SFP_SEPARATOR, 1}, {SFP_FRAGMENT_START, 10}, {SFP_DIGITS, 1}},
                 "10\t1\t-2\r\n11\t0.5\t1234\r\n"},
        TextCase{"AscVoltsWithComma",
                 DataFileFormat::Asc,
                 {{SFP_VALUE_MODE, 1}, {SFP_DECIMAL_SEPARATOR, 1}, {SFP_DIGITS, 3}},
                 "1,000 -2,000\r\n0,500 1234,000\r\n"},
        TextCase{"CsvCommaWithHeader",
                 DataFileFormat::Csv,
                 {{SFP_TIME_MODE, 7}, {SFP_DIGITS, 3}},
                 "Time,Channel 1,Channel 2\r\n0.000,1,-2\r\n0.001,0.500,1234\r\n"},
        TextCase{"CsvQuotesCommaDecimals",
                 DataFileFormat::Csv,
                 {{SFP_DECIMAL_SEPARATOR, 1}, {SFP_DIGITS, 1}},
                 "Channel 1,Channel 2\r\n1,-2\r\n\"0,5\",1234\r\n"},
        TextCase{"CsvSemicolon",
                 DataFileFormat::Csv,
                 {{SFP_SEPARATOR, 1}, {SFP_DECIMAL_SEPARATOR, 1}, {SFP_DIGITS, 1}},
                 "Channel 1;Channel 2\r\n1;-2\r\n0,5;1234\r\n"},
        TextCase{"TxtColumnsWithBar",
                 DataFileFormat::Text,
                 {{SFP_TIME_MODE, 4}, {SFP_SEPARATOR, 1}, {SFP_TIME_WIDTH, 13}, {SFP_DATA_WIDTH, 10}, {SFP_DIGITS, 2}},
                 "         Time | Channel 1 | Channel 2\r\n"
                 " 00:00:00.000 |         1 |        -2\r\n"
                 " 00:00:00.001 |      0.50 |      1234\r\n"},
        TextCase{"TxtThroughGap",
                 DataFileFormat::Text,
                 {{SFP_SEPARATOR, 3}, {SFP_DIGITS, 1}},
                 "Channel 1 Channel 2\r\n1 -2\r\n0.5 1234\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrvanstorTest, TimeColumnFollowsRateAndFragmentStart)
{
    struct Case {
        int mode;
        const char* time;
    };
    // 3723.5 s after the start: 1 h 2 min 3.5 s at 2 samples per second.
    const Case cases[] = {
        {1, "7447"},  {2, "62:03"},   {3, "01:02:03"},   {4, "01:02:03.500"},  {5, "01:02:03.500.000"},
        {6, "62.06"}, {7, "3723.50"}, {8, "3723500.00"}, {9, "3723500000.00"}, {10, "3723500000000.00"}};
    // Sample 7447 at 2 samples per second is 3723.5 s: mode 6 gives 3723.5 / 60 = 62.058 minutes,
    // shown with two digits as 62.06, and modes 7 to 10 give seconds, milliseconds, microseconds
    // and nanoseconds. Each case writes the same name, so its Close replaces the file the previous
    // case left.
    for (const Case& test : cases) {
        ISaveFile* writer = Configured(DataFileFormat::Asc,
                                       {{SFP_TIME_MODE, test.mode}, {SFP_FRAGMENT_START, 7447}, {SFP_DIGITS, 2}}, 2.0f);
        ASSERT_NE(writer, nullptr);
        const auto path = output_ / "time.asc";
        ASSERT_TRUE(writer->Create(path.c_str()));
        ASSERT_EQ(writer->SetColumns(1), 1);
        const double value = 5;
        writer->WriteDoubleRows(&value, 1);
        EXPECT_EQ(writer->Close(), 1);
        writer->Release();
        EXPECT_EQ(ReadFile(path), std::string(test.time) + " 5\r\n") << "mode " << test.mode;
    }
}

TEST_F(OrvanstorTest, RussianHeaderIsWrittenInCodePage1251)
{
    // The expected header is compared byte for byte in that code page, followed by a single data
    // row.
    ISaveFile* writer = Configured(DataFileFormat::Csv, {{SFP_LANGUAGE, 1}, {SFP_TIME_MODE, 1}}, 1.0f);
    ASSERT_NE(writer, nullptr);
    const auto path = output_ / "ru.csv";
    ASSERT_TRUE(writer->Create(path.c_str()));
    ASSERT_EQ(writer->SetColumns(1), 1);
    const double value = 3;
    writer->WriteDoubleRows(&value, 1);
    EXPECT_EQ(writer->Close(), 1);
    writer->Release();
    EXPECT_EQ(ReadFile(path), "\xC2\xF0\xE5\xEC\xFF,\xCA\xE0\xED\xE0\xEB 1\r\n0,3\r\n");
}

TEST_F(OrvanstorTest, WritesSpectrumRowsOfTwoFloats)
{
    ISaveFile* writer = Configured(DataFileFormat::Asc, {{SFP_DIGITS, 3}}, 1.0f);
    ASSERT_NE(writer, nullptr);
    const auto path = output_ / "spectrum.asc";
    ASSERT_TRUE(writer->Create(path.c_str()));
    ASSERT_EQ(writer->SetColumns(2), 1);
    const float first[] = {12.0f, 0.0f};
    const float second[] = {-0.25f, 1.5f};
    EXPECT_GT(writer->WriteFloatRow(first, 2), 0);
    EXPECT_GT(writer->WriteFloatRow(second, 2), 0);
    // A row whose count differs from the columns returns 0 and adds nothing: the file holds only
    // the first two rows, each value shown with the set three digits.
    EXPECT_EQ(writer->WriteFloatRow(second, 3), 0) << "a row must match the columns";
    EXPECT_EQ(writer->Close(), 1);
    writer->Release();
    EXPECT_EQ(ReadFile(path), "12.000 0.000\r\n-0.250 1.500\r\n");
}

TEST_F(OrvanstorTest, RejectsImpossibleOptionsAndKeepsTheLastGoodOnes)
{
    ISaveFile* writer = Writer(DataFileFormat::Csv);
    ASSERT_NE(writer, nullptr);
    // Each pair is out of range or, for 99, an unknown id, and every one must return 0; the rate
    // must be positive and a number, a null value pointer is refused, and so are zero columns.
    const int bad[][2] = {{SFP_TIME_MODE, 11},    {SFP_SEPARATOR, 2},       {SFP_DECIMAL_SEPARATOR, 2},
                          {SFP_DIGITS, -1},       {SFP_DIGITS, 101},        {SFP_TIME_WIDTH, 0},
                          {SFP_DATA_WIDTH, 1000}, {SFP_FRAGMENT_START, -5}, {99, 0}};
    for (const auto& option : bad)
        EXPECT_EQ(writer->SetParam(option[0], &option[1]), 0) << option[0];
    for (float rate : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(writer->SetParam(SFP_RATE, &rate), 0);
    EXPECT_EQ(writer->SetParam(SFP_DIGITS, nullptr), 0);
    EXPECT_EQ(writer->SetColumns(0), 0);
    writer->Release();
}

TEST_F(OrvanstorTest, CreateReportsAFileThatCannotBeCreated)
{
    ISaveFile* writer = Writer(DataFileFormat::Raw);
    ASSERT_NE(writer, nullptr);
    // A missing folder, a folder in place of a file and a null name all fail; after that, writes
    // and Close return 0, and the folder must stay empty, with no part file left.
    EXPECT_FALSE(writer->Create((output_ / "missing" / "block.dat").c_str()));
    EXPECT_FALSE(writer->Create(output_.c_str())) << "a folder is not a file";
    EXPECT_FALSE(writer->Create(nullptr));
    const std::int16_t sample = 1;
    EXPECT_EQ(writer->WriteBlock16(&sample, 1), 0);
    EXPECT_EQ(writer->Close(), 0);
    writer->Release();
    EXPECT_TRUE(FilesIn(output_).empty());
}

// A rename into place would put a plain file where a pipe or a device stood (as root even
// in place of /dev/null): such a name is refused and left as it is.
TEST_F(OrvanstorTest, APipeOrADeviceIsNeverReplaced)
{
    const auto pipe = output_ / "stream.dat";
    // A named pipe in the out folder, which Create must refuse; afterwards it is still a pipe and
    // still the only entry.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    ISaveFile* writer = Writer(DataFileFormat::Raw);
    ASSERT_NE(writer, nullptr);
    EXPECT_FALSE(writer->Create(pipe.c_str()));
    EXPECT_EQ(writer->Close(), 0);
    writer->Release();
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_EQ(FilesIn(output_), (std::vector<std::filesystem::path>{pipe}));
}

TEST_F(OrvanstorTest, ReleaseWithoutCloseLeavesNothing)
{
    ISaveFile* writer = Writer(DataFileFormat::Wav);
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->Create((output_ / "block.wav").c_str()));
    ASSERT_EQ(writer->SetColumns(1), 1);
    const std::int16_t samples[4] = {};
    writer->WriteBlock16(samples, 4);
    // Data has been written but Close never called: Release must remove the part file and put
    // nothing under the name.
    writer->Release();
    EXPECT_TRUE(FilesIn(output_).empty());
}

TEST_F(OrvanstorTest, NothingAppearsUnderTheNameBeforeClose)
{
    ISaveFile* writer = Writer(DataFileFormat::Raw);
    ASSERT_NE(writer, nullptr);
    const auto path = output_ / "block.dat";
    ASSERT_TRUE(writer->Create(path.c_str()));
    ASSERT_EQ(writer->SetColumns(1), 1);
    const std::int16_t samples[4] = {1, 2, 3, 4};
    writer->WriteBlock16(samples, 4);
    // Before Close the data is not under its name; after Close the name is the folder's only
    // entry, so the part file is gone.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(writer->Close(), 1);
    writer->Release();
    EXPECT_EQ(FilesIn(output_), std::vector<std::filesystem::path>{path});
}

// A full disk: the child may write only a few kilobytes, so the block cannot all land.
TEST_F(OrvanstorTest, CloseReportsAFullDiskAndLeavesNoFile)
{
    for (DataFileFormat format : {DataFileFormat::Raw, DataFileFormat::Wav, DataFileFormat::Asc}) {
        ISaveFile* writer = Writer(format);
        ASSERT_NE(writer, nullptr);
        const auto path = output_ / "full.out";
        // The writer is made before the fork; the child uses its copy, and the parent releases its
        // own once the child has ended.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            // SIGXFSZ is ignored so that writing past the 8192-byte file limit fails with an error
            // instead of killing the child; 100000 frames of four int16 columns are 800000 bytes,
            // far over it.
            const rlimit limit{8192, 8192};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // Exit codes: 0 when Close reports the failure, 1 when it claims success, 2 when setup
            // fails; _exit skips the test framework's exit handlers in the child.
            if (!writer->Create(path.c_str()) || writer->SetColumns(4) != 1)
                ::_exit(2);
            std::vector<std::int16_t> samples(4 * 100000, 1234);
            writer->WriteBlock16(samples.data(), 100000);
            ::_exit(writer->Close() == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "format " << static_cast<int>(format);
        // A failed Close must leave no file in the folder, neither the part file nor the final
        // one.
        EXPECT_TRUE(FilesIn(output_).empty()) << "format " << static_cast<int>(format);
        writer->Release();
    }
}

// A writer killed before its rename leaves its part file; the next save into that folder
// removes the part files of processes that no longer run, and only those.
TEST_F(OrvanstorTest, NextSaveRemovesWhatAKilledWriterLeft)
{
    const auto path = output_ / "block.dat";
    // The child writes without closing and kills itself, so its part file stays behind.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ISaveFile* writer = Writer(DataFileFormat::Raw);
        if (!writer || !writer->Create(path.c_str()) || writer->SetColumns(1) != 1)
            ::_exit(2);
        std::vector<std::int16_t> samples(100000, 7);
        writer->WriteBlock16(samples.data(), 100000);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto left = FilesIn(output_);
    ASSERT_EQ(left.size(), 1u);
    // The leftover's name starts with the target name, ".part-", the child's process id and a
    // dash.
    ASSERT_EQ(left[0].filename().string().rfind("block.dat.part-" + std::to_string(child) + "-", 0), 0u);
    // A part file of a running process, which the next save must keep.
    const auto running = output_ / "other.dat.part-1-0";  // process 1 always runs
    std::ofstream(running) << "in progress";

    ISaveFile* writer = Writer(DataFileFormat::Raw);
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->Create(path.c_str()));
    ASSERT_EQ(writer->SetColumns(1), 1);
    const std::int16_t samples[2] = {1, 2};
    writer->WriteBlock16(samples, 2);
    EXPECT_EQ(writer->Close(), 1);
    writer->Release();
    auto files = FilesIn(output_);
    // Directory order is unspecified, so the entries are sorted before the comparison.
    std::sort(files.begin(), files.end());
    // Only the new file and the running process's part file remain: this save removed the dead
    // child's part file.
    EXPECT_EQ(files, (std::vector<std::filesystem::path>{path, running}));
}

}  // namespace
