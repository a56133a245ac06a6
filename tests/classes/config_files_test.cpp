/*
 * Tests the configuration writer SaveConfigFile and the readers ConfigFile and LoadConfigFile on
 * files in a temporary directory. Key numbers are turned into names and comments through the table
 * KeyTexts builds, which the fixture hands to ScopedTexts for its lifetime; the writer and
 * LoadConfigFile take text numbers, while ConfigFile takes key names as strings. Writer tests
 * compare exact bytes of the column layout and CP1251 text. Safety tests fork children that hit a
 * file size limit or are killed, and check that the old file stays whole until Close. Reader tests
 * cover number formats, quoting, continued lines, unusable files and a base file with a user file
 * over it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Classes/loadcfg.h"
#include "Classes/savecfg.h"
#include "files_test_support.h"
#include "platform/codepage.h"

namespace {

// Each value is a text number: the writer finds a key's name at KeyNameText + key and its comment
// at KeyCommentText + key, and WriteText takes Header itself as the number of a text.
enum Key {
    Language = 0,
    BlockSize = 1,
    SamplingRate = 2,
    Device = 8,
    BaseAddress = 9,
    ColorScheme0 = 52,
    MainWindowRect = 62,
    SetupWindowPos = 65,
    UserConfigFile = 67,
    BlockSizesList = 76,
    SamplingRatesList = 77,
    LongKey = 150,
    Header = 3300,
};

// The Cyrillic comment checks that comment text is written converted from UTF-8 to CP1251.
const std::string LanguageComment = "Язык интерфейса";

std::map<int, std::string> KeyTexts()
{
    // The header text has LF line ends only; the TextGetsCrLf case expects CRLF in the file.
    std::map<int, std::string> texts = {
        {Header, ";\n; !!! файл перезаписывается\n;\n"},
    };
    const std::map<int, std::string> names = {
        {Language, "Language"},
        {BlockSize, "BlockSize"},
        {SamplingRate, "SamplingRate"},
        {Device, "Device"},
        {BaseAddress, "BaseAddress"},
        {ColorScheme0, "ColorScheme0"},
        {MainWindowRect, "MainWindowRect"},
        {SetupWindowPos, "SetupWindowPos"},
        {UserConfigFile, "UserConfigFile"},
        {BlockSizesList, "BlockSizesList"},
        {SamplingRatesList, "SamplingRatesList"},
        {LongKey, "TheLongestKeyNameOfThemAll"},
    };
    for (const auto& [n, name] : names) {
        texts[KeyNameText + n] = name;
        // ColorScheme0 gets no comment text, and the hex-array cases expect its lines to carry no
        // ';' comment.
        if (n != ColorScheme0)
            texts[KeyCommentText + n] = n == Language ? LanguageComment : "comment " + name;
    }
    return texts;
}

class ConfigFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = dir / name;
        WriteBytes(path, text);
        return path;
    }

    // The writer is closed and destroyed in the inner scope before the file is read, so the bytes
    // returned are what Close left at the path.
    std::string Saved(const std::function<void(SaveConfigFile&)>& write)
    {
        const std::string path = dir / "saved.cfg";
        {
            SaveConfigFile file(path);
            write(file);
            EXPECT_TRUE(file.Close());
        }
        return ReadBytes(path);
    }

    TempDir dir;
    ScopedTexts texts{KeyTexts()};
};

// Expected file bytes are built in CP1251, the code page the writer produces.
std::string Cp(const std::string& utf8)
{
    return Utf8ToCp1251(utf8);
}

// ---- writer layout ----

TEST_F(ConfigFileTest, WritesIntInFixedColumnsWithCommentInCp1251)
{
    // The key part "Language = " is 11 characters, so 14 spaces bring the value to column 25. The
    // value "5" and 19 spaces end at column 45, where ';' and the comment follow.
    std::string bytes = Saved([](SaveConfigFile& f) { EXPECT_TRUE(f.WriteInt(Language, 5, false)); });
    EXPECT_EQ(bytes,
              "Language = " + std::string(14, ' ') + "5" + std::string(19, ' ') + ";" + Cp(LanguageComment) + "\r\n");
}

// name also becomes the gtest parameter name, write returns the writer's result, and line is the
// whole expected file.
struct LayoutCase {
    const char* name;
    std::function<bool(SaveConfigFile&)> write;
    std::string line;
};

class WriterLayoutTest : public ConfigFileTest, public ::testing::WithParamInterface<LayoutCase> { };

TEST_P(WriterLayoutTest, WritesEntryLayout)
{
    const LayoutCase& c = GetParam();
    std::string bytes = Saved([&](SaveConfigFile& f) { EXPECT_TRUE(c.write(f)); });
    EXPECT_EQ(bytes, c.line);
}

// Mirrors the layout for entries that fit: key part padded to 25, value appended and padded to 45,
// then ';', comment and CRLF.
std::string Entry(const std::string& keyPart, const std::string& value, const std::string& comment)
{
    return SaveConfigFile::PadTo(SaveConfigFile::PadTo(keyPart, 25) + value, 45) + ";" + comment + "\r\n";
}

// Hex values are uppercase with 0x and no leading zeros, and -1 is written as its 32-bit word. A
// float has three decimals padded to 10 characters, and -0.0625 becomes -0.062. Rects and arrays
// follow "= " directly with no column 25, and a key part longer than 25 is not cut. Quoted strings
// are converted to CP1251.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WriterLayoutTest,
    ::testing::Values(
        LayoutCase{"Hex", [](SaveConfigFile& f) { return f.WriteInt(BlockSize, 255, true); },
                   Entry("BlockSize = ", "0xFF", "comment BlockSize")},
        LayoutCase{"NegativeHex", [](SaveConfigFile& f) { return f.WriteInt(BlockSize, -1, true); },
                   Entry("BlockSize = ", "0xFFFFFFFF", "comment BlockSize")},
        LayoutCase{"Float", [](SaveConfigFile& f) { return f.WriteFloat(SamplingRate, 1.5f); },
                   Entry("SamplingRate = ", "1.500     ", "comment SamplingRate")},
        LayoutCase{"FloatRounding", [](SaveConfigFile& f) { return f.WriteFloat(SamplingRate, -0.0625f); },
                   Entry("SamplingRate = ", "-0.062    ", "comment SamplingRate")},
        LayoutCase{"Pair", [](SaveConfigFile& f) { return f.WritePair(SetupWindowPos, -3, 40); },
                   Entry("SetupWindowPos = ", "-3 40", "comment SetupWindowPos")},
        LayoutCase{"RectIsNotPadded", [](SaveConfigFile& f) { return f.WriteRect(MainWindowRect, 1, 2, 300, 400); },
                   SaveConfigFile::PadTo("MainWindowRect = 1 2 300 400", 45) + ";comment MainWindowRect\r\n"},
        LayoutCase{"LongKeyIsNotCut", [](SaveConfigFile& f) { return f.WriteInt(LongKey, 7, false); },
                   SaveConfigFile::PadTo("TheLongestKeyNameOfThemAll = 7", 45)
                       + ";comment TheLongestKeyNameOfThemAll\r\n"},
        LayoutCase{"QuotedString", [](SaveConfigFile& f) { return f.WriteString(Device, "Плата 1", true); },
                   Entry("Device = ", Cp("\"Плата 1\""), "comment Device")},
        LayoutCase{"PlainString", [](SaveConfigFile& f) { return f.WriteString(BaseAddress, "", false); },
                   Entry("BaseAddress = ", "", "comment BaseAddress")},
        LayoutCase{"IntArray",
                   [](SaveConfigFile& f) {
                       const int v[] = {128, -5, 1024};
                       return f.WriteIntArray(BlockSizesList, v, 3);
                   },
                   SaveConfigFile::PadTo("BlockSizesList = 128 -5 1024", 45) + ";comment BlockSizesList\r\n"},
        LayoutCase{"FloatArray",
                   [](SaveConfigFile& f) {
                       const float v[] = {1000.0f, 2.25f};
                       // Each float is a space and a field of width 10 with three decimals: "
                       // 1000.000" and "     2.250".
                       return f.WriteFloatArray(SamplingRatesList, v, 2);
                   },
                   SaveConfigFile::PadTo("SamplingRatesList =   1000.000      2.250", 45)
                       + ";comment SamplingRatesList\r\n"},
        LayoutCase{"HexArrayOfEightIsOneLine",
                   [](SaveConfigFile& f) {
                       const std::uint32_t v[8] = {0, 1, 2, 3, 4, 5, 6, 0xABCDEF};
                       // Eight hex words per line, each 0x with eight uppercase digits and a
                       // trailing space, and no comment.
                       return f.WriteHexArray(ColorScheme0, v, 8);
                   },
                   "ColorScheme0 = 0x00000000 0x00000001 0x00000002 0x00000003 0x00000004 0x00000005 "
                   "0x00000006 0x00ABCDEF \r\n"},
        LayoutCase{"HexArrayContinuesAfterEighth",
                   [](SaveConfigFile& f) {
                       const std::uint32_t v[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0xFF};
                       // A ninth value ends the first line with a backslash before CRLF. The
                       // continuation is indented 15 spaces, the length of "ColorScheme0 = ".
                       return f.WriteHexArray(ColorScheme0, v, 9);
                   },
                   "ColorScheme0 = 0x00000000 0x00000000 0x00000000 0x00000000 0x00000000 0x00000000 "
                   "0x00000000 0x00000000 \\\r\n"
                       + std::string(15, ' ') + "0x000000FF \r\n"},
        LayoutCase{"TextGetsCrLfAndNoExtraLineEnd", [](SaveConfigFile& f) { return f.WriteText(Header); },
                   Cp(";\r\n; !!! файл перезаписывается\r\n;\r\n")}),
    [](const auto& info) { return std::string(info.param.name); });

// Text numbers 99 and 98 have no texts, so those writes fail and write nothing: the file must
// start with the BlockSize line, checked as a prefix by rfind at 0.
TEST_F(ConfigFileTest, WriterFailsWithoutKeyTextOrFile)
{
    std::string bytes = Saved([](SaveConfigFile& f) {
        EXPECT_FALSE(f.WriteInt(99, 1, false));
        EXPECT_FALSE(f.WriteText(98));
        EXPECT_TRUE(f.WriteInt(BlockSize, 1, false));
    });
    EXPECT_EQ(bytes.rfind("BlockSize = ", 0), 0u);

    // A target in a directory that does not exist never opens, and every write on it fails.
    SaveConfigFile nowhere(dir / "missing-dir/x.cfg");
    EXPECT_FALSE(nowhere.IsOpen());
    EXPECT_FALSE(nowhere.WriteInt(BlockSize, 1, false));
    EXPECT_FALSE(nowhere.WriteText(Header));
}

// ---- writer: the old file stays whole until the new one is complete ----

class ConfigWriterSafetyTest : public ConfigFileTest {
protected:
    // Each test compares the target with these bytes to show it was never partly replaced.
    const std::string old = "Language = 1 ;old\r\n";
    std::string target = dir / "kept.cfg";

    void SetUp() override { WriteBytes(target, old); }

    // The entries of a whole configuration file, about 12 kB.
    static bool WriteMany(SaveConfigFile& file)
    {
        bool all = true;
        for (int i = 0; i < 300; ++i)
            all = file.WriteInt(BlockSize, i, false) && all;
        return all;
    }

    // Runs body in a child process; its exit status, or -1 when it was killed.
    template <typename Body> static int InChild(Body body)
    {
        // The child leaves through _exit with the body's result as its status, skipping the test
        // framework's exit handling. The parent waits and maps a signalled end to -1.
        const pid_t pid = fork();
        if (pid == 0)
            _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Lists the test directory, to show that no part file is left next to the target.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(ConfigWriterSafetyTest, FullDiskFailsTheCloseAndKeepsTheOldFile)
{
    const int result = InChild([this] {
        // With SIGXFSZ ignored, going past the 4096-byte RLIMIT_FSIZE makes writes fail with EFBIG
        // instead of killing the child. The child returns 0 only when Close fails with EFBIG, 1
        // when Close succeeds and 2 for another error.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        SaveConfigFile file(target);
        WriteMany(file);
        const bool closed = file.Close();
        return closed ? 1 : file.Error() == EFBIG ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(Files(), std::vector<std::string>{"kept.cfg"});
}

TEST_F(ConfigWriterSafetyTest, ReadOnlyFileIsNotReplaced)
{
    // With the target read-only, the writer does not open, Close fails with EACCES and the old
    // bytes stay.
    chmod(target.c_str(), 0444);
    SaveConfigFile file(target);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.WriteInt(BlockSize, 1, false));
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(file.Error(), EACCES);
    EXPECT_EQ(ReadBytes(target), old);
}

TEST_F(ConfigWriterSafetyTest, KillBeforeTheEndLeavesTheOldFile)
{
    const int result = InChild([this] {
        SaveConfigFile file(target);
        WriteMany(file);
        // SIGKILL ends the child without destructors or Close running, so whatever the writer left
        // behind stays on disk.
        raise(SIGKILL);
        return 0;
    });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(ReadBytes(target), old);

    // A later save to the same target succeeds even with the killed writer's leftover in the
    // directory.
    SaveConfigFile next(target);
    EXPECT_TRUE(WriteMany(next));
    EXPECT_TRUE(next.Close());
    EXPECT_EQ(Files(), std::vector<std::string>{"kept.cfg"}) << "the killed writer's part file is removed";
}

TEST_F(ConfigWriterSafetyTest, NewFileReplacesTheOldOneWhole)
{
    // The mode is set to 0600 before the save and checked afterwards, so the replacing file must
    // carry the old file's permissions.
    chmod(target.c_str(), 0600);
    {
        SaveConfigFile file(target);
        EXPECT_TRUE(WriteMany(file));
        EXPECT_EQ(ReadBytes(target), old) << "nothing changes before the file is complete";
        EXPECT_TRUE(file.Close());
    }
    const std::string saved = ReadBytes(target);
    // 300 entries give 300 lines, each ending in one LF of its CRLF, and the last holds 299.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 300);
    EXPECT_NE(saved.rfind(" 299 "), std::string::npos);
    struct stat info { };
    stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the file keeps its permissions";
}

// A save that ends half-way (an exception while the entries are written) never puts what it
// wrote in place of the old file.
TEST_F(ConfigWriterSafetyTest, WriterDroppedWithoutCloseKeepsTheOldFile)
{
    {
        // The writer is destroyed without Close, so what it wrote is dropped.
        SaveConfigFile file(target);
        EXPECT_TRUE(WriteMany(file));
    }
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(Files(), std::vector<std::string>{"kept.cfg"});
}

// ---- reader: numbers and normalisation ----

struct ValueCase {
    // found is the expected result of both GetInt and GetFloat, and intValue and floatValue are
    // checked only when found.
    const char* name;
    std::string line;
    bool found;
    int intValue;
    float floatValue;
};

class ReaderValueTest : public ConfigFileTest, public ::testing::WithParamInterface<ValueCase> { };

TEST_P(ReaderValueTest, ReadsBlockSize)
{
    const ValueCase& c = GetParam();
    // The tested line sits between a header comment and another entry, so the key is found
    // mid-file and its value ends at the line end.
    ConfigFile file(Write("a.cfg", "; header\r\n" + c.line + "\r\nOther = 1\r\n"));
    // The -99 sentinels show that a miss with default 0 leaves the destination untouched.
    int i = -99;
    float f = -99;
    EXPECT_EQ(file.GetInt("BlockSize", &i, 0), c.found ? 1 : 0);
    EXPECT_EQ(file.GetFloat("BlockSize", &f, 0), c.found ? 1 : 0);
    if (c.found) {
        EXPECT_EQ(i, c.intValue);
        EXPECT_FLOAT_EQ(f, c.floatValue);
    } else {
        EXPECT_EQ(i, -99);
    }
}

// Keys match without regard to case or blanks, and '=' is optional. K multiplies by 1024 (1.5K is
// 1536) and M by 1048576. "2.5D3" reads as 2.5, so D is no exponent, and the int is 3. -2.7 gives
// -2. Ints beyond range take INT_MAX or INT_MIN. Floats keep large values but stop at
// 9223372036854775807 beyond int64. 0xFFFFFFFF keeps its bits as -1, while hex beyond a word gives
// INT_MAX.
INSTANTIATE_TEST_SUITE_P(Values, ReaderValueTest,
                         ::testing::Values(ValueCase{"LowerCaseWithComment", "blocksize = 1024 ; размер", true, 1024,
                                                     1024},
                                           ValueCase{"NoBlanks", "BLOCKSIZE=1024", true, 1024, 1024},
                                           ValueCase{"KeySplitByBlank", "Block Size 1024", true, 1024, 1024},
                                           ValueCase{"Tab", "BlockSize\t=\t77", true, 77, 77},
                                           ValueCase{"Kilo", "BlockSize = 10K", true, 10240, 10240},
                                           ValueCase{"KiloFraction", "BlockSize = 1.5K", true, 1536, 1536},
                                           ValueCase{"Mega", "BlockSize = 2M", true, 2097152, 2097152},
                                           ValueCase{"Exponent", "BlockSize = 1e3", true, 1000, 1000},
                                           ValueCase{"ExponentD", "BlockSize = 2.5D3", true, 3, 2.5f},
                                           ValueCase{"Hex", "BlockSize = 0x1F", true, 31, 31},
                                           ValueCase{"HexBareIsZero", "BlockSize = 0x", true, 0, 0},
                                           ValueCase{"NegativeHexRefused", "BlockSize = -0x1F", false, 0, 0},
                                           ValueCase{"LettersRefused", "BlockSize = 12abc", false, 0, 0},
                                           ValueCase{"TwoDotsRefused", "BlockSize = 1.2.3", false, 0, 0},
                                           ValueCase{"NegativeRoundsUp", "BlockSize = -2.7", true, -2, -2.7f},
                                           ValueCase{"HalfRoundsUp", "BlockSize = 2.5", true, 3, 2.5f},
                                           ValueCase{"HugeIsClamped", "BlockSize = 1e300", true, 2147483647,
                                                     std::numeric_limits<float>::infinity()},
                                           ValueCase{"BeyondIntTakesTheTop", "BlockSize = 4294967297", true,
                                                     2147483647, 4294967297.0f},
                                           ValueCase{"BelowIntTakesTheBottom", "BlockSize = -4294967287", true,
                                                     -2147483647 - 1, -4294967287.0f},
                                           ValueCase{"BeyondInt64TakesTheTop", "BlockSize = 18446744073709551625",
                                                     true, 2147483647, 9223372036854775807.0f},
                                           ValueCase{"BelowInt64TakesTheBottom", "BlockSize = -18446744073709551607",
                                                     true, -2147483647 - 1, -9223372036854775807.0f},
                                           ValueCase{"KiloBeyondIntTakesTheTop", "BlockSize = 4194305K", true,
                                                     2147483647, 4294968320.0f},
                                           ValueCase{"HexWordKeepsItsBits", "BlockSize = 0xFFFFFFFF", true, -1,
                                                     4294967295.0f},
                                           ValueCase{"HexBeyondAWordTakesTheTop", "BlockSize = 0x100000009", true,
                                                     2147483647, 4294967305.0f},
                                           ValueCase{"KeyMustBeAWord", "XBlockSize = 5", false, 0, 0},
                                           ValueCase{"KeyMustEndAsAWord", "BlockSizes = 5", false, 0, 0},
                                           ValueCase{"MissingValue", "BlockSize = ", false, 0, 0},
                                           ValueCase{"CommentedOut", "; BlockSize = 5", false, 0, 0},
                                           ValueCase{"ColonStartsComment", "Other: BlockSize = 5", false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A default of 0 leaves *i as it was, while the non-zero default 9 is stored. Both calls return 0
// for the missing key.
TEST_F(ConfigFileTest, DefaultIsWrittenOnlyWhenNotZero)
{
    ConfigFile file(Write("a.cfg", "X = 1\n"));
    int i = 5;
    EXPECT_EQ(file.GetInt("BlockSize", &i, 0), 0);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(file.GetInt("BlockSize", &i, 9), 0);
    EXPECT_EQ(i, 9);
}

TEST_F(ConfigFileTest, KeyIsFoundAsAWordInsideAnotherEntry)
{
    ConfigFile file(Write("a.cfg", "Other = 1 BlockSize 64\r\nBlockSize = 32\r\n"));
    int i = 0;
    EXPECT_EQ(file.GetInt("BlockSize", &i, 0), 1);
    EXPECT_EQ(i, 64);
    EXPECT_EQ(file.LineIndex(), 0);
}

TEST_F(ConfigFileTest, KeyIsNotFoundInsideQuotedText)
{
    // Text in quotes is skipped, so the match is on the second line (LineIndex 1).
    ConfigFile file(Write("a.cfg", "Device = \"BlockSize 64\"\r\nBlockSize = 32\r\n"));
    int i = 0;
    EXPECT_EQ(file.GetInt("BlockSize", &i, 0), 1);
    EXPECT_EQ(i, 32);
    EXPECT_EQ(file.LineIndex(), 1);
}

TEST_F(ConfigFileTest, ReadsContinuedColourArrayAsOneLine)
{
    // 40 colours need five lines of eight with continuations. All 40 come back as ints, and the
    // Language entry after them is still found on its own.
    std::vector<std::uint32_t> colours(40);
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = static_cast<std::uint32_t>(i * 0x010203);
    const std::string path = dir / "colours.cfg";
    {
        SaveConfigFile f(path);
        f.WriteHexArray(ColorScheme0, colours.data(), 40);
        f.WriteInt(Language, 1, false);
        ASSERT_TRUE(f.Close());
    }
    ConfigFile file(path);
    int values[50] = {};
    ASSERT_EQ(file.GetIntArray("ColorScheme0", values, 50), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(static_cast<std::uint32_t>(values[i]), colours[static_cast<std::size_t>(i)]);
    int language = 0;
    EXPECT_EQ(file.GetInt("Language", &language, 0), 1);
    EXPECT_EQ(language, 1);
}

TEST_F(ConfigFileTest, LineWithTwoSlashesDoesNotContinue)
{
    // Only a backslash continues a line. "1 / 2 /" gives two values and does not join the
    // BlockSize line, while "4 \" and " 5" give 4 and 5.
    ConfigFile file(Write("a.cfg", "Numbers = 1 / 2 /\r\nBlockSize = 3\r\nList = 4 \\\r\n 5\r\n"));
    int values[8] = {};
    EXPECT_EQ(file.GetIntArray("Numbers", values, 8), 2);
    EXPECT_EQ(file.GetIntArray("List", values, 8), 2);
    EXPECT_EQ(values[1], 5);
    int i = 0;
    EXPECT_EQ(file.GetInt("BlockSize", &i, 0), 1);
}

TEST_F(ConfigFileTest, ReadsFilesWithLfOnly)
{
    // Files with LF line ends only read like CRLF ones.
    ConfigFile file(Write("a.cfg", "Language = 1 ;c\nBlockSize = 256\nDevice = \"B\"\n"));
    int i = 0;
    EXPECT_EQ(file.GetInt("BlockSize", &i, 0), 1);
    EXPECT_EQ(i, 256);
    char text[16];
    EXPECT_EQ(file.GetString("Device", text, sizeof text, nullptr), 1);
    EXPECT_STREQ(text, "B");
}

TEST_F(ConfigFileTest, StringsComeBackAsWrittenInQuotesAndInCapitalsOtherwise)
{
    // Quoted values keep their case, commas and semicolons. An unquoted value is uppercased, its
    // comma becomes a blank and ':' ends it. An unclosed quote stops at ';'. A missing key copies
    // the default and returns 0, and a zero-sized buffer returns 0 even for a key that is present.
    ConfigFile file(Write("a.cfg",
                          Cp("Device = \"Плата, v1.0\"  ; c\r\nName = abc,def:xyz\r\nA = \"x;y\" ;c\r\n"
                             "B = \"open ; cut\r\n")));
    char text[64];
    EXPECT_EQ(file.GetString("Device", text, sizeof text, nullptr), 1);
    EXPECT_STREQ(text, "Плата, v1.0");
    EXPECT_EQ(file.GetString("Name", text, sizeof text, nullptr), 1);
    EXPECT_STREQ(text, "ABC DEF");
    EXPECT_EQ(file.GetString("A", text, sizeof text, nullptr), 1);
    EXPECT_STREQ(text, "x;y");
    EXPECT_EQ(file.GetString("B", text, sizeof text, nullptr), 1);
    EXPECT_STREQ(text, "open ");
    EXPECT_EQ(file.GetString("Missing", text, sizeof text, "dflt"), 0);
    EXPECT_STREQ(text, "dflt");
    EXPECT_EQ(file.GetString("Device", text, 0, nullptr), 0);
}

TEST_F(ConfigFileTest, StringIsCutWithoutSplittingACharacter)
{
    // The value comes back in UTF-8, where each of these letters takes two bytes. In six bytes
    // only "Яб" (4 bytes) and the terminator fit, since a third letter would need 7.
    ConfigFile file(Write("a.cfg", Cp("Device = \"Яблоко\"\r\n")));
    char text[6];
    EXPECT_EQ(file.GetString("Device", text, sizeof text, nullptr), 1);
    EXPECT_STREQ(text, "Яб");
}

TEST_F(ConfigFileTest, UnusableFilesHaveNoText)
{
    // An empty file and one a byte over MaxFileSize have no text, and each getter returns -1. An
    // absent path and a directory are the same, while exactly MaxFileSize bytes is accepted.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"empty.cfg", ""},
        {"big.cfg", std::string(ConfigFile::MaxFileSize + 1, 'A')},
    };
    for (const auto& [name, bytes] : files) {
        ConfigFile file(Write(name, bytes));
        int i = 0;
        char text[8];
        EXPECT_FALSE(file.HasText()) << name;
        EXPECT_EQ(file.GetInt("A", &i, 0), -1) << name;
        EXPECT_EQ(file.GetString("A", text, sizeof text, "d"), -1) << name;
        EXPECT_EQ(file.GetIntArray("A", &i, 1), -1) << name;
    }
    EXPECT_FALSE(ConfigFile(dir / "absent.cfg").HasText());
    EXPECT_FALSE(ConfigFile(dir.Path()).HasText());
    EXPECT_TRUE(ConfigFile(Write("max.cfg", std::string(ConfigFile::MaxFileSize, 'A'))).HasText());
}

TEST_F(ConfigFileTest, BinaryAndTruncatedFilesDoNotCrash)
{
    std::string binary;
    // The test passes if no call crashes, and results are ignored. After the byte pattern, the
    // inputs end mid-value, after a bare key, inside an open quote, after a continuation
    // backslash, or hold a single NUL byte.
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 131) & 0xFF);
    for (const std::string& bytes :
         {binary, std::string("BlockSize = 0x"), std::string("BlockSize"), std::string("\"BlockSize"),
          std::string("BlockSize = 1\\"), std::string(1, '\0')}) {
        ConfigFile file(Write("b.cfg", bytes));
        int values[4];
        float f;
        char text[8];
        file.GetInt("BlockSize", values, 0);
        file.GetFloat("BlockSize", &f, 0);
        file.GetIntArray("BlockSize", values, 4);
        file.GetFloatArray("BlockSize", &f, 1);
        file.GetString("BlockSize", text, sizeof text, nullptr);
    }
}

TEST_F(ConfigFileTest, ReadsAStoredConfiguration)
{
    // LoadConfigFile takes the base path and the text number of the key that names the user file.
    // ReadInt's last two arguments bound the value, and ReadIntArrayCount returns 16, how many the
    // stored entry holds, not the buffer's 40.
    LoadConfigFile config(TestData("config/stored.cfg"), KeyNameText + UserConfigFile, false);
    int language = 0;
    float rate = 0;
    char device[64];
    int rect[4] = {};
    int colours[40] = {};
    int base = 0;
    EXPECT_TRUE(config.ReadInt(KeyNameText + Language, &language, 0, 2));
    EXPECT_EQ(language, 1);
    EXPECT_TRUE(config.ReadFloat(KeyNameText + SamplingRate, &rate));
    EXPECT_EQ(rate, 100000.0f);
    EXPECT_TRUE(config.ReadString(KeyNameText + Device, device, sizeof device));
    EXPECT_STREQ(device, "Плата Kolvex9PCI");
    EXPECT_TRUE(config.ReadInt(KeyNameText + BaseAddress, &base, 0, 0xFFFF));
    EXPECT_EQ(base, 0x300);
    EXPECT_TRUE(config.ReadRect(KeyNameText + MainWindowRect, &rect[0], &rect[1], &rect[2], &rect[3]));
    EXPECT_EQ(rect[2], 800);
    EXPECT_EQ(config.ReadIntArrayCount(KeyNameText + ColorScheme0, colours, 40), 16);
    EXPECT_EQ(colours[15], 0x00080808);
    char name[256];
    config.GetUserFileName(name);
    EXPECT_STREQ(name, "user.cfg");
}

// ---- round trips ----

TEST_F(ConfigFileTest, ValuesReadBackAsWritten)
{
    // Covers the empty string, runs of slashes, Cyrillic, separator characters and blanks at both
    // ends. The lengths reach past the 20-character value column, up to 300. Language is written
    // after each string to show a long or odd value does not hide the next entry.
    const std::vector<std::string> strings = {
        "",
        "/",
        "/home/user/data",
        "//srv//share///дата/",
        "/tmp/my files/Мой файл.cfg",
        "a;b:c=d,e\\f",
        "  leading and trailing  ",
        std::string(18, 'x'),  // with its quotes it fills the value column exactly
        std::string(19, 'x'),
        std::string(40, 'x'),
        std::string(300, 'y'),
    };
    // Extremes of int are tried in decimal and in hex, where negatives are written as their 32-bit
    // word and read back with the same bits.
    const std::vector<int> ints = {0, 1, -1, 2147483647, -2147483647 - 1};
    // Each float has an exact three-decimal form, so reading back must give the same float.
    const std::vector<float> floats = {0.0f, 1.5f, -0.25f, 44100.0f, 1234567.0f, 0.125f};
    for (const std::string& s : strings) {
        const std::string path = dir / "rt.cfg";
        {
            SaveConfigFile f(path);
            ASSERT_TRUE(f.WriteString(Device, s, true));
            ASSERT_TRUE(f.WriteInt(Language, 3, false));
            ASSERT_TRUE(f.Close());
        }
        ConfigFile file(path);
        char text[512];
        EXPECT_EQ(file.GetString("Device", text, sizeof text, nullptr), 1);
        EXPECT_EQ(std::string(text), s);
        int language = 0;
        EXPECT_EQ(file.GetInt("Language", &language, 0), 1) << s;
    }
    for (int v : ints)
        for (bool hex : {false, true}) {
            const std::string path = dir / "rt.cfg";
            {
                SaveConfigFile f(path);
                ASSERT_TRUE(f.WriteInt(BlockSize, v, hex));
                ASSERT_TRUE(f.Close());
            }
            ConfigFile file(path);
            int read = 0;
            EXPECT_EQ(file.GetInt("BlockSize", &read, 0), 1);
            EXPECT_EQ(read, v) << hex;
        }
    for (float v : floats) {
        const std::string path = dir / "rt.cfg";
        {
            SaveConfigFile f(path);
            ASSERT_TRUE(f.WriteFloat(SamplingRate, v));
            ASSERT_TRUE(f.WriteFloatArray(SamplingRatesList, &v, 1));
            ASSERT_TRUE(f.Close());
        }
        ConfigFile file(path);
        float read = -1;
        EXPECT_EQ(file.GetFloat("SamplingRate", &read, 0), 1);
        EXPECT_EQ(read, v);
        EXPECT_EQ(file.GetFloatArray("SamplingRatesList", &read, 1), 1);
        EXPECT_EQ(read, v);
    }
}

TEST_F(ConfigFileTest, NumbersUseDotWhateverTheLocale)
{
    // Under a locale whose decimal mark is a comma (skipped when none exists), the file must still
    // hold dots and no digit grouping, and reading must parse them.
    CommaLocale comma;
    SKIP_WITHOUT_COMMA_LOCALE(comma.C());
    const std::string path = dir / "locale.cfg";
    const float rates[] = {0.5f, 1000.25f};
    {
        SaveConfigFile f(path);
        f.WriteFloat(SamplingRate, 44100.5f);
        f.WriteFloatArray(SamplingRatesList, rates, 2);
        f.WriteInt(BlockSize, 1234567, false);
        ASSERT_TRUE(f.Close());
    }
    const std::string bytes = ReadBytes(path);
    EXPECT_NE(bytes.find("44100.500"), std::string::npos);
    EXPECT_NE(bytes.find("1000.250"), std::string::npos);
    EXPECT_NE(bytes.find("1234567 "), std::string::npos);
    ConfigFile file(path);
    float rate = 0;
    EXPECT_EQ(file.GetFloat("SamplingRate", &rate, 0), 1);
    EXPECT_EQ(rate, 44100.5f);
    float read[2] = {};
    EXPECT_EQ(file.GetFloatArray("SamplingRatesList", read, 2), 2);
    EXPECT_EQ(read[1], 1000.25f);
}

// ---- two levels ----

TEST_F(ConfigFileTest, UserFileOverridesBaseFile)
{
    // The user file name is relative and has a blank, and is found in the base file's directory.
    // The user's Language wins. Its one-number SetupWindowPos and its junk BlockSize fall back to
    // the base values 1 2 and 512, and 512 is clamped to the bound 100. An unknown text number
    // makes ReadInt false and ReadFloatArray -1.
    const std::string base = Write("conf dir/auto.cfg",
                                   "Language = 0\r\nBlockSize = 512\r\nUserConfigFile = \"my user.cfg\"\r\n"
                                   "SetupWindowPos = 1 2\r\n");
    Write("conf dir/my user.cfg", "Language = 1\r\nSetupWindowPos = 7\r\nBlockSize = junk\r\n");
    LoadConfigFile config(base, KeyNameText + UserConfigFile, false);
    int language = 0;
    int size = 0;
    EXPECT_TRUE(config.ReadInt(KeyNameText + Language, &language, 0, 2));
    EXPECT_EQ(language, 1);
    EXPECT_TRUE(config.ReadInt(KeyNameText + BlockSize, &size, 0, 100));
    EXPECT_EQ(size, 100) << "from the base file, clamped";
    int a = 0;
    int b = 0;
    EXPECT_TRUE(config.ReadPair(KeyNameText + SetupWindowPos, &a, &b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    char name[256];
    config.GetUserFileName(name);
    EXPECT_STREQ(name, "my user.cfg");
    EXPECT_FALSE(config.ReadInt(9999, &size, 0, 1));
    EXPECT_EQ(config.ReadFloatArray(9999, nullptr, 0), -1);
}

TEST_F(ConfigFileTest, UserFileWithDirectoryIsUsedAsItIs)
{
    // A user file name with a directory is written into the base file in CP1251 and read from that
    // path.
    const std::string user = Write("другая папка/пользователь.cfg", "Language = 2\r\n");
    const std::string base = Write("base/auto.cfg", "UserConfigFile = \"" + Cp(user) + "\"\r\nLanguage = 0\r\n");
    LoadConfigFile config(base, KeyNameText + UserConfigFile, false);
    int language = 0;
    EXPECT_TRUE(config.ReadInt(KeyNameText + Language, &language, 0, 2));
    EXPECT_EQ(language, 2);
}

// Switches the current directory for its lifetime and switches back in the destructor, because
// without a base file a bare user.cfg is looked for there.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& path) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~CurrentDirectory() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

TEST_F(ConfigFileTest, WithoutBaseFileUserCfgIsLookedForInCurrentDirectory)
{
    Write("user.cfg", "Language = 1\r\n");
    CurrentDirectory cwd(dir.Path());
    int language = 0;
    {
        // With the last argument false, user.cfg from the current directory is read. With true it
        // is not, so ReadInt fails and the count is -1.
        LoadConfigFile config(dir / "absent.cfg", KeyNameText + UserConfigFile, false);
        EXPECT_TRUE(config.ReadInt(KeyNameText + Language, &language, 0, 2));
        EXPECT_EQ(language, 1);
    }
    {
        LoadConfigFile config(dir / "absent.cfg", KeyNameText + UserConfigFile, true);
        EXPECT_FALSE(config.ReadInt(KeyNameText + Language, &language, 0, 2));
        EXPECT_EQ(config.ReadIntArrayCount(KeyNameText + Language, &language, 1), -1);
    }
}

TEST_F(ConfigFileTest, MissingUserFileFallsBackToDefaultName)
{
    // The named user file is missing, so the user name falls back to user.cfg. The key Rect must
    // not match MainWindowRect, and five numbers still give the first four. "1 2 x 4" counts 2,
    // stopping at x, yet ReadIntArray reports success. ReadBool fails for a key absent from both
    // files.
    const std::string base = Write("auto.cfg",
                                   "UserConfigFile = \"gone.cfg\"\r\nRect = 1 2 3\r\nMainWindowRect = 1 2 3 4 5\r\n"
                                   "BlockSizesList = 1 2 x 4\r\n");
    LoadConfigFile config(base, KeyNameText + UserConfigFile, true);
    char name[256];
    config.GetUserFileName(name);
    EXPECT_STREQ(name, "user.cfg");
    int r[4] = {};
    EXPECT_TRUE(config.ReadRect(KeyNameText + MainWindowRect, &r[0], &r[1], &r[2], &r[3]));
    EXPECT_EQ(r[3], 4);
    int list[8] = {};
    EXPECT_EQ(config.ReadIntArrayCount(KeyNameText + BlockSizesList, list, 8), 2);
    EXPECT_TRUE(config.ReadIntArray(KeyNameText + BlockSizesList, list, 8));
    bool flag = false;
    EXPECT_FALSE(config.ReadBool(KeyNameText + Language, &flag));
}

// ---- paths ----

TEST(ProgramDirTest, GivesTheDirectoryOfTheProgram)
{
    // The directory ends in '/', and a 4-byte buffer is too small, so the call fails.
    char dir[4096];
    ASSERT_TRUE(GetProgramDir(dir, sizeof dir, nullptr));
    const std::string text = dir;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(text));
    char tiny[4];
    EXPECT_FALSE(GetProgramDir(tiny, sizeof tiny, nullptr));
}

TEST(ProgramDirTest, HasDirectoryNeedsASlash)
{
    // True only when the name holds a '/', and false for an empty string and for null.
    EXPECT_TRUE(HasDirectory("/user.cfg"));
    EXPECT_TRUE(HasDirectory("conf/user.cfg"));
    EXPECT_TRUE(HasDirectory("//a//b"));
    EXPECT_FALSE(HasDirectory("user.cfg"));
    EXPECT_FALSE(HasDirectory("мой файл.cfg"));
    EXPECT_FALSE(HasDirectory(""));
    EXPECT_FALSE(HasDirectory(nullptr));
}

}  // namespace
